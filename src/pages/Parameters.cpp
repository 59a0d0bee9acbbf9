/*
 * Converts the parameters settings row to and from the panel's byte images, and runs the
 * parameters page's transfers. ParametersRow maps its fields to table columns. shownRow brings a
 * row within the page's control ranges, and the page encoder always works from that corrected
 * copy. Get decodes the service date, the 28-byte parameters page and the one-byte bells page into
 * a ParametersImage, then stores it. Send first reads the dial-options byte so that its bit 5 can
 * be written back inside page byte 2, then writes the date, the page and the bells. The factory
 * restore and the module reset each send a single command and touch no rows.
 */
#include "pages/Parameters.h"

#include "link/FrameCodec.h"
#include "link/Link.h"
#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "platform/Keypad.h"
#include "platform/Messages.h"
#include "platform/strings/StringsSettings.h"

namespace orvane {

namespace {
// Gives the single-bit mask 1<<n when on, else 0; for example bit(true, 3) is 0x08.
quint8 bit(bool on, int n) { return on ? quint8(1u << n) : quint8(0); }
// A text that no entry of the table names falls back to code 0, so an unknown name is encoded as
// the table's first item.
int code(const QStringList& table, const QString& text) { return fields::codeOf(table, text).value_or(0); }
// Packs the four partition flags into bits 0-3; for example {true, false, true, false} gives 0x05.
// The sirens (page byte 27) and the bells page share it.
quint8 partBits(const std::array<bool, 4>& parts) {
  quint8 b = 0;
  for (int k = 0; k < 4; ++k) b |= bit(parts[k], k);
  return b;
}
// When the code has no name in the table the column is left as it was, so a panel code outside the
// table keeps the row's previous text.
void setName(QString& column, const QStringList& table, int c) {
  if (auto name = fields::nameOf(table, c)) column = *name;
}
}  // namespace

// Built once, on the first call, and shared by fromRecord and values. Each bind ties one table
// column to one member, so a column bound here is both read and written.
const RowColumns<ParametersRow>& ParametersRow::columns() {
  using namespace cols::parameters;
  using R = ParametersRow;
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(DeviceType, &R::deviceType)
                                           .bind(AlarmType, &R::alarmType)
                                           .bind(OpenZonesAction, &R::openZonesAction)
                                           .bind(DialMode, &R::dialMode)
                                           .bind(LineAlarmType, &R::lineAlarmType)
                                           .bind(EventsMedium, &R::eventsMedium)
                                           .bind(AutoHome, &R::autoHome)
                                           .bind(StayArmDisarm, &R::stayArmDisarm)
                                           .bind(ZoneDeactivate, &R::zoneDeactivate)
                                           .bind(WaitDialTone, &R::waitDialTone)
                                           .bind(AutoDaylight, &R::autoDaylight)
                                           .bind(QuickArm, &R::quickArm)
                                           .bind(StayArm, &R::stayArm)
                                           .bind(AutoHomeDelay, &R::autoHomeDelay)
                                           .bind(MainsCheck, &R::mainsCheck)
                                           .bind(MainsFaultDelay, &R::mainsDelay)
                                           .bind(LineCheck, &R::lineCheck)
                                           .bind(LineFaultDelay, &R::lineDelay)
                                           .bind(DisplayMessage, &R::displayMessage)
                                           .bind(SirenPart, &R::siren)
                                           .bind(BellPart, &R::bell)
                                           .bind(ServiceDate, &R::serviceDate);
  return columns;
}

ParametersRow ParametersRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }
QVariantMap ParametersRow::values() const { return columns().values(*this); }

// Works on a copy and leaves the stored row untouched. For example, zoneDeactivate 12 becomes 9
// (span 0-9) and mainsDelay 0 becomes 1 (span 1-99).
ParametersRow shownRow(ParametersRow row) {
  row.zoneDeactivate = parameters::ZoneDeactivateSpan.clamp(row.zoneDeactivate);
  row.mainsDelay = parameters::FaultDelaySpan.clamp(row.mainsDelay);
  row.lineDelay = parameters::FaultDelaySpan.clamp(row.lineDelay);
  // An invalid date, or one outside 2000-2099, becomes the no-date value, which EncodeServiceDate
  // sends as FF FF FF.
  if (!isSendableServiceDate(row.serviceDate)) row.serviceDate = fields::noDate();
  // The message shows as it goes: a character the code page lacks as '?',
  // letters as the capitals the keypad shows (an older file may hold Ά or ς).
  row.displayMessage = keypad::asSent(row.displayMessage.left(parameters::MessageLength), keypad::Letters::Capitals);
  return row;
}

