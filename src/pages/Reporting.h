#pragma once
// The reporting page without widgets: how the panel reports to receiving
// centres 1 (A) and 2 (B).
//
//   EncoderPage, page 7, 122 bytes (0-69 first part, 70-121 next part):
//     0 ATTEMPTS_B, 1 ATTEMPTS_A; 2/3 centre 1/2: bits 0-3 format 1-8,
//     bits 4-5 event class; 4 TEST_DAYS; 5 PER_HOURS; 6-7 test hour and
//     minute (FF FF when TEST_DAYS is 0); 8-11 zero; 12-35 account codes
//     A1..A4 then B1..B4, 3 bytes each (value high, low, 00; FF FF FF none);
//     36 + 2(i-1) report code of event i (value, 00; FF FF none); 118-121 zero.
//   TestCodesBlock, 0x20F0, 6 bytes: each centre's Contact ID test code as
//     three decimal digits, hundreds first.
//   VoipByte, 0x07CC: bit 0 Contact ID over VoIP to centre 1; bits 1-7 are
//     not the page's and go back as the panel holds them.
#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

#include "pages/PanelFields.h"
#include "pages/RowColumns.h"
#include "pages/SettingsPage.h"

namespace orvane {

namespace reporting {
inline constexpr quint8 PageNumber = 0x07;
inline constexpr int PageSize = 122;
inline constexpr int FirstPart = 70;
inline constexpr int Events = 41;
inline constexpr quint16 TestCodesAddress = 0x20F0;
inline constexpr int TestCodesSize = 6;
inline constexpr quint16 VoipAddress = 0x07CC;
inline constexpr int DefaultTestCode = 602;
// What the page's controls take: dialling attempts, days between tests and
// hours between tests.
inline constexpr fields::Span AttemptsSpan{1, 99};
inline constexpr fields::Span TestDaysSpan{0, 99};
inline constexpr fields::Span PerHoursSpan{1, 23};
}  // namespace reporting

struct ReportingRow {
  QVariant key;
  std::array<int, 2> attempts{};           // ATTEMPTS_A, ATTEMPTS_B
  std::array<QString, 2> format;           // FORMAT_A, FORMAT_B
  std::array<QString, 2> eventsToSend;     // EVENTS_TO_SEND_A, _B
  int testDays = 0;
  int perHours = 0;
  QString testTime;
  std::array<QString, 4> accountA, accountB;  // CUSTOMER_CODE_A1..4, B1..4
  std::array<QVariant, 2> testCode;        // TEST_CODE_CONTACT_ID_A, _B (null = none)
  bool voipA = false;
  bool voipB = false;  // CONTACT_ID_OVER_VOIP_B: shown (hidden), never sent
  bool operator==(const ReportingRow&) const = default;
  static ReportingRow fromRecord(const QSqlRecord& record);
  QVariantMap values() const;
  static const RowColumns<ReportingRow>& columns();
};

struct ReportCodeRow {
  QVariant key;
  int serial = 0;
  QString description;
  QString code;
  bool operator==(const ReportCodeRow&) const = default;
  static ReportCodeRow fromRecord(const QSqlRecord& record);
  static const RowColumns<ReportCodeRow>& columns();
};
using ReportCodeRows = QList<ReportCodeRow>;

// Why the Send is refused, with the Greek message.
struct ReportingFault {
  enum Kind { None, TestCode, AccountCode, ReportCode, TestTime };
  Kind kind = None;
  QString detail;
  QString text() const;
  QString caption() const;
};

// The row as the page's controls show it: a count outside its control's
// range is the nearest it can show. The encoder sends it and Send first
// stores it when the row held otherwise; a Get stores what the panel holds.
ReportingRow shownRow(ReportingRow row);

// The whole page, or the first fault (never a partly built page).
std::optional<QByteArray> EncodeEncoderPage(const ReportingRow& row, const ReportCodeRows& codes,
                                            ReportingFault* fault);
bool DecodeEncoderPage(const QByteArray& bytes, ReportingRow& row, ReportCodeRows& codes);
// nullopt when a test code is missing or outside 0 to 999.
std::optional<QByteArray> EncodeTestCodes(const ReportingRow& row);
// A number above 999 becomes 602.
bool DecodeTestCodes(const QByteArray& bytes, ReportingRow& row);
// The panel's byte with bit 0 set from the row.
quint8 EncodeVoipByte(const ReportingRow& row, quint8 panelByte);
void DecodeVoipByte(quint8 byte, ReportingRow& row);

// Account-code and test-code edits.
// The characters the edits take, however they come in: hexadecimal digits
// for an account code, decimal digits for a test code (an empty text too).
bool reportCodeTextAccepted(const QString& text, bool account);
bool accountCodeStays(const QString& text);  // empty or 4 characters
bool testCodeStays(const QString& text);     // 0 to 999
// One character becomes that character and "0"; two stay.
QString normalizedReportCode(const QString& text);

class ReportingPage : public SettingsPageCore {
 public:
  using SettingsPageCore::SettingsPageCore;

  static std::optional<ReportingRow> loadRow(qint64 customerId);
  static std::optional<ReportCodeRows> loadCodes(qint64 customerId);

  TransferResult get();
  // Every check runs before anything is locked; the VoIP byte is read from
  // the panel right before it is written.
  TransferResult send();
};

}  // namespace orvane
