// The find dialog's query: Greek case folding, literal special characters.
#include <gtest/gtest.h>

#include "database/FindCustomers.h"
#include "database/Schema.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// Builds a fresh Customers table in a private home. It holds 14 rows with a surname, chosen to
// exercise Greek case and accent folding and the characters %, _ and '. It also holds one row
// whose LASTNAME is NULL and one whose LASTNAME is the empty string.
struct Directory {
  test::TempHome home;
  SqlDatabase db{QStringLiteral("find-test")};
  Directory() {
    EXPECT_TRUE(db.create(home.file("Ostrale.ABS")));
    EXPECT_TRUE(createSchema(db, Db::Ostrale));
    // The rows are inserted in array order, so CUST_ID order, which the expected lists use, is
    // this order.
    const char* const names[] = {"Παπαδόπουλος", "ΠΑΠΑΔΑΚΗΣ", "παπας",  "Σοφός",  "ΣΟΦΟΣ", "σοφοσ",
                                 "Άγγελος",      "100%",      "1000",   "a_b",    "axb",   "O'Brien",
                                 "Ozzy",         "Ιωάννου"};
    for (const char* n : names)
      EXPECT_TRUE(db.exec("INSERT INTO Customers (LASTNAME, FIRSTNAME, TOWN) VALUES (?, ?, ?)",
                          {QString::fromUtf8(n), QString("F"), QString::fromUtf8("Αθήνα")}));
    // The empty-text test counts 14 hits, which shows that neither this NULL surname nor the next
    // empty one is listed.
    EXPECT_TRUE(db.exec("INSERT INTO Customers (FIRSTNAME) VALUES ('no surname')"));
    EXPECT_TRUE(db.exec("INSERT INTO Customers (LASTNAME, FIRSTNAME) VALUES ('', 'empty surname')"));
  }
  // Runs FindCustomers on one column and keeps only the surnames of the hits, in the order
  // returned. A failed query is flagged by the EXPECT and yields an empty list.
  QStringList find(const QString& column, const char* text) {
    QStringList out;
    const auto found = FindCustomers(db, column, QString::fromUtf8(text));
    EXPECT_TRUE(found.has_value());
    for (const FoundCustomer& f : found.value_or(QList<FoundCustomer>())) out << f.lastName;
    return out;
  }
};

// Turns UTF-8 literals into a QStringList, so the expected lists can be written inline.
QStringList utf8(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* s : l) out << QString::fromUtf8(s);
  return out;
}

}  // namespace

TEST(FindCustomers, PrefixMatchIgnoringCaseAndAccents) {
  Directory d;
  const struct {
    const char* text;
    QStringList expected;  // in CUST_ID order
  } cases[] = {
      {"παπ", utf8({"Παπαδόπουλος", "ΠΑΠΑΔΑΚΗΣ", "παπας"})},
      {"ΠΑΠΑΔΟ", utf8({"Παπαδόπουλος"})},
      {"σοφος", utf8({"Σοφός", "ΣΟΦΟΣ", "σοφοσ"})},  // final sigma and tonos
      {"ΣΟΦΌΣ", utf8({"Σοφός", "ΣΟΦΟΣ", "σοφοσ"})},
      {"αγγ", utf8({"Άγγελος"})},
      {"ιωαννου", utf8({"Ιωάννου"})},
      {"100%", utf8({"100%"})},  // % is a plain character
      {"1", utf8({"100%", "1000"})},
      {"a_", utf8({"a_b"})},  // _ is a plain character
      {"o'b", utf8({"O'Brien"})},
      {"'", {}},
      {"x", {}},
  };
  // Each case compares the exact list and its order. The apostrophe and x cases prove that no row
  // is matched merely for containing the character somewhere other than at the start.
  for (const auto& c : cases) EXPECT_EQ(d.find("LASTNAME", c.text), c.expected) << c.text;
}

TEST(FindCustomers, EmptyTextListsEveryValueAndColumnsAreChecked) {
  Directory d;
  EXPECT_EQ(d.find("LASTNAME", "").size(), 14);  // the customers without a surname are not listed
  EXPECT_EQ(d.find("TOWN", "αθ").size(), 14);
  // The FIRSTNAME hit is the row with a NULL surname, so the list holds one null QString.
  EXPECT_EQ(d.find("FIRSTNAME", "no s"), QStringList{QString()});
  // NOTES is not a searchable column, and text that is not a column name is refused outright; both
  // give no value at all rather than an empty list.
  EXPECT_FALSE(FindCustomers(d.db, "NOTES", "a").has_value());
  EXPECT_FALSE(FindCustomers(d.db, "LASTNAME; DROP TABLE Customers", "a").has_value());
  // findFields offers 13 columns.
  EXPECT_EQ(findFields().size(), 13);
}
