// Upgrade of older database files at start-up. The older files are made from
// a fresh file of this build by small SQL scripts that remove what later
// versions added.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "database/DataModule.h"
#include "database/Maintenance.h"
#include "database/Schema.h"
#include "database/SchemaUpgrade.h"
#include "domain/PeripheralNames.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsMenus.h"
#include "domain/EventNames.h"
#include "test_datamodule_support.h"

using namespace orvane;
using orvane::test::dbPath;

namespace {

// Reads a file's bytes so tests can compare it before and after start-up; an empty array when it
// cannot be opened.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts the engine's calls and passes them on to the SQLite engine.
class CountingEngine : public MaintenanceEngine {
 public:
  // Installs itself as the maintenance engine for its lifetime and restores the one it replaced
  // when destroyed, so counts belong to a single test.
  CountingEngine() { m_previous = setMaintenanceEngine(this); }
  ~CountingEngine() override { setMaintenanceEngine(m_previous); }
  // Counts every call, including the one made to fail. With failFirstCompaction the first call
  // returns false without compacting and without setting error.
  bool compact(const QString& path, QString* error) override {
    ++compactions;
    if (failFirstCompaction && compactions == 1) return false;
    return MaintenanceEngine::compact(path, error);
  }
  // Counted and passed on unchanged; no test here makes repair fail.
  bool repair(const QString& path, QString* error) override {
    ++repairs;
    return MaintenanceEngine::repair(path, error);
  }
  int compactions = 0;
  int repairs = 0;
  bool failFirstCompaction = false;

 private:
  MaintenanceEngine* m_previous = nullptr;
};

// Fails the n-th statement whose text contains `marker`.
class FaultyUpgrader : public SchemaUpgrader {
 public:
  // The marker is matched as a substring of each statement's text.
  FaultyUpgrader(SqlDatabase& db, QString marker) : SchemaUpgrader(db), m_marker(std::move(marker)) {}

 protected:
  // A statement containing the marker is replaced by an insert into a table that does not exist.
  // The failure thus comes from the engine itself, with an error naming NoSuchTable, and is
  // returned through the upgrader's normal path.
  bool exec(const QString& sql, const QVariantList& binds) override {
    if (sql.contains(m_marker)) return db().exec(QStringLiteral("INSERT INTO \"NoSuchTable\" VALUES (1)"));
    return SchemaUpgrader::exec(sql, binds);
  }

 private:
  QString m_marker;
};

// Records the tables the upgrade creates and the columns it adds
// ("Table.COLUMN"), in the order it makes them.
class RecordingUpgrader : public SchemaUpgrader {
 public:
  using SchemaUpgrader::SchemaUpgrader;
  // Filled in the order statements pass through exec, so tests can compare it as a sequence.
  QStringList made;

 protected:
  bool exec(const QString& sql, const QVariantList& binds) override {
    // Static so each pattern is compiled once. The patterns match only statements that begin with
    // the quoted form shown.
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE \"([^\"]+)\""));
    static const QRegularExpression alter(QStringLiteral("^ALTER TABLE \"([^\"]+)\" ADD COLUMN \"([^\"]+)\""));
    // Recorded before the statement runs, so a statement that then fails still appears in made.
    if (const auto m = create.match(sql); m.hasMatch()) made << m.captured(1);
    if (const auto m = alter.match(sql); m.hasMatch()) made << m.captured(1) + "." + m.captured(2);
    return SchemaUpgrader::exec(sql, binds);
  }
};

// Whether `part` stands in `whole` in its order (other entries between).
bool inOrder(const QStringList& part, const QStringList& whole) {
  // Each search starts one past the previous match. For example, part {A, B} in whole {B, A, C, B}
  // finds A at 1 and B at 3 and returns true; in {B, A}, B is not found after index 1, so it
  // returns false.
  int at = 0;
  for (const QString& p : part) {
    at = int(whole.indexOf(p, at));
    if (at < 0) return false;
    ++at;
  }
  return true;
}