// Encodes shownRow(stored) rather than the stored row, so an out-of-range stored value is never
// sent. Bytes 5-10 keep the zero they start with.
QByteArray EncodeParametersPage(const ParametersRow& stored, quint8 dialOptions) {
  const ParametersRow row = shownRow(stored);
  QByteArray out(parameters::PageSize, '\0');
  // Device type code in the low bits, bit 2 when eventsMedium is 1, bit 3 when the alarm type has
  // code 1, the open-zones code in bits 4-5, then autoHome and stayArmDisarm. For example, device
  // type 3 with eventsMedium 1 and everything else off gives 0x07.
  out[0] = char(code(parameters::DeviceTypeNames(), row.deviceType) | bit(row.eventsMedium == 1, 2) |
                bit(code(parameters::AlarmTypeNames(), row.alarmType) == 1, 3) |
                (code(parameters::OpenZonesActionNames(), row.openZonesAction) << 4) | bit(row.autoHome, 6) |
                bit(row.stayArmDisarm, 7));
  // Already clamped to 0-9, so it fits the byte.
  out[1] = char(row.zoneDeactivate);
  // Of the panel's byte only bit 5 (0x20) is kept. waitDialTone and autoHomeDelay are written
  // inverted. For example, dialOptions 0xFF with dial mode code 1 and every flag false gives
  // 0x20|0x01|0x04|0x80 = 0xA5.
  out[2] = char((dialOptions & 0x20) | bit(code(parameters::DialModeNames(), row.dialMode) == 1, 0) |
                bit(code(parameters::LineAlarmTypeNames(), row.lineAlarmType) == 1, 1) | bit(!row.waitDialTone, 2) |
                bit(row.autoDaylight, 3) | bit(row.quickArm, 4) | bit(row.stayArm, 6) | bit(!row.autoHomeDelay, 7));
  // 0 means the check is off. When it is on, the delay has been clamped to 1-99, so it can never
  // read back as off.
  out[3] = char(row.mainsCheck ? row.mainsDelay : 0);
  out[4] = char(row.lineCheck ? row.lineDelay : 0);
  // The first 16 characters only: nothing is written past byte 26.
  const QByteArray message =
      fields::fitBytes(keypad::encode(row.displayMessage.left(parameters::MessageLength)), parameters::MessageLength, ' ');
  out.replace(11, parameters::MessageLength, message);
  out[27] = char(partBits(row.siren));
  return out;
}

// Returns false without touching the row when fewer than PageSize bytes arrive. Bytes beyond that
// are ignored.
bool DecodeParametersPage(const QByteArray& bytes, ParametersRow& row) {
  if (bytes.size() < parameters::PageSize) return false;
  const quint8 b0 = quint8(bytes[0]);
  setName(row.deviceType, parameters::DeviceTypeNames(), b0 & 3);
  row.eventsMedium = (b0 >> 2) & 1;
  setName(row.alarmType, parameters::AlarmTypeNames(), (b0 >> 3) & 1);
  setName(row.openZonesAction, parameters::OpenZonesActionNames(), (b0 >> 4) & 3);
  row.autoHome = (b0 >> 6) & 1;
  row.stayArmDisarm = (b0 >> 7) & 1;
  // Clamped like the control, so a panel value of 15 is stored as 9.
  row.zoneDeactivate = parameters::ZoneDeactivateSpan.clamp(quint8(bytes[1]));
  const quint8 b2 = quint8(bytes[2]);
  setName(row.dialMode, parameters::DialModeNames(), b2 & 1);
  setName(row.lineAlarmType, parameters::LineAlarmTypeNames(), (b2 >> 1) & 1);
  // A set bit means do not wait, hence the negation; the same holds for bit 7 below.
  row.waitDialTone = !((b2 >> 2) & 1);
  row.autoDaylight = (b2 >> 3) & 1;
  row.quickArm = (b2 >> 4) & 1;
  row.stayArm = (b2 >> 6) & 1;
  row.autoHomeDelay = !((b2 >> 7) & 1);
  const quint8 mains = quint8(bytes[3]);
  row.mainsCheck = mains != 0;
  // A 0 byte only turns the check off; the delay keeps the row's earlier value, so switching the
  // check back on restores it. For example, byte 0 with a stored 30 gives check off and delay 30;
  // byte 120 gives check on and delay 99.
  row.mainsDelay = parameters::FaultDelaySpan.clamp(mains != 0 ? mains : row.mainsDelay);
  const quint8 line = quint8(bytes[4]);
  row.lineCheck = line != 0;
  row.lineDelay = parameters::FaultDelaySpan.clamp(line != 0 ? line : row.lineDelay);
  // The 16 message bytes start at offset 11, as in the encoder.
  row.displayMessage = keypad::decode(bytes.mid(11, parameters::MessageLength));
  // Only bits 0-3 of byte 27 are read, one per partition.
  for (int k = 0; k < 4; ++k) row.siren[k] = (quint8(bytes[27]) >> k) & 1;
  return true;
}

