#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "database/Schema.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// Expectations for one table: the database it lives in, its key column, its column count and its
// rows per customer. A positive rows value also means the table must be marked per customer, and 0
// means it must not be.
struct TableExpect {
  const char* name;
  Db db;
  // nullptr skips the key checks, as for Version, whose single column is not an auto-increment
  // key.
  const char* key;
  int columns;
  int rows;  // per customer; 0 for the tables that are not per customer
};

// Column counts and rows per customer as the tables are designed.
const TableExpect kTables[] = {
    {"Customers", Db::Ostrale, "CUST_ID", 24, 0},
    {"Version", Db::Ostrale, nullptr, 1, 0},
    {"Codes", Db::Ostrale, "CODES_ID", 15, 97},
    {"Downloading", Db::Ostrale, "DOWNLOADING_ID", 7, 1},
    {"Encoder", Db::Ostrale, "ENCODER_ID", 5, 41},
    {"EncoderParameters", Db::Ostrale, "ENCODER_PARAMETERS_ID", 27, 1},
    {"Parameters", Db::Ostrale, "PARAMETERS_ID", 30, 1},
    {"PGM", Db::Ostrale, "PGM_ID", 10, 18},
    {"Phones", Db::Ostrale, "PHONES_ID", 28, 1},
    {"Technician", Db::Ostrale, "TECHNICIAN_ID", 9, 1},
    {"TimesCommon", Db::Ostrale, "TIMES_COMMON_ID", 5, 1},
    {"TimesPart1", Db::Ostrale, "TIMES_PART_1_ID", 77, 1},
    {"TimesPart2", Db::Ostrale, "TIMES_PART_2_ID", 77, 1},
    {"TimesPart3", Db::Ostrale, "TIMES_PART_3_ID", 77, 1},
    {"TimesPart4", Db::Ostrale, "TIMES_PART_4_ID", 77, 1},
    {"Zones", Db::Ostrale, "ZONES_ID", 22, 16},
    {"Expansion1", Db::Ostrale, "EXPANSION_1_ID", 22, 16},
    {"Expansion2", Db::Ostrale, "EXPANSION_2_ID", 22, 16},
    {"Expansion3", Db::Ostrale, "EXPANSION_3_ID", 22, 16},
    {"Expansion4", Db::Ostrale, "EXPANSION_4_ID", 22, 16},
    {"GPRS", Db::Ostrale, "GPRS_ID", 47, 1},
    {"GPRSCallback", Db::Ostrale, "GPRS_CALLBACK_ID", 22, 1},
    {"EventsPhones1", Db::Ostrale, "EVENTS_PHONES_1_ID", 10, 57},
    {"EventsPhones2", Db::Ostrale, "EVENTS_PHONES_2_ID", 10, 57},
    {"EventsPhones3", Db::Ostrale, "EVENTS_PHONES_3_ID", 10, 57},
    {"EventsPhones4", Db::Ostrale, "EVENTS_PHONES_4_ID", 10, 57},
    {"SMSLanguage", Db::Ostrale, "SMS_LANGUAGE_ID", 8, 1},
    {"PGMPhones", Db::Ostrale, "PGM_PHONES_ID", 16, 1},
    {"CardReaders", Db::Ostrale, "CARD_READERS_ID", 22, 1},
    {"WirelessPeripherals1", Db::Ostrale, "WI_PERIPHERALS_1_ID", 40, 48},
    {"WirelessReceiver1", Db::Ostrale, "WI_RECEIVER_1_ID", 11, 1},
    {"PowerSupplies", Db::Ostrale, "POWER_SUPPLIES_ID", 58, 1},
    {"Modem", Db::Modems, "MODEM_ID", 4, 0},
    {"Station", Db::Stations, "STATION_ID", 14, 0},
    {"Access", Db::Users, "ACCESS_ID", 23, 0},
    {"Event", Db::Events, "EVENT_ID", 6, 0},
};

// Expectation for one column, found by name, so the column's position plays no part here; position
// is pinned separately by ColumnsStandInTheirDesignedOrder.
struct ColumnExpect {
  const char* table;
  const char* column;
  ColType type;
  // Compared with ColumnDef::width exactly; every entry below that is not VarChar expects 0.
  int width;
  const char* defaultSql;  // nullptr: no default
};

