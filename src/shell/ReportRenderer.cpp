#include "shell/ReportRenderer.h"

#include <QFileInfo>
#include <functional>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

#include "database/DataModule.h"
#include "database/Schema.h"
#include "platform/AppPaths.h"
#include "domain/EventNames.h"

namespace orvane::reports {

namespace {

const QString kMask = QStringLiteral("****");
// A noncharacter: never a template's own text.
constexpr QChar kCommentMark(0xFFFF);

QVariantMap toMap(const QSqlRecord& r) {
  QVariantMap m;
  for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), r.value(i));
  return m;
}

// The text with each match of `re` replaced by what `match` makes of it and
// each stretch between matches by what `gap` makes of it.
QString replaceEach(const QString& text, const QRegularExpression& re,
                    const std::function<QString(const QString&)>& gap,
                    const std::function<QString(const QRegularExpressionMatch&)>& match) {
  QString out;
  qsizetype last = 0;
  auto it = re.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    out += gap(text.mid(last, m.capturedStart() - last));
    last = m.capturedEnd();
    out += match(m);
  }
  return out + gap(text.mid(last));
}

QString asIs(const QString& piece) { return piece; }

QString text(const QVariant& v) {
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("✓") : QString();
  return v.toString();
}

// Fills pieces of one template: its conditional sections, then its
// [Dataset.FIELD] and [Variable] places. Each dataset is asked for once.
class Filler {
 public:
  Filler(const DatasetSource& source, const QMap<QString, QString>& variables, bool showCodes, QStringList& unknown)
      : m_source(source), m_variables(variables), m_showCodes(showCodes), m_unknown(unknown) {}

  const std::optional<Dataset>& dataset(const QString& name) {
    if (!m_cache.contains(name)) m_cache.insert(name, m_source ? m_source(name) : std::nullopt);
    return m_cache[name];
  }

  // One piece: outside the bands (no band row), or one row of a band, whose
  // fields of `bandSet` read `bandRow`; other datasets read their current row.
  QString fill(const QString& piece, const QString& bandSet = {}, const QVariantMap* bandRow = nullptr) {
    return places(sections(piece, bandSet, bandRow), bandSet, bandRow);
  }

 private:
  // The value of a field; nullopt (and listed) when the dataset does not
  // publish it. A published field without a row to read is empty.
  std::optional<QVariant> value(const QString& set, const QString& field, const QString& bandSet,
                                const QVariantMap* bandRow) {
    const std::optional<Dataset>& ds = dataset(set);
    const QVariantMap* row = nullptr;
    if (set == bandSet && bandRow) row = bandRow;
    else if (ds && ds->current >= 0 && ds->current < ds->rows.size()) row = &ds->rows[ds->current];
    if (!ds || !(ds->fields.contains(field) || (row && row->contains(field)))) {
      m_unknown << set + QLatin1Char('.') + field;
      return std::nullopt;
    }
    return row ? row->value(field) : QVariant();
  }

  // Keeps a conditional section when every field it names holds a value.
  QString sections(const QString& piece, const QString& bandSet, const QVariantMap* bandRow) {
    static const QRegularExpression section(QStringLiteral(R"(<!--\s*if\s+([^>]*?)\s*-->(.*?)<!--\s*/if\s*-->)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression name(QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)$)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    return replaceEach(piece, section, asIs, [&](const QRegularExpressionMatch& m) {
      bool keep = true;
      for (const QString& token : m.captured(1).split(blanks, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch n = name.match(token);
        if (!n.hasMatch()) {
          m_unknown << token;
          keep = false;
          continue;
        }
        const std::optional<QVariant> v = value(n.captured(1), n.captured(2), bandSet, bandRow);
        keep = keep && v && !text(*v).trimmed().isEmpty();
      }
      return keep ? m.captured(2) : QString();
    });
  }

  QString places(const QString& piece, const QString& bandSet, const QVariantMap* bandRow) {
    static const QRegularExpression place(QStringLiteral(R"(\[([A-Za-z_][A-Za-z0-9_]*)(?:\.([A-Za-z_][A-Za-z0-9_]*))?\])"));
    return replaceEach(piece, place, asIs, [&](const QRegularExpressionMatch& m) -> QString {
      const QString first = m.captured(1), field = m.captured(2);
      if (field.isEmpty()) {
        if (m_variables.contains(first)) return m_variables.value(first).toHtmlEscaped();
        m_unknown << first;
        return {};
      }
      const std::optional<QVariant> v = value(first, field, bandSet, bandRow);
      if (!v) return {};
      const QString shown = text(*v);
      return (!m_showCodes && isSecretColumn(first, field) && !shown.isEmpty()) ? kMask : shown.toHtmlEscaped();
    });
  }

  const DatasetSource& m_source;
  const QMap<QString, QString>& m_variables;
  bool m_showCodes;
  QStringList& m_unknown;
  QMap<QString, std::optional<Dataset>> m_cache;
};

// Table of a dataset name ("frDBZones" -> "Zones").
QString tableOf(const QString& dataset) {
  static const QMap<QString, QString> special = {{QStringLiteral("frDBSMSLanguages"), QStringLiteral("SMSLanguage")}};
  if (special.contains(dataset)) return special.value(dataset);
  if (!dataset.startsWith(QLatin1String("frDB"))) return {};
  const QString t = dataset.mid(4);
  for (const TableDef& def : schemaTables())
    if (def.name.compare(t, Qt::CaseInsensitive) == 0) return def.name;
  return {};
}

}  // namespace

