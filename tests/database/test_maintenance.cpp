// Compact and repair of the customer database: the menu's and the upgrade's
// wording, the commit before, and the reconnection that always follows.
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

#include "database/DataModule.h"
#include "database/Maintenance.h"
#include "database/Schema.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsMenus.h"
#include "test_datamodule_support.h"

using namespace orvane;
using orvane::test::dbPath;

namespace {

// How the fake engine answers each call: it succeeds, fails with an error text, or throws.
enum class Answer { Ok, Fail, Throw };

// Installs itself as the maintenance engine for its lifetime and puts the previous one back when
// destroyed, so fakes must be destroyed in reverse order of creation. It records each engine call,
// and whether the data module's customer connection was open when the call came.
class FakeEngine : public MaintenanceEngine {
 public:
  explicit FakeEngine(Answer a) : answer(a) { m_previous = setMaintenanceEngine(this); }
  ~FakeEngine() override { setMaintenanceEngine(m_previous); }
  bool compact(const QString& path, QString* error) override { return run("compact", path, error); }
  bool repair(const QString& path, QString* error) override { return run("repair", path, error); }
  Answer answer;
  QStringList calls;
  bool sawOpenConnection = false;
  TDataModule1* dm = nullptr;

 private:
  // Shared body of compact and repair, which ignores the path. Fail writes the error text and
  // returns false. Throw throws before error is touched.
  bool run(const char* what, const QString&, QString* error) {
    calls << QString::fromLatin1(what);
    // Only when dm is set does this record the connection state, which lets the test prove that
    // runMaintenance closes the customer database before the engine runs.
    if (dm) sawOpenConnection = dm->ostrale().isOpen();
    if (answer == Answer::Throw) throw std::runtime_error("engine fault");
    if (answer == Answer::Fail) *error = QStringLiteral("disk I/O error");
    return answer == Answer::Ok;
  }
  MaintenanceEngine* m_previous = nullptr;
};

// Each test starts with freshly created databases and customers 3 and 7, each owning two Zones
// rows and two Codes rows.
class Maintenance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createDatabases(home.file("Databases")));
    test::addCustomers(home, {3, 7});
  }
  test::TempHome home;
};

TEST_F(Maintenance, MessagesByModeOperationAndOutcomeAndTheReconnectAlwaysRuns) {
  struct Case {
    MaintenanceMode mode;
    MaintenanceOp op;
    Answer answer;
    const char* engineCall;
    QString text;  // empty: no box
    unsigned flags;
  };
  // An empty text in a case means no message box may be shown.
  const QString none;
  // In Upgrade mode a Repair request reaches the engine as a compact call. A successful upgrade
  // compact shows no box, while a successful upgrade repair reports success. A throwing engine is
  // reported exactly like a failing one.
  const Case cases[] = {
      {MaintenanceMode::Menu, MaintenanceOp::Compact, Answer::Ok, "compact", str::CompactSucceeded, 0x40040},
      {MaintenanceMode::Menu, MaintenanceOp::Compact, Answer::Fail, "compact", str::CompactFailed, 0x40010},
      {MaintenanceMode::Menu, MaintenanceOp::Compact, Answer::Throw, "compact", str::CompactFailed, 0x40010},
      {MaintenanceMode::Menu, MaintenanceOp::Repair, Answer::Ok, "repair", str::RepairSucceeded, 0x40040},
      {MaintenanceMode::Menu, MaintenanceOp::Repair, Answer::Fail, "repair", str::RepairFailed, 0x40010},
      {MaintenanceMode::Upgrade, MaintenanceOp::Compact, Answer::Ok, "compact", none, 0},
      {MaintenanceMode::Upgrade, MaintenanceOp::Compact, Answer::Fail, "compact", str::UpgradeFailed, 0x40010},
      {MaintenanceMode::Upgrade, MaintenanceOp::Repair, Answer::Ok, "compact", str::UpgradeSucceeded, 0x40040},
      {MaintenanceMode::Upgrade, MaintenanceOp::Repair, Answer::Fail, "compact", str::UpgradeFailed, 0x40010},
      {MaintenanceMode::Upgrade, MaintenanceOp::Repair, Answer::Throw, "compact", str::UpgradeFailed, 0x40010},
  };
  TDataModule1 dm;
  ASSERT_TRUE(dm.DataModuleCreate());
  // Customer 7 is made current so that finding customer 3, the first, current afterwards proves
  // the reopen moved the cursor.
  ASSERT_TRUE(dm.moveToCustomer(7));
  QList<bool> cursor;
  // Records each busy-cursor change; every run must set it once and then clear it once, even when
  // the engine throws.
  setMaintenanceCursorHook([&](bool busy) { cursor << busy; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " / " + c.engineCall);
    // Scoped to one case, so its destructor restores the previous engine before the next case
    // installs its own.
    FakeEngine engine(c.answer);
    engine.dm = &dm;
    ScriptedMessages boxes;
    // A new spy per case, so a count of 1 means exactly one reopen per run.
    QSignalSpy reopened(&dm, &TDataModule1::customerTablesReopened);
    cursor.clear();
    const MaintenanceResult r = runMaintenance(dm, c.op, c.mode);
    EXPECT_EQ(r.operationOk, c.answer == Answer::Ok);
    EXPECT_EQ(engine.calls, QStringList{QString::fromLatin1(c.engineCall)});
    EXPECT_FALSE(engine.sawOpenConnection);
    if (c.text.isEmpty()) {
      EXPECT_EQ(boxes.count(), 0);
    } else {
      ASSERT_EQ(boxes.count(), 1);
      EXPECT_EQ(boxes.shown()[0].text, c.text);
      EXPECT_EQ(boxes.shown()[0].flags, c.flags);
    }
    // Connected again, every table re-read, the first customer current.
    EXPECT_TRUE(r.reopened);
    EXPECT_TRUE(dm.ostrale().isOpen());
    ASSERT_EQ(reopened.count(), 1);
    EXPECT_TRUE(reopened.at(0).at(0).toBool());
    EXPECT_EQ(dm.currentCustomerId(), 3);
    EXPECT_EQ(cursor, (QList<bool>{true, false}));
    // Puts customer 7 back as current so the next case can again prove the move to the first
    // customer.
    ASSERT_TRUE(dm.moveToCustomer(7));
  }
  // Removes the hook, since it captures the local cursor list, which is about to go out of scope.
  setMaintenanceCursorHook({});
}