// Every declared default, and the types and widths that matter most.
const ColumnExpect kColumns[] = {
    {"Customers", "LASTNAME", ColType::VarChar, 64, nullptr},
    {"Customers", "NOTES", ColType::Memo, 0, nullptr},
    {"Customers", "PANEL_VERSION", ColType::VarChar, 32, "''"},
    {"Customers", "CREATE_DATE", ColType::VarChar, 32, "''"},
    {"Customers", "IP0", ColType::VarChar, 8, "''"},
    {"Customers", "DYNDNS", ColType::VarChar, 64, "''"},
    {"Customers", "PORT", ColType::VarChar, 8, "''"},
    {"Customers", "CLOUD_ID", ColType::VarChar, 32, "''"},
    {"Version", "VERSION_NUMBER", ColType::VarChar, 3, "'1'"},
    {"Access", "PASSWORD", ColType::VarChar, 128, nullptr},  // holds a salted hash
    {"Access", "TEMPLATES", ColType::Logical, 0, nullptr},
    {"Access", "GPRS", ColType::Logical, 0, "1"},
    {"Access", "EVENTSPHONES", ColType::Logical, 0, "1"},
    {"Access", "CARDREADERS", ColType::Logical, 0, "1"},
    {"Access", "WIRELESS", ColType::Logical, 0, "1"},
    {"Access", "POWERSUPPLIES", ColType::Logical, 0, "1"},
    {"Station", "NOTES", ColType::Memo, 0, nullptr},
    {"Modem", "S_REGISTERS", ColType::VarChar, 64, nullptr},
    {"Event", "SERIAL", ColType::Integer, 0, nullptr},
    {"Zones", "ZONE_NUMBER", ColType::VarChar, 16, nullptr},
    {"Expansion4", "CROSS", ColType::Logical, 0, "0"},
    {"Zones", "FOLLOWING", ColType::Logical, 0, "0"},
    {"Codes", "DESCRIPTION", ColType::VarChar, 32, "''"},
    {"Technician", "RTM_PART4", ColType::Logical, 0, "1"},
    {"TimesPart3", "SUN_2_ARM_TYPE", ColType::VarChar, 32, nullptr},
    {"TimesPart3", "MON_1_ARM_TIME_ENABLE", ColType::Logical, 0, nullptr},
    {"TimesPart4", "CROSS_INTERVAL", ColType::Integer, 0, "0"},
    {"Parameters", "ZONE_DEACTIVATE_NUMBER", ColType::Word, 0, nullptr},
    {"Parameters", "AUTO_HOME_DELAY", ColType::Logical, 0, "1"},
    {"Parameters", "STAY_ARM_DISARM", ColType::Logical, 0, "0"},
    {"Parameters", "SIREN_PART3", ColType::Logical, 0, "1"},
    {"Parameters", "EVENTS_MEDIUM", ColType::Integer, 0, "0"},
    {"Parameters", "SERVICE_DATE", ColType::Date, 0, nullptr},
    {"PGM", "DESCRIPTION", ColType::VarChar, 32, "''"},
    {"PGM", "PGM37_IN_MINUTES", ColType::Logical, 0, "0"},
    {"Phones", "CALLBACK_SLOW", ColType::Logical, 0, nullptr},
    {"EventsPhones2", "EVENT", ColType::VarChar, 64, "''"},
    {"EventsPhones2", "PHONE_CHANNEL_B_3", ColType::Logical, 0, "0"},
    {"SMSLanguage", "CHANNEL_B_PHONE_2", ColType::VarChar, 64, "'ΕΛΛΗΝΙΚΑ'"},
    {"EncoderParameters", "TEST_CODE_CONTACT_ID_B", ColType::Integer, 0, "602"},
    {"EncoderParameters", "CONTACT_ID_OVER_VOIP_A", ColType::Logical, 0, "0"},
    {"Downloading", "RINGS", ColType::Word, 0, nullptr},
    {"GPRS", "STATION2_IP2_0", ColType::VarChar, 3, "''"},
    {"GPRS", "STATION1_IP1_PORT", ColType::VarChar, 5, "''"},
    {"GPRS", "STATION2_IP2_PORT", ColType::VarChar, 5, "''"},
    {"GPRS", "STATION1_IP2_ENCRYPTION", ColType::Logical, 0, "0"},
    {"GPRS", "STATION2_IP1_PROTOCOL", ColType::Integer, 0, "0"},
    {"GPRS", "STATION1_IP1_CHANNEL_GPRS", ColType::Logical, 0, "1"},
    {"GPRS", "STATION2_IP2_CHANNEL_TCPIP", ColType::Logical, 0, "0"},
    {"GPRS", "STATION1_TEST_MINUTES", ColType::Integer, 0, "5"},
    {"GPRS", "STATION2_TEST_HOURS", ColType::Integer, 0, "0"},
    {"GPRS", "STATION2_ENCRYPTION_KEY", ColType::VarChar, 32, "'E25C07F4B19D3E86A0C4F71B5D92E3C8'"},
    {"GPRS", "SIM_APN", ColType::VarChar, 30, "''"},
    {"GPRS", "SIM_USER_NAME", ColType::VarChar, 20, "''"},
    {"GPRSCallback", "IP_A_PORT", ColType::VarChar, 5, "''"},
    {"GPRSCallback", "IP_B_PORT", ColType::VarChar, 5, "''"},
    {"GPRSCallback", "IP_B_PHONE_5", ColType::VarChar, 32, "''"},
    {"PGMPhones", "PHONE_PGM_6", ColType::VarChar, 64, "'Ανενεργό'"},
    {"PGMPhones", "PHONE_CONFIRM_1", ColType::Integer, 0, "0"},
    {"PGMPhones", "ANY_PHONE", ColType::Logical, 0, "0"},
    {"PGMPhones", "SMS_LANGUAGE", ColType::VarChar, 64, "'ΕΛΛΗΝΙΚΑ'"},
    {"CardReaders", "PART_4", ColType::Integer, 0, "1"},
    {"CardReaders", "ZONE_1", ColType::Integer, 0, "0"},
    {"CardReaders", "PGM_2", ColType::Integer, 0, "0"},
    {"CardReaders", "BUZZER_3", ColType::VarChar, 64, "'ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ'"},
    {"CardReaders", "LED_4", ColType::VarChar, 64, "'ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΑ'"},
    {"WirelessPeripherals1", "PERIPHERAL_NUMBER", ColType::Integer, 0, "0"},
    {"WirelessPeripherals1", "DELETE", ColType::Logical, 0, "0"},
    {"WirelessPeripherals1", "LOSS_INTERVAL", ColType::Integer, 0, "3"},
    {"WirelessPeripherals1", "SIREN_FIRE4", ColType::Logical, 0, "1"},
    {"WirelessPeripherals1", "SOUND_TYPE_PART_2", ColType::VarChar, 64, "'ΗΧΟΣ 1'"},
    {"WirelessPeripherals1", "SOUND_LEVEL", ColType::Integer, 0, "5"},
    {"WirelessPeripherals1", "SIREN_FLASH", ColType::VarChar, 64, "'ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ'"},
    {"WirelessPeripherals1", "MAGNETIC_IO_2_ZONE_PGM", ColType::Integer, 0, "1"},
    {"WirelessPeripherals1", "MAGNETIC_IO_1_CORRESPONDENCE_TYPE", ColType::VarChar, 64, "''"},
    {"WirelessPeripherals1", "REMOTE_PANIC_BUTTON_PGM", ColType::Integer, 0, "1"},
    {"WirelessReceiver1", "PERIPHERAL_LOSS_OPTIONS", ColType::VarChar, 64, "'ΒΟΜΒΗΤΗΣ ΚΑΙ DISPLAY'"},
    {"WirelessReceiver1", "JAMMING_OPTIONS", ColType::VarChar, 64, "'ΚΑΜΜΙΑ ΕΝΕΡΓΕΙΑ'"},
    {"WirelessReceiver1", "REGISTERED_32_47", ColType::LargeInt, 0, "65535"},
    {"WirelessReceiver1", "PERIPHERAL_LOW_BAT_OPTIONS", ColType::VarChar, 64, "'ΒΟΜΒΗΤΗΣ ΚΑΙ DISPLAY'"},
    {"PowerSupplies", "PS_4_OUTPUT_5", ColType::Logical, 0, "1"},
    {"PowerSupplies", "PS_3_MAX_CURRENT_2", ColType::Float, 0, "700"},
    {"PowerSupplies", "PS_2_POWER_LOSS_INTERVAL", ColType::Integer, 0, "30"},
    {"PowerSupplies", "PS_1_TAMPER", ColType::Logical, 0, "1"},
    {"PowerSupplies", "PS_4_CHARGE_CURRENT", ColType::VarChar, 32, "'400 mA'"},
};

}  // namespace

