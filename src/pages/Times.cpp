/*
 * Maps the times page's rows to and from the panel's byte blocks. The common alarm row and the
 * four partition rows go into the cross-times block and the times page, and each partition's
 * schedule goes into its own schedule page. RowColumns tables bind struct fields to columns once,
 * and shownCommon and shownPart clamp numbers into the control ranges. The TimesPage transfers
 * load the pinned customer's rows, run a block table through runGet or runSend, and store changed
 * rows through storeThenShow, which makes the frame re-read them.
 */
#include "pages/Times.h"

#include "link/Link.h"
#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "platform/strings/StringsSettings.h"

namespace orvane {

namespace times {

// Out-of-range partitions fold to the nearest end, and table numbers count from 1: -1 gives table
// 1 and 7 gives table 4.
QString partTable(int p) { return cols::timesPart::tableName(qBound(0, p, 3) + 1); }

// Partitions are numbered from 1 in captions, so partition 0 shows the get text followed by "
// 1...".
QString scheduleGetCaption(int p) {
  return str::TimesScheduleGet + QLatin1Char(' ') + QString::number(p + 1) + QStringLiteral("...");
}
QString scheduleSendCaption(int p) {
  return str::TimesScheduleSend + QLatin1Char(' ') + QString::number(p + 1) + QStringLiteral("...");
}

}  // namespace times

namespace {

}  // namespace

// Built on the first call as a function-local static and shared by fromRecord and values.
const RowColumns<TimesCommonRow>& TimesCommonRow::columns() {
  using namespace cols::timesCommon;
  using R = TimesCommonRow;
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(GeneralAlarm, &R::generalAlarm)
                                           .bind(Zones24Alarm, &R::zones24Alarm)
                                           .bind(FireAlarm, &R::fireAlarm);
  return columns;
}
TimesCommonRow TimesCommonRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }
QVariantMap TimesCommonRow::values() const { return columns().values(*this); }

const RowColumns<TimesPartRow>& TimesPartRow::columns() {
  using namespace cols::timesPart;
  using R = TimesPartRow;
  // Built once by the lambda. keyName(1) is only the default key column: fromRecord passes the key
  // column of the table actually read, since the four part tables share one shape.
  static const RowColumns<R> columns = [] {
    RowColumns<R> c(keyName(1), &R::key);
    c.bind(ExitInterval, &R::exitInterval).bind(AutoEndEnable, &R::autoEndEnable).bind(AutoEnd, &R::autoEnd);
    // Each period binds five columns through accessors that capture i, so period[i] always maps to
    // entry i of periods().
    for (int i = 0; i < Periods; ++i) {
      const Period& p = periods()[i];
      c.bind(p.armEnable, [i](auto& row) -> auto& { return row.period[i].armEnable; })
          .bind(p.disarmEnable, [i](auto& row) -> auto& { return row.period[i].disarmEnable; })
          .bind(p.armTime, [i](auto& row) -> auto& { return row.period[i].armTime; })
          .bind(p.disarmTime, [i](auto& row) -> auto& { return row.period[i].disarmTime; })
          .bind(p.armType, [i](auto& row) -> auto& { return row.period[i].armType; });
    }
    c.bind(FunctionEnabled, &R::functionEnabled).bind(CrossInterval, &R::crossInterval);
    return c;
  }();
  return columns;
}
TimesPartRow TimesPartRow::fromRecord(const QSqlRecord& r, const QString& keyColumn) {
  return columns().read(r, keyColumn);
}
QVariantMap TimesPartRow::values() const { return columns().values(*this); }

// Clamps into the control ranges. For example, a general alarm of 0 becomes 1 and 150 becomes 99;
// the key is left untouched.
TimesCommonRow shownCommon(TimesCommonRow common) {
  common.generalAlarm = times::GeneralAlarmSpan.clamp(common.generalAlarm);
  common.zones24Alarm = times::Zones24AlarmSpan.clamp(common.zones24Alarm);
  common.fireAlarm = times::FireAlarmSpan.clamp(common.fireAlarm);
  return common;
}

// Only the exit, auto-end and cross numbers are clamped. An autoEnd of 0 becomes 1 even when its
// box is off.
TimesPartRow shownPart(TimesPartRow part) {
  part.exitInterval = times::SecondsSpan.clamp(part.exitInterval);
  part.autoEnd = times::AutoEndSpan.clamp(part.autoEnd);
  part.crossInterval = times::SecondsSpan.clamp(part.crossInterval);
  return part;
}

