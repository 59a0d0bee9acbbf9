// The search narrows by the first character the same way it compares: a
// character whose folded form is several units (a Hangul syllable, kana with
// a voicing mark, an Arabic letter with hamza) is found like any other.
#include <gtest/gtest.h>

#include "database/FindCustomers.h"
#include "database/Schema.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;

TEST(FindCustomers, TheFirstCharacterNarrowsLikeTheFullComparison) {
  test::TempHome home;
  SqlDatabase db(QStringLiteral("find-first-char"));
  ASSERT_TRUE(db.create(home.file(QStringLiteral("Ostrale.ABS"))));
  ASSERT_TRUE(createSchema(db, Db::Ostrale));
  QStringList stored;
  for (const char* n : {"김민준", "가나", "ガラス", "カラス", "أحمد", "ﬀoo", "Ångström", "Παπάς", "ΣΟΦΟΣ", "Kelvin",
                        "𠮷野", "😀 Cafe", "𐐀x"})
    stored << QString::fromUtf8(n);
  stored << QChar(0) + QStringLiteral("Nul");
  for (const QString& n : stored)
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Customers (LASTNAME, FIRSTNAME) VALUES (?, 'F')"), {n}));
  struct Case {
    const char* typed;
    const char* mustFind;
  };
  const Case cases[] = {
      {"김민준", "김민준"}, {"김", "김민준"}, {"ガ", "ガラス"}, {"カ", "カラス"}, {"أحمد", "أحمد"},
      {"ﬀ", "ﬀoo"},       {"ångs", "Ångström"}, {"παπασ", "Παπάς"}, {"σοφ", "ΣΟΦΟΣ"}, {"kel", "Kelvin"},
      {"𠮷", "𠮷野"},     {"😀 c", "😀 Cafe"},  {"𐐨", "𐐀x"},      {"\xC0\x80n", "\xC0\x80Nul"},
  };
  // U+0000 is written as C0 80 in these texts.
  const auto text = [](const char* utf8) {
    QByteArray bytes(utf8);
    return QString::fromUtf8(bytes.replace("\xC0\x80", QByteArray(1, '\0')));
  };
  for (const Case& c : cases) {
    const QString typed = text(c.typed);
    const auto found = FindCustomers(db, QStringLiteral("LASTNAME"), typed);
    ASSERT_TRUE(found.has_value());
    QStringList names;
    for (const FoundCustomer& f : *found) names << f.lastName;
    // Exactly what the full comparison gives over every stored name.
    QStringList expected;
    for (const QString& n : stored)
      if (foldForSearch(n).startsWith(foldForSearch(typed))) expected << n;
    EXPECT_EQ(names, expected) << c.typed;
    EXPECT_TRUE(names.contains(text(c.mustFind))) << c.typed;
  }
}
