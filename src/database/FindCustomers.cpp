#include "database/FindCustomers.h"

#include <QHash>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <QSqlQuery>

#include "database/Columns.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

const QList<FindField>& findFields() {
  static const QList<FindField> fields{
      {QStringLiteral("rdbFindLastName"), str::CustFindLastName, cols::customers::LastName.text()},
      {QStringLiteral("rdbFindFirstName"), str::CustFindFirstName, cols::customers::FirstName.text()},
      {QStringLiteral("rdbFindAddress"), str::CustFindAddress, cols::customers::Address.text()},
      {QStringLiteral("rdbFindTown"), str::CustFindTown, cols::customers::Town.text()},
      {QStringLiteral("rdbFindZipCode"), str::CustFindZipCode, cols::customers::ZipCode.text()},
      {QStringLiteral("rdbFindOccupation"), str::CustFindOccupation, cols::customers::Occupation.text()},
      {QStringLiteral("rdbFindMail"), str::CustFindMail, cols::customers::Email.text()},
      {QStringLiteral("rdbFindCustomerCode"), str::CustFindCustomerCode, cols::customers::Code.text()},
      {QStringLiteral("rdbFindFax"), str::CustFindFax, cols::customers::Fax.text()},
      {QStringLiteral("rdbFindPhoneNo1"), str::CustFindPhoneNo1, cols::customers::Phone1.text()},
      {QStringLiteral("rdbFindPhoneNo2"), str::CustFindPhoneNo2, cols::customers::Phone2.text()},
      {QStringLiteral("rdbFindCellPhone"), str::CustFindCellPhone, cols::customers::Mobile.text()},
      {QStringLiteral("rdbFindPanelPhone"), str::CustFindPanelPhone, cols::customers::PanelPhone.text()},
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

namespace {

// The BMP characters whose folded form is not the character itself, grouped
// by the first unit of that form. Every other character folds to itself, so
// it needs no entry; skipping them keeps the first search quick.
struct FoldEntry {
  QChar character;
  QString folded;
};
const QHash<QChar, QList<FoldEntry>>& foldsByFirstUnit() {
  static const QHash<QChar, QList<FoldEntry>> map = [] {
    QHash<QChar, QList<FoldEntry>> m;
    for (char32_t u = 0x80; u < 0x10000; ++u) {
      if (u >= 0xD800 && u <= 0xDFFF) continue;  // surrogates
      const QChar c{char16_t(u)};
      const bool mark = u >= 0x0300 && u <= 0x036F;
      if (!mark && c.decompositionTag() == QChar::NoDecomposition && QChar::toCaseFolded(u) == u) continue;
      const QString folded = foldForSearch(QString(c));
      if (folded.isEmpty() || folded == QString(c)) continue;
      m[folded.at(0)].append({c, folded});
    }
    return m;
  }();
  return map;
}

// The characters a value may begin with when its folded form begins with
// `wanted` (folded, not empty): those whose folded form and `wanted` agree
// as far as both go, the character itself included when it folds to itself.
QStringList firstCharacters(const QString& wanted) {
  QStringList out;
  const QChar first = wanted.at(0);
  if (foldForSearch(QString(first)) == QString(first)) out << QString(first);
  for (const FoldEntry& e : foldsByFirstUnit().value(first))
    if (wanted.startsWith(e.folded) || e.folded.startsWith(wanted)) out << QString(e.character);
  for (char16_t a = 'A'; a <= 'Z'; ++a)  // ASCII folds without the table
    if (QChar(char16_t(a + 32)) == first) out << QString(QChar(a));
  return out;
}

// Folded form of at least `length` characters of `value` (or all of it).
QString foldedPrefix(const QString& value, qsizetype length) {
  const QString head = foldForSearch(value.left(length * 2 + 2));
  return head.size() >= length || value.size() <= length * 2 + 2 ? head : foldForSearch(value);
}

}  // namespace

std::optional<QList<FoundCustomer>> FindCustomers(SqlDatabase& db, const QString& column, const QString& text) {
  if (!isFindColumn(column)) return std::nullopt;
  const QString wanted = foldForSearch(text);
  const QString col = quoteIdent(column);
  QString sql = QStringLiteral("SELECT \"CUST_ID\", \"LASTNAME\", \"FIRSTNAME\", %1 FROM \"Customers\" WHERE %1 IS NOT NULL AND %1 <> ''")
                    .arg(col);
  // A narrowing by the first character, every candidate a bound value: the
  // characters whose folded form agrees with the text's folded start (a
  // Hangul syllable folds to two or three units), and values that begin with
  // a combining mark (folded away).
  // The narrowing works on whole BMP characters: a text that starts with a
  // surrogate (a character outside the BMP) or with U+0000 (which the SQL
  // string functions take for the end) is compared in full, row by row.
  QVariantList binds;
  const bool narrowable =
      !wanted.isEmpty() && !wanted.at(0).isSurrogate() && !wanted.at(0).isNull();
  if (narrowable) {
    const QStringList firsts = firstCharacters(wanted);
    if (!firsts.isEmpty()) {
      sql += QStringLiteral(" AND (substr(%1, 1, 1) IN (%2) OR unicode(%1) BETWEEN 768 AND 879)")
                 .arg(col, QStringList(firsts.size(), QStringLiteral("?")).join(QLatin1Char(',')));
      for (const QString& c : firsts) binds << c;
    }
  }
  sql += QStringLiteral(" ORDER BY \"CUST_ID\"");
  QSqlQuery q(db.handle());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) return std::nullopt;
  for (int i = 0; i < binds.size(); ++i) q.bindValue(i, binds.at(i));
  if (!q.exec()) return std::nullopt;
  QList<FoundCustomer> out;
  while (q.next()) {
    if (!wanted.isEmpty() && !foldedPrefix(q.value(3).toString(), wanted.size()).startsWith(wanted)) continue;
    out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
  }
  return out;
}

}  // namespace orvane
