#include "shell/ReportRenderer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <vector>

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

// A template read once into what it is made of: text (where its fields
// are), conditional sections and bands. A comment is a marker only when
// the whole of it is one; any other is a note, which prints nothing and
// ends the text before it, so no field or marker is ever made across it.
struct Node {
  enum Kind { Text, Section, Band };
  Kind kind = Text;
  QString text;        // Text: as written; Section, Band: the opening marker as written
  QStringList names;   // Section: the fields it names; Band: its dataset
  std::vector<Node> children;
};

struct Parsed {
  std::vector<Node> nodes;
  QStringList faults;  // markers without their other half, as written
};

// How deep sections and bands may hold each other.
constexpr std::size_t kMaxDepth = 16;

enum class Marker { None, OpenSection, CloseSection, OpenBand, CloseBand };

Marker markerOf(const QString& body, QStringList* names) {
  static const QRegularExpression section(
      QStringLiteral(R"(^\s*if((?:\s+[A-Za-z_][A-Za-z0-9_]*\.[A-Za-z_][A-Za-z0-9_]*)+)\s*$)"));
  static const QRegularExpression band(QStringLiteral(R"(^\s*band\s+([A-Za-z_][A-Za-z0-9_]*)\s*$)"));
  static const QRegularExpression closeSection(QStringLiteral(R"(^\s*/if\s*$)"));
  static const QRegularExpression closeBand(QStringLiteral(R"(^\s*/band\s*$)"));
  static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
  if (const QRegularExpressionMatch m = section.match(body); m.hasMatch()) {
    *names = m.captured(1).split(blanks, Qt::SkipEmptyParts);
    return Marker::OpenSection;
  }
  if (const QRegularExpressionMatch m = band.match(body); m.hasMatch()) {
    *names = {m.captured(1)};
    return Marker::OpenBand;
  }
  if (closeSection.match(body).hasMatch()) return Marker::CloseSection;
  if (closeBand.match(body).hasMatch()) return Marker::CloseBand;
  return Marker::None;
}

Parsed parse(const QString& templ) {
  static const QString open = QStringLiteral("<!--"), close = QStringLiteral("-->");
  Parsed out;
  Node root;
  // The sections and bands open around the text read now; each is the last
  // child of the one before it, so adding to the innermost moves none of them.
  std::vector<Node*> path{&root};
  // Markers past the depth a template needs do nothing (the filling and
  // the tree's end recurse once per level); each is closed by its own half.
  std::vector<Node::Kind> tooDeep;
  auto addText = [&](const QString& t) {
    if (!t.isEmpty()) path.back()->children.push_back(Node{Node::Text, t, {}, {}});
  };
  qsizetype at = 0;
  while (at < templ.size()) {
    const qsizetype start = templ.indexOf(open, at);
    if (start < 0) break;
    addText(templ.mid(at, start - at));
    // As HTML reads it: "<!-->" and "<!--->" are empty comments, and one
    // left open runs to the end.
    const qsizetype end = templ.indexOf(close, start + 2);
    const qsizetype after = end < 0 ? templ.size() : end + close.size();
    const QString written = templ.mid(start, after - start);
    const QString body = end < 0 ? QString() : templ.mid(start + open.size(), qMax<qsizetype>(0, end - start - open.size()));
    at = after;
    QStringList names;
    const Marker marker = end < 0 ? Marker::None : markerOf(body, &names);
    switch (marker) {
      case Marker::None: break;  // a note
      case Marker::OpenSection:
      case Marker::OpenBand: {
        const Node::Kind kind = marker == Marker::OpenSection ? Node::Section : Node::Band;
        if (path.size() > kMaxDepth || !tooDeep.empty()) {
          tooDeep.push_back(kind);
          out.faults << written;
          break;
        }
        path.back()->children.push_back(Node{kind, written, names, {}});
        path.push_back(&path.back()->children.back());
        break;
      }
      case Marker::CloseSection:
      case Marker::CloseBand: {
        const Node::Kind kind = marker == Marker::CloseSection ? Node::Section : Node::Band;
        if (!tooDeep.empty() && tooDeep.back() == kind) tooDeep.pop_back();
        else if (tooDeep.empty() && path.size() > 1 && path.back()->kind == kind) path.pop_back();
        else out.faults << written;  // closes nothing open: it does nothing
        break;
      }
    }
  }
  addText(templ.mid(at));
  // A section or band never closed does nothing: what it holds stands in
  // its place, as if the marker were not there.
  while (path.size() > 1) {
    Node unclosed = std::move(*path.back());
    path.pop_back();
    out.faults << unclosed.text;
    std::vector<Node>& siblings = path.back()->children;
    siblings.pop_back();
    for (Node& child : unclosed.children) siblings.push_back(std::move(child));
  }
  out.nodes = std::move(root.children);
  return out;
}