// Walks kTables in its order and requires each table to stand in schemaTables() at a strictly
// later index than the one before it. Other tables may sit between them, but the designed ones may
// not be reordered.
TEST(Schema, DescriptionHasEveryTableWithItsKeyColumnsAndRows) {
  QStringList tables;
  for (const TableDef& t : schemaTables()) tables << t.name.toUpper();
  // Names are upper-cased so two tables that differ only in case count as duplicates. The copy is
  // deduplicated so tables keeps every entry for the indexOf lookups below, and the return value
  // is the number removed.
  EXPECT_EQ(QStringList(tables).removeDuplicates(), 0);
  int perCustomerRows = 0;
  // Starts at -1 so the first table, Customers, may stand at index 0.
  int previous = -1;
  QStringList designedPerCustomer;
  for (const TableExpect& e : kTables) {
    SCOPED_TRACE(e.name);
    const int index = tables.indexOf(QString::fromUtf8(e.name).toUpper());
    ASSERT_GE(index, 0);
    // previous is the index of the last matched table, so for example Codes must come after
    // Version, and Version after Customers.
    EXPECT_GT(index, previous) << "out of the designed order";
    previous = index;
    const TableDef* t = findTable(QString::fromUtf8(e.name));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->db, e.db);
    EXPECT_EQ(int(t->columns.size()), e.columns);
    EXPECT_EQ(t->rowsPerCustomer, e.rows);
    // rows doubles as the per-customer flag, so a table with 0 rows in kTables must not be per
    // customer and any positive count requires it.
    EXPECT_EQ(t->perCustomer, e.rows > 0);
    if (e.key) {
      EXPECT_EQ(t->key, QString::fromUtf8(e.key));
      // The key must also be the first column and auto-incrementing; the per-customer check below
      // reads the second column on that basis.
      EXPECT_EQ(t->columns.front().name, t->key);
      EXPECT_EQ(t->columns.front().type, ColType::AutoInc);
    }
    if (t->perCustomer) {
      // Per-customer tables carry the owning customer as an Integer second column, right after the
      // key. The generated index and the upgrade's row fill in the other tests both use this
      // column.
      EXPECT_EQ(t->columns[1].name, "CUSTOMER_ID");
      EXPECT_EQ(t->columns[1].type, ColType::Integer);
      // Sums rows per customer over the designed tables only; tables a page adds are checked
      // separately at the end.
      perCustomerRows += t->rowsPerCustomer;
      designedPerCustomer << t->name;
    }
    QStringList names;
    for (const ColumnDef& c : t->columns) names << c.name.toUpper();
    // Column names are also compared case-insensitively, because SQLite treats identifiers that
    // differ only in case as the same column.
    EXPECT_EQ(names.removeDuplicates(), 0);
  }
  // 30 is the number of kTables entries with rows above 0. 529 is their sum: 97 (Codes) + 41
  // (Encoder) + 18 (PGM) + 5 × 16 (Zones, Expansion1–4) + 4 × 57 (EventsPhones1–4) + 48
  // (WirelessPeripherals1) = 512, plus 17 single-row tables.
  EXPECT_EQ(designedPerCustomer.size(), 30);
  EXPECT_EQ(perCustomerRows, 529);
  // Every walk takes the designed tables in their order, Codes first and
  // PowerSupplies last.
  QStringList walked;
  // perCustomerTables() may also yield tables outside kTables, so only the designed ones are kept
  // before the order is compared with kTables.
  for (const QString& t : perCustomerTables())
    if (designedPerCustomer.contains(t)) walked << t;
  EXPECT_EQ(walked, designedPerCustomer);
  EXPECT_EQ(walked.front(), "Codes");
  EXPECT_EQ(walked.back(), "PowerSupplies");
  // A table a page adds beside them is one more table of each customer.
  for (const TableDef& t : schemaTables()) {
    // Skips every table kTables names; only the others reach the per-customer check below.
    if (std::any_of(std::begin(kTables), std::end(kTables), [&](const TableExpect& e) { return t.name == e.name; }))
      continue;
    // Such an extra table passes only as a per-customer table of the customer database with at
    // least one row, so it joins the same walks as the designed ones.
    EXPECT_TRUE(t.perCustomer && t.db == Db::Ostrale && t.rowsPerCustomer > 0) << t.name.toStdString();
  }
}