// One byte per partition. SecondsSpan caps the value at 255, so the char cast cannot wrap.
QByteArray EncodeCrossTimesBlock(const TimesParts& parts) {
  QByteArray out(times::CrossSize, '\0');
  for (int n = 0; n < times::Partitions; ++n) out[n] = char(shownPart(parts[n]).crossInterval);
  return out;
}

// Short input leaves parts untouched and returns false. The bytes are stored as received, 0 to
// 255, without clamping here.
bool DecodeCrossTimesBlock(const QByteArray& bytes, TimesParts& parts) {
  if (bytes.size() < times::CrossSize) return false;
  for (int n = 0; n < times::Partitions; ++n) parts[n].crossInterval = quint8(bytes[n]);
  return true;
}

// Bytes 0-3 hold exit times, 4-6 the common alarms, and 7-10 the reductions. A reduction byte
// stays 0 when its box is off, which the decoder reads back as off.
QByteArray EncodeTimesPage(const TimesCommonRow& storedCommon, const TimesParts& parts) {
  QByteArray out(times::TimesPageSize, '\0');
  for (int n = 0; n < times::Partitions; ++n) {
    const TimesPartRow part = shownPart(parts[n]);
    out[n] = char(part.exitInterval);
    if (part.autoEndEnable) out[7 + n] = char(part.autoEnd);
  }
  const TimesCommonRow common = shownCommon(storedCommon);
  out[4] = char(common.generalAlarm);
  out[5] = char(common.zones24Alarm);
  out[6] = char(common.fireAlarm);
  return out;
}

// After reading the raw bytes, the rows pass through shownCommon and shownPart. So a general alarm
// byte of 0 is stored as 1, and a reduction byte of 12 as 9.
bool DecodeTimesPage(const QByteArray& bytes, TimesCommonRow& common, TimesParts& parts) {
  if (bytes.size() < times::TimesPageSize) return false;
  common.generalAlarm = quint8(bytes[4]);
  common.zones24Alarm = quint8(bytes[5]);
  common.fireAlarm = quint8(bytes[6]);
  common = shownCommon(common);
  for (int n = 0; n < times::Partitions; ++n) {
    parts[n].exitInterval = quint8(bytes[n]);
    const quint8 reduction = quint8(bytes[7 + n]);
    parts[n].autoEndEnable = reduction != 0;
    // A zero byte only clears the box. The earlier autoEnd is kept, though shownPart still clamps
    // it below.
    if (reduction != 0) parts[n].autoEnd = reduction;
    parts[n] = shownPart(parts[n]);
  }
  return true;
}

// Starts with every byte at 0xFF (time not in use) and fills 4 bytes per record. Record r holds
// period periodOfRecord(r); for example, record 3 (Tue 2) is period 8. Any enabled time that fails
// to parse abandons the whole page.
std::optional<QByteArray> EncodeAutoArmPage(const TimesPartRow& part, QString* badTime) {
  QByteArray out(times::SchedulePageSize, char(0xFF));
  for (int r = 0; r < times::Periods; ++r) {
    const SchedulePeriod& s = part.period[times::periodOfRecord(r)];
    const int at = 4 * r;
    if (s.armEnable) {
      const auto t = fields::parseTime(s.armTime);
      if (!t) {
        if (badTime) *badTime = s.armTime;
        return std::nullopt;
      }
      out[at] = char(t->hour());
      out[at + 1] = char(t->minute());
    }
    if (s.disarmEnable) {
      const auto t = fields::parseTime(s.disarmTime);
      if (!t) {
        if (badTime) *badTime = s.disarmTime;
        return std::nullopt;
      }
      out[at + 2] = char(t->hour());
      out[at + 3] = char(t->minute());
    }
    // Full arming sets bit 7 even when the arm time is not in use; any other
    // type leaves the byte as it stands.
    if (s.armType == times::ArmTypeNames().at(0)) out[at] = char(quint8(out[at]) | 0x80);
    // Bit 6 of record 0 is set when the function is off. An unused arm time is 0xFF, so with the
    // function on it becomes 0xBF. Example: arm 07:30, full type, function on gives byte 0 = 0x87.
    if (r == 0) {
      out[0] = char(part.functionEnabled ? quint8(out[0]) & ~0x40 : quint8(out[0]) | 0x40);
    }
  }
  return out;
}