// Fills a parsed template: its conditional sections, its bands and its
// [Dataset.FIELD] and [Variable] places. Each dataset is asked for once.
class Filler {
 public:
  Filler(const DatasetSource& source, const QMap<QString, QString>& variables, bool showCodes, QStringList& unknown)
      : m_source(source), m_variables(variables), m_showCodes(showCodes), m_unknown(unknown) {}

  QString fill(const std::vector<Node>& nodes) {
    QString out;
    for (const Node& node : nodes) {
      switch (node.kind) {
        case Node::Text: out += places(node.text); break;
        case Node::Section:
          if (holdsValues(node.names)) out += fill(node.children);
          break;
        case Node::Band: out += band(node.names.first(), node.children); break;
      }
    }
    return out;
  }

 private:
  const std::optional<Dataset>& dataset(const QString& name) {
    if (!m_cache.contains(name)) m_cache.insert(name, m_source ? m_source(name) : std::nullopt);
    return m_cache[name];
  }

  // Once per row of the dataset, whose fields read that row meanwhile.
  QString band(const QString& set, const std::vector<Node>& children) {
    const std::optional<Dataset>& ds = dataset(set);
    if (!ds) {
      m_unknown << set;
      return {};
    }
    const QList<QVariantMap> rows = ds->rows;
    const QVariantMap* outer = m_bandRows.value(set, nullptr);
    QString out;
    for (const QVariantMap& row : rows) {
      m_bandRows.insert(set, &row);
      out += fill(children);
    }
    if (outer) m_bandRows.insert(set, outer);
    else m_bandRows.remove(set);
    return out;
  }

  // The value of a field: of the band's row inside a band of its dataset,
  // otherwise of the dataset's current row; nullopt (and listed) when the
  // dataset does not publish it. A published field without a row is empty.
  std::optional<QVariant> value(const QString& set, const QString& field) {
    const std::optional<Dataset>& ds = dataset(set);
    const QVariantMap* row = m_bandRows.value(set, nullptr);
    if (!row && ds && ds->current >= 0 && ds->current < ds->rows.size()) row = &ds->rows[ds->current];
    if (!ds || !(ds->fields.contains(field) || (row && row->contains(field)))) {
      m_unknown << set + QLatin1Char('.') + field;
      return std::nullopt;
    }
    return row ? row->value(field) : QVariant();
  }

  // Whether every field named holds a value (each is looked at, so every
  // unknown one is listed).
  bool holdsValues(const QStringList& names) {
    bool all = true;
    for (const QString& name : names) {
      const qsizetype dot = name.indexOf(QLatin1Char('.'));
      const std::optional<QVariant> v = value(name.left(dot), name.mid(dot + 1));
      all = all && v && !text(*v).trimmed().isEmpty();
    }
    return all;
  }

  QString places(const QString& piece) {
    static const QRegularExpression place(QStringLiteral(R"(\[([A-Za-z_][A-Za-z0-9_]*)(?:\.([A-Za-z_][A-Za-z0-9_]*))?\])"));
    QString out;
    qsizetype last = 0;
    for (auto it = place.globalMatch(piece); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      out += piece.mid(last, m.capturedStart() - last);
      last = m.capturedEnd();
      out += placeText(m.captured(1), m.captured(2));
    }
    return out + piece.mid(last);
  }

  QString placeText(const QString& first, const QString& field) {
    if (field.isEmpty()) {
      if (m_variables.contains(first)) return m_variables.value(first).toHtmlEscaped();
      m_unknown << first;
      return {};
    }
    const std::optional<QVariant> v = value(first, field);
    if (!v) return {};
    const QString shown = text(*v);
    return (!m_showCodes && isSecretColumn(first, field) && !shown.isEmpty()) ? kMask : shown.toHtmlEscaped();
  }

  const DatasetSource& m_source;
  const QMap<QString, QString>& m_variables;
  bool m_showCodes;
  QStringList& m_unknown;
  QMap<QString, std::optional<Dataset>> m_cache;
  QMap<QString, const QVariantMap*> m_bandRows;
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
  const Parsed parsed = parse(templateText);
  RenderResult result;
  Filler filler(source, variables, showCodes, result.unknown);
  result.html = filler.fill(parsed.nodes);
  // No piece of text holds a comment's opening and values are escaped, but
  // two pieces that stood on either side of a note may make one: it prints
  // as written rather than hiding what follows.
  result.html.replace(QStringLiteral("<!--"), QStringLiteral("&lt;!--"));
  result.unknown << parsed.faults;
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