// Looks up each kColumns entry by name and compares type, width and the exact default text. String
// defaults keep their single quotes, so '' means an empty string literal, not an absent default.
TEST(Schema, ColumnsHaveTheirTypesWidthsAndDefaults) {
  for (const ColumnExpect& e : kColumns) {
    // Labels failures as Table.COLUMN, because kColumns repeats table and column names across
    // entries.
    SCOPED_TRACE(QStringLiteral("%1.%2").arg(e.table, e.column).toStdString());
    const TableDef* t = findTable(QString::fromUtf8(e.table));
    ASSERT_NE(t, nullptr);
    // Each lookup must succeed: a renamed or missing column fails here rather than passing
    // silently.
    const ColumnDef* c = t->column(QString::fromUtf8(e.column));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, e.type);
    EXPECT_EQ(c->width, e.width);
    // A nullptr expectation becomes a null QString, so a column meant to have no default must have
    // an empty defaultSql.
    EXPECT_EQ(c->defaultSql, e.defaultSql ? QString::fromUtf8(e.defaultSql) : QString());
  }
  // Checks the columnWidth helper on its own: 5 for a GPRS port column that kColumns does not
  // list, and 0 for Zones.DELAY.
  EXPECT_EQ(columnWidth("GPRS", "STATION1_IP2_PORT"), 5);
  EXPECT_EQ(columnWidth("Zones", "DELAY"), 0);
  // Neither lookup is null-checked, so both must succeed. This test requires TEST_TIME to be
  // marked required; the insert test below depends on that for its failing insert.
  EXPECT_TRUE(findTable("EncoderParameters")->column("TEST_TIME")->required);
  // Port columns hold five characters everywhere.
  for (const TableDef& t : schemaTables())
    for (const ColumnDef& c : t.columns)
      if (c.name.endsWith("_PORT")) {
        // GE rather than EQ: any column whose name ends in _PORT passes with a width of 5 or more,
        // so a five-digit port such as 65535 fits.
        EXPECT_GE(c.width, 5) << t.name.toStdString() << "." << c.name.toStdString();
      }
}