class Upgrade : public ::testing::Test {
 protected:
  // Every test starts from fresh files of this build and then removes parts with script() to make
  // an older file.
  void SetUp() override { ASSERT_TRUE(createDatabases(home.file("Databases"))); }

  QString path(Db which = Db::Ostrale) const { return dbPath(home, which); }

  // Runs statements on a file directly (an older program's file).
  void script(const QStringList& sql, Db which = Db::Ostrale) {
    SqlDatabase db(QStringLiteral("legacy-script"));
    ASSERT_TRUE(db.open(path(which))) << db.lastError().toStdString();
    // Stops at the first failing statement. In a void helper ASSERT returns only from the helper,
    // so the calling test goes on with a partly changed file.
    for (const QString& s : sql) ASSERT_TRUE(db.exec(s)) << s.toStdString() << ": " << db.lastError().toStdString();
  }

  void customers(int count) {
    QStringList sql;
    // Only LASTNAME is given, so on the fresh table the keys run from 1 to count. The tests rely
    // on those ids when they check CUSTOMER_ID values after the upgrade.
    for (int i = 1; i <= count; ++i) sql << QStringLiteral("INSERT INTO \"Customers\" (\"LASTNAME\") VALUES ('c%1')").arg(i);
    script(sql);
  }

  QVariant value(const QString& sql, const QVariantList& binds = {}, Db which = Db::Ostrale) {
    SqlDatabase db(QStringLiteral("legacy-reader"));
    // Returns an invalid QVariant when the file cannot be opened.
    if (!db.open(path(which))) return {};
    return db.scalar(sql, binds);
  }

  // The start-up as the program runs it; false when it ended the program.
  bool startUp(ScriptedMessages& boxes) {
    // Builds the data module as the program does and reports DataModuleCreate's result.
    // DataModuleDestroy runs whether creation succeeded or not.
    TDataModule1 dm;
    const bool ok = dm.DataModuleCreate();
    dm.DataModuleDestroy();
    return ok;
  }

  test::TempHome home;
};

TEST_F(Upgrade, AFileOfThisBuildNeedsNoStepAndIsNotTouched) {
  // Two customers give the file data. Byte equality afterwards shows that start-up wrote nothing
  // and showed no box.
  customers(2);
  const QByteArray before = readAll(path());
  CountingEngine engine;
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(engine.compactions + engine.repairs, 0);
  EXPECT_EQ(readAll(path()), before);
}

TEST_F(Upgrade, OnlyVersionMissingCreatesItsOneRowCompactsTwiceAndShowsOneBox) {
  // Only the Version table is missing, the smallest step the upgrade can find.
  script({"DROP TABLE \"Version\""});
  CountingEngine engine;
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  EXPECT_EQ(value("SELECT count(*) FROM \"Version\"").toInt(), 1);
  EXPECT_EQ(value("SELECT \"VERSION_NUMBER\" FROM \"Version\"").toString(), "1");
  // Two compactions for one upgrade, where a file of this build gets none.
  EXPECT_EQ(engine.compactions, 2);
  EXPECT_EQ(engine.repairs, 0);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::UpgradeSucceeded);
  EXPECT_EQ(boxes.shown()[0].caption, "Πληροφορία");
  EXPECT_EQ(boxes.shown()[0].flags, 0x40040u);
}

// Only the first of the two compactions fails. Start-up still succeeds, and the failure box comes
// before the success box.
TEST_F(Upgrade, AFailedFirstCompactionShowsTheFailureAndThenTheSuccess) {
  script({"DROP TABLE \"Version\""});
  CountingEngine engine;
  engine.failFirstCompaction = true;
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  ASSERT_EQ(boxes.count(), 2);
  EXPECT_EQ(boxes.shown()[0].text, str::UpgradeFailed);
  EXPECT_EQ(boxes.shown()[0].flags, 0x40010u);
  EXPECT_EQ(boxes.shown()[1].text, str::UpgradeSucceeded);
}

