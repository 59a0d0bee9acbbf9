// The operators page's rules, without widgets.
#include <gtest/gtest.h>

#include "database/Operators.h"
#include "database/Passwords.h"
#include "database/Schema.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsMenus.h"
#include "test_datamodule_support.h"

using namespace orvane;

namespace {

// Opens the Users database and stores two operators directly: Admin with every right and Μαρία
// with only Status. The tests rely on this order, with row 0 as the administrator and row 1 as the
// other operator.
class Operators : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createDatabases(home.file("Databases")));
    ASSERT_TRUE(db.open(test::dbPath(home, Db::Users)));
    admin = add("Admin", true);
    second = add("Μαρία", false);
  }
  // Inserts an operator row without going through OperatorTable and returns its ACCESS_ID. Each
  // right column is true when everything is set, or when the right is Status.
  qint64 add(const QString& name, bool everything) {
    QVariantMap v{{"USERNAME", name}, {"PASSWORD", password::hash("pw-" + name, 1000)}};
    for (Right r : allRights()) v.insert(rightColumn(r), everything || r == Right::Status);
    return db.insertRow("Access", v);
  }
  // Reads through a second connection, so only committed values show. It gives an invalid QVariant
  // when the row does not exist or the file cannot be opened.
  QVariant stored(const QString& column, qint64 id) {
    SqlDatabase other(QStringLiteral("other-reader"));
    if (!other.open(test::dbPath(home, Db::Users))) return {};
    return other.scalar(QStringLiteral("SELECT %1 FROM \"Access\" WHERE \"ACCESS_ID\" = ?").arg(quoteIdent(column)), {id});
  }
  test::TempHome home;
  SqlDatabase db{QStringLiteral("operators-test")};
  qint64 admin = -1;
  qint64 second = -1;
};

TEST_F(Operators, WhichCellsMayBeEdited) {
  struct Case {
    bool adminLoggedIn;
    int row;  // 0 administrator, 1 another operator, 2 a new one
    int item;
    bool editable;
  };
  using namespace operators;
  // Item index of the Zones right, counted from the first right item.
  const int right = FirstRightItem + int(Right::Zones);
  const int lastRight = ItemCount - 1;
  // The key is never editable. On the administrator's row the administrator may edit the name and
  // password but no right, and another operator may edit nothing. Row 3 and item ItemCount lie
  // past the end and are refused.
  const Case cases[] = {
      {true, 0, KeyItem, false},   {true, 0, NameItem, true},   {true, 0, PasswordItem, true},
      {true, 0, right, false},     {true, 0, lastRight, false}, {false, 0, NameItem, false},
      {false, 0, PasswordItem, false}, {false, 0, right, false}, {true, 1, KeyItem, false},
      {true, 1, NameItem, true},   {true, 1, PasswordItem, true}, {true, 1, right, true},
      {false, 1, NameItem, true},  {false, 1, lastRight, true}, {true, 2, NameItem, true},
      {true, 2, right, true},      {true, 1, ItemCount, false}, {true, 3, NameItem, false},
  };
  // One table per login mode, each with a new operator appended as row 2; cases for the other mode
  // are skipped.
  for (bool adminIn : {true, false}) {
    OperatorTable t(db, adminIn);
    t.addOperator();
    for (const Case& c : cases) {
      if (c.adminLoggedIn != adminIn) continue;
      EXPECT_EQ(t.canEdit(c.row, c.item), c.editable) << "admin " << adminIn << " row " << c.row << " item " << c.item;
    }
  }
}

