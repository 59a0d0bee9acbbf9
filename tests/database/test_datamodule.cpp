/*
 * Tests start-up and shutdown of TDataModule1 against a temporary home whose database files
 * createDatabases writes before each fixture test. DataModuleCreate opens every database and makes
 * a customer current from the stored record number. If any file is missing or unreadable, or the
 * upgrade step fails, it shows exactly one error box, leaves every database closed and creates
 * nothing. DataModuleDestroy, which the destructor also runs, writes the record number to the ini
 * file and empties the Event table. The last two tests cover copying the shipped databases into a
 * fresh home and stripping group and other permissions.
 */
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/Messages.h"
#include "test_datamodule_support.h"

using namespace orvane;
using orvane::test::dbPath;

namespace {

// home is built before SetUp runs, so createDatabases writes into this test's own temporary home;
// a failed creation stops the test.
class DataModuleStart : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(createDatabases(home.file("Databases"))); }
  test::TempHome home;
};

// Gives an empty array when the file cannot be opened, the same as for an empty file.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// With no stored settings, the first customer (id 5) is current at record 1, and the global
// DataModule1 points at this instance.
TEST_F(DataModuleStart, OpensAllFiveAndKeepsFirstCustomerWithoutSettings) {
  test::addCustomers(home, {5, 9, 12});
  ScriptedMessages boxes;
  TDataModule1 dm;
  ASSERT_TRUE(dm.DataModuleCreate());
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_TRUE(dm.isOpen());
  for (Db which : allDatabases()) EXPECT_TRUE(dm.db(which).isOpen());
  EXPECT_EQ(dm.currentCustomerId(), 5);
  EXPECT_EQ(dm.recordNumber(), 1);
  EXPECT_EQ(dm.customerCount(), 3);
  EXPECT_EQ(DataModule1, &dm);
}

TEST_F(DataModuleStart, RestoresTheStoredRecordNumber) {
  test::addCustomers(home, {5, 9, 12});
  // Stored value -> current CUST_ID. Out-of-range and unreadable values
  // leave the first customer current.
  const std::pair<const char*, qint64> cases[] = {{"3", 12}, {"2", 9}, {"1", 5}, {"-1", 5},
                                                  {"0", 5},  {"4", 5}, {"99", 5}, {"x", 5}};
  // Record numbers count from 1 over 5, 9, 12, so "3" gives 12; values outside 1..3 and
  // non-numbers fall back to 5. The Zones check expects two rows whose first ZONE_NUMBER is
  // "c<id>-1", so the loaded rows follow the current customer.
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored);
    test::writeCurrentRecord(QString::fromLatin1(stored));
    TDataModule1 dm;
    ASSERT_TRUE(dm.DataModuleCreate());
    EXPECT_EQ(dm.currentCustomerId(), expected);
    auto zones = dm.customerRows("Zones");
    ASSERT_EQ(zones.size(), 2);
    EXPECT_EQ(zones[0].value("ZONE_NUMBER").toString(), QStringLiteral("c%1-1").arg(expected));
    dm.DataModuleDestroy();
  }
}

// last() makes the third customer current; the destroy must store 3 and empty Event, removing the
// row inserted here.
TEST_F(DataModuleStart, EndSequenceStoresTheRecordNumberAndEmptiesEvent) {
  test::addCustomers(home, {5, 9, 12});
  {
    TDataModule1 dm;
    ASSERT_TRUE(dm.DataModuleCreate());
    ASSERT_TRUE(dm.last());
    EXPECT_EQ(dm.currentCustomerId(), 12);
    ASSERT_GT(dm.events().insertRow("Event", {{"SERIAL", 1}, {"DESCRIPTION", "ΟΠΛΙΣΗ"}}), 0);
    dm.DataModuleDestroy();
    EXPECT_FALSE(dm.isOpen());
  }
  IniFile ini(paths::iniPath());
  EXPECT_EQ(ini.readInteger("Databases Settings", "CustomerCurrentRecord", 0), 3);
  SqlDatabase events(QStringLiteral("check-events"));
  ASSERT_TRUE(events.open(dbPath(home, Db::Events)));
  EXPECT_EQ(events.count("Event"), 0);

  // And the next start comes back to the same customer.
  TDataModule1 again;
  ASSERT_TRUE(again.DataModuleCreate());
  EXPECT_EQ(again.currentCustomerId(), 12);
}