TEST_F(Upgrade, MissingCardReadersGetsEveryColumnAndOneRowPerCustomer) {
  // Each of the two customers must get one CardReaders row holding the column defaults for all
  // four numbered sets.
  customers(2);
  script({"DROP TABLE \"CardReaders\""});
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  SqlDatabase db(QStringLiteral("check"));
  ASSERT_TRUE(db.open(path()));
  EXPECT_EQ(db.columns("CardReaders").size(), 22);
  auto rows = db.select("SELECT * FROM \"CardReaders\" ORDER BY \"CARD_READERS_ID\"");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QSqlRecord& r = rows->at(i);
    // Customer i + 1 at row i relies on the rows being filled in customer order, read back in key
    // order.
    EXPECT_EQ(r.value("CUSTOMER_ID").toInt(), i + 1);
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(r.value(QStringLiteral("PART_%1").arg(n)).toInt(), 1);
      EXPECT_EQ(r.value(QStringLiteral("ZONE_%1").arg(n)).toInt(), 0);
      EXPECT_EQ(r.value(QStringLiteral("PGM_%1").arg(n)).toInt(), 0);
      EXPECT_EQ(r.value(QStringLiteral("BUZZER_%1").arg(n)).toString(), "ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
      EXPECT_EQ(r.value(QStringLiteral("LED_%1").arg(n)).toString(), "ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΑ");
    }
  }
}

TEST_F(Upgrade, MissingEventRoutingTableGivesEachOfThreeCustomersItsFiftySevenEvents) {
  customers(3);
  script({"DROP TABLE \"EventsPhones2\""});
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  SqlDatabase db(QStringLiteral("check"));
  ASSERT_TRUE(db.open(path()));
  auto rows = db.select("SELECT * FROM \"EventsPhones2\" ORDER BY \"EVENTS_PHONES_2_ID\"");
  ASSERT_TRUE(rows);
  // 3 customers × 57 events = 171 rows.
  ASSERT_EQ(rows->size(), 171);
  for (int i = 0; i < 171; ++i) {
    const QSqlRecord& r = rows->at(i);
    // Rows run customer by customer: row i belongs to customer i / 57 + 1 and holds event i % 57 +
    // 1. For example, row 57 is customer 2, event 1, and row 170 is customer 3, event 57.
    const int k = i % 57 + 1;
    ASSERT_EQ(r.value("CUSTOMER_ID").toInt(), i / 57 + 1) << i;
    ASSERT_EQ(r.value("EVENT_NUMBER").toInt(), k) << i;
    // EventNames is indexed from 0 while EVENT_NUMBER starts at 1.
    ASSERT_EQ(r.value("EVENT").toString(), events::EventNames().at(k - 1)) << i;
    // Both sampled channel flags must be 0 in every filled row.
    ASSERT_EQ(r.value("PHONE_CHANNEL_A_1").toInt() + r.value("PHONE_CHANNEL_B_3").toInt(), 0) << i;
  }
  // Row 56 is the 57th and last event of customer 1.
  EXPECT_EQ(rows->at(56).value("EVENT").toString(), "ΕΠΕΡΧΟΜΕΝΟΣ ΣΥΝΑΓΕΡΜΟΣ");
}

TEST_F(Upgrade, MissingRoutingTablesWithoutCustomersAreCreatedEmptyAndStillReported) {
  // No customers: the four tables are recreated empty, yet this still counts as an upgrade, with
  // two compactions and the success box.
  script({"DROP TABLE \"EventsPhones1\"", "DROP TABLE \"EventsPhones2\"", "DROP TABLE \"EventsPhones3\"",
          "DROP TABLE \"EventsPhones4\""});
  CountingEngine engine;
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  for (int p = 1; p <= 4; ++p)
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM \"EventsPhones%1\"").arg(p)).toInt(), 0);
  EXPECT_EQ(engine.compactions, 2);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::UpgradeSucceeded);
}

