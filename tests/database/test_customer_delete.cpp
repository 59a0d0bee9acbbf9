// Deleting a customer: all its tables and the Customers row, or nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/CustomerDelete.h"
#include "database/Schema.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;
using test::RecordingShell;

namespace {


// Two customers, "a" and "b", created the same way in a fresh database, so a test can delete one
// and compare the other against whole. The constructor uses EXPECT rather than ASSERT because
// gtest's fatal assertions only work in functions returning void.
struct TwoCustomers {
  test::TempHome home;
  SqlDatabase db{QStringLiteral("customer-delete-test")};
  qint64 a = -1, b = -1;
  qint64 whole = 0;  // the rows of a customer, as created
  TwoCustomers() {
    EXPECT_TRUE(db.create(home.file("Ostrale.ABS")));
    EXPECT_TRUE(createSchema(db, Db::Ostrale));
    a = InsertNewCustomer(db, "a").custId;
    b = InsertNewCustomer(db, "b").custId;
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    whole = rowsOf(a);
    // A lower bound keeps the zero and whole comparisons below from passing with a setup that
    // created no rows.
    EXPECT_GE(whole, 529);
    EXPECT_EQ(rowsOf(b), whole);
  }
  // Sums db.count over every table perCustomerTables lists; a customer with no rows anywhere gives
  // 0.
  qint64 rowsOf(qint64 cust) {
    qint64 n = 0;
    for (const QString& t : perCustomerTables()) n += db.count(t, cust);
    return n;
  }
  // True only when exactly one Customers row carries the id.
  bool customerExists(qint64 cust) {
    return db.scalar("SELECT count(*) FROM Customers WHERE CUST_ID = ?", {cust}).toInt() == 1;
  }
};

}  // namespace

TEST(CustomerDelete, RemovesEveryRowOfTheCustomerOnly) {
  TwoCustomers c;
  // Built before DeleteCustomer so its progress and status texts, and any message boxes, are
  // recorded for the checks below.
  RecordingShell shell;
  ScriptedMessages boxes;
  const CustomerResult r = DeleteCustomer(c.db, c.a);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_FALSE(c.customerExists(c.a));
  EXPECT_EQ(c.rowsOf(c.a), 0);
  EXPECT_TRUE(c.customerExists(c.b));
  EXPECT_EQ(c.rowsOf(c.b), c.whole);
  EXPECT_EQ(boxes.count(), 0);
  // The deletion must not leave its own transaction open after committing.
  EXPECT_FALSE(c.db.inTransaction());
  // Each step's progress, then 100 again for the commit, then 0.
  QList<int> progress;
  // Expected progress is taken from deleteSteps itself, so steps 4, 8, …, 100 give 4, 8, …, 100,
  // then 100 and 0.
  for (const DeleteStep& step : deleteSteps()) progress << step.percent;
  EXPECT_EQ(shell.progress, progress + QList<int>({100, 0}));
  // Three status texts in order, the last empty, so the status is cleared once the deletion ends.
  EXPECT_EQ(shell.statusTexts, (QStringList{QString::fromUtf8("Διαγραφή εγγραφών..."),
                                       QString::fromUtf8("Ανανέωση βάσης δεδομένων..."), QString()}));
}