// Byte 0 of a record splits into the type (bit 7), the function-off flag (bit 6, record 0 only)
// and a 6-bit arm hour. An unused 0xFF gives hour 63, which is over 23, so that time is turned
// off.
bool DecodeAutoArmPage(const QByteArray& bytes, TimesPartRow& part) {
  if (bytes.size() < times::SchedulePageSize) return false;
  for (int r = 0; r < times::Periods; ++r) {
    SchedulePeriod& s = part.period[times::periodOfRecord(r)];
    const int at = 4 * r;
    const quint8 b0 = quint8(bytes[at]);
    s.armType = times::ArmTypeNames().at((b0 & 0x80) ? 0 : 1);
    if (r == 0) part.functionEnabled = (b0 & 0x40) == 0;
    const int armHour = b0 & 0x3F;
    const int armMinute = quint8(bytes[at + 1]);
    if (armHour > 23 || armMinute > 59) {
      s.armEnable = false;  // the stored text stays
    } else {
      s.armEnable = true;
      s.armTime = fields::storedTimeText(armHour, armMinute);
    }
    const int disarmHour = quint8(bytes[at + 2]);
    const int disarmMinute = quint8(bytes[at + 3]);
    if (disarmHour > 23 || disarmMinute > 59) {
      s.disarmEnable = false;
    } else {
      s.disarmEnable = true;
      s.disarmTime = fields::storedTimeText(disarmHour, disarmMinute);
    }
  }
  return true;
}

// --- rows and transfers --------------------------------------------------------

std::optional<TimesCommonRow> TimesPage::loadCommon(qint64 customerId) {
  const auto r = readSingleRow(cols::timesCommon::Table.text(), customerId);
  if (!r) return std::nullopt;
  return TimesCommonRow::fromRecord(*r);
}

// Reads the four part tables in order and stops at the first failure, so at most one failure box
// is shown. Each row's key comes from that table's own key column.
std::optional<TimesParts> TimesPage::loadParts(qint64 customerId) {
  TimesParts parts;
  for (int n = 0; n < times::Partitions; ++n) {
    const QString table = times::partTable(n);
    const auto r = readSingleRow(table, customerId);
    if (!r) return std::nullopt;
    parts[n] = TimesPartRow::fromRecord(*r, tableKey(table));
  }
  return parts;
}

namespace {

// The common row and the four partitions' rows, moved together.
struct GeneralTimes {
  TimesCommonRow common;
  TimesParts parts;
  bool operator==(const GeneralTimes&) const = default;
};

// The times page is listed twice so Get and Send can carry different numbers. The GetOnly entry
// has only a decoder and the SendOnly entry only an encoder; the cross block serves both
// directions.
BlockTable<GeneralTimes> generalTimesBlocks() {
  BlockTable<GeneralTimes> t;
  t.blocks = {
      {BlockPlace::memory(times::CrossAddress), times::CrossSize, 45, {str::TimesGet, str::TimesSend},
       [](const QByteArray& b, GeneralTimes& g) { return DecodeCrossTimesBlock(b, g.parts); },
       [](const GeneralTimes& g) { return EncodeCrossTimesBlock(g.parts); }},
      // Send shows 45 for both blocks, as it always has.
      {BlockPlace::page(times::TimesPageNumber), times::TimesPageSize, 90, {str::TimesGet, str::TimesSend},
       [](const QByteArray& b, GeneralTimes& g) { return DecodeTimesPage(b, g.common, g.parts); }, {},
       BlockUse::GetOnly},
      {BlockPlace::page(times::TimesPageNumber), times::TimesPageSize, 45, {str::TimesGet, str::TimesSend}, {},
       [](const GeneralTimes& g) { return EncodeTimesPage(g.common, g.parts); }, BlockUse::SendOnly},
  };
  return t;
}

// Both reads run before the check, so a customer missing both can see two failure boxes.
std::optional<GeneralTimes> loadGeneralTimes(qint64 customerId) {
  const auto common = TimesPage::loadCommon(customerId);
  const auto parts = TimesPage::loadParts(customerId);
  if (!common || !parts) return std::nullopt;
  return GeneralTimes{*common, *parts};
}

// Writes the common row, then each partition row. `ok` stays on the right of &&, so every write is
// tried even after a failure; the result is true only if all held.
bool storeGeneralTimes(const GeneralTimes& before, const GeneralTimes& after) {
  bool ok = storeRowValues(cols::timesCommon::Table.text(), after.common.key, before.common.values(),
                           after.common.values());
  for (int n = 0; n < times::Partitions; ++n) {
    ok = storeRowValues(times::partTable(n), after.parts[n].key, before.parts[n].values(), after.parts[n].values()) &&
         ok;
  }
  return ok;
}

// One block at page 0x0C + partition; partition 2, for example, uses page 0x0E. A row that cannot
// be encoded becomes an empty array here, and sendAutoArmSchedule's check refuses such rows first.
BlockTable<TimesPartRow> scheduleBlocks(int partition) {
  BlockTable<TimesPartRow> t;
  t.blocks = {
      {BlockPlace::page(times::SchedulePage0 + partition), times::SchedulePageSize, 50,
       {times::scheduleGetCaption(partition), times::scheduleSendCaption(partition)}, DecodeAutoArmPage,
       [](const TimesPartRow& row) { return EncodeAutoArmPage(row).value_or(QByteArray()); }},
  };
  return t;
}

std::optional<TimesPartRow> loadSchedule(qint64 customerId, int partition) {
  const QString table = times::partTable(partition);
  const auto record = readSingleRow(table, customerId);
  if (!record) return std::nullopt;
  return TimesPartRow::fromRecord(*record, tableKey(table));
}

}  // namespace