TEST_F(Upgrade, WirelessSlotsOfAnExistingCustomerCarryValuesOfTheirLists) {
  customers(2);
  script({"DROP TABLE \"WirelessPeripherals1\"", "DROP TABLE \"WirelessReceiver1\""});
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  SqlDatabase db(QStringLiteral("check"));
  ASSERT_TRUE(db.open(path()));
  auto rows = db.select("SELECT * FROM \"WirelessPeripherals1\" ORDER BY \"WI_PERIPHERALS_1_ID\"");
  ASSERT_TRUE(rows);
  // 2 customers × 48 slots = 96 rows; row 47 is customer 1's last slot and row 48 customer 2's
  // first.
  ASSERT_EQ(rows->size(), 96);
  const QSqlRecord& r = rows->at(47);
  EXPECT_EQ(r.value("CUSTOMER_ID").toInt(), 1);
  EXPECT_EQ(r.value("PERIPHERAL_NUMBER").toInt(), 48);
  EXPECT_EQ(rows->at(48).value("PERIPHERAL_NUMBER").toInt(), 1);
  EXPECT_EQ(r.value("TYPE").toString(), "ΤΗΛΕΧΕΙΡΙΣΤΗΡΙΟ");
  EXPECT_EQ(r.value("SOUND_TYPE_PART_3").toString(), "ΗΧΟΣ 1");
  // The description's default for SOUND_LEVEL is 5, so this 3 must come from the upgrade's own
  // fill rather than from the column default.
  EXPECT_EQ(r.value("SOUND_LEVEL").toInt(), 3);
  EXPECT_EQ(r.value("REMOTE_PANIC_BUTTON_PGM").toInt(), 1);
  EXPECT_EQ(r.value("MAGNETIC_IO_2_CORRESPONDENCE_TYPE").toString(), "ΖΩΝΗ");
  // The flash is a value of its own list, as a new customer has it.
  EXPECT_TRUE(wireless::FlashNames().contains(r.value("SIREN_FLASH").toString()));
  // It must equal the first entry of FlashNames, not just any entry of the list.
  EXPECT_EQ(r.value("SIREN_FLASH").toString(), wireless::FlashNames().at(0));
  // One receiver row per customer.
  EXPECT_EQ(value("SELECT count(*) FROM \"WirelessReceiver1\"").toInt(), 2);
  EXPECT_EQ(value("SELECT \"PERIPHERAL_LOW_BAT_OPTIONS\" FROM \"WirelessReceiver1\" LIMIT 1").toString(),
            "ΒΟΜΒΗΤΗΣ ΚΑΙ DISPLAY");
}