TEST(Schema, ColumnsStandInTheirDesignedOrder) {
  struct At {
    const char* table;
    int index;
    const char* column;
  };
  const At cases[] = {
      {"Customers", 14, "NOTES"}, {"Customers", 23, "CLOUD_ID"},
      {"Zones", 19, "INPUT_NUMBER"}, {"Zones", 20, "CROSS"}, {"Expansion3", 21, "FOLLOWING"},
      {"Phones", 2, "STATION_A_PHONE_1"}, {"Phones", 14, "CALLBACK_PHONE"}, {"Phones", 15, "STATION_A_SLOW_1"},
      {"Phones", 27, "CALLBACK_SLOW"},
      {"TimesPart2", 2, "EXIT_INTERVAL"}, {"TimesPart2", 5, "MON_1_ARM_TIME_ENABLE"}, {"TimesPart2", 9, "MON_1_ARM_TYPE"},
      {"TimesPart2", 10, "TUE_1_ARM_TIME_ENABLE"}, {"TimesPart2", 40, "MON_2_ARM_TIME_ENABLE"},
      {"TimesPart2", 74, "SUN_2_ARM_TYPE"}, {"TimesPart2", 75, "ENABLE_AUTO_ARM_DISARM_FUNCTION"},
      {"EncoderParameters", 8, "TEST_TIME"}, {"EncoderParameters", 9, "CUSTOMER_CODE_A1"},
      {"EncoderParameters", 10, "CUSTOMER_CODE_B1"}, {"EncoderParameters", 17, "DELAY_ARM"},
      {"GPRS", 2, "STATION1_IP1_3"}, {"GPRS", 5, "STATION1_IP1_0"}, {"GPRS", 6, "STATION1_IP1_PORT"},
      {"GPRS", 10, "STATION1_IP1_CHANNEL_TCPIP"}, {"GPRS", 11, "STATION1_IP2_3"}, {"GPRS", 20, "STATION1_TEST_MINUTES"},
      {"GPRS", 21, "STATION1_TEST_HOURS"}, {"GPRS", 22, "STATION2_IP1_3"}, {"GPRS", 42, "STATION1_ENCRYPTION_KEY"},
      {"GPRS", 46, "SIM_APN"},
      {"GPRSCallback", 6, "IP_A_PORT"}, {"GPRSCallback", 7, "IP_A_PHONE_1"}, {"GPRSCallback", 12, "IP_B_3"},
      {"CardReaders", 2, "PART_1"}, {"CardReaders", 6, "ZONE_1"}, {"CardReaders", 10, "PGM_1"},
      {"CardReaders", 14, "BUZZER_1"}, {"CardReaders", 21, "LED_4"},
      {"WirelessPeripherals1", 13, "LOSS_INTERVAL"}, {"WirelessPeripherals1", 14, "SIREN_PART1"},
      {"WirelessPeripherals1", 26, "SOUND_TYPE_PART_1"}, {"WirelessPeripherals1", 30, "SOUND_LEVEL"},
      {"WirelessPeripherals1", 32, "SIREN_FLASH"}, {"WirelessPeripherals1", 39, "REMOTE_PANIC_BUTTON_PGM"},
      {"PowerSupplies", 7, "PS_2_OUTPUT_1"}, {"PowerSupplies", 22, "PS_1_MAX_CURRENT_1"},
      {"PowerSupplies", 42, "PS_1_POWER_LOSS"}, {"PowerSupplies", 46, "PS_1_POWER_LOSS_INTERVAL"},
      {"PowerSupplies", 50, "PS_1_TAMPER"}, {"PowerSupplies", 54, "PS_1_CHARGE_CURRENT"},
      {"Access", 17, "TEMPLATES"}, {"Access", 22, "POWERSUPPLIES"},
  };
  for (const At& a : cases) {
    const TableDef* t = findTable(QString::fromUtf8(a.table));
    ASSERT_NE(t, nullptr) << a.table;
    // Checked before indexing, so a table shorter than expected fails the test rather than reading
    // past the end of the vector.
    ASSERT_LT(a.index, int(t->columns.size())) << a.table;
    // The message names table and index, since many cases share one table.
    EXPECT_EQ(t->columns[a.index].name, QString::fromUtf8(a.column)) << a.table << " #" << a.index;
  }
}

