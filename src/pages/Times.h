#pragma once
// The times page without widgets: the general times (alarm durations shared
// by all partitions; exit time, automatic exit-time reduction and cross time
// per partition) and the weekly automatic arm/disarm schedule per partition.
//
//   CrossTimesBlock, 4 bytes at 0x12FC: CROSS_INTERVAL of partitions 1-4.
//   TimesPage, page 2, 11 bytes: 0-3 exit times, 4 general alarm (min),
//     5 24-hour zones alarm (s), 6 fire alarm (min), 7-10 automatic
//     reduction per partition (0 = off, else the value).
//   AutoArmPage, pages 0x0C-0x0F, 56 bytes: 14 records of 4 bytes in
//     day-major order (Mon 1, Mon 2, Tue 1, ...): +0 bits 0-5 arm hour,
//     bit 6 (record 0 only) function OFF, bit 7 arm type full; +1 arm
//     minute; +2 disarm hour; +3 disarm minute. FF = time not in use.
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

namespace times {
inline constexpr int Partitions = 4;
inline constexpr int Periods = 14;  // 2 periods x 7 days
inline constexpr quint16 CrossAddress = 0x12FC;
inline constexpr int CrossSize = 4;
inline constexpr quint8 TimesPageNumber = 0x02;
inline constexpr int TimesPageSize = 11;
inline constexpr quint8 SchedulePage0 = 0x0C;
inline constexpr int SchedulePageSize = 56;
// "TimesPart1" .. "TimesPart4" for partition 0 to 3.
QString partTable(int partition);
// Period index (table order) of record r (0 to 13) of an AutoArmPage.
constexpr int periodOfRecord(int record) { return (record % 2) * 7 + record / 2; }
QString scheduleGetCaption(int partition);
QString scheduleSendCaption(int partition);
// Ranges of the general-times controls.
inline constexpr fields::Span GeneralAlarmSpan{1, 99};
inline constexpr fields::Span Zones24AlarmSpan{1, 255};
inline constexpr fields::Span FireAlarmSpan{0, 99};
inline constexpr fields::Span SecondsSpan{0, 255};  // exit and cross times
inline constexpr fields::Span AutoEndSpan{1, 9};
}  // namespace times

struct SchedulePeriod {
  bool armEnable = false;
  bool disarmEnable = false;
  QString armTime;     // "HH:mm" or "HH:mm:ss"
  QString disarmTime;
  QString armType;     // an ArmTypeNames text
  bool operator==(const SchedulePeriod&) const = default;
};

struct TimesCommonRow {
  QVariant key;
  int generalAlarm = 0;
  int zones24Alarm = 0;
  int fireAlarm = 0;
  bool operator==(const TimesCommonRow&) const = default;
  static TimesCommonRow fromRecord(const QSqlRecord& record);
  QVariantMap values() const;
  static const RowColumns<TimesCommonRow>& columns();
};

struct TimesPartRow {
  QVariant key;
  int exitInterval = 0;
  bool autoEndEnable = false;
  int autoEnd = 0;
  std::array<SchedulePeriod, times::Periods> period{};  // table order
  bool functionEnabled = false;
  int crossInterval = 0;
  bool operator==(const TimesPartRow&) const = default;
  static TimesPartRow fromRecord(const QSqlRecord& record, const QString& keyColumn);
  QVariantMap values() const;
  static const RowColumns<TimesPartRow>& columns();
};
using TimesParts = std::array<TimesPartRow, times::Partitions>;

// The general times as the page's controls show them: each number within
// its control's range. Decoders store them, the encoders send them, and
// Send first stores them when the rows held otherwise.
TimesCommonRow shownCommon(TimesCommonRow common);
TimesPartRow shownPart(TimesPartRow part);
QByteArray EncodeCrossTimesBlock(const TimesParts& parts);
bool DecodeCrossTimesBlock(const QByteArray& bytes, TimesParts& parts);
QByteArray EncodeTimesPage(const TimesCommonRow& common, const TimesParts& parts);
// Bytes are stored as received (0 to 255); a reduction byte 0 clears the
// box and keeps the stored value.
bool DecodeTimesPage(const QByteArray& bytes, TimesCommonRow& common, TimesParts& parts);

// The schedule page of one partition; nullopt when a period whose time is in
// use holds a time text that is not a time (badTime then names it).
std::optional<QByteArray> EncodeAutoArmPage(const TimesPartRow& part, QString* badTime = nullptr);
bool DecodeAutoArmPage(const QByteArray& bytes, TimesPartRow& part);

class TimesPage : public SettingsPageCore {
 public:
  using SettingsPageCore::SettingsPageCore;

  static std::optional<TimesCommonRow> loadCommon(qint64 customerId);
  static std::optional<TimesParts> loadParts(qint64 customerId);

  // The general times of all four partitions.
  TransferResult getGeneralTimes();
  TransferResult sendGeneralTimes();
  // The schedule of partition 0 to 3, fixed by the caller when it starts.
  // A time in use that is no time stops the Send with its box and returns
  // Stopped: a whole-panel run ends there too.
  TransferResult getAutoArmSchedule(int partition);
  TransferResult sendAutoArmSchedule(int partition);
};

}  // namespace orvane