TEST_F(Upgrade, AddedColumnsGiveExistingRowsTheirDefaults) {
  // Table, the columns dropped to make an older file, the column read after the upgrade, and the
  // value the existing row must hold. An invalid expected value means NULL.
  struct Case {
    const char* table;
    QStringList dropped;
    const char* probe;
    QVariant expected;
  };
  const Case cases[] = {
      {"Customers", {"CLOUD_ID"}, "CLOUD_ID", QString("")},
      {"Customers", {"PANEL_VERSION", "CREATE_DATE", "IP3", "PORT"}, "IP3", QString("")},
      {"Zones", {"CROSS", "FOLLOWING"}, "FOLLOWING", 0},
      {"Expansion3", {"CROSS"}, "CROSS", 0},
      {"TimesPart4", {"CROSS_INTERVAL"}, "CROSS_INTERVAL", 0},
      {"Technician", {"RTM_PART1", "RTM_PART2", "RTM_PART3", "RTM_PART4"}, "RTM_PART3", 1},
      {"Parameters", {"SIREN_PART1", "SIREN_PART2", "SIREN_PART3", "SIREN_PART4"}, "SIREN_PART4", 1},
      {"Parameters", {"AUTO_HOME_DELAY", "STAY_ARM_DISARM"}, "AUTO_HOME_DELAY", 1},
      {"Parameters", {"EVENTS_MEDIUM"}, "EVENTS_MEDIUM", 0},
      {"Parameters", {"SERVICE_DATE"}, "SERVICE_DATE", QVariant()},
      {"PGM", {"DESCRIPTION", "PGM37_IN_MINUTES"}, "DESCRIPTION", QString("")},
      {"Codes", {"DESCRIPTION"}, "DESCRIPTION", QString("")},
      {"CardReaders",
       {"BUZZER_1", "BUZZER_2", "BUZZER_3", "BUZZER_4", "LED_1", "LED_2", "LED_3", "LED_4"},
       "LED_4",
       QString("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΑ")},
      {"EncoderParameters", {"TEST_CODE_CONTACT_ID_B"}, "TEST_CODE_CONTACT_ID_B", 602},
      {"PowerSupplies", {"PS_2_CHARGE_CURRENT"}, "PS_2_CHARGE_CURRENT", QString("400 mA")},
      {"WirelessReceiver1", {"PERIPHERAL_LOW_BAT_OPTIONS"}, "PERIPHERAL_LOW_BAT_OPTIONS",
       QString("ΒΟΜΒΗΤΗΣ ΚΑΙ DISPLAY")},
  };
  // One customer for every case; Customers itself is not per customer and keeps this row.
  customers(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.probe);
    const QString table = QString::fromLatin1(c.table);
    const TableDef* def = findTable(table);
    ASSERT_TRUE(def);
    QStringList sql;
    // Each per-customer table is cut down to one row for customer 1, so the probe reads one value.
    // TEST_TIME is given where the table has it because that column is required.
    if (def->perCustomer)
      sql << QStringLiteral("DELETE FROM %1").arg(quoteIdent(table))
          << QStringLiteral("INSERT INTO %1 (\"CUSTOMER_ID\"%2) VALUES (1%3)")
                 .arg(quoteIdent(table), def->column("TEST_TIME") ? QString(", \"TEST_TIME\"") : QString(),
                      def->column("TEST_TIME") ? QString(", '00:00'") : QString());
    for (const QString& d : c.dropped) sql << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteIdent(table), quoteIdent(d));
    script(sql);
    ScriptedMessages boxes;
    // Each case starts up on the file the earlier cases left already upgraded, so only this case's
    // columns are missing, and exactly one box appears.
    ASSERT_TRUE(startUp(boxes));
    EXPECT_EQ(boxes.count(), 1);
    SqlDatabase db(QStringLiteral("check"));
    ASSERT_TRUE(db.open(path()));
    // The re-added columns bring the table back to its described column count.
    EXPECT_EQ(db.columns(table).size(), int(def->columns.size()));
    auto rows = db.select(QStringLiteral("SELECT %1 FROM %2").arg(quoteIdent(QString::fromLatin1(c.probe)), quoteIdent(table)));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    const QVariant got = rows->front().value(0);
    // Parameters.SERVICE_DATE has no default, so its existing row must read NULL.
    if (!c.expected.isValid())
      EXPECT_TRUE(got.isNull());
    else
      EXPECT_EQ(got.toString(), c.expected.toString());
  }
}