// Names are trimmed and must be non-empty and at most 64 characters (65 is refused). The clash
// test ignores case, including Greek accents, so ΜΑΡΊΑ clashes with Μαρία.
TEST_F(Operators, NamesAreUniqueIgnoringCaseAndNeverEmpty) {
  OperatorTable t(db, true);
  const struct {
    int row;
    QString name;
    QString answer;
  } cases[] = {
      {1, "", str::UsersNameEmpty},
      {1, "   ", str::UsersNameEmpty},
      {1, "ADMIN", str::UsersNameTaken.arg("ADMIN")},
      {0, "μαρία", str::UsersNameTaken.arg("μαρία")},
      {0, "ΜΑΡΊΑ", str::UsersNameTaken.arg("ΜΑΡΊΑ")},
      {1, QString(65, 'x'), str::UsersTooLong},
      {1, "  Γιώργος ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // An empty answer means the name was accepted; otherwise the answer is the message to show.
    EXPECT_EQ(t.setUserName(c.row, c.name), c.answer);
  }
  // Refused names leave the row as it was, and an accepted name is kept trimmed.
  EXPECT_EQ(t.row(0).userName, "Admin");
  EXPECT_EQ(t.row(1).userName, "Γιώργος");
  // Its own name in another case is no clash.
  EXPECT_EQ(t.setUserName(1, "γιώργος"), "");
  EXPECT_EQ(t.save(), "");
  EXPECT_EQ(stored("USERNAME", second).toString(), "γιώργος");
}

// An empty password is refused. The stored value is a hash that does not contain the text, and
// verification is case-sensitive.
TEST_F(Operators, PasswordsAreStoredAsHashesAndNeverShown) {
  OperatorTable t(db, true);
  EXPECT_EQ(t.setPassword(1, ""), str::UsersPasswordEmpty);
  EXPECT_EQ(t.setPassword(1, "Νέος-κωδικός"), "");
  EXPECT_TRUE(t.row(1).hasPassword);
  EXPECT_EQ(t.save(), "");
  const QString kept = stored("PASSWORD", second).toString();
  EXPECT_TRUE(password::isHash(kept));
  EXPECT_FALSE(kept.contains("Νέος"));
  EXPECT_TRUE(password::verify("Νέος-κωδικός", kept));
  EXPECT_FALSE(password::verify("νέος-κωδικός", kept));
}

// A non-administrator is refused on the administrator's row. The administrator may rename that row
// but not change its rights, so ZONES stays 1 after save.
TEST_F(Operators, OnlyTheAdministratorEditsTheAdministratorsRowAndItsRightsNeverChange) {
  OperatorTable asOther(db, false);
  EXPECT_EQ(asOther.setUserName(0, "Boss"), str::UsersAdminOnly);
  EXPECT_EQ(asOther.setPassword(0, "x"), str::UsersAdminOnly);
  OperatorTable asAdmin(db, true);
  EXPECT_EQ(asAdmin.setRight(0, Right::Zones, false), str::UsersAdminOnly);
  EXPECT_EQ(asAdmin.setUserName(0, "Boss"), "");
  EXPECT_EQ(asAdmin.save(), "");
  EXPECT_EQ(stored("USERNAME", admin).toString(), "Boss");
  EXPECT_EQ(stored("ZONES", admin).toInt(), 1);
}

// A new operator starts with Customers and Status on and Zones off. It is inserted the moment it
// has both a name and a password, which here happens inside setPassword without any save; until
// then save answers UsersNewIncomplete and keeps the row.
TEST_F(Operators, ANewOperatorIsStoredOnlyOnceItHasANameAndAPassword) {
  OperatorTable t(db, true);
  const int row = t.addOperator();
  EXPECT_EQ(row, 2);
  EXPECT_TRUE(t.row(row).right(Right::Customers));
  EXPECT_TRUE(t.row(row).right(Right::Status));
  EXPECT_FALSE(t.row(row).right(Right::Zones));
  // While one new operator is unfinished, adding again returns that same row.
  EXPECT_EQ(t.addOperator(), row);  // one new operator at a time
  EXPECT_EQ(db.count("Access"), 2);
  EXPECT_EQ(t.setRight(row, Right::Zones, true), "");
  EXPECT_EQ(t.setUserName(row, "Νίκος"), "");
  EXPECT_EQ(db.count("Access"), 2);
  EXPECT_EQ(t.save(), str::UsersNewIncomplete);  // still aside, still shown
  EXPECT_EQ(t.rowCount(), 3);
  EXPECT_EQ(t.setPassword(row, "1234"), "");
  EXPECT_EQ(db.count("Access"), 3);
  const qint64 id = t.row(row).id;
  EXPECT_GT(id, second);
  // The Zones right set before the insert is stored with it, and PARAMETERS stays off.
  EXPECT_EQ(stored("ZONES", id).toInt(), 1);
  EXPECT_EQ(stored("PARAMETERS", id).toInt(), 0);
  EXPECT_TRUE(password::verify("1234", stored("PASSWORD", id).toString()));
}

// Leaving the page with a new operator that has only a password drops the row, and nothing is
// stored.
TEST_F(Operators, AnIncompleteNewOperatorIsDroppedWhenThePageIsLeft) {
  OperatorTable t(db, true);
  const int row = t.addOperator();
  t.setPassword(row, "1234");
  EXPECT_TRUE(t.settle(true));
  EXPECT_EQ(t.rowCount(), 2);
  EXPECT_EQ(db.count("Access"), 2);
}

// The third operator is added before the table is built, so the table shows three rows. Row 7 does
// not exist. Deleting row 2 also commits the pending Zones edit of row 1, and the last remaining
// operator cannot be deleted.
TEST_F(Operators, DeleteRules) {
  const qint64 third = add("Τρίτος", false);
  OperatorTable t(db, true);
  EXPECT_FALSE(t.deleteOperator(0));  // the administrator
  EXPECT_FALSE(t.deleteOperator(7));
  // A pending edit of another row is committed with the deletion.
  EXPECT_EQ(t.setRight(1, Right::Zones, true), "");
  EXPECT_TRUE(t.deleteOperator(2));
  EXPECT_FALSE(t.hasPendingEdits());
  EXPECT_FALSE(stored("USERNAME", third).isValid());
  EXPECT_EQ(stored("ZONES", second).toInt(), 1);
  EXPECT_TRUE(t.deleteOperator(1));
  EXPECT_EQ(t.rowCount(), 1);
  EXPECT_FALSE(t.deleteOperator(0));  // the last one stays
  EXPECT_EQ(db.count("Access"), 1);
}

// Run once with yes and once with no. Either way the pending edit is settled, and the row shown
// always matches what was stored.
TEST_F(Operators, LeavingThePageSettlesTheTransactionAsAnswered) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    OperatorTable t(db, true);
    const bool before = t.row(1).right(Right::Codes);
    EXPECT_EQ(t.setRight(1, Right::Codes, !before), "");
    EXPECT_TRUE(t.hasPendingEdits());
    EXPECT_FALSE(t.settle(yes));
    EXPECT_FALSE(t.hasPendingEdits());
    EXPECT_EQ(t.row(1).right(Right::Codes), yes ? !before : before);
    EXPECT_EQ(stored("CODES", second).toBool(), yes ? !before : before);
  }
}

}  // namespace
