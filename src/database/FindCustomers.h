#pragma once
// The find dialog's search: customers whose chosen column begins with the
// typed text, ignoring case (Greek included: final sigma, accents) and
// treating every typed character literally. The text never enters the SQL.
#include <QList>
#include <QString>
#include <optional>

namespace orvane {

class SqlDatabase;

// The 13 search fields in the order the dialog tests its radio buttons.
struct FindField {
  QString radioName;  // "rdbFindLastName"
  QString caption;    // "Επώνυμο"
  QString column;     // "LASTNAME"
};
const QList<FindField>& findFields();
// True when `column` is one of the 13 search columns.
bool isFindColumn(const QString& column);

struct FoundCustomer {
  qint64 custId = -1;
  QString lastName;
  QString firstName;
};

// The comparison form of a text: accents dropped and case folded (so "ά",
// "Ά" and "α" compare equal, and "ς" equals "σ" and "Σ").
QString foldForSearch(const QString& text);

// Customers (in CUST_ID order) whose `column` starts with `text` in folded
// form; an empty text lists every customer whose column holds a value (an
// empty text, as a new customer's columns hold, is no value).
// nullopt on a database error or an unknown column.
std::optional<QList<FoundCustomer>> FindCustomers(SqlDatabase& db, const QString& column, const QString& text);

}  // namespace orvane
