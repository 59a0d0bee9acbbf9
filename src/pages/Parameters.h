#pragma once
// The parameters page without widgets: the panel's general options, the
// keypad message, bells and sirens per partition and the service date; the
// factory restore and the module resets.
//
//   ParametersPage, page 1, 28 bytes:
//     0  bits 0-1 device type, 2 events by GPRS/TCP-IP only, 3 intermittent
//        alarm, 4-5 open-zones action, 6 AUTO_HOME, 7 STAY_ARM_DISARM
//     1  ZONE_DEACTIVATE_NUMBER
//     2  bit 0 tone dialling, 1 line alarm with siren, 2 NOT WAIT_DIAL_TONE,
//        3 AUTO_DAYLIGHT, 4 QUICK_ARM, 5 kept from 0x0022, 6 STAY_ARM,
//        7 NOT AUTO_HOME_DELAY
//     3  mains fault delay (0 = off);  4  line fault delay (0 = off)
//     5-10  not the page's: written 0
//     11-26 keypad message, 16 display codes, space padded
//     27 bits 0-3 SIREN_PART1..4
//   BellsPage, page 0x0B, 1 byte: bits 0-3 BELL_PART1..4.
//   ServiceDateBlock, 0x00AA, 3 bytes: day, month, year - 2000; FF FF FF none.
//   DialOptionsByte, 0x0022: read before every Send for its bit 5.
#include <QByteArray>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <array>

#include "pages/PanelFields.h"
#include "pages/RowColumns.h"
#include "pages/SettingsPage.h"

namespace orvane {

namespace parameters {
inline constexpr quint8 PageNumber = 0x01;
inline constexpr int PageSize = 28;
inline constexpr quint8 BellsPageNumber = 0x0B;
inline constexpr int BellsPageSize = 1;
inline constexpr quint16 ServiceDateAddress = 0x00AA;
inline constexpr int ServiceDateSize = 3;
inline constexpr quint16 DialOptionsAddress = 0x0022;
inline constexpr int MessageLength = 16;
// Ranges of the number controls (the mains and line delays share one).
inline constexpr fields::Span ZoneDeactivateSpan{0, 9};
inline constexpr fields::Span FaultDelaySpan{1, 99};
// Targets of ResetModule.
enum class ResetTarget : quint8 { Panel = 0, Gprs = 1, Lan = 2, Keypads = 3 };
}  // namespace parameters

struct ParametersRow {
  QVariant key;
  QString deviceType, alarmType, openZonesAction, dialMode, lineAlarmType;
  int eventsMedium = 0;
  bool autoHome = false, stayArmDisarm = false;
  int zoneDeactivate = 0;
  bool waitDialTone = false, autoDaylight = false, quickArm = false, stayArm = false, autoHomeDelay = false;
  bool mainsCheck = false;
  int mainsDelay = 0;
  bool lineCheck = false;
  int lineDelay = 0;
  QString displayMessage;
  std::array<bool, 4> siren{}, bell{};
  QDate serviceDate;
  bool operator==(const ParametersRow&) const = default;
  static ParametersRow fromRecord(const QSqlRecord& record);
  QVariantMap values() const;
  static const RowColumns<ParametersRow>& columns();
};

// The row as the page's controls show it: each number within its control's
// range, a date the panel cannot hold as no date. Decoders store it, the
// encoders send it, and Send first stores it when the row held otherwise.
ParametersRow shownRow(ParametersRow row);
// dialOptions: the byte just read from 0x0022 (only its bit 5 is used).
QByteArray EncodeParametersPage(const ParametersRow& row, quint8 dialOptions);
bool DecodeParametersPage(const QByteArray& bytes, ParametersRow& row);
QByteArray EncodeBellsPage(const ParametersRow& row);
bool DecodeBellsPage(const QByteArray& bytes, ParametersRow& row);
// A date from 2000 to 2099, else FF FF FF.
QByteArray EncodeServiceDate(const QDate& date);
// A valid date, or the no-date value.
bool DecodeServiceDate(const QByteArray& bytes, ParametersRow& row);
// The service date is sent (2000 to 2099)?
bool isSendableServiceDate(const QDate& date);
// The events-medium choice is offered for the device types with a
// receiving centre (items 1 and 3).
bool eventsMediumEnabled(const QString& deviceType);

class ParametersPage : public SettingsPageCore {
 public:
  using SettingsPageCore::SettingsPageCore;

  static std::optional<ParametersRow> loadRow(qint64 customerId);

  TransferResult get();
  TransferResult send();
  // Asks first; Cancel sends nothing. The rows are never touched.
  TransferResult restoreFactorySettings();
  // One ResetModule; the panel, GPRS and LAN resets end the connection,
  // but only once the panel acknowledged the command.
  TransferResult reset(parameters::ResetTarget target);
};

}  // namespace orvane