TEST(Schema, GeneratedFilesMatchTheDescription) {
  // TempHome gives the test its own empty folder, so createDatabases starts with no files present.
  test::TempHome home;
  const QString folder = home.file("Databases");
  QString error;
  ASSERT_TRUE(createDatabases(folder, &error)) << error.toStdString();
  // All group and other permission bits. The folder and each file must have none of them, while
  // the owner keeps the execute bit needed to enter the folder.
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_FALSE(QFileInfo(folder).permissions() & others);
  EXPECT_TRUE(QFileInfo(folder).permissions() & QFileDevice::ExeOwner);

  // One file per database, each checked against only those tables of the description that name it.
  for (Db which : allDatabases()) {
    const QString path = QDir(folder).filePath(databaseFileName(which));
    SCOPED_TRACE(path.toStdString());
    EXPECT_FALSE(QFileInfo(path).permissions() & others);
    SqlDatabase db(QStringLiteral("schema-check"));
    ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();
    for (const TableDef& t : schemaTables()) {
      if (t.db != which) continue;
      SCOPED_TRACE(t.name.toStdString());
      auto info = db.select(QStringLiteral("SELECT name, type, dflt_value, \"notnull\" FROM pragma_table_info(?)"), {t.name});
      ASSERT_TRUE(info.has_value());
      ASSERT_EQ(info->size(), int(t.columns.size()));
      for (int i = 0; i < info->size(); ++i) {
        const ColumnDef& c = t.columns[i];
        EXPECT_EQ(info->at(i).value(0).toString(), c.name);
        const QString type = info->at(i).value(1).toString();
        // The type SQLite reports only has to be a prefix of sqlType(c), so generated type text
        // with extra trailing words still passes.
        EXPECT_TRUE(sqlType(c).startsWith(type)) << type.toStdString();
        // dflt_value is the default's SQL text as written, quotes included, so it compares
        // directly with defaultSql; a column without a default reads as an empty string.
        EXPECT_EQ(info->at(i).value(2).toString(), c.defaultSql) << c.name.toStdString();
        // notnull is 1 exactly for required columns, such as EncoderParameters.TEST_TIME.
        EXPECT_EQ(info->at(i).value(3).toInt(), c.required ? 1 : 0);
      }
      if (t.perCustomer) {
        // Each per-customer table needs exactly one index, named from the table, for example
        // IDX_Codes_CUSTOMER_ID on Codes.
        const QVariant idx = db.scalar(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? AND tbl_name = ?"),
            {QStringLiteral("IDX_%1_CUSTOMER_ID").arg(t.name), t.name});
        EXPECT_EQ(idx.toInt(), 1);
      }
    }
    // The file holds exactly as many tables as the description assigns to this database; the
    // lambda counts those assignments.
    EXPECT_EQ(db.tables().size(), [&] {
      int n = 0;
      for (const TableDef& t : schemaTables()) n += t.db == which;
      return n;
    }());
    if (which == Db::Ostrale) {
      // A new customer file starts with one Version row reading '1' and no customers.
      auto version = db.rows("Version", "rowid");
      ASSERT_TRUE(version.has_value());
      ASSERT_EQ(version->size(), 1);
      EXPECT_EQ(version->front().value("VERSION_NUMBER").toString(), "1");
      EXPECT_EQ(db.count("Customers"), 0);
    }
  }
}

