// New-customer defaults: every stored value, the row counts, the progress
// and status sequence, and the all-or-nothing rule.
#include <QDate>
#include <QSet>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <variant>

#include "database/CustomerDefaults.h"
#include "database/Schema.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;
using test::RecordingShell;

namespace {


// A fresh database in a temporary home with the full schema, built anew by each test. Construction
// failures are recorded with EXPECT, so the test body still runs.
struct Ostrale {
  test::TempHome home;
  SqlDatabase db{QStringLiteral("customer-defaults-test")};
  Ostrale() {
    EXPECT_TRUE(db.create(home.file("Ostrale.ABS"))) << db.lastError().toStdString();
    QString err;
    EXPECT_TRUE(createSchema(db, Db::Ostrale, &err)) << err.toStdString();
  }
  qint64 count(const QString& table, qint64 cust) { return db.count(table, cust); }
  qint64 total(const QString& table) { return db.count(table); }
  // Returns a customer's rows ordered by the table's key column, which is the order Golden::row
  // counts in. A failed query yields an empty list, so the row-count assertion then fails instead
  // of crashing.
  QList<QSqlRecord> rows(const QString& table, qint64 cust) {
    return db.rows(table, findTable(table)->key, cust).value_or(QList<QSqlRecord>());
  }
};

// Expected rows per customer for the 30 tables. Summed they give 529, the total the row-count test
// checks. std::map iterates them in name order.
const std::map<QString, int> kRowsPerTable{
    {"Codes", 97},         {"Downloading", 1},   {"Encoder", 41},        {"EncoderParameters", 1},
    {"Parameters", 1},     {"PGM", 18},          {"Phones", 1},          {"Technician", 1},
    {"TimesCommon", 1},    {"TimesPart1", 1},    {"TimesPart2", 1},      {"TimesPart3", 1},
    {"TimesPart4", 1},     {"Zones", 16},        {"Expansion1", 16},     {"Expansion2", 16},
    {"Expansion3", 16},    {"Expansion4", 16},   {"GPRS", 1},            {"GPRSCallback", 1},
    {"EventsPhones1", 57}, {"EventsPhones2", 57}, {"EventsPhones3", 57}, {"EventsPhones4", 57},
    {"SMSLanguage", 1},    {"PGMPhones", 1},     {"CardReaders", 1},     {"WirelessPeripherals1", 48},
    {"WirelessReceiver1", 1}, {"PowerSupplies", 1}};

// ---- the golden table ------------------------------------------------------

struct Null {};
using Expected = std::variant<QString, bool, int, double, QDate, Null>;
// One expected cell: table, 1-based row, column, and a value whose alternative chooses how
// mismatch compares it.
struct Golden {
  QString table;
  int row;  // 1-based within the customer's rows, in key order
  QString column;
  Expected value;
};

// Converts UTF-8 literals, so the Greek expected texts compare correctly as QString.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// Lists only sampled rows for multi-row tables, but every non-key column of each table appears at
// least once. The coverage test depends on that.
std::vector<Golden> goldenTable() {
  std::vector<Golden> g;
  auto add = [&](const QString& t, int r, const QString& c, Expected v) { g.push_back({t, r, c, std::move(v)}); };
  const QString empty = s("");

  // Zones: zone 1 in full, a detector row, row 8, row 9, zone 17, zone 80.
  auto zoneCommon = [&](const QString& t, int r) {
    add(t, r, "DESCRIPTION", empty);
    add(t, r, "ON_OFF", true);
    add(t, r, "TERMINATION", s("EOL"));
    add(t, r, "DIALLER", s("1ο ΚΑΝΑΛΙ ΤΗΛΕΦΩΝΗΤΗ"));
    add(t, r, "RESTORE", s("ΣΤΗ ΛΗΞΗ ΤΟΥ ΣΥΝΑΓΕΡΜΟΥ"));
    add(t, r, "PART1", true);
    add(t, r, "PART2", false);
    add(t, r, "PART3", false);
    add(t, r, "PART4", false);
    add(t, r, "GROUP_BYPASS", false);
    add(t, r, "AFFECT_ARMING", false);
    add(t, r, "CODE", empty);
    add(t, r, "CROSS", false);
    add(t, r, "FOLLOWING", false);
  };
  // Row 1 of every board in full (zone 1 has the delay and the bell).
  for (int board = 0; board < 5; ++board) {
    // Board 0 is Zones and boards 1 to 4 are Expansion1 to Expansion4. Zone numbers continue
    // across boards: board 3 row 1 is 16*3+1 = 49.
    const QString t = board == 0 ? QString("Zones") : QString("Expansion%1").arg(board);
    zoneCommon(t, 1);
    add(t, 1, "INPUT_NUMBER", 1);
    add(t, 1, "ZONE_NUMBER", QString("ΖΩΝΗ %1").arg(16 * board + 1));
    add(t, 1, "TYPE", s("2. ΠΕΡΙΜΕΤΡΙΚΗ ΖΩΝΗ"));
    add(t, 1, "PAIR", false);
    add(t, 1, "BELL", board == 0);
    add(t, 1, "DELAY", board == 0 ? 10 : 0);
  }
  // Bell and the 10 delay belong to zone 1 only; row 2 of the main board already has neither.
  add("Zones", 2, "BELL", false);
  add("Zones", 2, "DELAY", 0);
  add("Zones", 5, "TYPE", s("3. ΑΝΙΧΝΕΥΤΗΣ IR/MW - ΕΣΩΤΕΡΙΚΟΣ"));
  add("Zones", 7, "TYPE", s("3. ΑΝΙΧΝΕΥΤΗΣ IR/MW - ΕΣΩΤΕΡΙΚΟΣ"));
  add("Zones", 8, "TYPE", s("4. ΑΝΙΧΝΕΥΤΗΣ IR/MW - ΠΕΡΙΜΕΤΡΙΚΟΣ"));
  add("Zones", 8, "INPUT_NUMBER", 8);
  add("Zones", 8, "PAIR", false);
  // Row 9 of a board: input 1 again, no pairing value.
  zoneCommon("Zones", 9);
  add("Zones", 9, "INPUT_NUMBER", 1);
  add("Zones", 9, "ZONE_NUMBER", s("ΖΩΝΗ 9"));
  add("Zones", 9, "TYPE", s("2. ΠΕΡΙΜΕΤΡΙΚΗ ΖΩΝΗ"));
  add("Zones", 9, "PAIR", Null{});
  add("Zones", 9, "BELL", false);
  add("Zones", 9, "DELAY", 0);
  add("Zones", 16, "TYPE", s("2. ΠΕΡΙΜΕΤΡΙΚΗ ΖΩΝΗ"));
  add("Expansion2", 8, "TYPE", s("2. ΠΕΡΙΜΕΤΡΙΚΗ ΖΩΝΗ"));
  // Row 9 of Expansion3 is zone 16*3+9 = 57.
  add("Expansion3", 9, "INPUT_NUMBER", 1);
  add("Expansion3", 9, "PAIR", Null{});
  add("Expansion3", 9, "ZONE_NUMBER", s("ΖΩΝΗ 57"));
  // The last zone: row 16 of Expansion4 is zone 16*4+16 = 80 on input 16-8 = 8.
  zoneCommon("Expansion4", 16);
  add("Expansion4", 16, "ZONE_NUMBER", s("ΖΩΝΗ 80"));
  add("Expansion4", 16, "INPUT_NUMBER", 8);
  add("Expansion4", 16, "PAIR", Null{});

  // Codes: code 1, code 2, code 97.
  const std::pair<const char*, std::pair<Expected, Expected>> codeCols[] = {
      {"CODE", {s("3861"), empty}},
      {"CODE_LEVEL", {s("ΚΥΡΙΟΣ ΚΩΔΙΚΟΣ"), s("1ος ΒΟΗΘΗΤΙΚΟΣ")}},
      {"TIME_DATE", {true, false}},
      {"CHANGE_CODE", {true, false}},
      {"CHANGE_PART", {true, true}},
      {"BYPASS_ZONES", {true, true}},
      {"BELONG_PART", {0, 1}},
      {"CONTROL_PART1", {true, true}},
      {"CONTROL_PART2", {true, false}},
      {"CONTROL_PART3", {true, false}},
      {"CONTROL_PART4", {true, false}},
      {"DESCRIPTION", {empty, empty}}};
  for (const auto& [col, v] : codeCols) {
    add("Codes", 1, col, v.first);
    add("Codes", 2, col, v.second);
    add("Codes", 97, col, v.second);
  }
  add("Codes", 1, "CODE_NUMBER", 1);
  add("Codes", 2, "CODE_NUMBER", 2);
  add("Codes", 97, "CODE_NUMBER", 97);

  add("Technician", 1, "TECHNICIAN_CODE", s("6039"));
  add("Technician", 1, "QUICK_ARM_DIGIT", empty);
  add("Technician", 1, "DEFAULT_CODE", s("6039"));
  for (int p = 1; p <= 4; ++p) add("Technician", 1, QString("RTM_PART%1").arg(p), true);

  // Times.
  add("TimesCommon", 1, "GENERAL_ALARM_DURATION", 3);
  add("TimesCommon", 1, "ZONES_24_ALARM_DURATION", 30);
  add("TimesCommon", 1, "FIREZONES_ALARM_DURATION", 0);
  for (int part = 1; part <= 4; ++part) {
    const QString t = QString("TimesPart%1").arg(part);
    add(t, 1, "EXIT_INTERVAL", 20);
    add(t, 1, "AUTO_END_EXIT_INTERVAL_ENABLE", true);
    add(t, 1, "AUTO_END_EXIT_INTERVAL", 4);
    add(t, 1, "ENABLE_AUTO_ARM_DISARM_FUNCTION", false);
    add(t, 1, "CROSS_INTERVAL", 0);
    // Seven days, two periods and five columns give 70 schedule columns for each of the four
    // partition tables.
    for (const char* day : {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"})
      for (int period = 1; period <= 2; ++period) {
        const QString p = QString("%1_%2_").arg(day).arg(period);
        add(t, 1, p + "ARM_TIME_ENABLE", false);
        add(t, 1, p + "DISARM_TIME_ENABLE", false);
        add(t, 1, p + "ARM_TIME", s("00:00"));
        add(t, 1, p + "DISARM_TIME", s("00:00"));
        add(t, 1, p + "ARM_TYPE", s("ΠΛΗΡΗΣ"));
      }
  }

  // Parameters.
  add("Parameters", 1, "DEVICE_TYPE", s("ΣΕΙΡΗΝΑ + ΤΗΛΕΦΩΝΗΤΗΣ + ΚΕΝΤΡΟ ΛΗΨΗΣ"));
  add("Parameters", 1, "ALARM_TYPE", s("ΔΙΑΚΟΠΤΟΜΕΝΟΣ"));
  add("Parameters", 1, "ARM_OPEN_ZONES_ACTION", s("ΟΠΛΙΣΗ - ΣΥΝΑΓΕΡΜΟΣ"));
  add("Parameters", 1, "ZONE_DEACTIVATE_NUMBER", 0);
  add("Parameters", 1, "AUTO_HOME", false);
  add("Parameters", 1, "DIAL_MODE", s("ΤΟΝΙΚΟΣ"));
  add("Parameters", 1, "WAIT_DIAL_TONE", true);
  add("Parameters", 1, "LINE_CHECK", false);
  add("Parameters", 1, "LINE_FAULT_DELAY", 5);
  add("Parameters", 1, "LINE_ALARM_TYPE", s("ΒΟΜΒΗΤΗΣ + ΣΕΙΡΗΝΑ"));
  add("Parameters", 1, "MAINS_CHECK", true);
  add("Parameters", 1, "MAINS_FAULT_DELAY", 30);
  add("Parameters", 1, "DISPLAY_MESSAGE", s("TALVO TECHNOLOGY"));
  for (int p = 1; p <= 4; ++p) add("Parameters", 1, QString("BELL_PART%1").arg(p), false);
  add("Parameters", 1, "QUICK_ARM", true);
  add("Parameters", 1, "AUTO_DAYLIGHT", true);
  add("Parameters", 1, "STAY_ARM", true);
  add("Parameters", 1, "AUTO_HOME_DELAY", true);
  add("Parameters", 1, "STAY_ARM_DISARM", false);
  for (int p = 1; p <= 4; ++p) add("Parameters", 1, QString("SIREN_PART%1").arg(p), true);
  add("Parameters", 1, "EVENTS_MEDIUM", 0);
  // Compared by date only, through QVariant::toDate in mismatch.
  add("Parameters", 1, "SERVICE_DATE", QDate(1899, 12, 30));

  // PGM outputs 1, 2, 3 and 18.
  const std::tuple<int, const char*, const char*> pgms[] = {
      {1, "27. ΟΤΑΝ Ο ΠΙΝΑΚΑΣ ΕΙΝΑΙ ΑΦΟΠΛΙΣΜΕΝΟΣ (TC)", "+12V"},
      {2, "35. ΓΙΑ ΤΟ RESET ΤΩΝ ΠΥΡΑΝΙΧΝΕΥΤΩΝ (+SENS)", "+12V"},
      {3, "0. ΕΞΟΔΟΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ", "0V"},
      {18, "0. ΕΞΟΔΟΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ", "0V"}};
  // PGM outputs 1 to 3 and the last one, 18, with type and output voltage. The remaining columns
  // are the same for all four.
  for (const auto& [n, type, output] : pgms) {
    add("PGM", n, "NUMBER", n);
    add("PGM", n, "TYPE", s(type));
    add("PGM", n, "OUTPUT", s(output));
    add("PGM", n, "REASON", s("ΤΜΗΜΑ"));
    add("PGM", n, "REASON_NUMBER", 1);
    add("PGM", n, "INTERVAL", 0);
    add("PGM", n, "PGM37_IN_MINUTES", false);
    add("PGM", n, "DESCRIPTION", empty);
  }

  // Phones.
  for (const char* who : {"STATION_A", "STATION_B", "CHANNEL_A", "CHANNEL_B"})
    for (int k = 1; k <= 3; ++k) {
      add("Phones", 1, QString("%1_PHONE_%2").arg(who).arg(k), empty);
      add("Phones", 1, QString("%1_SLOW_%2").arg(who).arg(k), false);
    }
  add("Phones", 1, "CALLBACK_PHONE", empty);
  add("Phones", 1, "CALLBACK_SLOW", false);

  // Event routing: rows 1 and 57 of every partition, one middle row.
  for (int part = 1; part <= 4; ++part) {
    const QString t = QString("EventsPhones%1").arg(part);
    add(t, 1, "EVENT_NUMBER", 1);
    add(t, 1, "EVENT", s("ΟΠΛΙΣΗ"));
    add(t, 57, "EVENT_NUMBER", 57);
    add(t, 57, "EVENT", s("ΕΠΕΡΧΟΜΕΝΟΣ ΣΥΝΑΓΕΡΜΟΣ"));
    for (const char* ch : {"A", "B"})
      for (int k = 1; k <= 3; ++k) {
        add(t, 1, QString("PHONE_CHANNEL_%1_%2").arg(ch).arg(k), false);
        add(t, 57, QString("PHONE_CHANNEL_%1_%2").arg(ch).arg(k), false);
      }
  }
  add("EventsPhones3", 8, "EVENT", s("ΑΠΕΙΛΗ"));  // code 7, never code 8
  for (const char* ch : {"A", "B"})
    for (int k = 1; k <= 3; ++k) add("SMSLanguage", 1, QString("CHANNEL_%1_PHONE_%2").arg(ch).arg(k), s("ΕΛΛΗΝΙΚΑ"));

  // Reporting.
  add("Encoder", 1, "SERIAL", 1);
  add("Encoder", 1, "DESCRIPTION", s("ΟΠΛΙΣΗ"));
  add("Encoder", 1, "CODE", empty);
  add("Encoder", 41, "SERIAL", 41);
  add("Encoder", 41, "DESCRIPTION", s("ΛΗΞΗ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ ΠΙΝΑΚΑ"));
  add("Encoder", 41, "CODE", empty);
  for (const char* c : {"A", "B"}) {
    add("EncoderParameters", 1, QString("ATTEMPTS_%1").arg(c), 10);
    add("EncoderParameters", 1, QString("FORMAT_%1").arg(c), s("1. ADEMCO Contact ID"));
    add("EncoderParameters", 1, QString("EVENTS_TO_SEND_%1").arg(c), s("ΟΛΑ"));
    add("EncoderParameters", 1, QString("TEST_CODE_CONTACT_ID_%1").arg(c), 602);
    add("EncoderParameters", 1, QString("CONTACT_ID_OVER_VOIP_%1").arg(c), false);
    for (int p = 1; p <= 4; ++p) add("EncoderParameters", 1, QString("CUSTOMER_CODE_%1%2").arg(c).arg(p), empty);
  }
  add("EncoderParameters", 1, "TEST_DAYS", 1);
  add("EncoderParameters", 1, "PER_HOURS", 1);
  add("EncoderParameters", 1, "TEST_TIME", s("12:00"));
  add("EncoderParameters", 1, "DELAY_ARM", s("12:00"));
  add("EncoderParameters", 1, "EARLY_DISARM", s("12:00"));
  add("EncoderParameters", 1, "ENABLE_DELAY_ARM", false);
  add("EncoderParameters", 1, "ENABLE_EARLY_DISARM", false);

  // Access settings and communicator.
  add("Downloading", 1, "DEVICE_CODE", s("4730"));
  add("Downloading", 1, "ACCESS_CODE", s("8152"));
  add("Downloading", 1, "CALLBACK_CODE", empty);
  add("Downloading", 1, "AUTOANSWER_BYPASS", false);
  add("Downloading", 1, "RINGS", 8);
  // Each station has two addresses. Each address has four octet columns, a port, encryption,
  // protocol and two channel flags, followed by the station's test interval and key.
  for (const char* st : {"STATION1", "STATION2"}) {
    for (const char* ip : {"IP1", "IP2"}) {
      const QString p = QString("%1_%2_").arg(st, ip);
      for (const char* octet : {"3", "2", "1", "0"}) add("GPRS", 1, p + octet, empty);
      add("GPRS", 1, p + "PORT", empty);
      add("GPRS", 1, p + "ENCRYPTION", false);
      add("GPRS", 1, p + "PROTOCOL", 0);
      add("GPRS", 1, p + "CHANNEL_GPRS", false);
      add("GPRS", 1, p + "CHANNEL_TCPIP", true);
    }
    add("GPRS", 1, QString("%1_TEST_MINUTES").arg(st), 5);
    add("GPRS", 1, QString("%1_TEST_HOURS").arg(st), 0);
    // With no key entry in the fresh home's settings file, both stations are expected to hold this
    // default.
    add("GPRS", 1, QString("%1_ENCRYPTION_KEY").arg(st), s("E25C07F4B19D3E86A0C4F71B5D92E3C8"));
  }
  add("GPRS", 1, "SIM_PASSWORD", empty);
  add("GPRS", 1, "SIM_USER_NAME", empty);
  add("GPRS", 1, "SIM_APN", empty);
  for (const char* ab : {"A", "B"}) {
    for (const char* suffix : {"3", "2", "1", "0", "PORT", "PHONE_1", "PHONE_2", "PHONE_3", "PHONE_4", "PHONE_5"})
      add("GPRSCallback", 1, QString("IP_%1_%2").arg(ab, suffix), empty);
  }
  for (int k = 1; k <= 6; ++k) {
    add("PGMPhones", 1, QString("PHONE_PGM_%1").arg(k), s("Ανενεργό"));
    add("PGMPhones", 1, QString("PHONE_CONFIRM_%1").arg(k), 0);
  }
  add("PGMPhones", 1, "ANY_PHONE", false);
  add("PGMPhones", 1, "SMS_LANGUAGE", s("ΕΛΛΗΝΙΚΑ"));

  // Card readers, wireless, power supplies.
  for (int n = 1; n <= 4; ++n) {
    add("CardReaders", 1, QString("PART_%1").arg(n), 1);
    add("CardReaders", 1, QString("ZONE_%1").arg(n), 0);
    add("CardReaders", 1, QString("PGM_%1").arg(n), 0);
    add("CardReaders", 1, QString("BUZZER_%1").arg(n), s("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"));
    add("CardReaders", 1, QString("LED_%1").arg(n), s("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΑ"));
  }
  // Slots 1 and 48 are the first and last of the 48 wireless rows, and both are expected to hold
  // the same defaults.
  for (int slot : {1, 48}) {
    const QString t = "WirelessPeripherals1";
    add(t, slot, "PERIPHERAL_NUMBER", slot);
    add(t, slot, "TYPE", s("ΑΝΙΧΝΕΥΤΗΣ ΚΙΝΗΣΗΣ"));
    add(t, slot, "CORRESPONDENCE", s("ΖΩΝΗ"));
    add(t, slot, "ON_OFF", false);
    add(t, slot, "TAMPER", true);
    add(t, slot, "ZONE_PART", 1);
    add(t, slot, "DELETE", false);
    add(t, slot, "PGM1", 1);
    add(t, slot, "PGM2", 2);
    add(t, slot, "PANIC_BUTTON_TYPE", s("ΣΙΩΠΗΡΟΣ ΣΥΝΑΓΕΡΜΟΣ"));
    add(t, slot, "DESCRIPTION", empty);
    add(t, slot, "LOSS_INTERVAL", 6);
    for (int p = 1; p <= 4; ++p) {
      add(t, slot, QString("SIREN_PART%1").arg(p), true);
      add(t, slot, QString("SIREN_SIGNAL%1").arg(p), true);
      add(t, slot, QString("SIREN_FIRE%1").arg(p), true);
      add(t, slot, QString("SOUND_TYPE_PART_%1").arg(p), s("ΗΧΟΣ 1"));
    }
    add(t, slot, "SOUND_LEVEL", 3);
    add(t, slot, "SHOCK_SENSOR_SENSITIVITY", 5);
    add(t, slot, "SIREN_FLASH", s("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ"));
    add(t, slot, "MAGNETIC_IO_1_TYPE", s("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟ"));
    add(t, slot, "MAGNETIC_IO_2_TYPE", s("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟ"));
    add(t, slot, "MAGNETIC_IO_1_ZONE_PGM", 1);
    add(t, slot, "MAGNETIC_IO_2_ZONE_PGM", 1);
    add(t, slot, "MAGNETIC_IO_1_CORRESPONDENCE_TYPE", empty);
    add(t, slot, "MAGNETIC_IO_2_CORRESPONDENCE_TYPE", empty);
    add(t, slot, "REMOTE_PANIC_BUTTON_PGM", 1);
  }
  add("WirelessReceiver1", 1, "TAMPER", false);
  add("WirelessReceiver1", 1, "PERIPHERAL_LOSS_OPTIONS", s("ΒΟΜΒΗΤΗΣ ΚΑΙ DISPLAY"));
  add("WirelessReceiver1", 1, "PERIPHERAL_LOSS_INTERVAL", 5);
  add("WirelessReceiver1", 1, "JAMMING_OPTIONS", s("ΚΑΜΜΙΑ ΕΝΕΡΓΕΙΑ"));
  add("WirelessReceiver1", 1, "JAMMING_INTERVAL", 3);
  add("WirelessReceiver1", 1, "REGISTERED_0_31", 0);
  add("WirelessReceiver1", 1, "REGISTERED_32_47", 0);
  add("WirelessReceiver1", 1, "PERIPHERAL_LOW_BAT_OPTIONS", s("ΜΟΝΟΝ ΟΠΤΙΚΗ ΕΝΔΕΙΞΗ"));
  add("WirelessReceiver1", 1, "DATA_TRANSFER", 0);  // not written: the column's own default
  for (int p = 1; p <= 4; ++p) {
    for (int o = 1; o <= 5; ++o) {
      add("PowerSupplies", 1, QString("PS_%1_OUTPUT_%2").arg(p).arg(o), true);
      add("PowerSupplies", 1, QString("PS_%1_MAX_CURRENT_%2").arg(p).arg(o), 1100.0);
    }
    add("PowerSupplies", 1, QString("PS_%1_POWER_LOSS").arg(p), true);
    add("PowerSupplies", 1, QString("PS_%1_POWER_LOSS_INTERVAL").arg(p), 30);
    add("PowerSupplies", 1, QString("PS_%1_TAMPER").arg(p), true);
    add("PowerSupplies", 1, QString("PS_%1_CHARGE_CURRENT").arg(p), s("400 mA"));
  }
  return g;
}

// Empty string when the stored value matches, otherwise what was found.
std::string mismatch(const QVariant& v, const Expected& e) {
  const std::string got = v.isNull() ? std::string("NULL") : v.toString().toStdString();
  if (std::holds_alternative<Null>(e)) return v.isNull() ? "" : got;
  if (v.isNull()) return got;
  if (auto* t = std::get_if<QString>(&e)) return v.toString() == *t ? "" : got;
  if (auto* b = std::get_if<bool>(&e)) return v.toLongLong() == (*b ? 1 : 0) ? "" : got;
  if (auto* i = std::get_if<int>(&e)) return v.toLongLong() == *i ? "" : got;
  if (auto* d = std::get_if<double>(&e)) return v.toDouble() == *d ? "" : got;
  if (auto* dt = std::get_if<QDate>(&e)) return v.toDate() == *dt ? "" : got;
  return got;
}

}  // namespace

// ScriptedMessages counts message boxes, and a successful insert must show none.
TEST(CustomerDefaults, GoldenValues) {
  Ostrale o;
  ScriptedMessages boxes;
  // The stored creation date is day/month/year with seconds: 5 March 2024 at 14:07:09 becomes
  // "05/03/2024 14:07:09".
  const CustomerResult r = InsertNewCustomer(o.db, createDateText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(o.db.scalar("SELECT CREATE_DATE FROM Customers WHERE CUST_ID = ?", {r.custId}).toString(),
            "05/03/2024 14:07:09");

  // Each table's rows are fetched once and reused for all of its golden entries.
  std::map<QString, QList<QSqlRecord>> rows;
  for (const Golden& g : goldenTable()) {
    auto it = rows.find(g.table);
    if (it == rows.end()) it = rows.emplace(g.table, o.rows(g.table, r.custId)).first;
    // ASSERT stops the test at the first missing row or column, since reading it would be out of
    // range.
    ASSERT_GE(it->second.size(), g.row) << g.table.toStdString();
    const QSqlRecord& rec = it->second.at(g.row - 1);
    ASSERT_GE(rec.indexOf(g.column), 0) << g.table.toStdString() << "." << g.column.toStdString();
    EXPECT_EQ(mismatch(rec.value(g.column), g.value), "")
        << g.table.toStdString() << " row " << g.row << " " << g.column.toStdString();
  }
}

// The first half checks that the golden table is complete against the schema. The key column and
// CUSTOMER_ID are skipped, since their values differ per row or per customer.
TEST(CustomerDefaults, GoldenTableNamesEveryColumnAndNoValueIsLeftEmpty) {
  // The golden table must cover every column the schema gives the 30 tables.
  QSet<QString> covered;
  for (const Golden& g : goldenTable()) covered.insert(g.table + "." + g.column);
  for (const auto& [table, rows] : kRowsPerTable) {
    const TableDef* def = findTable(table);
    ASSERT_NE(def, nullptr) << table.toStdString();
    for (const ColumnDef& c : def->columns) {
      if (c.name == def->key || c.name == "CUSTOMER_ID") continue;
      EXPECT_TRUE(covered.contains(table + "." + c.name)) << "not in the golden table: " << table.toStdString()
                                                          << "." << c.name.toStdString();
    }
  }

  // And every row has a value in every column, except PAIR of zone rows 9-16.
  Ostrale o;
  const CustomerResult r = InsertNewCustomer(o.db, "x");
  ASSERT_TRUE(r.ok);
  // Covers every per-customer table, not only the 30 listed, and every field, key and CUSTOMER_ID
  // included.
  for (const QString& table : perCustomerTables()) {
    const QList<QSqlRecord> rs = o.rows(table, r.custId);
    for (int i = 0; i < rs.size(); ++i)
      for (int c = 0; c < rs[i].count(); ++c) {
        // i is 0-based, so i >= 8 means rows 9 to 16. A PAIR column in any table must be NULL
        // there and filled on rows 1 to 8.
        const bool unassigned = rs[i].fieldName(c) == "PAIR" && i >= 8;
        EXPECT_EQ(rs[i].isNull(c), unassigned) << table.toStdString() << " row " << i + 1 << " "
                                               << rs[i].fieldName(c).toStdString();
      }
  }
}

// Two customers are inserted so the test can check that the second insert neither adds to nor
// changes the first customer's row counts.
TEST(CustomerDefaults, RowCountsAndOtherCustomersUntouched) {
  Ostrale o;
  const CustomerResult a = InsertNewCustomer(o.db, "a");
  const CustomerResult b = InsertNewCustomer(o.db, "b");
  ASSERT_TRUE(a.ok && b.ok);
  qint64 sum = 0;
  for (const auto& [table, rows] : kRowsPerTable) {
    ASSERT_TRUE(perCustomerTables().contains(table)) << table.toStdString();
    EXPECT_EQ(o.count(table, a.custId), rows) << table.toStdString();
    EXPECT_EQ(o.count(table, b.custId), rows) << table.toStdString();
    // Each table must hold exactly twice the per-customer count, so neither insert wrote rows for
    // the other customer or left extra ones.
    EXPECT_EQ(o.total(table), 2 * rows) << table.toStdString();
    sum += o.count(table, a.custId);
  }
  EXPECT_EQ(sum, 529);
  // A table a page adds beside them gets the rows it describes.
  for (const QString& table : perCustomerTables())
    EXPECT_EQ(o.count(table, a.custId), findTable(table)->rowsPerCustomer) << table.toStdString();
  // Success must leave no open transaction behind.
  EXPECT_FALSE(o.db.inTransaction());
}

// RecordingShell records every progress value and status text the insert reports, in order.
TEST(CustomerDefaults, ProgressAndStatusSequence) {
  Ostrale o;
  RecordingShell shell;
  ASSERT_TRUE(InsertNewCustomer(o.db, "x").ok);
  // Each step shows its progress and its text before its rows; the commit
  // follows at 100 %, and the end clears both.
  QList<int> progress;
  QStringList texts;
  for (const DefaultsStep& step : defaultsSteps()) {
    progress << step.percent;
    texts << step.status;
  }
  // After the steps' own percentages come 100 for the commit and 0 when the insert finishes.
  EXPECT_EQ(shell.progress, progress + QList<int>({100, 0}));
  // After the steps' texts come the commit's text and then an empty string that clears the status.
  EXPECT_EQ(shell.statusTexts, texts + QStringList({s("Ανανέωση βάσης δεδομένων..."), QString()}));

  // The designed steps, in this order, each with its tables in order.
  struct Step {
    int percent;
    const char* status;
    QStringList tables;
  };
  const Step designed[] = {
      {6, "Δημιουργία σελίδας κωδικών...", {"Codes"}},
      {12, "Δημιουργία σελίδας downloading...", {"Downloading"}},
      {18, "Δημιουργία κωδικών αναφοράς κωδικοποιητή...", {"Encoder"}},
      {24, "Δημιουργία παραμέτρων κωδικοποιητή...", {"EncoderParameters"}},
      {30, "Δημιουργία σελίδας παραμέτρων...", {"Parameters"}},
      {36, "Δημιουργία σελίδας PGM...", {"PGM"}},
      {42, "Δημιουργία σελίδας τηλεφώνων...", {"Phones"}},
      {50, "Δημιουργία σελίδας κωδικών...", {"Technician"}},
      {56, "Δημιουργία σελίδας χρόνων...", {"TimesCommon", "TimesPart1", "TimesPart2", "TimesPart3", "TimesPart4"}},
      {62, "Δημιουργία σελίδας ζωνών...", {"Zones", "Expansion1", "Expansion2", "Expansion3", "Expansion4"}},
      {68, "Δημιουργία σελίδας gprs...", {"GPRS", "GPRSCallback", "PGMPhones"}},
      {74, "Δημιουργία σελίδας ενημερώσεων συμβάντων...",
       {"EventsPhones1", "EventsPhones2", "EventsPhones3", "EventsPhones4", "SMSLanguage"}},
      {80, "Δημιουργία σελίδας καρταναγνωστών...", {"CardReaders"}},
      {86, "Δημιουργία σελίδας ασύρματων περιφερειακών...", {"WirelessPeripherals1", "WirelessReceiver1"}},
      {92, "Δημιουργία σελίδας τροφοδοτικών bus...", {"PowerSupplies"}},
  };
  // std::find locates each designed percentage among the steps. Requiring increasing indexes
  // enforces the order but still allows other steps between them.
  int previous = -1;
  for (const Step& e : designed) {
    SCOPED_TRACE(e.percent);
    const auto found = std::find(progress.begin(), progress.end(), e.percent);
    ASSERT_NE(found, progress.end());
    const int index = int(found - progress.begin());
    EXPECT_GT(index, previous);
    previous = index;
    const DefaultsStep& step = defaultsSteps().at(index);
    EXPECT_EQ(step.status, s(e.status));
    QStringList tables;
    // Tables outside the 30 are filtered out, so a step may also fill tables other pages add
    // without breaking this check.
    for (const CustomerTable* t : step.tables)
      if (kRowsPerTable.count(t->name)) tables << t->name;
    EXPECT_EQ(tables, e.tables);
  }
}

// Only the second station's key is read from the settings file here.
TEST(CustomerDefaults, StationKeyComesFromTheSettingsFile) {
  Ostrale o;
  IniFile ini(paths::iniPath());
  ini.writeString("Databases Settings", "DefaultStationKey", "00112233445566778899aabbccddeeff");
  ASSERT_TRUE(ini.save());
  const CustomerResult a = InsertNewCustomer(o.db, "a");
  ini.writeString("Databases Settings", "DefaultStationKey", "not a key");
  ASSERT_TRUE(ini.save());
  const CustomerResult b = InsertNewCustomer(o.db, "b");
  ASSERT_TRUE(a.ok && b.ok);
  auto key = [&](qint64 id) {
    return o.db.scalar("SELECT STATION2_ENCRYPTION_KEY FROM GPRS WHERE CUSTOMER_ID = ?", {id}).toString();
  };
  // A valid hex key is stored in upper case, so lowercase a to f become A to F.
  EXPECT_EQ(key(a.custId), "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(key(b.custId), "E25C07F4B19D3E86A0C4F71B5D92E3C8");  // a malformed setting falls back
}

// The first customer is kept to show that a failure in another insert leaves existing rows alone.
TEST(CustomerDefaults, FailureInTheMiddleLeavesNoCustomerAndNoRows) {
  Ostrale o;
  const CustomerResult keep = InsertNewCustomer(o.db, "kept");
  ASSERT_TRUE(keep.ok);
  // The zone rows of expansion 2 are refused: tables before it were filled.
  ASSERT_TRUE(o.db.exec("CREATE TRIGGER refuse BEFORE INSERT ON Expansion2 "
                        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
  RecordingShell shell;
  ScriptedMessages boxes;
  const CustomerResult r = InsertNewCustomer(o.db, "new");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains("injected failure"));
  EXPECT_FALSE(o.db.inTransaction());
  EXPECT_EQ(o.total("Customers"), 1);
  // Every per-customer table must again hold only the kept customer's rows, so the rows written
  // before the failure were rolled back.
  for (const QString& table : perCustomerTables())
    EXPECT_EQ(o.total(table), findTable(table)->rowsPerCustomer) << table.toStdString();  // only the kept customer
  // The failure is reported once, as an error box, and progress and status end reset to 0 and
  // empty.
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown().at(0).flags, unsigned(mb::Error));
  EXPECT_TRUE(boxes.shown().at(0).text.startsWith(s("Δεν ήταν δυνατή η δημιουργία του νέου πελάτη.")));
  EXPECT_EQ(shell.progress.last(), 0);
  EXPECT_EQ(shell.statusTexts.last(), QString());

  // The data module's path: the Customers row is already stored when the
  // rows are created; a failure removes it again.
  ASSERT_TRUE(o.db.exec("INSERT INTO Customers (CREATE_DATE) VALUES ('posted')"));
  const qint64 posted = o.db.lastInsertId();
  EXPECT_FALSE(CreateCustomerPages(o.db, posted).ok);
  EXPECT_EQ(o.total("Customers"), 1);
  EXPECT_EQ(o.count("Codes", posted), 0);
}
