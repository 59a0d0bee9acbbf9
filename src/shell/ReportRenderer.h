#pragma once
// The report templates of Reports/: declarative HTML, no code. A template
// is an HTML page with
//   [frDBCustomers.LASTNAME]   a field of a dataset's current row (inside a
//                              band: of the band's row)
//   [Event31]                  a variable (the event texts)
//   <!--band frDBZones--> ... <!--/band-->
//                              repeated once per row of the dataset
//   <!--if frDBCustomers.IP3 frDBCustomers.PORT--> ... <!--/if-->
//                              printed only when every field named holds
//                              a value
// Sections and bands may hold each other. A comment is a marker only when
// all of it is one of the four above, word for word (blanks aside), an if
// naming fields only; any other comment is the template's own note: it
// prints nothing, does nothing and ends the text before it, so nothing
// across it is one field. A field is what one pair of brackets holds in the
// template as written. A marker that closes nothing, or opens what never
// closes, does nothing and is listed in the result.
// Values are inserted as text (escaped), never evaluated. Codes, keys and
// passwords print masked unless the show-codes switch is on. A field the
// dataset lacks prints empty and is listed in the result.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace orvane {
class TDataModule1;
}

namespace orvane::reports {

struct Dataset {
  QList<QVariantMap> rows;
  int current = 0;  // the row a field outside a band reads
  // The fields the dataset publishes (its table's columns), also when it
  // has no rows; empty: those of its rows.
  QStringList fields;
};
using DatasetSource = std::function<std::optional<Dataset>(const QString& name)>;

struct RenderResult {
  QString html;
  // Fields, variables and datasets the template names but nothing has, then
  // markers without their other half.
  QStringList unknown;
};

RenderResult render(const QString& templ, const DatasetSource& source, const QMap<QString, QString>& variables,
                     bool showCodes);
// True for columns holding secrets (codes, keys, passwords).
bool isSecretColumn(const QString& dataset, const QString& column);
// The datasets the templates may name, over the data module's tables: the
// current customer (all customers for frDBCustomers, current one first in
// `current`), the current customer's rows of the per-customer tables, and
// table Event.
std::optional<Dataset> dataModuleDataset(TDataModule1& dm, const QString& name);
// Event14 .. Event36, Event55, Event58 .. Event62: the event texts.
QMap<QString, QString> eventVariables();
// The template file of a report name (Reports/<name>.html beside the program).
QString templatePath(const QString& name);

}  // namespace orvane::reports
