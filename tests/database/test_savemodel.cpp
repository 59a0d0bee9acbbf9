/*
 * Tests the data module's save model over the customer database. The first edit from any page
 * opens one transaction on the customer connection, and a later move to another customer asks
 * whether to save, then commits or rolls back that transaction. The fixture creates customers 5, 9
 * and 12, each with two Zones and two Codes rows, and starts the module on customer 5, while a
 * RecordingShell captures the record label and the enable calls. storedValue reads through a
 * separate connection, so it sees only committed data. The station and operator connections keep
 * transactions of their own.
 */
#include <QSignalSpy>

#include "database/CustomerDefaults.h"
#include "platform/Messages.h"
#include "test_datamodule_support.h"

using namespace orvane;
using orvane::test::storedValue;

namespace {

// dm is declared last, so it is destroyed first, before the shell that records for it and the home
// that holds its files.
class SaveModel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createDatabases(home.file("Databases")));
    test::addCustomers(home, {5, 9, 12});
    ASSERT_TRUE(dm.DataModuleCreate());
  }
  // Edits the first zone and the first code of the current customer.
  void editZoneAndCode(const QString& zone, const QString& code) {
    // Uses the current customer's rows as the module returns them; the first of each is edited.
    // CROSS is set true and reads back as 1.
    const auto zones = dm.customerRows("Zones");
    const auto codes = dm.customerRows("Codes");
    ASSERT_FALSE(zones.isEmpty());
    ASSERT_FALSE(codes.isEmpty());
    ASSERT_TRUE(dm.editRow("Zones", zones[0].value("ZONES_ID"), {{"ZONE_NUMBER", zone}, {"CROSS", true}}));
    ASSERT_TRUE(dm.editRow("Codes", codes[0].value("CODES_ID"), {{"CODE", code}}));
  }
  // First zone of the customer by ZONES_ID, as committed.
  QVariant storedZone(qint64 cust) {
    return storedValue(home, "SELECT \"ZONE_NUMBER\" FROM \"Zones\" WHERE \"CUSTOMER_ID\" = ? ORDER BY \"ZONES_ID\" LIMIT 1",
                       {cust});
  }
  QVariant storedCode(qint64 cust) {
    return storedValue(home, "SELECT \"CODE\" FROM \"Codes\" WHERE \"CUSTOMER_ID\" = ? ORDER BY \"CODES_ID\" LIMIT 1",
                       {cust});
  }

  test::TempHome home;
  test::RecordingShell window;
  TDataModule1 dm;
};

}  // namespace

// The module's own reads show its uncommitted edits, while the second connection still sees the
// stored c5-1 values.
TEST_F(SaveModel, FirstEditOpensOneTransactionThatHoldsEveryPagesEdits) {
  EXPECT_FALSE(dm.ostrale().inTransaction());
  editZoneAndCode("Z", "1234");
  EXPECT_TRUE(dm.ostrale().inTransaction());
  // What another reader sees is still the stored state.
  EXPECT_EQ(storedZone(5).toString(), "c5-1");
  EXPECT_EQ(storedCode(5).toString(), "c5-1");
  // The module itself reads its pending edits.
  EXPECT_EQ(dm.customerRows("Zones")[0].value("ZONE_NUMBER").toString(), "Z");
  EXPECT_EQ(dm.customerRows("Zones")[0].value("CROSS").toInt(), 1);
}

// Answering No rolls back both edits, yet the move to 9 still happens. The reopen signal fires
// once, with false. Going back to 5 shows the stored values and asks nothing more, because nothing
// is pending.
TEST_F(SaveModel, MovingWithPendingEditsAsksAndNoDiscardsBoth) {
  editZoneAndCode("Z", "1234");
  QSignalSpy reopened(&dm, &TDataModule1::customerTablesReopened);
  ScriptedMessages boxes({mb::IdNo});
  ASSERT_TRUE(dm.next());
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Θέλετε να αποθηκευτούν οι αλλαγές που έχετε κάνει;"));
  EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Αποθήκευση αλλαγών"));
  EXPECT_EQ(boxes.shown()[0].flags, 0x40034u);
  EXPECT_FALSE(dm.ostrale().inTransaction());
  EXPECT_EQ(dm.currentCustomerId(), 9);
  ASSERT_EQ(reopened.count(), 1);
  EXPECT_FALSE(reopened[0][0].toBool());
  EXPECT_EQ(storedZone(5).toString(), "c5-1");
  EXPECT_EQ(storedCode(5).toString(), "c5-1");
  ASSERT_TRUE(dm.prior());
  EXPECT_EQ(dm.customerRows("Zones")[0].value("ZONE_NUMBER").toString(), "c5-1");
  EXPECT_EQ(boxes.count(), 1);
}

