#pragma once
// One declaration per stored column: its name, type, width and declared
// default. The tables' descriptions (Schema.cpp, and the pages' own ones,
// CustomerTable.h) list them in table order, a new customer's rows and the
// upgrade name them, and the settings rows bind their members to them, so a
// column is spelled once. The columns of a page's table may as well be
// declared in that page's own files.
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

namespace orvane {

enum class ColType { AutoInc, Integer, Word, LargeInt, Float, Logical, VarChar, Date, Memo };

struct Column {
  const char* name;
  ColType type;
  int width = 0;                         // VarChar: at most this many characters
  const char* defaultValue = nullptr;    // the declared default as stored ("1", "" for an empty text); none when null
  bool required = false;                 // must hold a value (NOT NULL)
  QString text() const { return QString::fromLatin1(name); }
};

template <std::size_t N>
using ColumnSet = std::array<Column, N>;

template <std::size_t N>
QStringList names(const ColumnSet<N>& set) {
  QStringList out;
  for (const Column& c : set) out << c.text();
  return out;
}

namespace cols {

constexpr Column integer(const char* n, const char* def = nullptr) { return {n, ColType::Integer, 0, def}; }
constexpr Column word(const char* n) { return {n, ColType::Word, 0, nullptr}; }
constexpr Column logical(const char* n, const char* def = nullptr) { return {n, ColType::Logical, 0, def}; }
constexpr Column text(const char* n, int width, const char* def = nullptr) { return {n, ColType::VarChar, width, def}; }
constexpr Column date(const char* n) { return {n, ColType::Date, 0, nullptr}; }
constexpr Column memo(const char* n) { return {n, ColType::Memo, 0, nullptr}; }
constexpr Column floating(const char* n, const char* def) { return {n, ColType::Float, 0, def}; }
constexpr Column largeInt(const char* n, const char* def) { return {n, ColType::LargeInt, 0, def}; }
constexpr Column required(Column c) {
  c.required = true;
  return c;
}

// Defaults of Boolean columns as stored.
inline constexpr const char* On = "1";
inline constexpr const char* Off = "0";

// Every per-customer table's link to its customer's row.
inline constexpr Column CustomerId = integer("CUSTOMER_ID");

struct TableName {
  const char* name;
  const char* key;
  QString text() const { return QString::fromLatin1(name); }
  QString keyText() const { return QString::fromLatin1(key); }
};

// The operators (Users database); each right is a Boolean column named by
// rightColumn().
namespace access {
inline constexpr TableName Table{"Access", "ACCESS_ID"};
inline constexpr Column UserName = text("USERNAME", 64);
// A salted hash ("pbkdf2-sha256$<iterations>$<salt>$<key>", about 90
// characters), never the password as typed: wider than the 64 characters an
// operator may type.
inline constexpr Column Password = text("PASSWORD", 128);
}  // namespace access

// The receiving centres (Stations database).
namespace station {
inline constexpr TableName Table{"Station", "STATION_ID"};
// The texts in table order.
inline constexpr ColumnSet<12> Texts{
    text("CODE", 64),     text("STATION_NAME", 64), text("LASTNAME", 64),      text("FIRSTNAME", 64),
    text("ADDRESS", 64),  text("TOWN", 64),         text("ZIPCODE", 64),       text("CONTACT_PHONE", 64),
    text("FAX", 64),      text("PHONE1", 64),       text("PHONE2", 64),        text("PHONE3", 64)};
inline constexpr const Column& Name = Texts[1];
inline constexpr Column Notes = memo("NOTES");
}  // namespace station

// The modem templates (Modems database).
namespace modem {
inline constexpr TableName Table{"Modem", "MODEM_ID"};
inline constexpr Column Name = text("NAME", 64);
inline constexpr Column InitString = text("INIT_STRING", 64);
inline constexpr Column Registers = text("S_REGISTERS", 64);
}  // namespace modem

// The program's own event log (Events database).
namespace event {
inline constexpr TableName Table{"Event", "EVENT_ID"};
inline constexpr Column Serial = integer("SERIAL");
inline constexpr Column Description = text("DESCRIPTION", 64);
inline constexpr Column Date = text("DATE", 64);
inline constexpr Column Time = text("TIME", 64);
inline constexpr Column Source = text("SOURCE", 64);
}  // namespace event

// The customer database's version: one row, no key column (rows are read
// in rowid order).
namespace version {
inline constexpr TableName Table{"Version", "rowid"};
inline constexpr Column Number = text("VERSION_NUMBER", 3, "1");
}  // namespace version

// The customer directory.
namespace customers {
inline constexpr TableName Table{"Customers", "CUST_ID"};
inline constexpr Column LastName = text("LASTNAME", 64);
inline constexpr Column FirstName = text("FIRSTNAME", 64);
inline constexpr Column Address = text("ADDRESS", 64);
inline constexpr Column Town = text("TOWN", 64);
inline constexpr Column ZipCode = text("ZIPCODE", 64);
inline constexpr Column Occupation = text("OCCUPATION", 64);
inline constexpr Column Email = text("EMAIL", 64);
inline constexpr Column Code = text("CODE", 64);
inline constexpr Column Fax = text("FAX", 64);
inline constexpr Column Phone1 = text("PHONE1", 64);
inline constexpr Column Phone2 = text("PHONE2", 64);
inline constexpr Column Mobile = text("MOBILE", 64);
inline constexpr Column PanelPhone = text("PANELPHONE", 64);
inline constexpr Column Notes = memo("NOTES");
inline constexpr Column PanelVersion = text("PANEL_VERSION", 32, "");
inline constexpr Column CreateDate = text("CREATE_DATE", 32, "");
// The panel's address, leftmost octet first.
inline constexpr ColumnSet<4> Ip{text("IP3", 8, ""), text("IP2", 8, ""), text("IP1", 8, ""), text("IP0", 8, "")};
inline constexpr Column DynDns = text("DYNDNS", 64, "");
inline constexpr Column Port = text("PORT", 8, "");
inline constexpr Column CloudId = text("CLOUD_ID", 32, "");
}  // namespace customers

namespace parameters {
inline constexpr TableName Table{"Parameters", "PARAMETERS_ID"};
inline constexpr Column DeviceType = text("DEVICE_TYPE", 64);
inline constexpr Column AlarmType = text("ALARM_TYPE", 64);
inline constexpr Column OpenZonesAction = text("ARM_OPEN_ZONES_ACTION", 64);
inline constexpr Column ZoneDeactivate = word("ZONE_DEACTIVATE_NUMBER");
inline constexpr Column AutoHome = logical("AUTO_HOME");
inline constexpr Column DialMode = text("DIAL_MODE", 64);
inline constexpr Column WaitDialTone = logical("WAIT_DIAL_TONE");
inline constexpr Column LineCheck = logical("LINE_CHECK");
inline constexpr Column LineFaultDelay = word("LINE_FAULT_DELAY");
inline constexpr Column LineAlarmType = text("LINE_ALARM_TYPE", 64);
inline constexpr Column MainsCheck = logical("MAINS_CHECK");
inline constexpr Column MainsFaultDelay = word("MAINS_FAULT_DELAY");
inline constexpr Column DisplayMessage = text("DISPLAY_MESSAGE", 64);
inline constexpr ColumnSet<4> BellPart{logical("BELL_PART1"), logical("BELL_PART2"), logical("BELL_PART3"),
                                       logical("BELL_PART4")};
inline constexpr Column QuickArm = logical("QUICK_ARM");
inline constexpr Column AutoDaylight = logical("AUTO_DAYLIGHT");
inline constexpr Column StayArm = logical("STAY_ARM");
inline constexpr Column AutoHomeDelay = logical("AUTO_HOME_DELAY", On);
inline constexpr Column StayArmDisarm = logical("STAY_ARM_DISARM", Off);
inline constexpr ColumnSet<4> SirenPart{logical("SIREN_PART1", On), logical("SIREN_PART2", On),
                                        logical("SIREN_PART3", On), logical("SIREN_PART4", On)};
inline constexpr Column EventsMedium = integer("EVENTS_MEDIUM", "0");
inline constexpr Column ServiceDate = date("SERVICE_DATE");
}  // namespace parameters

namespace codes {
inline constexpr TableName Table{"Codes", "CODES_ID"};
inline constexpr Column Number = integer("CODE_NUMBER");
inline constexpr Column Code = text("CODE", 32);
inline constexpr Column Level = text("CODE_LEVEL", 32);
// The rights a level grants.
inline constexpr ColumnSet<4> Rights{logical("TIME_DATE"), logical("CHANGE_CODE"), logical("CHANGE_PART"),
                                     logical("BYPASS_ZONES")};
inline constexpr Column BelongPart = integer("BELONG_PART");
inline constexpr ColumnSet<4> ControlPart{logical("CONTROL_PART1"), logical("CONTROL_PART2"),
                                          logical("CONTROL_PART3"), logical("CONTROL_PART4")};
inline constexpr Column Description = text("DESCRIPTION", 32, "");
}  // namespace codes

namespace technician {
inline constexpr TableName Table{"Technician", "TECHNICIAN_ID"};
inline constexpr Column TechnicianCode = text("TECHNICIAN_CODE", 16);
inline constexpr Column QuickArmDigit = text("QUICK_ARM_DIGIT", 16);
inline constexpr Column DefaultCode = text("DEFAULT_CODE", 16);
inline constexpr ColumnSet<4> RtmPart{logical("RTM_PART1", On), logical("RTM_PART2", On), logical("RTM_PART3", On),
                                      logical("RTM_PART4", On)};
}  // namespace technician

namespace timesCommon {
inline constexpr TableName Table{"TimesCommon", "TIMES_COMMON_ID"};
inline constexpr Column GeneralAlarm = integer("GENERAL_ALARM_DURATION");
inline constexpr Column Zones24Alarm = integer("ZONES_24_ALARM_DURATION");
inline constexpr Column FireAlarm = integer("FIREZONES_ALARM_DURATION");
}  // namespace timesCommon

// The four partitions' tables "TimesPart1".."TimesPart4", one shape.
namespace timesPart {
inline constexpr int Parts = 4;
// part 1 to 4.
QString tableName(int part);
QString keyName(int part);
inline constexpr Column ExitInterval = integer("EXIT_INTERVAL");
inline constexpr Column AutoEndEnable = logical("AUTO_END_EXIT_INTERVAL_ENABLE");
inline constexpr Column AutoEnd = integer("AUTO_END_EXIT_INTERVAL");
// One arming period's columns, named after the period ("MON_1_ARM_TIME").
struct Period {
  Column armEnable, disarmEnable, armTime, disarmTime, armType;
};
inline constexpr int Periods = 14;
// In table order: the first period of Monday to Sunday, then the second.
const std::array<Period, Periods>& periods();
inline constexpr Column FunctionEnabled = logical("ENABLE_AUTO_ARM_DISARM_FUNCTION");
inline constexpr Column CrossInterval = integer("CROSS_INTERVAL", "0");
}  // namespace timesPart

namespace pgm {
inline constexpr TableName Table{"PGM", "PGM_ID"};
inline constexpr Column Number = integer("NUMBER");
inline constexpr Column Type = text("TYPE", 64);
inline constexpr Column Output = text("OUTPUT", 16);
inline constexpr Column Reason = text("REASON", 32);
inline constexpr Column ReasonNumber = integer("REASON_NUMBER");
inline constexpr Column Interval = integer("INTERVAL");
inline constexpr Column Description = text("DESCRIPTION", 32, "");
inline constexpr Column InMinutes = logical("PGM37_IN_MINUTES", Off);
}  // namespace pgm

namespace phones {
inline constexpr TableName Table{"Phones", "PHONES_ID"};
// Table order: station A, station B, channel A, channel B (three each), then
// the callback number; the slow-dial flags in the same order.
inline constexpr ColumnSet<13> Number{
    text("STATION_A_PHONE_1", 32), text("STATION_A_PHONE_2", 32), text("STATION_A_PHONE_3", 32),
    text("STATION_B_PHONE_1", 32), text("STATION_B_PHONE_2", 32), text("STATION_B_PHONE_3", 32),
    text("CHANNEL_A_PHONE_1", 32), text("CHANNEL_A_PHONE_2", 32), text("CHANNEL_A_PHONE_3", 32),
    text("CHANNEL_B_PHONE_1", 32), text("CHANNEL_B_PHONE_2", 32), text("CHANNEL_B_PHONE_3", 32),
    text("CALLBACK_PHONE", 32)};
inline constexpr ColumnSet<13> Slow{
    logical("STATION_A_SLOW_1"), logical("STATION_A_SLOW_2"), logical("STATION_A_SLOW_3"),
    logical("STATION_B_SLOW_1"), logical("STATION_B_SLOW_2"), logical("STATION_B_SLOW_3"),
    logical("CHANNEL_A_SLOW_1"), logical("CHANNEL_A_SLOW_2"), logical("CHANNEL_A_SLOW_3"),
    logical("CHANNEL_B_SLOW_1"), logical("CHANNEL_B_SLOW_2"), logical("CHANNEL_B_SLOW_3"),
    logical("CALLBACK_SLOW")};
}  // namespace phones

namespace encoderParameters {
inline constexpr TableName Table{"EncoderParameters", "ENCODER_PARAMETERS_ID"};
// Receiving centres A and B.
inline constexpr ColumnSet<2> Attempts{integer("ATTEMPTS_A"), integer("ATTEMPTS_B")};
inline constexpr ColumnSet<2> Format{text("FORMAT_A", 64), text("FORMAT_B", 64)};
inline constexpr Column TestDays = integer("TEST_DAYS");
inline constexpr Column PerHours = integer("PER_HOURS");
inline constexpr Column TestTime = required(text("TEST_TIME", 16));
// Partitions 1 to 4.
inline constexpr ColumnSet<4> AccountA{text("CUSTOMER_CODE_A1", 16), text("CUSTOMER_CODE_A2", 16),
                                       text("CUSTOMER_CODE_A3", 16), text("CUSTOMER_CODE_A4", 16)};
inline constexpr ColumnSet<4> AccountB{text("CUSTOMER_CODE_B1", 16), text("CUSTOMER_CODE_B2", 16),
                                       text("CUSTOMER_CODE_B3", 16), text("CUSTOMER_CODE_B4", 16)};
inline constexpr Column DelayArm = text("DELAY_ARM", 16);
inline constexpr Column EarlyDisarm = text("EARLY_DISARM", 16);
inline constexpr Column EnableDelayArm = logical("ENABLE_DELAY_ARM");
inline constexpr Column EnableEarlyDisarm = logical("ENABLE_EARLY_DISARM");
inline constexpr ColumnSet<2> EventsToSend{text("EVENTS_TO_SEND_A", 64), text("EVENTS_TO_SEND_B", 64)};
inline constexpr ColumnSet<2> TestCode{integer("TEST_CODE_CONTACT_ID_A", "602"), integer("TEST_CODE_CONTACT_ID_B", "602")};
inline constexpr ColumnSet<2> OverVoip{logical("CONTACT_ID_OVER_VOIP_A", Off), logical("CONTACT_ID_OVER_VOIP_B", Off)};
}  // namespace encoderParameters

// The report code of each reported event, one row per event.
namespace encoder {
inline constexpr TableName Table{"Encoder", "ENCODER_ID"};
inline constexpr Column Serial = integer("SERIAL");
inline constexpr Column Description = text("DESCRIPTION", 64);
inline constexpr Column Code = text("CODE", 32);
}  // namespace encoder

// The panel's access codes and answering.
namespace downloading {
inline constexpr TableName Table{"Downloading", "DOWNLOADING_ID"};
inline constexpr Column DeviceCode = text("DEVICE_CODE", 32);
inline constexpr Column AccessCode = text("ACCESS_CODE", 32);
inline constexpr Column CallbackCode = text("CALLBACK_CODE", 32);
inline constexpr Column AutoanswerBypass = logical("AUTOANSWER_BYPASS");
inline constexpr Column Rings = word("RINGS");
}  // namespace downloading

// The four partitions' tables "EventsPhones1".."EventsPhones4", one shape:
// which of the six SMS phones hears of each event.
namespace eventsPhones {
inline constexpr int Parts = 4;
// part 1 to 4.
QString tableName(int part);
QString keyName(int part);
inline constexpr Column EventNumber = integer("EVENT_NUMBER");
inline constexpr Column Event = text("EVENT", 64, "");
// Channel A phones 1 to 3, then channel B.
inline constexpr ColumnSet<6> Phone{logical("PHONE_CHANNEL_A_1", Off), logical("PHONE_CHANNEL_A_2", Off),
                                    logical("PHONE_CHANNEL_A_3", Off), logical("PHONE_CHANNEL_B_1", Off),
                                    logical("PHONE_CHANNEL_B_2", Off), logical("PHONE_CHANNEL_B_3", Off)};
}  // namespace eventsPhones

// The first SMS language, a new row's language.
inline constexpr const char* SmsLanguageGreek = "ΕΛΛΗΝΙΚΑ";

namespace smsLanguage {
inline constexpr TableName Table{"SMSLanguage", "SMS_LANGUAGE_ID"};
// The language of each SMS phone, in the order of eventsPhones::Phone.
inline constexpr ColumnSet<6> Language{
    text("CHANNEL_A_PHONE_1", 64, SmsLanguageGreek), text("CHANNEL_A_PHONE_2", 64, SmsLanguageGreek),
    text("CHANNEL_A_PHONE_3", 64, SmsLanguageGreek), text("CHANNEL_B_PHONE_1", 64, SmsLanguageGreek),
    text("CHANNEL_B_PHONE_2", 64, SmsLanguageGreek), text("CHANNEL_B_PHONE_3", 64, SmsLanguageGreek)};
}  // namespace smsLanguage

// An IPv4 address and port stored as texts: the octet columns leftmost
// first ("..._3" to "..._0"), then "..._PORT".
struct EndpointColumns {
  std::array<Column, 4> octet;
  Column port;
};

// The communicator's parameters.
namespace gprs {
inline constexpr TableName Table{"GPRS", "GPRS_ID"};
// One receiving-centre address ("STATION1_IP2_...").
struct Address {
  EndpointColumns at;
  Column encryption, protocol, channelGprs, channelTcpip;
};
inline constexpr int Addresses = 4;
// Station 1 main and alternate, then station 2.
const std::array<Address, Addresses>& addresses();
inline constexpr ColumnSet<2> TestMinutes{integer("STATION1_TEST_MINUTES", "5"), integer("STATION2_TEST_MINUTES", "5")};
inline constexpr ColumnSet<2> TestHours{integer("STATION1_TEST_HOURS", "0"), integer("STATION2_TEST_HOURS", "0")};
inline constexpr const char* DefaultStationKey = "E25C07F4B19D3E86A0C4F71B5D92E3C8";
inline constexpr ColumnSet<2> EncryptionKey{text("STATION1_ENCRYPTION_KEY", 32, DefaultStationKey),
                                            text("STATION2_ENCRYPTION_KEY", 32, DefaultStationKey)};
inline constexpr Column SimPassword = text("SIM_PASSWORD", 20, "");
inline constexpr Column SimUserName = text("SIM_USER_NAME", 20, "");
inline constexpr Column SimApn = text("SIM_APN", 30, "");
}  // namespace gprs

namespace gprsCallback {
inline constexpr TableName Table{"GPRSCallback", "GPRS_CALLBACK_ID"};
inline constexpr int Phones = 5;
struct Entry {
  EndpointColumns at;
  std::array<Column, Phones> phone;
};
// Callback addresses 1 and 2 ("IP_A_...", "IP_B_...").
const std::array<Entry, 2>& entries();
}  // namespace gprsCallback

namespace pgmPhones {
inline constexpr TableName Table{"PGMPhones", "PGM_PHONES_ID"};
inline constexpr const char* NoPgm = "Ανενεργό";
// Phones 1 to 6.
inline constexpr ColumnSet<6> Pgm{text("PHONE_PGM_1", 64, NoPgm), text("PHONE_PGM_2", 64, NoPgm),
                                  text("PHONE_PGM_3", 64, NoPgm), text("PHONE_PGM_4", 64, NoPgm),
                                  text("PHONE_PGM_5", 64, NoPgm), text("PHONE_PGM_6", 64, NoPgm)};
inline constexpr ColumnSet<6> Confirm{integer("PHONE_CONFIRM_1", "0"), integer("PHONE_CONFIRM_2", "0"),
                                      integer("PHONE_CONFIRM_3", "0"), integer("PHONE_CONFIRM_4", "0"),
                                      integer("PHONE_CONFIRM_5", "0"), integer("PHONE_CONFIRM_6", "0")};
inline constexpr Column AnyPhone = logical("ANY_PHONE", Off);
inline constexpr Column SmsLanguage = text("SMS_LANGUAGE", 64, SmsLanguageGreek);
}  // namespace pgmPhones

// Readers 1 to 4.
namespace cardReaders {
inline constexpr TableName Table{"CardReaders", "CARD_READERS_ID"};
inline constexpr const char* BuzzerOff = "ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ";
inline constexpr const char* LedOff = "ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΑ";
inline constexpr ColumnSet<4> Part{integer("PART_1", "1"), integer("PART_2", "1"), integer("PART_3", "1"),
                                   integer("PART_4", "1")};
inline constexpr ColumnSet<4> Zone{integer("ZONE_1", "0"), integer("ZONE_2", "0"), integer("ZONE_3", "0"),
                                   integer("ZONE_4", "0")};
inline constexpr ColumnSet<4> Pgm{integer("PGM_1", "0"), integer("PGM_2", "0"), integer("PGM_3", "0"),
                                  integer("PGM_4", "0")};
inline constexpr ColumnSet<4> Buzzer{text("BUZZER_1", 64, BuzzerOff), text("BUZZER_2", 64, BuzzerOff),
                                     text("BUZZER_3", 64, BuzzerOff), text("BUZZER_4", 64, BuzzerOff)};
inline constexpr ColumnSet<4> Led{text("LED_1", 64, LedOff), text("LED_2", 64, LedOff), text("LED_3", 64, LedOff),
                                  text("LED_4", 64, LedOff)};
}  // namespace cardReaders

// Power supplies 1 to 4.
namespace powerSupplies {
inline constexpr TableName Table{"PowerSupplies", "POWER_SUPPLIES_ID"};
inline constexpr int Supplies = 4;
inline constexpr int Outputs = 5;
// "PS_1_OUTPUT_1".."PS_4_OUTPUT_5" and the outputs' "PS_p_MAX_CURRENT_o", by
// supply then output.
const std::array<std::array<Column, Outputs>, Supplies>& output();
const std::array<std::array<Column, Outputs>, Supplies>& maxCurrent();
inline constexpr ColumnSet<Supplies> PowerLoss{logical("PS_1_POWER_LOSS", On), logical("PS_2_POWER_LOSS", On),
                                               logical("PS_3_POWER_LOSS", On), logical("PS_4_POWER_LOSS", On)};
inline constexpr ColumnSet<Supplies> LossInterval{
    integer("PS_1_POWER_LOSS_INTERVAL", "30"), integer("PS_2_POWER_LOSS_INTERVAL", "30"),
    integer("PS_3_POWER_LOSS_INTERVAL", "30"), integer("PS_4_POWER_LOSS_INTERVAL", "30")};
inline constexpr ColumnSet<Supplies> Tamper{logical("PS_1_TAMPER", On), logical("PS_2_TAMPER", On),
                                            logical("PS_3_TAMPER", On), logical("PS_4_TAMPER", On)};
inline constexpr const char* Charge400 = "400 mA";
inline constexpr ColumnSet<Supplies> ChargeCurrent{
    text("PS_1_CHARGE_CURRENT", 32, Charge400), text("PS_2_CHARGE_CURRENT", 32, Charge400),
    text("PS_3_CHARGE_CURRENT", 32, Charge400), text("PS_4_CHARGE_CURRENT", 32, Charge400)};
}  // namespace powerSupplies

// Texts the wireless tables give a new row.
inline constexpr const char* WirelessEnabled = "ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ";
inline constexpr const char* WirelessBuzzerAndDisplay = "ΒΟΜΒΗΤΗΣ ΚΑΙ DISPLAY";

// One row per wireless slot.
namespace wirelessPeripherals {
inline constexpr TableName Table{"WirelessPeripherals1", "WI_PERIPHERALS_1_ID"};
inline constexpr Column Number = integer("PERIPHERAL_NUMBER", "0");
inline constexpr Column Type = text("TYPE", 64, "");
inline constexpr Column Correspondence = text("CORRESPONDENCE", 64, "");
inline constexpr Column OnOff = logical("ON_OFF", Off);
inline constexpr Column Tamper = logical("TAMPER", Off);
inline constexpr Column ZonePart = integer("ZONE_PART", "0");
inline constexpr Column Delete = logical("DELETE", Off);
inline constexpr ColumnSet<2> Pgm{integer("PGM1", "0"), integer("PGM2", "0")};
inline constexpr Column PanicButtonType = text("PANIC_BUTTON_TYPE", 64, "");
inline constexpr Column Description = text("DESCRIPTION", 64, "");
inline constexpr Column LossInterval = integer("LOSS_INTERVAL", "3");
// Partitions 1 to 4.
inline constexpr ColumnSet<4> SirenPart{logical("SIREN_PART1", On), logical("SIREN_PART2", On),
                                        logical("SIREN_PART3", On), logical("SIREN_PART4", On)};
inline constexpr ColumnSet<4> SirenSignal{logical("SIREN_SIGNAL1", On), logical("SIREN_SIGNAL2", On),
                                          logical("SIREN_SIGNAL3", On), logical("SIREN_SIGNAL4", On)};
inline constexpr ColumnSet<4> SirenFire{logical("SIREN_FIRE1", On), logical("SIREN_FIRE2", On),
                                        logical("SIREN_FIRE3", On), logical("SIREN_FIRE4", On)};
inline constexpr const char* Sound1 = "ΗΧΟΣ 1";
inline constexpr ColumnSet<4> SoundType{text("SOUND_TYPE_PART_1", 64, Sound1), text("SOUND_TYPE_PART_2", 64, Sound1),
                                        text("SOUND_TYPE_PART_3", 64, Sound1), text("SOUND_TYPE_PART_4", 64, Sound1)};
inline constexpr Column SoundLevel = integer("SOUND_LEVEL", "5");
inline constexpr Column ShockSensitivity = integer("SHOCK_SENSOR_SENSITIVITY", "5");
inline constexpr Column SirenFlash = text("SIREN_FLASH", 64, WirelessEnabled);
// Magnetic inputs 1 and 2.
inline constexpr ColumnSet<2> IoType{text("MAGNETIC_IO_1_TYPE", 64, WirelessEnabled),
                                     text("MAGNETIC_IO_2_TYPE", 64, WirelessEnabled)};
inline constexpr ColumnSet<2> IoZone{integer("MAGNETIC_IO_1_ZONE_PGM", "1"), integer("MAGNETIC_IO_2_ZONE_PGM", "1")};
inline constexpr ColumnSet<2> IoCorrespondence{text("MAGNETIC_IO_1_CORRESPONDENCE_TYPE", 64, ""),
                                               text("MAGNETIC_IO_2_CORRESPONDENCE_TYPE", 64, "")};
inline constexpr Column RemotePanicPgm = integer("REMOTE_PANIC_BUTTON_PGM", "1");
}  // namespace wirelessPeripherals

namespace wirelessReceiver {
inline constexpr TableName Table{"WirelessReceiver1", "WI_RECEIVER_1_ID"};
inline constexpr Column Tamper = logical("TAMPER", Off);
inline constexpr Column LossOptions = text("PERIPHERAL_LOSS_OPTIONS", 64, WirelessBuzzerAndDisplay);
inline constexpr Column JammingOptions = text("JAMMING_OPTIONS", 64, "ΚΑΜΜΙΑ ΕΝΕΡΓΕΙΑ");
inline constexpr Column JammingInterval = integer("JAMMING_INTERVAL", "3");
inline constexpr Column LossInterval = integer("PERIPHERAL_LOSS_INTERVAL", "3");
inline constexpr Column DataTransfer = integer("DATA_TRANSFER", "0");
// Slots 1-32 and 33-48, a bit each.
inline constexpr ColumnSet<2> Registered{largeInt("REGISTERED_0_31", "65535"), largeInt("REGISTERED_32_47", "65535")};
inline constexpr Column LowBatteryOptions = text("PERIPHERAL_LOW_BAT_OPTIONS", 64, WirelessBuzzerAndDisplay);
}  // namespace wirelessReceiver

// The zone boards' tables: "Zones" for the panel's own board, "Expansion1" to
// "Expansion4" for the expansion boards, one shape.
namespace zones {
// board 0 (the panel) to 4.
QString tableName(int board);
QString keyName(int board);
inline constexpr Column ZoneNumber = text("ZONE_NUMBER", 16);
inline constexpr Column Type = text("TYPE", 64);
inline constexpr Column Description = text("DESCRIPTION", 64);
inline constexpr Column Pair = logical("PAIR");
inline constexpr Column OnOff = logical("ON_OFF");
inline constexpr Column Bell = logical("BELL");
inline constexpr Column Delay = integer("DELAY");
inline constexpr Column Termination = text("TERMINATION", 64);
inline constexpr Column Dialler = text("DIALLER", 64);
inline constexpr Column Restore = text("RESTORE", 64);
inline constexpr ColumnSet<4> Part{logical("PART1"), logical("PART2"), logical("PART3"), logical("PART4")};
inline constexpr Column GroupBypass = logical("GROUP_BYPASS");
inline constexpr Column AffectArming = logical("AFFECT_ARMING");
inline constexpr Column Code = text("CODE", 16);
inline constexpr Column InputNumber = integer("INPUT_NUMBER");
inline constexpr Column Cross = logical("CROSS", Off);
inline constexpr Column Following = logical("FOLLOWING", Off);
}  // namespace zones

}  // namespace cols

}  // namespace orvane