// With no customers nothing is current, the record number is 0, and the destructor stores -1.
TEST_F(DataModuleStart, NoCustomersNothingCurrentAndMinusOneStored) {
  {
    TDataModule1 dm;
    ASSERT_TRUE(dm.DataModuleCreate());
    EXPECT_EQ(dm.currentCustomerId(), -1);
    EXPECT_EQ(dm.recordNumber(), 0);
    EXPECT_TRUE(dm.customerRows("Zones").isEmpty());
  }  // the destructor runs the end sequence
  IniFile ini(paths::iniPath());
  EXPECT_EQ(ini.readInteger("Databases Settings", "CustomerCurrentRecord", 0), -1);
}

TEST_F(DataModuleStart, MissingCustomerDatabaseShowsOneBoxAndOpensNothing) {
  // Without the customer database, start-up must not create one, and the later destroy must not
  // write the ini file.
  ASSERT_TRUE(QFile::remove(dbPath(home, Db::Ostrale)));
  ScriptedMessages boxes;
  {
    TDataModule1 dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    EXPECT_FALSE(dm.isOpen());
    for (Db which : allDatabases()) EXPECT_FALSE(dm.db(which).isOpen());
    dm.DataModuleDestroy();
  }
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text,
            QStringLiteral("Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων των χρηστών.\nΗ εφαρμογή θα τερματιστεί."));
  EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Σφάλμα βάσης δεδομένων"));
  EXPECT_EQ(boxes.shown()[0].flags, 0x40010u);
  // Nothing was created and the end sequence did not run.
  EXPECT_FALSE(QFileInfo::exists(dbPath(home, Db::Ostrale)));
  EXPECT_FALSE(QFileInfo::exists(paths::iniPath()));
}

TEST_F(DataModuleStart, AnyOtherMissingFileIsAnErrorNotANewFile) {
  // After each case the saved bytes are written back, so the next iteration starts from a complete
  // set.
  for (Db which : {Db::Modems, Db::Stations, Db::Users, Db::Events}) {
    SCOPED_TRACE(databaseFileName(which).toStdString());
    const QString path = dbPath(home, which);
    const QByteArray saved = readAll(path);
    ASSERT_TRUE(QFile::remove(path));
    ScriptedMessages boxes;
    {
      TDataModule1 dm;
      EXPECT_FALSE(dm.DataModuleCreate());
      EXPECT_FALSE(dm.isOpen());
      for (Db other : allDatabases()) EXPECT_FALSE(dm.db(other).isOpen());
    }
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Σφάλμα βάσης δεδομένων"));
    EXPECT_EQ(boxes.shown()[0].flags, 0x40010u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(databaseFileName(which)));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(paths::iniPath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(saved);
  }
}

TEST_F(DataModuleStart, CorruptOrForeignFilesGiveTheErrorBoxAndStayUntouched) {
  // Each corrupt file must be left byte for byte as written, then is restored for the next case.
  QByteArray noise(8192, '\0');
  for (char& c : noise) c = char(QRandomGenerator::global()->bounded(256));
  struct Case {
    Db which;
    QByteArray bytes;
  };
  // Random bytes; random bytes behind a valid SQLite header; an empty file
  // (a valid but table-less database).
  const Case cases[] = {{Db::Ostrale, noise},
                        {Db::Stations, QByteArray("SQLite format 3\0", 16) + noise},
                        {Db::Users, QByteArray()},
                        {Db::Events, noise}};
  for (const Case& c : cases) {
    SCOPED_TRACE(databaseFileName(c.which).toStdString());
    const QString path = dbPath(home, c.which);
    const QByteArray saved = readAll(path);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.bytes);
    }
    ScriptedMessages boxes;
    {
      TDataModule1 dm;
      EXPECT_FALSE(dm.DataModuleCreate());
      for (Db other : allDatabases()) EXPECT_FALSE(dm.db(other).isOpen());
    }
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].flags, 0x40010u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(databaseFileName(c.which)));
    EXPECT_EQ(readAll(path), c.bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(saved);
  }
}

