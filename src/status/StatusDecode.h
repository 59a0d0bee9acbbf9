#pragma once
// Decoders of the status poll's replies: pure functions from reply bytes to
// plain view structs that the status page shows. Every decoder checks the
// length it was given first (a short buffer decodes to nothing), and every
// index that comes from the panel (day, month, wiring, kind, arm state) is
// bounded before it reaches a name table.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace orvane::status {

// Firmware gates, compared with the panel's firmware number
// (PanelIdentity::firmware: high nibble major, low nibble minor).
namespace fw {
inline constexpr int CommModules = 0x51;
inline constexpr int Wireless = 0x88;
inline constexpr int SystemInfo = 0x95;
inline constexpr int WirelessStates = 0x96;
inline constexpr int SecondPgmExpansion = 0xA7;
inline constexpr int PowerSupplies = 0xA8;
inline constexpr int PeripheralMark = 0xA9;
inline constexpr int OutputEnableMask = 0xB2;
}  // namespace fw

inline constexpr int kZones = 80;
inline constexpr int kImageSize = 100;
inline constexpr int kStatusFirstPart = 70;
inline constexpr int kStatusSecondPart = 30;
inline constexpr int kWirelessSlots = 48;
inline constexpr int kPowerSupplyBytes = 70;  // reply bytes 1..70
inline constexpr int kBatteryFullMillivolts = 13800;  // the battery bar's maximum
inline constexpr int kBatteryLowMillivolts = 10500;

// A status lamp's state. image nullopt: the lamp keeps the image it has.
// caption empty: it keeps its caption.
struct Lamp {
  std::optional<int> image;
  bool enabled = true;
  bool bold = false;
  bool blink = false;
  QString caption;
  bool operator==(const Lamp&) const = default;
};

// Looks shared by the decoders.
Lamp alarmLook(const QString& caption = {});      // image 1, bold, blinking
Lamp quietLook(const QString& caption = {});      // image 0, plain
Lamp enabledAlarmLook();                          // enabled, bold, blinking, image kept
Lamp disabledLook();                              // disabled, plain, image kept

// Name tables of the status page (index 0 of days and months is empty).
const QStringList& dayNames();        // 1..7, Monday 1
const QStringList& monthNames();      // 1..12
const QStringList& armStateNames();   // 0..7
const QStringList& wiringNames();     // 0..6
// A name for an index from the panel; empty when the table has none.
QString nameAt(const QStringList& table, int index);

// The status image from the two parts of the status page: bytes 0-52 of the
// first part, 0-26 of the second, 53-69 of the first, 27-29 of the second.
// nullopt when a part is shorter than its size.
std::optional<QByteArray> assembleImage(const QByteArray& first, const QByteArray& second);

// The lowest input position (0-79) the zone map gives zone z (1-80), or -1.
int positionOfZone(const QByteArray& zoneMap, int zone);

struct ZoneView {
  Lamp zone;
  Lamp tamper;
  bool bypassed = false;  // bit 6: On box disabled, Off box enabled
  QString hint;           // wiring name, "Error" for 7
};

struct PartitionView {
  Lamp alarm;
  Lamp armState;  // caption from the arm-state table
};

// The peripheral list's second column, rows 0..7; nullopt leaves a row empty.
using PeripheralCounts = std::array<std::optional<int>, 8>;

struct StatusView {
  std::array<ZoneView, kZones> zones;  // zone order (zone 1 first)
  std::array<PartitionView, 4> partitions;
  Lamp mainPower;
  Lamp fuse;
  Lamp sirenTrouble;
  Lamp sirenAudible;
  std::array<bool, 18> pgm{};  // PGM 1..18 on
  PeripheralCounts peripherals;
  bool powerSupplyTab = false;              // show tabPowerSuppliesStatus
  std::optional<bool> wirelessReceiver;     // nullopt below firmware 0x88
  QString clock;                            // lblDateTime
  int batteryMillivolts = 0;
  QString batteryText;                      // "xxx" for 0
  std::optional<int> batteryBar;            // prgBatteryBar; nullopt (0 mV): bar and looks unchanged
  bool batteryLow = false;                  // below 10500 mV: value and caption bold and blinking
  int disconnectReason = 0;
  quint8 busModules = 0;
};

// Half-even rounding of raw × 5000 / 1023 × factor (the product raw × 5000
// in integers, the rest in floating point).
int converterMillivolts(int raw, double factor);
// millivolts / 1000 with one decimal and the locale's decimal separator,
// then the unit ("13,8 V").
QString voltsText(int millivolts, QChar unit = QLatin1Char('V'));
QString clockText(int hour, int minute, int day, int weekday, int month, int year2);

// Decodes the 100-byte status image (nullopt when shorter). zoneMap: entry
// p = zone wired to input position p (shorter maps read as 0).
std::optional<StatusView> decodeStatusImage(const QByteArray& image, const QByteArray& zoneMap, int firmware);

// ---- wireless ---------------------------------------------------------------
struct WirelessSlotView {
  bool visible = true;
  std::optional<int> image;  // nullopt: unchanged; -1 no image, 7..12 bars
  bool bold = false;
  QString hint;
};
// The device-kind hint of a slot byte's low nibble (12 is the repeater).
QString wirelessKindName(int kind);
// count: slots the panel has (48); glyphs from count on are hidden.
std::array<WirelessSlotView, kWirelessSlots> decodeWireless(const QByteArray& status, const QByteArray& states,
                                                          int firmware, int count = kWirelessSlots);

// ---- bus power supplies -----------------------------------------------------
struct SupplyView {
  bool present = false;
  std::array<Lamp, 4> outputs;
  Lamp battery;
  Lamp mains;
  Lamp tamper;
  std::array<QString, 4> currents;
  QString batteryText;
  std::optional<QString> chargeText;  // nullopt: keeps its text
  bool batteryRed = false;            // battery panel font red (else lime)
  bool batteryLabelAlert = false;     // battery label bold and blinking
  QString inputText;
  bool inputRed = false;
  bool inputLabelAlert = false;
};
// reply: the reply's bytes from its second on (at least 64). nullopt when short.
std::optional<std::array<SupplyView, 4>> decodePowerSupplies(const QByteArray& reply, quint8 busModules,
                                                             int firmware, bool powerSupplyOnly);

// ---- system information, communicator, cloud --------------------------------
struct KeypadRow {
  int number = 0;
  QString type;
  QString version;
};
struct SystemInfoView {
  std::array<QString, 8> versions;  // "0.00" = no keypad
  std::array<QString, 8> types;
  QList<KeypadRow> rows;            // keypads with a version other than "0.00"
  std::optional<QString> panelType; // nullopt: the label keeps its text
};
QString keypadTypeName(int code);
std::optional<SystemInfoView> decodeSystemInfo(const QByteArray& reply);  // 34 bytes at least

struct CommunicatorView {
  QString type;      // empty for an unknown type byte
  QString firmware;  // empty for an unknown type byte
  QString ip, mask, gateway;
};
std::optional<CommunicatorView> decodeCommunicator(const QByteArray& block);  // 64 bytes

struct CloudView {
  std::optional<QString> activated;  // nullopt: the label keeps its text
  QString id;
  QString externalIp;
};
std::optional<CloudView> decodeCloud(const QByteArray& block);  // 16 bytes

// The disconnect message of a reason; empty: end without a message.
QString disconnectMessage(int reason);

}  // namespace orvane::status