// The statements of the files as they were first shipped, per database in
// the order of the files: a file of this build has each of them, word for
// word and in that order (a page's own table may stand between them).
TEST(Schema, GeneratedFilesHoldTheRecordedSchema) {
  // ORVANE_RECORDED_SCHEMA is a string-literal macro naming the recorded statements file.
  QFile file(QStringLiteral(ORVANE_RECORDED_SCHEMA));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  std::map<QString, QStringList> recorded;
  QString current;
  // A line starting with "# " opens the section of the file it names, and every other non-empty
  // line is one statement of that section.
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1String("# ")))
      current = line.mid(2);
    else
      recorded[current] << line;
  }
  // One section per database, so a new database needs a section of its own in the recorded file.
  ASSERT_EQ(recorded.size(), allDatabases().size());

  test::TempHome home;
  ASSERT_TRUE(createDatabases(home.file("Databases")));
  for (Db which : allDatabases()) {
    const QString name = databaseFileName(which);
    SCOPED_TRACE(name.toStdString());
    SqlDatabase db(QStringLiteral("recorded-schema"));
    ASSERT_TRUE(db.open(home.file("Databases/" + name)));
    // ORDER BY rowid lists statements in the order they were written. sql IS NOT NULL drops
    // SQLite's automatic indexes, which have no statement text.
    auto rows = db.select("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
    ASSERT_TRUE(rows.has_value());
    QStringList made;
    for (const QSqlRecord& r : *rows) made << r.value(0).toString();
    int at = 0;
    for (const QString& statement : recorded[name]) {
      // Searching from at, one past the last match, makes the order count. For example, recorded A
      // then B with A found at 2 fails if B stands only at 0. Extra statements between matches are
      // allowed.
      const int found = made.indexOf(statement, at);
      EXPECT_GE(found, 0) << "missing or out of order: " << statement.left(120).toStdString();
      // A missing statement leaves at unchanged, so the statements after it are still searched
      // from the same point.
      if (found >= 0) at = found + 1;
    }
  }
}