QByteArray EncodeBellsPage(const ParametersRow& row) { return QByteArray(1, char(partBits(row.bell))); }

// Returns false on an empty answer; otherwise only bits 0-3 of the first byte are used.
bool DecodeBellsPage(const QByteArray& bytes, ParametersRow& row) {
  if (bytes.size() < parameters::BellsPageSize) return false;
  for (int k = 0; k < 4; ++k) row.bell[k] = (quint8(bytes[0]) >> k) & 1;
  return true;
}

bool isSendableServiceDate(const QDate& date) { return date.isValid() && date.year() >= 2000 && date.year() <= 2099; }

// Sends day, month and year minus 2000, so 2000 maps to 0 and 2099 to 99. Any date that cannot be
// sent becomes three 0xFF bytes.
QByteArray EncodeServiceDate(const QDate& date) {
  if (!isSendableServiceDate(date)) return QByteArray(parameters::ServiceDateSize, char(0xFF));
  QByteArray out(parameters::ServiceDateSize, '\0');
  out[0] = char(date.day());
  out[1] = char(date.month());
  out[2] = char(date.year() - 2000);
  return out;
}

// Fails only on short input. A day outside 1-31, a month outside 1-12, a year byte above 99, or a
// value makeDate rejects all give the no-date value; FF FF FF fails on its day.
bool DecodeServiceDate(const QByteArray& bytes, ParametersRow& row) {
  if (bytes.size() < parameters::ServiceDateSize) return false;
  const int day = quint8(bytes[0]), month = quint8(bytes[1]), year = 2000 + quint8(bytes[2]);
  const bool inRange = day >= 1 && day <= 31 && month >= 1 && month <= 12 && year <= 2099;
  const auto date = inRange ? fields::makeDate(day, month, year) : std::nullopt;
  row.serviceDate = date.value_or(fields::noDate());
  return true;
}

// An unknown device-type name maps to code 0, so the choice stays disabled for it.
bool eventsMediumEnabled(const QString& deviceType) {
  const int c = fields::codeOf(parameters::DeviceTypeNames(), deviceType).value_or(0);
  return c == 1 || c == 3;
}

// --- transfers -----------------------------------------------------------------

std::optional<ParametersRow> ParametersPage::loadRow(qint64 customerId) {
  // A customer with no stored row yields nullopt, and the transfer has nothing to work on.
  const auto r = readSingleRow(cols::parameters::Table.text(), customerId);
  if (!r) return std::nullopt;
  return ParametersRow::fromRecord(*r);
}