// Pins the step design: each designed percent must be found in deleteSteps at a strictly later
// index than the one before, and tables not in the design are filtered out before comparing.
TEST(CustomerDelete, TheDesignedStepsKeepTheirProgressAndTables) {
  struct Step {
    int percent;
    QStringList tables;
  };
  const Step designed[] = {
      {4, {"Codes"}},
      {8, {"Downloading"}},
      {12, {"Encoder"}},
      {16, {"EncoderParameters"}},
      {20, {"Parameters"}},
      {24, {"PGM"}},
      {28, {"Phones"}},
      {32, {"Technician"}},
      {36, {"TimesCommon", "TimesPart1", "TimesPart2", "TimesPart3", "TimesPart4"}},
      {56, {"Zones", "Expansion1", "Expansion2", "Expansion3", "Expansion4"}},
      {70, {"GPRS", "GPRSCallback", "PGMPhones"}},
      {90, {"EventsPhones1", "EventsPhones2", "EventsPhones3", "EventsPhones4", "SMSLanguage"}},
      {95, {"CardReaders"}},
      {100, {"WirelessPeripherals1", "WirelessReceiver1", "PowerSupplies"}},
  };
  QStringList designedTables;
  for (const Step& e : designed) designedTables += e.tables;
  // The steps in this order (a page's own table may add one, or join one),
  // each with the designed tables in this order; every table is in a step.
  int previous = -1;
  for (const Step& e : designed) {
    SCOPED_TRACE(e.percent);
    const auto& steps = deleteSteps();
    const auto found =
        std::find_if(steps.begin(), steps.end(), [&](const DeleteStep& step) { return step.percent == e.percent; });
    ASSERT_NE(found, steps.end());
    // previous starts at -1 so the first step may sit at index 0; the strict comparison also keeps
    // two designed percents from matching one step.
    EXPECT_GT(int(found - steps.begin()), previous);
    previous = int(found - steps.begin());
    QStringList tables;
    // For example a step at 70 listing GPRS, X, GPRSCallback and PGMPhones filters to the three
    // designed names and passes.
    for (const QString& t : found->tables)
      if (designedTables.contains(t)) tables << t;
    EXPECT_EQ(tables, e.tables);
  }
  // Sorted lists are equal only if every per-customer table is deleted exactly once; a duplicate
  // or a table outside perCustomerTables changes the list.
  QStringList deleted;
  for (const DeleteStep& step : deleteSteps()) deleted += step.tables;
  deleted.sort();
  QStringList all = perCustomerTables();
  all.sort();
  EXPECT_EQ(deleted, all);
}

TEST(CustomerDelete, CustomerWithMissingRowsIsDeletedWithoutError) {
  TwoCustomers c;
  // With all of a's PowerSupplies rows gone, a step that deletes zero rows must still count as
  // success.
  ASSERT_TRUE(c.db.exec("DELETE FROM PowerSupplies WHERE CUSTOMER_ID = ?", {c.a}));
  EXPECT_TRUE(DeleteCustomer(c.db, c.a).ok);
  EXPECT_FALSE(c.customerExists(c.a));
}

TEST(CustomerDelete, FailureLeavesTheCustomerWholeAndSavesPendingEditsFirst) {
  TwoCustomers c;
  // The trigger aborts the final step, so the whole deletion must roll back, leaving a with every
  // row.
  ASSERT_TRUE(c.db.exec("CREATE TRIGGER refuse BEFORE DELETE ON WirelessPeripherals1 "
                        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
  // An edit pending in the customer transaction is saved before deleting.
  ASSERT_TRUE(c.db.begin());
  // The update is pending in an open transaction; since it survives while the failed deletion
  // rolls back, it was committed before the deletion began.
  ASSERT_TRUE(c.db.exec("UPDATE Customers SET LASTNAME = 'Pending' WHERE CUST_ID = ?", {c.b}));
  RecordingShell shell;
  ScriptedMessages boxes;
  const CustomerResult r = DeleteCustomer(c.db, c.a);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(c.customerExists(c.a));
  EXPECT_EQ(c.rowsOf(c.a), c.whole);
  EXPECT_FALSE(c.db.inTransaction());
  EXPECT_EQ(c.db.scalar("SELECT LASTNAME FROM Customers WHERE CUST_ID = ?", {c.b}).toString(), "Pending");
  ASSERT_EQ(boxes.count(), 1);
  // Exactly one box, of the error kind, carrying the engine's own message.
  EXPECT_EQ(boxes.shown().at(0).flags, unsigned(mb::Error));
  EXPECT_TRUE(boxes.shown().at(0).text.contains("injected failure"));
  EXPECT_EQ(shell.progress.last(), 0);
  EXPECT_EQ(shell.statusTexts.last(), QString());
}
