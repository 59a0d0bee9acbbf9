#include "peripherals/WirelessTransfer.h"

#include "database/DataModule.h"
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "pages/PageTransfer.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/Strings.h"

namespace orvane::wireless {

namespace {

const QString kSlotTable = QStringLiteral("WirelessPeripherals1");
const QString kReceiverTable = QStringLiteral("WirelessReceiver1");

// Address, length and progress of the six sound frames.
int soundAddress(int j) { return block::Sound + 48 * j; }

// The customer's slot or receiver rows are missing or unreadable.
void showReadFailure() { messageBox(str::WirelessReadFailed, str::PeripheralsStoreCaption, mb::Error); }

}  // namespace

WirelessPage::WirelessPage(QObject* sender) : m_sender(sender) {
  FGetConfirm.content = str::WirelessConfirmGet;
  FSendConfirm.content = str::WirelessConfirmSend;
}

// --- rows ----------------------------------------------------------------------

std::optional<WirelessSlots> WirelessPage::loadSlots(qint64 customerId) {
  const auto records = readCustomerRows(kSlotTable, customerId);
  if (!records || records->size() < kSlots) return std::nullopt;
  WirelessSlots slotRows;
  for (const QSqlRecord& r : *records) {
    if (slotRows.size() == kSlots) break;
    slotRows << slotFromRecord(r);
  }
  return slotRows;
}

std::optional<WirelessReceiver> WirelessPage::loadReceiver(qint64 customerId) {
  const auto records = readCustomerRows(kReceiverTable, customerId);
  if (!records || records->isEmpty()) return std::nullopt;
  return receiverFromRecord(records->first());
}

bool WirelessPage::storeSlots(qint64 customerId, const WirelessSlots& before, const WirelessSlots& after) {
  const bool ok = storeChangedRows<WirelessSlot>(
      kSlotTable, before, after, [](const WirelessSlot& a, const WirelessSlot& b) { return slotChanges(a, b); },
      [](const WirelessSlot& s) { return s.key; });
  if (rowsChanged && before != after) rowsChanged(customerId);
  return ok;
}

bool WirelessPage::storeReceiver(qint64 customerId, const WirelessReceiver& before, const WirelessReceiver& after) {
  const QVariantMap changes = receiverChanges(before, after);
  const bool ok = changes.isEmpty() || writeTableRow(kReceiverTable, after.key, changes);
  if (rowsChanged && !changes.isEmpty()) rowsChanged(customerId);
  return ok;
}

bool WirelessPage::setDeleteMarks(qint64 customerId, bool marked) {
  if (!DataModule1 || !DataModule1->isOpen() || customerId < 0) return false;
  // The customer's key is bound, never spliced; DELETE is a keyword.
  const bool ok = DataModule1->ostrale().exec(
      QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
          .arg(quoteIdent(kSlotTable), quoteIdent(QStringLiteral("DELETE")), quoteIdent(QStringLiteral("CUSTOMER_ID"))),
      {marked ? 1 : 0, customerId});
  if (rowsChanged) rowsChanged(customerId);
  return ok;
}

std::optional<WirelessPage::Pinned> WirelessPage::pin() {
  const PagePin p = PagePin::current();
  if (!p.valid()) return std::nullopt;
  auto slotRows = loadSlots(p.customerId);
  auto receiver = loadReceiver(p.customerId);
  if (!slotRows || !receiver) {
    showReadFailure();
    return std::nullopt;
  }
  return Pinned{p.customerId, std::move(*slotRows), std::move(*receiver)};
}

bool WirelessPage::ask(ConfirmRecord& record) {
  if (record.verified) return true;  // silenced at an earlier question
  return !confirmFullTransfer || confirmFullTransfer(record);
}

// --- Get ---------------------------------------------------------------------------

bool WirelessPage::readAll(TransferRunner& run, BlockBuffer& buf) {
  const QString caption = str::WirelessGetting;
  auto read = [&](int address, int length, int progress, const char* name) {
    return run.exec(TransferStep::readMemory(quint16(address), length, progress, caption,
                                             buf.collect(QString::fromLatin1(name))));
  };
  if (!read(block::Device, kSlots + 1, 8, "device") || !read(block::Zone, kSlots, 16, "zone") ||
      !read(block::IO, kSlots, 24, "io0") || !read(block::IO + kSlots, kSlots, 32, "io1") ||
      !read(block::Loss, kSlots, 40, "loss"))
    return false;
  for (int j = 0; j < 6; ++j)
    if (!run.exec(TransferStep::readMemory(quint16(soundAddress(j)), 48, 48 + 3 * j, caption,
                                           buf.collect(QStringLiteral("sound%1").arg(j)))))
      return false;
  return read(block::Receiver, 4, 70, "receiver") && read(block::LowBattery, 1, 70, "lowbat") &&
         read(block::Siren, kSlots, 78, "siren") && read(block::FireFlash, kSlots, 80, "fireflash") &&
         read(block::PanicPgm, kSlots, 90, "panicpgm");
}

bool WirelessPage::decodeAndStore(const Pinned& pinned, const BlockBuffer& buf) {
  const QByteArray device = buf[QStringLiteral("device")];
  QByteArray sound;
  for (int j = 0; j < 6; ++j) sound += buf[QStringLiteral("sound%1").arg(j)];
  QByteArray receiverBytes = buf[QStringLiteral("receiver")];
  receiverBytes.append(device.left(1)).append(buf[QStringLiteral("lowbat")]);

  WirelessSlots slotRows = pinned.slotRows;
  WirelessReceiver receiver = pinned.receiver;
  // The I/O block first: for a slot that is not a contact with I/O the
  // device decoder then disables both inputs.
  bool ok = DecodeIOBlock(buf[QStringLiteral("io0")] + buf[QStringLiteral("io1")], slotRows);
  ok = DecodeDeviceBlock(device.mid(1), slotRows, receiver) && ok;
  ok = DecodeZoneBlock(buf[QStringLiteral("zone")], slotRows) && ok;
  ok = DecodeLossBlock(buf[QStringLiteral("loss")], slotRows) && ok;
  ok = DecodeSoundBlock(sound, slotRows) && ok;
  ok = DecodeSirenBlock(buf[QStringLiteral("siren")], slotRows) && ok;
  ok = DecodeFireFlashBlock(buf[QStringLiteral("fireflash")], slotRows) && ok;
  ok = DecodePanicPgmBlock(buf[QStringLiteral("panicpgm")], slotRows) && ok;
  const std::optional<ReceiverEdits> edits = DecodeReceiverBlock(receiverBytes, receiver);
  if (!ok || !edits) return false;  // the runner hands over whole replies only
  const bool stored = storeSlots(pinned.customerId, pinned.slotRows, slotRows) &&
                      storeReceiver(pinned.customerId, pinned.receiver, receiver);
  if (receiverDecoded) receiverDecoded(*edits);
  return stored;
}

TransferResult WirelessPage::get(Origin origin) {
  if (!m_link) return TransferResult::Failed;
  if (m_link->FBusy) return TransferResult::Busy;
  if (origin == Origin::Page && !ask(FGetConfirm)) return TransferResult::Failed;
  commitEdit();
  const auto pinned = pin();
  if (!pinned) return TransferResult::Failed;
  BlockBuffer buf;
  TransferRunner run(*m_link, m_sender);
  // Nothing is decoded before the sixteenth reply: a failure part-way
  // changes no row and no mask.
  return run.run([&](TransferRunner& r) { return readAll(r, buf) && decodeAndStore(*pinned, buf); });
}

// --- Send ----------------------------------------------------------------------------

TransferResult WirelessPage::send(Origin origin) {
  if (!m_link) return TransferResult::Failed;
  if (m_link->FBusy) return TransferResult::Busy;
  if (origin == Origin::Page && !ask(FSendConfirm)) return TransferResult::Failed;
  commitEdit();
  const auto pinned = pin();
  if (!pinned) return TransferResult::Failed;
  const WirelessSlots& slotRows = pinned->slotRows;
  const QByteArray receiver = EncodeReceiverBlock(pinned->receiver);
  const QByteArray io = EncodeIOBlock(slotRows);
  const QByteArray sound = EncodeSoundBlock(slotRows);
  const QString caption = str::WirelessSending;
  TransferRunner run(*m_link, m_sender);
  auto write = [&](int address, const QByteArray& data, int progress) {
    run.add(TransferStep::writeMemory(quint16(address), data, progress, caption));
  };
  write(block::Device, receiver.mid(4, 1) + EncodeDeviceBlock(slotRows, pinned->receiver), 8);
  write(block::Zone, EncodeZoneBlock(slotRows), 16);
  write(block::IO, io.left(kSlots), 24);
  write(block::IO + kSlots, io.mid(kSlots, kSlots), 32);
  write(block::Loss, EncodeLossBlock(slotRows), 40);
  for (int j = 0; j < 6; ++j) write(soundAddress(j), sound.mid(48 * j, 48), 40 + 3 * j);
  write(block::Receiver, receiver.left(4), 70);
  write(block::LowBattery, receiver.mid(5, 1), 70);
  write(block::Siren, EncodeSirenBlock(slotRows), 78);
  write(block::FireFlash, EncodeFireFlashBlock(slotRows), 80);
  write(block::PanicPgm, EncodePanicPgmBlock(slotRows), 90);
  // The runner stops at the first frame that fails.
  return run.run();
}

// --- delete and restore ------------------------------------------------------------------

TransferResult WirelessPage::deleteMarked() {
  if (!m_link) return TransferResult::Failed;
  if (messageBox(str::WirelessDeleteQuestion, str::WirelessDeleteCaption, mb::WarningYesNo) != mb::IdYes)
    return TransferResult::Failed;
  commitEdit();
  const auto pinned = pin();
  if (!pinned) return TransferResult::Failed;
  const QByteArray mask = BuildDeleteMask(pinned->slotRows);
  if (mask.count('\0') == mask.size()) {
    messageBox(str::WirelessNothingMarked, str::WirelessNothingMarkedCaption, mb::Error);
    return TransferResult::Failed;
  }
  if (m_link->FBusy) return TransferResult::Busy;
  BlockBuffer buf;
  TransferRunner run(*m_link, m_sender);
  // One transfer: the command, then the re-read, then one final step.
  return run.run([&](TransferRunner& r) {
    if (!r.exec(TransferStep::command(DeleteCommandBody(mask), 90, str::WirelessDeleting))) return false;
    setDeleteMarks(pinned->customerId, false);
    if (!ask(FGetConfirm)) return true;  // No: the marks are cleared, nothing is read back
    // The rows as they are now (the marks cleared), so the re-read keeps them.
    Pinned now = *pinned;
    if (auto slotRows = loadSlots(now.customerId)) now.slotRows = *slotRows;
    return readAll(r, buf) && decodeAndStore(now, buf);
  });
}

TransferResult WirelessPage::restoreDefaults() {
  if (!m_link) return TransferResult::Failed;
  if (messageBox(str::WirelessRestoreQuestion, str::WirelessRestoreCaption, mb::WarningYesNo) != mb::IdYes)
    return TransferResult::Failed;
  if (m_link->FBusy) return TransferResult::Busy;
  commitEdit();
  const auto pinned = pin();
  if (!pinned) return TransferResult::Failed;
  BlockBuffer buf;
  TransferRunner run(*m_link, m_sender);
  return run.run([&](TransferRunner& r) {
    const QByteArray body(1, char(cmd::RestoreWirelessDefaults));
    if (!r.exec(TransferStep::command(body, 90, str::WirelessRestoring))) return false;
    if (!ask(FGetConfirm)) return true;
    return readAll(r, buf) && decodeAndStore(*pinned, buf);
  });
}

}  // namespace orvane::wireless