TEST_F(Maintenance, PendingEditsAreCommittedBeforeTheFileIsClosed) {
  TDataModule1 dm;
  ASSERT_TRUE(dm.DataModuleCreate());
  // The edit opens a transaction on the customer connection. The check through a separate
  // connection shows that runMaintenance committed it rather than rolling it back.
  ASSERT_TRUE(dm.editRow("Customers", 3, {{"LASTNAME", QStringLiteral("Νέο όνομα")}}));
  ASSERT_TRUE(dm.ostrale().inTransaction());
  FakeEngine engine(Answer::Ok);
  ScriptedMessages boxes;
  runMaintenance(dm, MaintenanceOp::Compact, MaintenanceMode::Menu);
  EXPECT_EQ(test::storedValue(home, "SELECT \"LASTNAME\" FROM \"Customers\" WHERE \"CUST_ID\" = 3").toString(),
            "Νέο όνομα");
  EXPECT_FALSE(dm.ostrale().inTransaction());
}

// Writes 3000 rows of 200-character notes, commits them, then deletes them all, so the file is
// left mostly free pages. Compacting must shrink it to under half its size, and a repair of the
// same file must then succeed.
TEST_F(Maintenance, TheDatabaseEngineCompactsARealFile) {
  const QString path = dbPath(home, Db::Ostrale);
  {
    SqlDatabase db(QStringLiteral("fill"));
    ASSERT_TRUE(db.open(path));
    ASSERT_TRUE(db.begin());
    for (int i = 0; i < 3000; ++i)
      ASSERT_GT(db.insertRow("Customers", {{"NOTES", QString(200, QChar(u'Ω'))}}), 0) << db.lastError().toStdString();
    ASSERT_TRUE(db.commit());
    ASSERT_TRUE(db.exec("DELETE FROM \"Customers\""));
  }
  const qint64 before = QFileInfo(path).size();
  QString error;
  MaintenanceEngine engine;
  EXPECT_TRUE(engine.compact(path, &error)) << error.toStdString();
  EXPECT_LT(QFileInfo(path).size(), before / 2);
  EXPECT_TRUE(engine.repair(path, &error)) << error.toStdString();
}

// Declares the index on another column than the one its entries were
// built from: the table is intact, the index no longer matches it.
void damageIndex(const QString& path, const QString& index) {
  SqlDatabase db(QStringLiteral("damage"));
  ASSERT_TRUE(db.open(path));
  // writable_schema lets the stored CREATE INDEX text be rewritten directly, while the index's
  // entries stay as they were built from the original column.
  ASSERT_TRUE(db.exec("PRAGMA writable_schema = ON"));
  ASSERT_TRUE(db.exec("UPDATE sqlite_master SET sql = ? WHERE name = ?",
                      {QStringLiteral("CREATE INDEX %1 ON \"Codes\" (\"CODE_NUMBER\")").arg(quoteIdent(index)), index}))
      << db.lastError().toStdString();
  ASSERT_TRUE(db.exec("PRAGMA writable_schema = OFF"));
}

TEST_F(Maintenance, RepairRebuildsADamagedIndexAndReportsAFileItCannotMend) {
  const QString path = dbPath(home, Db::Ostrale);
  {
    SqlDatabase db(QStringLiteral("fill"));
    ASSERT_TRUE(db.open(path));
    ASSERT_TRUE(db.begin());
    for (int c = 0; c < 300; ++c)
      ASSERT_GT(db.insertRow("Codes", {{"CUSTOMER_ID", 1000 + c}, {"CODE_NUMBER", c}}), 0);
    ASSERT_TRUE(db.commit());
  }
  // Damages the Codes index after the 300 extra rows are in, so that the table and the index
  // disagree.
  damageIndex(path, indexName(*findTable("Codes")));
  {
    SqlDatabase db(QStringLiteral("check"));
    ASSERT_TRUE(db.open(path));
    // A separate connection confirms the damage is seen before the repair.
    EXPECT_NE(db.scalar("PRAGMA integrity_check").toString(), "ok");
  }
  MaintenanceEngine engine;
  QString error;
  EXPECT_TRUE(engine.repair(path, &error)) << error.toStdString();
  {
    SqlDatabase db(QStringLiteral("check"));
    ASSERT_TRUE(db.open(path));
    // After the repair the integrity check passes and all 300 inserted rows are still there.
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM \"Codes\" WHERE \"CUSTOMER_ID\" >= 1000").toInt(), 300);
  }
  // Not a database at all: both operations fail and say so.
  const QString junk = home.file("junk.ABS");
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 8192 copies of one byte: no valid database header, so neither operation can open the file.
    f.write(QByteArray(8192, '\x13'));
  }
  error.clear();
  EXPECT_FALSE(engine.repair(junk, &error));
  EXPECT_FALSE(error.isEmpty());
  // Only the failure is checked here; the error text from the compact call is not.
  EXPECT_FALSE(engine.compact(junk, &error));
}

}  // namespace