// A file that lacks everything the upgrade adds: first the later columns of
// the tables it has, then the later tables themselves.
TEST_F(Upgrade, AnOldestFileGetsEveryColumnAndTableInTheDesignedOrder) {
  customers(2);
  QStringList dropColumns, dropTables;
  // Each UpgradeAddition of a customer-database table lists the columns it adds and, for kind
  // Table, marks the table as added. The drops are gathered from that same description.
  for (const TableDef& t : schemaTables()) {
    if (t.db != Db::Ostrale) continue;
    for (const UpgradeAddition& a : t.upgrade) {
      if (a.kind == UpgradeAddition::Kind::Table) dropTables << QStringLiteral("DROP TABLE %1").arg(quoteIdent(t.name));
      for (const QString& c : a.columns)
        dropColumns << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteIdent(t.name), quoteIdent(c));
    }
  }
  // Runs the upgrader directly on the file, without the start-up, and returns what it recorded.
  // Each run must succeed and report a change.
  auto upgradeRecorded = [&] {
    SqlDatabase db(QStringLiteral("recorded"));
    EXPECT_TRUE(db.open(path()));
    RecordingUpgrader upgrader(db);
    const UpgradeResult r = upgrader.upgradeCustomerDatabase();
    EXPECT_TRUE(r.ok) << r.failedStep.toStdString() << ": " << r.error.toStdString();
    EXPECT_TRUE(r.changed);
    return upgrader.made;
  };

  // The expected order of the column additions, checked as a subsequence: other additions may
  // stand between these.
  QStringList columns{"WirelessReceiver1.PERIPHERAL_LOW_BAT_OPTIONS"};
  for (int p = 1; p <= 4; ++p) columns << QStringLiteral("Technician.RTM_PART%1").arg(p);
  columns << "Parameters.AUTO_HOME_DELAY" << "Parameters.STAY_ARM_DISARM";
  for (int p = 1; p <= 4; ++p) columns << QStringLiteral("Parameters.SIREN_PART%1").arg(p);
  columns << "Parameters.EVENTS_MEDIUM";
  for (const char* board : {"Zones", "Expansion1", "Expansion2", "Expansion3", "Expansion4"})
    columns << QStringLiteral("%1.CROSS").arg(board) << QStringLiteral("%1.FOLLOWING").arg(board);
  for (int p = 1; p <= 4; ++p) columns << QStringLiteral("TimesPart%1.CROSS_INTERVAL").arg(p);
  for (const char* c : {"PANEL_VERSION", "CREATE_DATE", "IP3", "IP2", "IP1", "IP0", "DYNDNS", "PORT", "CLOUD_ID"})
    columns << QStringLiteral("Customers.%1").arg(c);
  columns << "PGM.DESCRIPTION" << "PGM.PGM37_IN_MINUTES" << "Codes.DESCRIPTION";
  for (const char* kind : {"BUZZER", "LED"})
    for (int n = 1; n <= 4; ++n) columns << QStringLiteral("CardReaders.%1_%2").arg(kind).arg(n);
  columns << "Parameters.SERVICE_DATE";
  for (const char* c : {"TEST_CODE_CONTACT_ID_A", "TEST_CODE_CONTACT_ID_B", "CONTACT_ID_OVER_VOIP_A", "CONTACT_ID_OVER_VOIP_B"})
    columns << QStringLiteral("EncoderParameters.%1").arg(c);
  for (int p = 1; p <= 4; ++p) columns << QStringLiteral("PowerSupplies.PS_%1_CHARGE_CURRENT").arg(p);
  // First only the columns are dropped, in one transaction, so the first run has only columns to
  // add.
  script(QStringList{"BEGIN"} + dropColumns + QStringList{"COMMIT"});
  const QStringList addedColumns = upgradeRecorded();
  EXPECT_TRUE(inOrder(columns, addedColumns)) << addedColumns.join(' ').toStdString();

  const QStringList tables{"Version", "CardReaders", "GPRS", "GPRSCallback", "EventsPhones1", "EventsPhones2",
                           "EventsPhones3", "EventsPhones4", "SMSLanguage", "PGMPhones", "WirelessPeripherals1",
                           "WirelessReceiver1", "PowerSupplies"};
  // Then the added tables are dropped from the file the first run upgraded, so the second run must
  // create them in the listed order.
  script(QStringList{"BEGIN"} + dropTables + QStringList{"COMMIT"});
  const QStringList createdTables = upgradeRecorded();
  EXPECT_TRUE(inOrder(tables, createdTables)) << createdTables.join(' ').toStdString();

  // Every table stands as a new file has it, and every customer has the
  // rows of a new one in the tables made again.
  SqlDatabase db(QStringLiteral("check"));
  ASSERT_TRUE(db.open(path()));
  for (const TableDef& t : schemaTables()) {
    if (t.db != Db::Ostrale) continue;
    SCOPED_TRACE(t.name.toStdString());
    QStringList described;
    for (const ColumnDef& c : t.columns) described << c.name;
    EXPECT_EQ(db.columns(t.name), described);
    // Only recreated per-customer tables are filled, and each of the two customers must get a new
    // customer's full set of rows.
    if (t.perCustomer && createdTables.contains(t.name)) {
      EXPECT_EQ(db.count(t.name, 1), t.rowsPerCustomer);
      EXPECT_EQ(db.count(t.name, 2), t.rowsPerCustomer);
    }
  }
}