TEST(Schema, DefaultsFillARowInsertedWithOnlyItsOwner) {
  test::TempHome home;
  ASSERT_TRUE(createDatabases(home.file("Databases")));
  SqlDatabase db(QStringLiteral("schema-defaults"));
  ASSERT_TRUE(db.open(home.file("Databases/Ostrale.ABS")));
  // Only the owner is given, so every other value must come from the column defaults. insertRow
  // gives a positive result on success and a negative one on failure, as the end of this test
  // shows.
  ASSERT_GT(db.insertRow("GPRS", {{"CUSTOMER_ID", 7}}), 0);
  auto rows = db.rows("GPRS", "GPRS_ID", 7);
  ASSERT_TRUE(rows && rows->size() == 1);
  const QSqlRecord r = rows->front();
  EXPECT_EQ(r.value("STATION1_ENCRYPTION_KEY").toString(), "E25C07F4B19D3E86A0C4F71B5D92E3C8");
  EXPECT_EQ(r.value("STATION2_IP1_3").toString(), "");
  // The '' default yields an empty string, not NULL.
  EXPECT_FALSE(r.value("STATION2_IP1_3").isNull());
  EXPECT_EQ(r.value("STATION1_IP1_CHANNEL_GPRS").toInt(), 1);
  EXPECT_EQ(r.value("STATION1_IP1_CHANNEL_TCPIP").toInt(), 0);
  EXPECT_EQ(r.value("STATION2_TEST_MINUTES").toInt(), 5);

  // A five-digit port survives unshortened.
  ASSERT_TRUE(db.updateRow("GPRS", "GPRS_ID", r.value("GPRS_ID"), {{"STATION1_IP1_PORT", "65535"}}));
  EXPECT_EQ(db.scalar("SELECT \"STATION1_IP1_PORT\" FROM \"GPRS\"").toString(), "65535");

  // Keywords as column names work through the quoting helpers.
  ASSERT_GT(db.insertRow("WirelessPeripherals1", {{"CUSTOMER_ID", 7}, {"DELETE", 1}}), 0);
  ASSERT_GT(db.insertRow("Zones", {{"CUSTOMER_ID", 7}, {"CROSS", 1}, {"FOLLOWING", 0}}), 0);
  // The column default, filled because the insert did not give this column.
  EXPECT_EQ(db.scalar("SELECT \"SIREN_FLASH\" FROM \"WirelessPeripherals1\"").toString(), "ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ");

  // The test time is required.
  EXPECT_LT(db.insertRow("EncoderParameters", {{"CUSTOMER_ID", 7}}), 0);
  EXPECT_GT(db.insertRow("EncoderParameters", {{"CUSTOMER_ID", 7}, {"TEST_TIME", "12:00"}}), 0);
}

TEST(Schema, CreateDatabasesNeverOverwritesAFile) {
  test::TempHome home;
  const QString folder = home.file("Databases");
  ASSERT_TRUE(createDatabases(folder));
  {
    // Scoped so this connection ends before createDatabases runs a second time on the same folder.
    SqlDatabase db(QStringLiteral("schema-keep"));
    ASSERT_TRUE(db.open(folder + "/Stations.ABS"));
    ASSERT_GT(db.insertRow("Station", {{"STATION_NAME", "Κέντρο"}}), 0);
  }
  QString error;
  // With the files already present, the second call reports failure, and the Station row inserted
  // above must still be there afterwards.
  EXPECT_FALSE(createDatabases(folder, &error));
  SqlDatabase db(QStringLiteral("schema-keep"));
  ASSERT_TRUE(db.open(folder + "/Stations.ABS"));
  EXPECT_EQ(db.count("Station"), 1);
}