bool isSecretColumn(const QString& dataset, const QString& column) {
  // CODE is a user code in table Codes, but a customer's or centre's own
  // reference elsewhere.
  if (column.compare(cols::codes::Code.text(), Qt::CaseInsensitive) == 0)
    return dataset.compare(QLatin1String("frDBCodes"), Qt::CaseInsensitive) == 0;
  static const QStringList secrets = {cols::technician::TechnicianCode.text(), cols::technician::DefaultCode.text(),
                                      cols::downloading::DeviceCode.text(),    cols::downloading::AccessCode.text(),
                                      cols::downloading::CallbackCode.text(),  cols::gprs::SimPassword.text(),
                                      QStringLiteral("PASSWORD")};
  const QString c = column.toUpper();
  return secrets.contains(c) || c.endsWith(QLatin1String("_KEY"));
}

RenderResult render(const QString& templateText, const DatasetSource& source, const QMap<QString, QString>& variables,
                    bool showCodes) {
  static const QRegularExpression band(
      QStringLiteral(R"(<!--\s*band\s+([A-Za-z_][A-Za-z0-9_]*)\s*-->(.*?)<!--\s*/band\s*-->)"),
      QRegularExpression::DotMatchesEverythingOption);
  // The template's own comments (not its band and if markers) print nothing
  // and fill nothing. Each stands as a mark no name can hold until the end,
  // so the text on its two sides never joins into a field or marker.
  static const QRegularExpression comment(QStringLiteral(R"(<!--(?!\s*/?\s*(?:band|if)\b).*?-->)"),
                                          QRegularExpression::DotMatchesEverythingOption);
  const QString templ = QString(templateText).remove(kCommentMark).replace(comment, QString(kCommentMark));
  RenderResult result;
  Filler filler(source, variables, showCodes, result.unknown);
  result.html = replaceEach(
      templ, band, [&](const QString& piece) { return filler.fill(piece); },
      [&](const QRegularExpressionMatch& m) {
        const QString set = m.captured(1);
        const std::optional<Dataset>& ds = filler.dataset(set);
        if (!ds) {
          result.unknown << set;
          return QString();
        }
        QString rows;
        const QList<QVariantMap> copy = ds->rows;
        for (const QVariantMap& row : copy) rows += filler.fill(m.captured(2), set, &row);
        return rows;
      });
  result.html.remove(kCommentMark);
  // A name a comment split is listed as written, not as the name it is not.
  for (QString& name : result.unknown) name.replace(kCommentMark, QStringLiteral("<!---->"));
  result.unknown.removeDuplicates();
  return result;
}

std::optional<Dataset> dataModuleDataset(TDataModule1& dm, const QString& name) {
  if (!dm.isOpen()) return std::nullopt;
  const QString table = tableOf(name);
  if (table.isEmpty()) return std::nullopt;
  Dataset ds;
  if (table == QLatin1String("Customers")) {
    ds.fields = dm.ostrale().columns(table);
    const auto rows = dm.ostrale().rows(table, cols::customers::Table.keyText());
    if (!rows) return std::nullopt;
    for (const QSqlRecord& r : *rows) {
      if (r.value(cols::customers::Table.keyText()).toLongLong() == dm.currentCustomerId()) ds.current = int(ds.rows.size());
      ds.rows << toMap(r);
    }
    return ds;
  }
  if (table == QLatin1String("Event")) {
    ds.fields = dm.events().columns(table);
    const auto rows = dm.events().rows(table, cols::event::Table.keyText());
    if (!rows) return std::nullopt;
    for (const QSqlRecord& r : *rows) ds.rows << toMap(r);
    return ds;
  }
  if (!perCustomerTables().contains(table)) return std::nullopt;
  ds.fields = dm.ostrale().columns(table);
  for (const QSqlRecord& r : dm.customerRows(table)) ds.rows << toMap(r);
  return ds;
}

QMap<QString, QString> eventVariables() {
  QMap<QString, QString> vars;
  QList<int> codes;
  for (int c = 14; c <= 36; ++c) codes << c;
  codes << 55;
  for (int c = 58; c <= 62; ++c) codes << c;
  for (int c : codes) vars.insert(QStringLiteral("Event%1").arg(c), events::eventName(c));
  return vars;
}

QString templatePath(const QString& name) {
  const QString file = QStringLiteral("/%1.html").arg(name);
  const QString home = paths::reportsDir() + file;
  if (QFileInfo::exists(home)) return home;
  return paths::programDir() + QStringLiteral("/Reports") + file;
}

}  // namespace orvane::reports