TEST_F(Upgrade, OperatorsOfAnOlderUsersFileKeepAccessToTheLaterPagesWithoutABox) {
  script({"INSERT INTO \"Access\" (\"USERNAME\", \"PASSWORD\") VALUES ('admin', 'x')",
          "INSERT INTO \"Access\" (\"USERNAME\", \"PASSWORD\") VALUES ('b', 'y')",
          "ALTER TABLE \"Access\" DROP COLUMN \"POWERSUPPLIES\"", "ALTER TABLE \"Access\" DROP COLUMN \"WIRELESS\""},
         Db::Users);
  CountingEngine engine;
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  // Adding Users-file columns shows no box and runs no compaction. Both existing operators must
  // then hold 1 in both re-added columns.
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(engine.compactions, 0);
  EXPECT_EQ(value("SELECT count(*) FROM \"Access\" WHERE \"POWERSUPPLIES\" = 1 AND \"WIRELESS\" = 1", {}, Db::Users).toInt(),
            2);
}

TEST_F(Upgrade, AFailureInsideAStepLeavesNoHalfFilledTableAndKeepsEarlierSteps) {
  customers(3);
  script({"DROP TABLE \"CardReaders\"", "DROP TABLE \"EventsPhones2\""});
  {
    SqlDatabase db(QStringLiteral("faulty"));
    ASSERT_TRUE(db.open(path()));
    // The fill of EventsPhones2 fails after its CREATE TABLE ran.
    FaultyUpgrader upgrader(db, QStringLiteral("INSERT INTO \"EventsPhones2\""));
    const UpgradeResult r = upgrader.upgradeCustomerDatabase();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedStep, "EventsPhones2");
    EXPECT_TRUE(r.error.contains("NoSuchTable")) << r.error.toStdString();
    // The failed step's CREATE TABLE goes with its inserts, and no transaction is left open on the
    // connection.
    EXPECT_FALSE(db.tables().contains("EventsPhones2"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM \"CardReaders\"").toInt(), 3);
    EXPECT_FALSE(db.inTransaction());
  }
  // The next start-up goes on from the first thing still missing.
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  // The next start-up creates EventsPhones2 with 3 × 57 rows and leaves CardReaders at one row per
  // customer.
  EXPECT_EQ(value("SELECT count(*) FROM \"EventsPhones2\"").toInt(), 171);
  EXPECT_EQ(value("SELECT count(*) FROM \"CardReaders\"").toInt(), 3);
}

TEST_F(Upgrade, ASecondRunChangesNothing) {
  customers(2);
  script({"DROP TABLE \"Version\"", "DROP TABLE \"GPRS\"", "DROP TABLE \"PowerSupplies\"",
          "ALTER TABLE \"Zones\" DROP COLUMN \"CROSS\"", "ALTER TABLE \"Customers\" DROP COLUMN \"CLOUD_ID\""});
  ScriptedMessages boxes;
  ASSERT_TRUE(startUp(boxes));
  EXPECT_EQ(value("SELECT count(*) FROM \"GPRS\"").toInt(), 2);
  EXPECT_EQ(value("SELECT \"STATION1_ENCRYPTION_KEY\" FROM \"GPRS\" LIMIT 1").toString(),
            "E25C07F4B19D3E86A0C4F71B5D92E3C8");
  // Snapshot after the first upgrade; a direct second run must report no change and leave the
  // file's bytes equal.
  const QByteArray once = readAll(path());
  SqlDatabase db(QStringLiteral("again"));
  ASSERT_TRUE(db.open(path()));
  SchemaUpgrader upgrader(db);
  const UpgradeResult r = upgrader.upgradeCustomerDatabase();
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.changed);
  // The connection is closed before the bytes are read back.
  db.close();
  EXPECT_EQ(readAll(path()), once);
}

TEST_F(Upgrade, AnEngineErrorStopsTheStartUpNamingTheStep) {
  script({"DROP TABLE \"Technician\""});  // the column step then has no table
  ScriptedMessages boxes;
  // Start-up returns false, and its single box names the table of the step that failed.
  EXPECT_FALSE(startUp(boxes));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].flags, 0x40010u);
  EXPECT_TRUE(boxes.shown()[0].text.contains("Technician")) << boxes.shown()[0].text.toStdString();
}

}  // namespace
