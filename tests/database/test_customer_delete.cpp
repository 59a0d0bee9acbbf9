// Deleting a customer: all 30 tables and the Customers row, or nothing.
#include <gtest/gtest.h>

#include "database/CustomerDelete.h"
#include "database/Schema.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;
using test::RecordingShell;

namespace {


struct TwoCustomers {
  test::TempHome home;
  SqlDatabase db{QStringLiteral("customer-delete-test")};
  qint64 a = -1, b = -1;
  TwoCustomers() {
    EXPECT_TRUE(db.create(home.file("Ostrale.ABS")));
    EXPECT_TRUE(createSchema(db, Db::Ostrale));
    a = InsertNewCustomer(db, "a").custId;
    b = InsertNewCustomer(db, "b").custId;
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
  }
  qint64 rowsOf(qint64 cust) {
    qint64 n = 0;
    for (const QString& t : perCustomerTables()) n += db.count(t, cust);
    return n;
  }
  bool customerExists(qint64 cust) {
    return db.scalar("SELECT count(*) FROM Customers WHERE CUST_ID = ?", {cust}).toInt() == 1;
  }
};

}  // namespace

TEST(CustomerDelete, RemovesEveryRowOfTheCustomerOnly) {
  TwoCustomers c;
  RecordingShell shell;
  ScriptedMessages boxes;
  const CustomerResult r = DeleteCustomer(c.db, c.a);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_FALSE(c.customerExists(c.a));
  EXPECT_EQ(c.rowsOf(c.a), 0);
  EXPECT_TRUE(c.customerExists(c.b));
  EXPECT_EQ(c.rowsOf(c.b), 529);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_FALSE(c.db.inTransaction());
  EXPECT_EQ(shell.progress, (QList<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 56, 70, 90, 95, 100, 100, 0}));
  EXPECT_EQ(shell.statusTexts, (QStringList{QString::fromUtf8("Διαγραφή εγγραφών..."),
                                       QString::fromUtf8("Ανανέωση βάσης δεδομένων..."), QString()}));
}

TEST(CustomerDelete, CustomerWithMissingRowsIsDeletedWithoutError) {
  TwoCustomers c;
  ASSERT_TRUE(c.db.exec("DELETE FROM PowerSupplies WHERE CUSTOMER_ID = ?", {c.a}));
  EXPECT_TRUE(DeleteCustomer(c.db, c.a).ok);
  EXPECT_FALSE(c.customerExists(c.a));
}

TEST(CustomerDelete, FailureLeavesTheCustomerWholeAndSavesPendingEditsFirst) {
  TwoCustomers c;
  ASSERT_TRUE(c.db.exec("CREATE TRIGGER refuse BEFORE DELETE ON WirelessPeripherals1 "
                        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
  // An edit pending in the customer transaction is saved before deleting.
  ASSERT_TRUE(c.db.begin());
  ASSERT_TRUE(c.db.exec("UPDATE Customers SET LASTNAME = 'Pending' WHERE CUST_ID = ?", {c.b}));
  RecordingShell shell;
  ScriptedMessages boxes;
  const CustomerResult r = DeleteCustomer(c.db, c.a);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(c.customerExists(c.a));
  EXPECT_EQ(c.rowsOf(c.a), 529);
  EXPECT_FALSE(c.db.inTransaction());
  EXPECT_EQ(c.db.scalar("SELECT LASTNAME FROM Customers WHERE CUST_ID = ?", {c.b}).toString(), "Pending");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown().at(0).flags, unsigned(mb::Error));
  EXPECT_TRUE(boxes.shown().at(0).text.contains("injected failure"));
  EXPECT_EQ(shell.progress.last(), 0);
  EXPECT_EQ(shell.statusTexts.last(), QString());
}