// last() jumps from 5 straight to 12, and Yes commits the zone edit and the code edit together.
TEST_F(SaveModel, MovingWithPendingEditsAndYesKeepsBothInOneCommit) {
  editZoneAndCode("Z", "1234");
  ScriptedMessages boxes({mb::IdYes});
  ASSERT_TRUE(dm.last());
  EXPECT_EQ(boxes.count(), 1);
  EXPECT_FALSE(dm.ostrale().inTransaction());
  EXPECT_EQ(dm.currentCustomerId(), 12);
  EXPECT_EQ(storedZone(5).toString(), "Z");
  EXPECT_EQ(storedCode(5).toString(), "1234");
  // The other customers' rows are untouched.
  EXPECT_EQ(storedZone(9).toString(), "c9-1");
}

// Without edits no box appears and no reopen happens. next moves from 5 to 9, and moveToCustomer
// goes to 12. Past the end, next returns false and stays, so currentCustomerChanged fires only for
// the two real moves.
TEST_F(SaveModel, MovingWithoutEditsAsksNothingAndReopensNothing) {
  QSignalSpy reopened(&dm, &TDataModule1::customerTablesReopened);
  QSignalSpy changed(&dm, &TDataModule1::currentCustomerChanged);
  ScriptedMessages boxes;
  ASSERT_TRUE(dm.next());
  ASSERT_TRUE(dm.moveToCustomer(12));
  EXPECT_FALSE(dm.next());  // past the end: stays
  EXPECT_EQ(dm.currentCustomerId(), 12);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(reopened.count(), 0);
  EXPECT_EQ(changed.count(), 2);
  // Customer 12's Codes rows come in insertion order, so the second one is c12-2.
  EXPECT_EQ(dm.customerRows("Codes")[1].value("CODE").toString(), "c12-2");
}

