#include "database/FindCustomers.h"

#include <QSqlError>
#include <QSqlQuery>

#include "platform/SqlDatabase.h"
#include "platform/Strings.h"

namespace orvane {

const QList<FindField>& findFields() {
  static const QList<FindField> fields{
      {QStringLiteral("rdbFindLastName"), str::CustFindLastName, QStringLiteral("LASTNAME")},
      {QStringLiteral("rdbFindFirstName"), str::CustFindFirstName, QStringLiteral("FIRSTNAME")},
      {QStringLiteral("rdbFindAddress"), str::CustFindAddress, QStringLiteral("ADDRESS")},
      {QStringLiteral("rdbFindTown"), str::CustFindTown, QStringLiteral("TOWN")},
      {QStringLiteral("rdbFindZipCode"), str::CustFindZipCode, QStringLiteral("ZIPCODE")},
      {QStringLiteral("rdbFindOccupation"), str::CustFindOccupation, QStringLiteral("OCCUPATION")},
      {QStringLiteral("rdbFindMail"), str::CustFindMail, QStringLiteral("EMAIL")},
      {QStringLiteral("rdbFindCustomerCode"), str::CustFindCustomerCode, QStringLiteral("CODE")},
      {QStringLiteral("rdbFindFax"), str::CustFindFax, QStringLiteral("FAX")},
      {QStringLiteral("rdbFindPhoneNo1"), str::CustFindPhoneNo1, QStringLiteral("PHONE1")},
      {QStringLiteral("rdbFindPhoneNo2"), str::CustFindPhoneNo2, QStringLiteral("PHONE2")},
      {QStringLiteral("rdbFindCellPhone"), str::CustFindCellPhone, QStringLiteral("MOBILE")},
      {QStringLiteral("rdbFindPanelPhone"), str::CustFindPanelPhone, QStringLiteral("PANELPHONE")},
  };
  return fields;
}

bool isFindColumn(const QString& column) {
  for (const FindField& f : findFields())
    if (f.column == column) return true;
  return false;
}

namespace {

bool isAscii(const QString& s) {
  for (const QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

}  // namespace

QString foldForSearch(const QString& text) {
  if (isAscii(text)) return text.toLower();
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    // Combining marks (tonos, dialytika and the Latin accents) are dropped.
    if (c.unicode() >= 0x0300 && c.unicode() <= 0x036F) continue;
    out.append(c);
  }
  return out.toCaseFolded();
}

std::optional<QList<FoundCustomer>> FindCustomers(SqlDatabase& db, const QString& column, const QString& text) {
  if (!isFindColumn(column)) return std::nullopt;
  QSqlQuery q(db.handle());
  q.setForwardOnly(true);
  const QString col = quoteIdent(column);
  if (!q.prepare(QStringLiteral("SELECT \"CUST_ID\", \"LASTNAME\", \"FIRSTNAME\", %1 FROM \"Customers\" "
                                "WHERE %1 IS NOT NULL ORDER BY \"CUST_ID\"")
                     .arg(col)) ||
      !q.exec())
    return std::nullopt;
  const QString wanted = foldForSearch(text);
  QList<FoundCustomer> out;
  while (q.next()) {
    if (!wanted.isEmpty()) {
      const QString value = q.value(3).toString();
      if (value.size() < wanted.size()) continue;
      if (!foldForSearch(value).startsWith(wanted)) continue;
    }
    out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
  }
  return out;
}

}  // namespace orvane