namespace {
// A start-up whose upgrade step fails the way an engine error would.
class FailingUpgrade : public TDataModule1 {
 protected:
  // Runs with the customer database already open, and an ALTER on a missing table returns false,
  // so start-up must close everything and show the engine message.
  bool UpgradeCustomerDatabase() override {
    upgradeSawTables = ostrale().isOpen();
    return ostrale().exec("ALTER TABLE \"NoSuchTable\" ADD \"X\" INTEGER");
  }

 public:
  bool upgradeSawTables = false;
};
}  // namespace

TEST_F(DataModuleStart, AnEngineErrorDuringTheUpgradeEndsStartUpWithEverythingClosed) {
  ScriptedMessages boxes;
  FailingUpgrade dm;
  EXPECT_FALSE(dm.DataModuleCreate());
  EXPECT_TRUE(dm.upgradeSawTables);
  for (Db which : allDatabases()) EXPECT_FALSE(dm.db(which).isOpen());
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].flags, 0x40010u);
  EXPECT_TRUE(boxes.shown()[0].text.contains("NoSuchTable")) << boxes.shown()[0].text.toStdString();
}

TEST(DataModulePaths, ShippedDatabasesAreCopiedIntoAFreshHome) {
  const QString shipped = paths::programDir() + "/Databases/Ostrale.ABS";
  // Skipped when no shipped databases sit beside the test program.
  if (!QFileInfo::exists(shipped)) GTEST_SKIP() << "no shipped databases beside the test program";
  test::TempHome home;
  paths::ensureDatabases();
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_FALSE(QFileInfo(paths::databasesDir()).permissions() & others);
  for (Db which : allDatabases()) {
    EXPECT_TRUE(QFileInfo::exists(dbPath(home, which)));
    EXPECT_FALSE(QFileInfo(dbPath(home, which)).permissions() & others);
  }
  // A home that already has its Databases folder is left alone.
  ASSERT_TRUE(QFile::remove(dbPath(home, Db::Modems)));
  paths::ensureDatabases();
  // A second call finds the folder and does not put the removed file back.
  EXPECT_FALSE(QFileInfo::exists(dbPath(home, Db::Modems)));
}

TEST_F(DataModuleStart, StartUpTakesGroupAndOtherRightsAwayButNeverWidensTheOwners) {
  using P = QFileDevice;
  // The user bits depend on who runs the test, so they are masked out; only owner, group and other
  // bits are compared.
  const P::Permissions user = P::ReadUser | P::WriteUser | P::ExeUser;
  struct Case {
    Db which;
    P::Permissions before;
    P::Permissions after;
  };
  const Case cases[] = {
      {Db::Events, P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther, P::ReadOwner | P::WriteOwner},
      {Db::Modems, P::ReadOwner, P::ReadOwner},  // its owner made it read-only
      {Db::Stations, P::ReadOwner | P::WriteOwner | P::WriteGroup, P::ReadOwner | P::WriteOwner},
  };
  for (const Case& c : cases) ASSERT_TRUE(QFile::setPermissions(dbPath(home, c.which), c.before));
  {
    ScriptedMessages boxes;  // a read-only file may be refused: that is the owner's choice
    TDataModule1 dm;
    // The result is ignored because the read-only Modems file may make start-up fail; only the
    // permissions afterwards matter.
    dm.DataModuleCreate();
  }
  for (const Case& c : cases)
    EXPECT_EQ(QFileInfo(dbPath(home, c.which)).permissions() & ~user, c.after) << databaseFileName(c.which).toStdString();
}