// After save there is nothing pending, so the next move asks nothing.
TEST_F(SaveModel, SaveCommitsAndTheNextMoveAsksNothing) {
  editZoneAndCode("Z", "1234");
  ASSERT_TRUE(dm.save());
  EXPECT_FALSE(dm.ostrale().inTransaction());
  EXPECT_EQ(storedZone(5).toString(), "Z");
  ScriptedMessages boxes;
  ASSERT_TRUE(dm.next());
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SaveModel, AFullDiskThatEndsTheTransactionIsKnownAndLaterEditsUndoAndSave) {
  editZoneAndCode("Z", "1234");
  // The file may not grow: a large note needs new pages, the edit fails and
  // SQLite ends the transaction with every pending edit in it.
  const int pages = dm.ostrale().scalar("PRAGMA page_count").toInt();
  // Capping the file at its current page count means any edit that needs new pages fails.
  ASSERT_TRUE(dm.ostrale().exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
  QSignalSpy reopened(&dm, &TDataModule1::customerTablesReopened);
  EXPECT_FALSE(dm.editRow("Customers", 5, {{"NOTES", QString(100000, QLatin1Char('n'))}}));
  // The module notices that SQLite ended the transaction and says in lastError that the edits were
  // undone. It then reopens the pages once, so they show the stored c5-1 values again.
  EXPECT_TRUE(dm.lastError().contains(QStringLiteral("αναιρέθηκαν"))) << dm.lastError().toStdString();
  EXPECT_FALSE(dm.ostrale().inTransaction());
  // The pages are told to show the stored rows again.
  EXPECT_EQ(reopened.count(), 1);
  EXPECT_EQ(dm.customerRows("Zones")[0].value("ZONE_NUMBER").toString(), "c5-1");
  // Lifts the page cap so the following edits can succeed.
  ASSERT_TRUE(dm.ostrale().exec("PRAGMA max_page_count = 1000000"));

  // The next edit opens a transaction of its own: No to the move undoes it.
  editZoneAndCode("W", "5678");
  // A new transaction is open, not the one that was lost; No to the move rolls it back, so the
  // stored values are unchanged.
  EXPECT_TRUE(dm.ostrale().inTransaction());
  {
    ScriptedMessages boxes({mb::IdNo});
    ASSERT_TRUE(dm.next());
    EXPECT_EQ(boxes.count(), 1);
  }
  EXPECT_EQ(storedZone(5).toString(), "c5-1");
  EXPECT_EQ(storedCode(5).toString(), "c5-1");

  // And Save stores the edits of the new transaction.
  editZoneAndCode("Y", "9999");
  ScriptedMessages boxes;
  EXPECT_TRUE(dm.save());
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(storedZone(9).toString(), "Y");
  EXPECT_EQ(storedCode(9).toString(), "9999");
}

// The label counts come from SQL: record 2 of 3 shows after moving to the second record, and the
// enable call is true.
TEST_F(SaveModel, RecordLabelCountsInSql) {
  ASSERT_TRUE(dm.moveToRecord(2));
  ASSERT_FALSE(window.labels.isEmpty());
  EXPECT_EQ(window.labels.last(), QStringLiteral("Εγγραφή 2 από 3"));
  EXPECT_EQ(window.enabledCalls.last(), true);

  // Before the main window exists the label is left alone.
  window.windowExists = false;
  window.labels.clear();
  dm.UpdateRecordLabel();
  ASSERT_TRUE(dm.moveToRecord(3));
  EXPECT_TRUE(window.labels.isEmpty());
}

// Station and operator edits open transactions only on their own connections. A customer move asks
// nothing and leaves them open, so the test ends both itself.
TEST_F(SaveModel, StationAndOperatorEditsUseTheirOwnTransactions) {
  const qint64 station = dm.stations().insertRow("Station", {{"STATION_NAME", "Κέντρο Α"}});
  const qint64 op = dm.users().insertRow("Access", {{"USERNAME", "admin"}, {"PASSWORD", "x"}});
  ASSERT_GT(station, 0);
  ASSERT_GT(op, 0);
  ASSERT_TRUE(dm.editRow("Station", station, {{"PHONE1", "2101234567"}}));
  ASSERT_TRUE(dm.editRow("Access", op, {{"ZONES", true}}));
  EXPECT_TRUE(dm.stations().inTransaction());
  EXPECT_TRUE(dm.users().inTransaction());
  EXPECT_FALSE(dm.ostrale().inTransaction());
  ScriptedMessages boxes;
  ASSERT_TRUE(dm.next());
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_TRUE(dm.stations().inTransaction());
  ASSERT_TRUE(dm.stations().commit());
  ASSERT_TRUE(dm.users().rollback());
}

TEST_F(SaveModel, RefusedEditsChangeNothingAndOpenNoTransaction) {
  // Every refused edit returns false, sets lastError and opens no transaction on the customer
  // connection. A missing row counts as a failure too.
  const QVariant zoneId = dm.customerRows("Zones")[0].value("ZONES_ID");
  // Too long for VARCHAR(16); unknown column; the owner column; unknown table.
  EXPECT_FALSE(dm.editRow("Zones", zoneId, {{"ZONE_NUMBER", QString(17, QChar(u'Ζ'))}}));
  EXPECT_FALSE(dm.editRow("Zones", zoneId, {{"NO_SUCH", 1}}));
  EXPECT_FALSE(dm.editRow("Zones", zoneId, {{"CUSTOMER_ID", 9}}));
  EXPECT_FALSE(dm.editRow("Nothing", 1, {{"A", 1}}));
  EXPECT_FALSE(dm.editRow("Zones", 999999, {{"ZONE_NUMBER", "x"}}));  // no such row: not a silent success
  EXPECT_FALSE(dm.lastError().isEmpty());
  EXPECT_FALSE(dm.ostrale().inTransaction());
  // A five-digit port fits.
  const QVariant gprs = dm.ostrale().insertRow("GPRS", {{"CUSTOMER_ID", 5}});
  EXPECT_TRUE(dm.editRow("GPRS", gprs, {{"STATION1_IP1_PORT", "65535"}}));
  EXPECT_FALSE(dm.editRow("GPRS", gprs, {{"STATION1_IP1_PORT", "655350"}}));
  dm.ostrale().rollback();
}

// With an edit pending, insertCustomer asks first, and No rolls the edit back. It then adds the
// Customers row and calls createCustomerPages inside the same transaction, which the hook commits.
// A committed count of 3 during filling proves the new row was not yet stored.
TEST_F(SaveModel, InsertAsksFirstStampsFillsAndBecomesLast) {
  editZoneAndCode("Z", "1234");
  QList<qint64> filled;
  int storedWhileFilling = -1;
  dm.createCustomerPages = [&](qint64 id) {
    filled << id;
    // The new Customers row and its rows share one transaction: nothing of
    // it is stored yet.
    if (!dm.ostrale().inTransaction()) return false;
    storedWhileFilling = storedValue(home, "SELECT count(*) FROM \"Customers\"").toInt();
    dm.ostrale().insertRow("Zones", {{"CUSTOMER_ID", id}, {"ZONE_NUMBER", "new"}});
    return dm.ostrale().commit();
  };
  ScriptedMessages boxes({mb::IdNo});
  const qint64 id = dm.insertCustomer();
  ASSERT_GT(id, 12);
  EXPECT_EQ(boxes.count(), 1);
  EXPECT_EQ(storedZone(5).toString(), "c5-1");  // the pending edits were rolled back first
  ASSERT_EQ(filled, QList<qint64>{id});
  EXPECT_EQ(storedWhileFilling, 3);
  EXPECT_EQ(dm.currentCustomerId(), id);
  EXPECT_EQ(dm.customerCount(), 4);
  // The new customer becomes current and last, so the label shows 4 of 4.
  EXPECT_EQ(window.labels.last(), QStringLiteral("Εγγραφή 4 από 4"));
  const QSqlRecord cust = dm.currentCustomer();
  const QString stamp = cust.value("CREATE_DATE").toString();
  EXPECT_FALSE(stamp.isEmpty());
  // CREATE_DATE is stamped with a non-empty value of at most 32 characters, and LASTNAME is an
  // empty string, not NULL.
  EXPECT_LE(stamp.size(), 32);
  EXPECT_EQ(cust.value("LASTNAME").toString(), "");
  EXPECT_FALSE(cust.value("LASTNAME").isNull());
  EXPECT_EQ(dm.customerRows("Zones")[0].value("ZONE_NUMBER").toString(), "new");
  EXPECT_FALSE(dm.ostrale().inTransaction());

  // The stamp is written once: editing the customer later leaves it alone.
  ASSERT_TRUE(dm.editRow("Customers", id, {{"LASTNAME", "Παπαδόπουλος"}}));
  ASSERT_TRUE(dm.save());
  EXPECT_EQ(dm.currentCustomer().value("CREATE_DATE").toString(), stamp);
}

// While the Transfer holder holds the customer, next, insert and delete all fail without asking,
// and the pending transaction stays open. After release, next asks once and Yes commits. Deleting
// then removes the current customer and moves off it.
TEST_F(SaveModel, AHeldCustomerStaysCurrentAndWholeAndNothingIsAsked) {
  editZoneAndCode("Z", "1234");
  CustomerHold hold;
  dm.setCustomerHold(&hold);
  hold.set(CustomerHold::Holder::Transfer, true);
  ScriptedMessages boxes;
  EXPECT_FALSE(dm.next());
  EXPECT_EQ(dm.insertCustomer(), -1);
  EXPECT_FALSE(dm.deleteCurrentCustomer());
  EXPECT_EQ(dm.currentCustomerId(), 5);
  EXPECT_EQ(dm.customerCount(), 3);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_TRUE(dm.ostrale().inTransaction());
  hold.set(CustomerHold::Holder::Transfer, false);
  boxes.answer(mb::IdYes);
  EXPECT_TRUE(dm.next());
  EXPECT_EQ(boxes.count(), 1);
  // Free again, the deletion goes.
  const qint64 next = dm.currentCustomerId();
  EXPECT_TRUE(dm.deleteCurrentCustomer());
  EXPECT_EQ(dm.customerCount(), 2);
  EXPECT_NE(dm.currentCustomerId(), next);
}

TEST_F(SaveModel, InsertWhoseDefaultRowsFailLeavesNoCustomerBehind) {
  // A hook that fails makes insertCustomer return -1, with the count and the current customer
  // unchanged.
  dm.createCustomerPages = [](qint64) { return false; };
  EXPECT_EQ(dm.insertCustomer(), -1);
  EXPECT_EQ(dm.customerCount(), 3);
  EXPECT_EQ(dm.currentCustomerId(), 5);

  // The program's own hook, failing half-way: one box, and neither the
  // Customers row nor any default row remains.
  dm.createCustomerPages = [this](qint64 id) { return CreateCustomerPages(dm.ostrale(), id).ok; };
  // The trigger makes the program's own CreateCustomerPages fail at Expansion3. One box is shown,
  // the transaction ends, and no Customers row or Codes row of the new customer is committed.
  ASSERT_TRUE(dm.ostrale().exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Expansion3\" "
                                "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
  ScriptedMessages boxes;
  EXPECT_EQ(dm.insertCustomer(), -1);
  EXPECT_EQ(boxes.count(), 1);
  EXPECT_FALSE(dm.ostrale().inTransaction());
  EXPECT_EQ(storedValue(home, "SELECT count(*) FROM \"Customers\"").toInt(), 3);
  EXPECT_EQ(storedValue(home, "SELECT count(*) FROM \"Codes\" WHERE \"CUSTOMER_ID\" NOT IN (5, 9, 12)").toInt(), 0);
  EXPECT_EQ(dm.currentCustomerId(), 5);
  // The label returns to the first of the three customers.
  EXPECT_EQ(window.labels.last(), QStringLiteral("Εγγραφή 1 από 3"));
}

TEST_F(SaveModel, CreationStampLeavesOutMidnight) {
  // The stamp is the date, a space, then hh:mm:ss. A midnight time leaves the time out, so the
  // midnight stamp is the noon stamp's prefix.
  const QString noon = TDataModule1::creationStamp(QDateTime(QDate(2024, 3, 7), QTime(12, 5, 9)));
  const QString midnight = TDataModule1::creationStamp(QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
  EXPECT_TRUE(noon.endsWith("12:05:09"));
  EXPECT_FALSE(midnight.contains(':'));
  EXPECT_TRUE(noon.startsWith(midnight + ' '));
}

TEST_F(SaveModel, EmptyingHappensOnlyWhenSqlCountsNoCustomer) {
  // With customers present nothing is removed, whatever the caller thinks.
  dm.EmptyCustomerTables();
  EXPECT_EQ(dm.customerCount(), 3);
  EXPECT_EQ(storedValue(home, "SELECT count(*) FROM \"Zones\"").toInt(), 6);

  // The last customers gone, leftover rows of a deleted customer go too.
  ASSERT_TRUE(dm.ostrale().exec("DELETE FROM \"Customers\""));
  // With no customers left, every per-customer table is emptied. The label shows 0 of 0, the
  // window is disabled and the current id is -1.
  dm.tblCustomersAfterDelete();
  EXPECT_EQ(window.labels.last(), QStringLiteral("Εγγραφή 0 από 0"));
  EXPECT_EQ(window.enabledCalls.last(), false);
  EXPECT_EQ(dm.currentCustomerId(), -1);
  for (const QString& t : perCustomerTables())
    EXPECT_EQ(storedValue(home, QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(t))).toInt(), 0)
        << t.toStdString();
}

TEST_F(SaveModel, DeletingTheCurrentCustomerMovesToTheNext) {
  ASSERT_TRUE(dm.moveToCustomer(9));
  ASSERT_TRUE(dm.ostrale().exec("DELETE FROM \"Customers\" WHERE \"CUST_ID\" = 9"));
  // Deleting current customer 9 moves to the next one, 12, and the label shows 2 of 2. Deleting
  // 12, the last, moves back to 5.
  dm.tblCustomersAfterDelete();
  EXPECT_EQ(dm.currentCustomerId(), 12);
  EXPECT_EQ(window.labels.last(), QStringLiteral("Εγγραφή 2 από 2"));
  ASSERT_TRUE(dm.ostrale().exec("DELETE FROM \"Customers\" WHERE \"CUST_ID\" = 12"));
  dm.tblCustomersAfterDelete();
  EXPECT_EQ(dm.currentCustomerId(), 5);
}

TEST_F(SaveModel, ReopenWithCustomersReturnsToTheFirst) {
  ASSERT_TRUE(dm.last());
  QSignalSpy reopened(&dm, &TDataModule1::customerTablesReopened);
  // false keeps the current customer (12) and true returns to the first. The signal fires for each
  // call and carries its argument.
  dm.ReopenCustomerTables(false);
  EXPECT_EQ(dm.currentCustomerId(), 12);
  EXPECT_EQ(window.labels.last(), QStringLiteral("Εγγραφή 3 από 3"));
  dm.ReopenCustomerTables(true);
  EXPECT_EQ(dm.currentCustomerId(), 5);
  EXPECT_EQ(window.labels.last(), QStringLiteral("Εγγραφή 1 από 3"));
  ASSERT_EQ(reopened.count(), 2);
  EXPECT_TRUE(reopened[1][0].toBool());
}