namespace {

// The row, and for Send the panel's dial options byte read just before the
// page is written (only its bit 5 is ours to keep).
struct ParametersImage {
  ParametersRow row;
  // Left at 0 by loadImage and set only by the ReadOnSend block, so Get never fills it.
  quint8 dialOptions = 0;
  bool operator==(const ParametersImage&) const = default;
};

// The dial-options block is read only on Send and is listed ahead of the page that uses it. The
// service date has a Get-only decoder entry and a Send-only encoder entry at the same address. The
// page and the bells go both ways.
BlockTable<ParametersImage> parametersBlocks() {
  using I = ParametersImage;
  const BlockCaptions caption{str::ParamsGet, str::ParamsSend};
  BlockTable<I> t;
  t.blocks = {
      {BlockPlace::memory(parameters::DialOptionsAddress), 1, 20, {QString(), QStringLiteral(" ")},
       [](const QByteArray& b, I& i) {
         // Keeps the whole byte; EncodeParametersPage masks it down to bit 5.
         i.dialOptions = quint8(b[0]);
         return true;
       },
       {}, BlockUse::ReadOnSend},
      {BlockPlace::memory(parameters::ServiceDateAddress), parameters::ServiceDateSize, 30, caption,
       [](const QByteArray& b, I& i) { return DecodeServiceDate(b, i.row); }, {}, BlockUse::GetOnly},
      {BlockPlace::memory(parameters::ServiceDateAddress), parameters::ServiceDateSize, 40, caption, {},
       [](const I& i) { return EncodeServiceDate(i.row.serviceDate); }, BlockUse::SendOnly},
      {BlockPlace::page(parameters::PageNumber), parameters::PageSize, 60, caption,
       [](const QByteArray& b, I& i) { return DecodeParametersPage(b, i.row); },
       [](const I& i) { return EncodeParametersPage(i.row, i.dialOptions); }},
      {BlockPlace::page(parameters::BellsPageNumber), parameters::BellsPageSize, 90,
       {str::ParamsGetBells, str::ParamsSendBells}, [](const QByteArray& b, I& i) { return DecodeBellsPage(b, i.row); },
       [](const I& i) { return EncodeBellsPage(i.row); }},
  };
  return t;
}

std::optional<ParametersImage> loadImage(const PagePin& pin) {
  const auto row = ParametersPage::loadRow(pin.customerId);
  if (!row) return std::nullopt;
  return ParametersImage{*row};
}

// Passes the before and after column values of the same row, keyed by the row read at load time.
bool storeImage(const ParametersImage& before, const ParametersImage& after) {
  return storeRowValues(cols::parameters::Table.text(), after.row.key, before.row.values(), after.row.values());
}

}  // namespace

// Loads the stored row, decodes each Get block into it, and stores the changes before the page
// shows them.
TransferResult ParametersPage::get() {
  auto h = handler<ParametersImage>();
  h.load = loadImage;
  h.store = storeThenShow<ParametersImage>(storeImage);
  return runGet(h, parametersBlocks());
}

// The loaded image goes through shownRow; when that differs from what was stored, storeImage
// writes the shown row back before the blocks are sent.
TransferResult ParametersPage::send() {
  auto h = handler<ParametersImage>();
  h.load = loadAsShown<ParametersImage>(
      loadImage, [](const ParametersImage& stored) { return ParametersImage{shownRow(stored.row), stored.dialOptions}; },
      storeThenShow<ParametersImage>(storeImage));
  return runSend(h, parametersBlocks());
}

// Cancel returns Failed before the link is even checked.
TransferResult ParametersPage::restoreFactorySettings() {
  if (messageBox(str::ParamsRestoreQuestion, str::ParamsRestoreCaption, mb::WarningOkCancel) != mb::IdOk)
    return TransferResult::Failed;
  // When the link cannot be used, its refusal result is returned unchanged and nothing is sent.
  if (const auto refused = TransferRunner::refusal(m_link)) return *refused;
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::command(QByteArray(1, char(cmd::RestoreFactorySettings)), 50, str::ParamsRestoreSending));
  return run.run();
}

TransferResult ParametersPage::reset(parameters::ResetTarget target) {
  if (const auto refused = TransferRunner::refusal(m_link)) return *refused;
  QByteArray body;
  // Two bytes: the command, then the target's code (Panel 0 to Keypads 3).
  body.append(char(cmd::ResetModule)).append(char(target));
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::command(body, 50, str::ParamsResetSending));
  const TransferResult result = run.run();
  // The module restarts and the connection with it: end ours, but only
  // when the panel took the command.
  if (result == TransferResult::Completed && target != parameters::ResetTarget::Keypads) m_link->Disconnect();
  return result;
}

}  // namespace orvane
