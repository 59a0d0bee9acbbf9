#include "shell/ReportRenderer.h"

#include <QFileInfo>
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

QVariantMap toMap(const QSqlRecord& r) {
  QVariantMap m;
  for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), r.value(i));
  return m;
}

QString text(const QVariant& v) {
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("✓") : QString();
  return v.toString();
}

// Fills the [Dataset.FIELD] and [Variable] places of one piece of template.
// row: the band's row for `bandSet` fields; other datasets read their
// current row.
QString fill(const QString& piece, const DatasetSource& source, const QMap<QString, QString>& variables,
             bool showCodes, const QString& bandSet, const QVariantMap* bandRow, QMap<QString, std::optional<Dataset>>& cache,
             QStringList& unknown) {
  static const QRegularExpression place(QStringLiteral(R"(\[([A-Za-z_][A-Za-z0-9_]*)(?:\.([A-Za-z_][A-Za-z0-9_]*))?\])"));
  QString out;
  qsizetype last = 0;
  auto it = place.globalMatch(piece);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    out += piece.mid(last, m.capturedStart() - last);
    last = m.capturedEnd();
    const QString first = m.captured(1), field = m.captured(2);
    if (field.isEmpty()) {
      if (variables.contains(first)) out += variables.value(first).toHtmlEscaped();
      else unknown << first;
      continue;
    }
    const QVariantMap* row = nullptr;
    if (first == bandSet && bandRow) {
      row = bandRow;
    } else {
      if (!cache.contains(first)) cache.insert(first, source ? source(first) : std::nullopt);
      const std::optional<Dataset>& ds = cache[first];
      if (ds && ds->current >= 0 && ds->current < ds->rows.size()) row = &ds->rows[ds->current];
    }
    if (!row || !row->contains(field)) {
      unknown << first + QLatin1Char('.') + field;
      continue;
    }
    const QString value = text(row->value(field));
    out += (!showCodes && isSecretColumn(first, field) && !value.isEmpty()) ? kMask : value.toHtmlEscaped();
  }
  out += piece.mid(last);
  return out;
}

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

RenderResult render(const QString& templ, const DatasetSource& source, const QMap<QString, QString>& variables,
                    bool showCodes) {
  static const QRegularExpression band(
      QStringLiteral(R"(<!--\s*band\s+([A-Za-z_][A-Za-z0-9_]*)\s*-->(.*?)<!--\s*/band\s*-->)"),
      QRegularExpression::DotMatchesEverythingOption);
  RenderResult result;
  QMap<QString, std::optional<Dataset>> cache;
  qsizetype last = 0;
  auto it = band.globalMatch(templ);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    result.html += fill(templ.mid(last, m.capturedStart() - last), source, variables, showCodes, {}, nullptr, cache,
                        result.unknown);
    last = m.capturedEnd();
    const QString set = m.captured(1);
    if (!cache.contains(set)) cache.insert(set, source ? source(set) : std::nullopt);
    if (!cache[set]) {
      result.unknown << set;
      continue;
    }
    const QList<QVariantMap> rows = cache[set]->rows;
    for (const QVariantMap& row : rows)
      result.html += fill(m.captured(2), source, variables, showCodes, set, &row, cache, result.unknown);
  }
  result.html += fill(templ.mid(last), source, variables, showCodes, {}, nullptr, cache, result.unknown);
  result.unknown.removeDuplicates();
  return result;
}

std::optional<Dataset> dataModuleDataset(TDataModule1& dm, const QString& name) {
  if (!dm.isOpen()) return std::nullopt;
  const QString table = tableOf(name);
  if (table.isEmpty()) return std::nullopt;
  Dataset ds;
  if (table == QLatin1String("Customers")) {
    const auto rows = dm.ostrale().rows(table, cols::customers::Table.keyText());
    if (!rows) return std::nullopt;
    for (const QSqlRecord& r : *rows) {
      if (r.value(cols::customers::Table.keyText()).toLongLong() == dm.currentCustomerId()) ds.current = int(ds.rows.size());
      ds.rows << toMap(r);
    }
    return ds;
  }
  if (table == QLatin1String("Event")) {
    const auto rows = dm.events().rows(table, cols::event::Table.keyText());
    if (!rows) return std::nullopt;
    for (const QSqlRecord& r : *rows) ds.rows << toMap(r);
    return ds;
  }
  if (!perCustomerTables().contains(table)) return std::nullopt;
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
