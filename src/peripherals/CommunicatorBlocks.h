#pragma once
// The communicator's three panel blocks and their codecs, without widgets.
//
// Parameters block, 0x1580, 182 bytes:
//   0x00 / 0x13 / 0x26 / 0x39  station address records (19 bytes each):
//                              station 1 main, station 1 alternate,
//                              station 2 main, station 2 alternate
//   0x4C  30  SIM APN         printable text, then zero bytes
//   0x6A  20  SIM user name   likewise
//   0x7E  20  SIM password    likewise
//   0x92  station 1 test hours    0x93  station 1 test minutes
//   0x94  station 2 test hours    0x95  station 2 test minutes
//   0x96  16  station 1 key, AES-128-CBC under the program key
//   0xA6  16  station 2 key, likewise
//
// Station address record (19 bytes):
//   0   4  octets, leftmost first; all four 0 = no address
//   4  12  reserved, 0
//   16  2  port, high byte first; 0 = no port
//   18  1  flags: bit 0 TCP (clear = UDP), bit 1 encryption,
//          bit 2 channel GPRS, bit 3 channel TCP/IP
//
// Call-back block, 0x1680, 236 bytes: two records of 118 bytes
//   0   4  octets     4  12  reserved     16  2  port, high byte first
//   18 + 20 * i   20  phone i (1..5): ASCII, zero-filled, no terminator at 20
//
// PGM-by-phone block, 0x000A, 8 bytes:
//   0..5  phone 1..6: bits 0-6 PGM output 0..18 (0 none), bit 7 SMS confirmation
//   6     bit 0: switching by SMS from any phone
//   7     SMS language 0..2
#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

namespace orvane::gprs {

inline constexpr quint16 ParamsAddress = 0x1580;
inline constexpr int ParamsBytes = 182;
inline constexpr quint16 CallbackAddress = 0x1680;
inline constexpr int CallbackBytes = 236;
inline constexpr quint16 PgmPhonesAddress = 0x000A;
inline constexpr int PgmPhonesBytes = 8;

inline constexpr int StationAddresses = 4;
inline constexpr int KeyDigits = 32;
inline constexpr int ApnChars = 29;
inline constexpr int SimNameChars = 19;
inline constexpr int PhoneChars = 20;
inline constexpr int CallbackPhones = 5;
inline constexpr int PgmPhoneCount = 6;
inline constexpr int PgmOutputs = 18;

// Protocol column values.
inline constexpr int ProtocolTcp = 0;
inline constexpr int ProtocolUdp = 1;

// An IPv4 address and port as the page holds them: decimal texts, empty for
// "not set"; octets[0] is the leftmost (column ..._3).
struct Endpoint {
  std::array<QString, 4> octets;
  QString port;
  bool operator==(const Endpoint&) const = default;
};

struct StationAddress {
  Endpoint at;
  bool encryption = false;
  int protocol = ProtocolTcp;
  bool channelGprs = false;
  bool channelTcpip = true;
  bool operator==(const StationAddress&) const = default;
};

// The GPRS row. addresses: station 1 main, station 1 alternate, station 2
// main, station 2 alternate (the order of the block and of the SMS labels
// CS1A, CS1B, CS2A, CS2B).
struct CommunicatorParams {
  std::array<StationAddress, StationAddresses> addresses;
  std::array<int, 2> testMinutes{5, 5};
  std::array<int, 2> testHours{0, 0};
  std::array<QString, 2> keys;
  QString apn;
  QString userName;
  QString password;
  bool operator==(const CommunicatorParams&) const = default;
};

struct CallbackEntry {
  Endpoint at;
  std::array<QString, CallbackPhones> phones;
  bool operator==(const CallbackEntry&) const = default;
};

// The GPRSCallback row: "Callback IP No 1" (columns IP_A_...) and No 2 (IP_B_...).
struct CallbackSettings {
  std::array<CallbackEntry, 2> entries;
  bool operator==(const CallbackSettings&) const = default;
};

// The PGMPhones row. pgm holds PgmItemNames texts, smsLanguage a
// SmsLanguageNames text; confirm: 0 missed call, 1 SMS.
struct PgmPhoneSettings {
  std::array<QString, PgmPhoneCount> pgm;
  std::array<int, PgmPhoneCount> confirm{};
  bool anyPhone = false;
  QString smsLanguage;
  bool operator==(const PgmPhoneSettings&) const = default;
};

// PGM outputs a phone can switch; index = panel code 0..18, entry 0 "Ανενεργό".
const QStringList& PgmItemNames();

// ---- rows ----------------------------------------------------------------
CommunicatorParams paramsFromRecord(const QSqlRecord& r);
QVariantMap paramsColumns(const CommunicatorParams& p);
CallbackSettings callbackFromRecord(const QSqlRecord& r);
QVariantMap callbackColumns(const CallbackSettings& c);
PgmPhoneSettings pgmPhonesFromRecord(const QSqlRecord& r);
QVariantMap pgmPhonesColumns(const PgmPhoneSettings& p);
// The columns of `after` whose value differs from the stored record.
QVariantMap changedColumns(const QSqlRecord& stored, const QVariantMap& after);

// ---- codecs --------------------------------------------------------------
// An encoder's refusal: the message box to show (the Greek text and caption).
struct Refusal {
  QString text;
  QString caption;
};

struct Encoded {
  QByteArray bytes;
  std::optional<Refusal> refusal;
  bool ok() const { return !refusal.has_value(); }
};

// The program key (the communicator page's key text) must be 32 hexadecimal
// digits; anything else refuses the parameters block in both directions.
bool isProgramKey(const QString& keyText);

// Refuses a station key that is not exactly 32 hexadecimal digits, a SIM text
// that is not printable ASCII without '#' or too long for its field, or a
// program key that is not usable.
Encoded EncodeParametersBlock(const CommunicatorParams& p, const QString& programKey);
// Decodes into `into`. False, with `into` untouched, for a short block or an
// unusable program key (then `why` says so).
bool DecodeParametersBlock(const QByteArray& block, const QString& programKey, CommunicatorParams& into,
                           Refusal* why = nullptr);

// Refuses a phone number that is not digits and commas, at most 20.
Encoded EncodeCallbackBlock(const CallbackSettings& c);
// False (nothing changed) for a short block. A number reads back up to its
// first byte that is not a digit: a number sent with a comma comes back cut
// at the comma.
bool DecodeCallbackBlock(const QByteArray& block, CallbackSettings& into);

// A PGM text that is no PgmItemNames entry sends 0 (none); a language that is
// no SmsLanguageNames entry sends 0.
QByteArray EncodePgmPhonesBlock(const PgmPhoneSettings& p);
bool DecodePgmPhonesBlock(const QByteArray& block, PgmPhoneSettings& into);

}  // namespace orvane::gprs