// load reads the pinned customer's rows. store writes the columns that differ between the before
// and after images, then tells the frame to re-read.
TransferResult TimesPage::getGeneralTimes() {
  auto h = handler<GeneralTimes>();
  h.load = [](const PagePin& pin) { return loadGeneralTimes(pin.customerId); };
  h.store = storeThenShow<GeneralTimes>(storeGeneralTimes);
  return runGet(h, generalTimesBlocks());
}

// loadAsShown takes the stored rows and clamps every partition as the controls would show it.
// Through the store step, it saves the clamped rows when they differ, before the blocks are
// encoded.
TransferResult TimesPage::sendGeneralTimes() {
  auto h = handler<GeneralTimes>();
  h.load = loadAsShown<GeneralTimes>(
      [](const PagePin& pin) { return loadGeneralTimes(pin.customerId); },
      [](const GeneralTimes& stored) {
        GeneralTimes shown{shownCommon(stored.common), stored.parts};
        for (TimesPartRow& part : shown.parts) part = shownPart(part);
        return shown;
      },
      storeThenShow<GeneralTimes>(storeGeneralTimes));
  return runSend(h, generalTimesBlocks());
}

TransferResult TimesPage::getAutoArmSchedule(int partition) {
  // The clamped p selects the table and the page. The handler's pin keeps the partition exactly as
  // the caller passed it.
  const int p = qBound(0, partition, 3);
  auto h = handler<TimesPartRow>(partition);
  h.load = [p](const PagePin& pin) { return loadSchedule(pin.customerId, p); };
  h.store = storeThenShow<TimesPartRow>([p](const TimesPartRow& before, const TimesPartRow& after) {
    return storeRowValues(times::partTable(p), after.key, before.values(), after.values());
  });
  return runGet(h, scheduleBlocks(p));
}

TransferResult TimesPage::sendAutoArmSchedule(int partition) {
  const int p = qBound(0, partition, 3);
  auto h = handler<TimesPartRow>(partition);
  h.load = [p](const PagePin& pin) { return loadSchedule(pin.customerId, p); };
  // A time in use that does not read as a time stops the Send before its
  // frame; the end of the transfer is seen as after any Send, and a
  // whole-panel run that made the call ends with it.
  h.check = [](const PagePin&, const TimesPartRow& row) {
    QString bad;
    // Encoding here only validates and the bytes are discarded; scheduleBlocks encodes the row
    // again for the frame.
    if (EncodeAutoArmPage(row, &bad)) return Refusal::None;
    refuse(str::TimesBadTime.arg(bad), str::TimesErrorCaption);
    return Refusal::EndsRun;
  };
  return runSend(h, scheduleBlocks(p));
}

}  // namespace orvane
