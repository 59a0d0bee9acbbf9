/*
 * Moves a customer's wireless slot rows and receiver row to and from the panel as sixteen memory
 * frames in each direction. The frame table gives each frame's address, length and progress. The
 * joined image built by encodeImage or split by decodeImage must follow that same order.
 * WirelessPage supplies a handler that loads the rows, stores only what changed and reports
 * decoded interval edits; get and send run the generic runners with it. Deleting marked slots and
 * restoring defaults each send one command, then re-read every frame in the same transfer.
 */
#include "peripherals/WirelessTransfer.h"

#include "database/Columns.h"
#include "database/DataModule.h"
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "pages/PageTransfer.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsPeripherals.h"

namespace orvane::wireless {

namespace {

const QString kSlotTable = cols::wirelessPeripherals::Table.text();
const QString kReceiverTable = cols::wirelessReceiver::Table.text();

// Address, length and progress of the six sound frames.
int soundAddress(int j) { return block::Sound + 48 * j; }

// The customer's slot or receiver rows are missing or unreadable.
void showReadFailure() { messageBox(str::WirelessReadFailed, str::PeripheralsStoreCaption, mb::Error); }

// The sixteen frames joined in the order they go:
//   receiver byte 4, device bytes of slots 1-48 (49) | zone (48) | I/O (96) |
//   loss (48) | sound (288) | receiver bytes 0-3 (4) | low battery (1) |
//   siren (48) | fire/flash (48) | panic PGM (48)
constexpr int kImageBytes = (kSlots + 1) + 2 * kSlots + block::IOSize + block::SoundSize + 4 + 1 + 3 * kSlots;

QByteArray encodeImage(const WirelessImage& image) {
  const WirelessSlots& s = image.slotRows;
  const QByteArray receiver = EncodeReceiverBlock(image.receiver);
  // Receiver byte 4 leads the device frame, and receiver bytes 0-3 and 5 sit where their own
  // frames fall. This order must match both the frame table and decodeImage.
  return receiver.mid(4, 1) + EncodeDeviceBlock(s, image.receiver) + EncodeZoneBlock(s) + EncodeIOBlock(s) +
         EncodeLossBlock(s) + EncodeSoundBlock(s) + receiver.left(4) + receiver.mid(5, 1) + EncodeSirenBlock(s) +
         EncodeFireFlashBlock(s) + EncodePanicPgmBlock(s);
}

bool decodeImage(const QByteArray& bytes, WirelessImage& image) {
  // The image must be exactly 678 bytes (49 + 96 + 96 + 288 + 4 + 1 + 144); any other size decodes
  // nothing.
  if (bytes.size() != kImageBytes) return false;
  qsizetype at = 0;
  // Hands out consecutive slices, moving the offset forward by each length.
  auto take = [&bytes, &at](int n) {
    const QByteArray part = bytes.mid(at, n);
    at += n;
    return part;
  };
  const QByteArray device = take(kSlots + 1), zone = take(kSlots), io = take(block::IOSize), loss = take(kSlots),
                   sound = take(block::SoundSize), receiverHead = take(4), lowBattery = take(1),
                   siren = take(kSlots), fireFlash = take(kSlots), panicPgm = take(kSlots);
  WirelessSlots& s = image.slotRows;
  // The I/O block first: for a slot that is not a contact with I/O the
  // device decoder then disables both inputs.
  bool ok = DecodeIOBlock(io, s);
  // Each decoder is called before the && ok test, so every block is still decoded after one
  // reports failure. mid(1) drops the receiver byte at the head of the device frame.
  ok = DecodeDeviceBlock(device.mid(1), s, image.receiver) && ok;
  ok = DecodeZoneBlock(zone, s) && ok;
  ok = DecodeLossBlock(loss, s) && ok;
  ok = DecodeSoundBlock(sound, s) && ok;
  ok = DecodeSirenBlock(siren, s) && ok;
  ok = DecodeFireFlashBlock(fireFlash, s) && ok;
  ok = DecodePanicPgmBlock(panicPgm, s) && ok;
  // Reassembles the six receiver bytes in EncodeReceiverBlock's order: bytes 0-3, the device
  // frame's first byte, then low battery.
  image.edits = DecodeReceiverBlock(receiverHead + device.left(1) + lowBattery, image.receiver);
  return ok && image.edits.has_value();
}

}  // namespace

BlockTable<WirelessImage> wirelessBlocks() {
  auto frame = [](int address, int length, int progress, BlockUse use = BlockUse::GetAndSend) {
    Block<WirelessImage> b;
    b.place = BlockPlace::memory(address);
    b.length = length;
    b.progress = progress;
    b.caption = {str::WirelessGetting, str::WirelessSending};
    b.use = use;
    return b;
  };
  BlockTable<WirelessImage> t;
  // The 96-byte I/O block travels as two 48-byte frames, covering slots 1-24 and then 25-48.
  t.blocks = {frame(block::Device, kSlots + 1, 8), frame(block::Zone, kSlots, 16), frame(block::IO, kSlots, 24),
              frame(block::IO + kSlots, kSlots, 32), frame(block::Loss, kSlots, 40)};
  for (int j = 0; j < 6; ++j) {
    // Each 48-byte sound frame holds eight slots. Each frame is listed once per direction, so Get
    // and Send each see sixteen frames; Get reports progress 48 to 63 and Send 40 to 55.
    t.blocks << frame(soundAddress(j), 48, 48 + 3 * j, BlockUse::GetOnly);
    t.blocks << frame(soundAddress(j), 48, 40 + 3 * j, BlockUse::SendOnly);
  }
  t.blocks << frame(block::Receiver, 4, 70) << frame(block::LowBattery, 1, 70) << frame(block::Siren, kSlots, 78)
           << frame(block::FireFlash, kSlots, 80) << frame(block::PanicPgm, kSlots, 90);
  t.decodeImage = decodeImage;
  t.encodeImage = encodeImage;
  return t;
}

WirelessPage::WirelessPage(QObject* sender) : m_sender(sender) {
  FGetConfirm.content = str::WirelessConfirmGet;
  FSendConfirm.content = str::WirelessConfirmSend;
}

// --- rows ----------------------------------------------------------------------

std::optional<WirelessSlots> WirelessPage::loadSlots(qint64 customerId) {
  // Fewer than 48 rows fails the load. Otherwise only the first 48 rows, in the order returned,
  // become slots 1-48.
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
  // Listeners hear of any difference in the slots, even when a write reported failure.
  if (rowsChanged && before != after) rowsChanged(customerId);
  return ok;
}

bool WirelessPage::storeReceiver(qint64 customerId, const WirelessReceiver& before, const WirelessReceiver& after) {
  const QVariantMap changes = receiverChanges(before, after);
  // With no changed column, the call counts as success without touching the database.
  const bool ok = changes.isEmpty() || writeTableRow(kReceiverTable, after.key, changes);
  if (rowsChanged && !changes.isEmpty()) rowsChanged(customerId);
  return ok;
}

bool WirelessPage::setDeleteMarks(qint64 customerId, bool marked) {
  if (!DataModule1 || !DataModule1->isOpen() || customerId < 0) return false;
  // The customer's key is bound, never spliced; DELETE is a keyword.
  const bool ok = DataModule1->ostrale().exec(
      QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
          .arg(quoteIdent(kSlotTable), quoteIdent(cols::wirelessPeripherals::Delete.text()), quoteIdent(cols::CustomerId.text())),
      {marked ? 1 : 0, customerId});
  // Listeners are told once the statement has run, whether or not it succeeded.
  if (rowsChanged) rowsChanged(customerId);
  return ok;
}

PageHandler<WirelessImage> WirelessPage::handler() {
  PageHandler<WirelessImage> h;
  h.link = m_link;
  h.sender = m_sender;
  h.commitPendingEdit = [this] { commitEdit(); };
  // Both tables must load; a failure in either shows one error and yields no image.
  h.load = [](const PagePin& p) -> std::optional<WirelessImage> {
    auto slotRows = loadSlots(p.customerId);
    auto receiver = loadReceiver(p.customerId);
    if (!slotRows || !receiver) {
      showReadFailure();
      return std::nullopt;
    }
    return WirelessImage{std::move(*slotRows), std::move(*receiver), std::nullopt};
  };
  h.store = [this](const PagePin& p, const WirelessImage& before, const WirelessImage& after) {
    // The receiver is written only when the slots were stored. Decoded edits are reported even if
    // storing failed.
    const bool stored = storeSlots(p.customerId, before.slotRows, after.slotRows) &&
                        storeReceiver(p.customerId, before.receiver, after.receiver);
    if (receiverDecoded && after.edits) receiverDecoded(*after.edits);
    return stored;
  };
  return h;
}

bool WirelessPage::ask(ConfirmRecord& record) {
  if (record.verified) return true;  // silenced at an earlier question
  // With no confirmation callback set, the answer is yes.
  return !confirmFullTransfer || confirmFullTransfer(record);
}

// --- Get and Send ----------------------------------------------------------------

TransferResult WirelessPage::get(Origin origin) {
  if (const auto refused = TransferRunner::refusal(m_link)) return *refused;
  // Only a transfer started from the page asks; other origins go straight to the runner.
  if (origin == Origin::Page && !ask(FGetConfirm)) return TransferResult::Failed;
  // Nothing is decoded before the sixteenth reply: a failure part-way
  // changes no row and no mask.
  return runGet(handler(), wirelessBlocks());
}

TransferResult WirelessPage::send(Origin origin) {
  if (const auto refused = TransferRunner::refusal(m_link)) return *refused;
  if (origin == Origin::Page && !ask(FSendConfirm)) return TransferResult::Failed;
  // The runner stops at the first frame that fails.
  PageHandler<WirelessImage> h = handler();
  // The image to send has its jamming interval clamped. h.store is passed so the clamped receiver
  // can be stored when the row held something else, as the shownReceiver comment describes.
  h.load = loadAsShown<WirelessImage>(
      h.load,
      [](const WirelessImage& stored) {
        WirelessImage shown = stored;
        shown.receiver = shownReceiver(stored.receiver);
        return shown;
      },
      h.store);
  return runSend(h, wirelessBlocks());
}

// --- delete and restore ------------------------------------------------------------------

TransferResult WirelessPage::commandThenReread(const PagePin& pin, const WirelessImage& image, const QByteArray& body,
                                               const QString& caption, bool clearMarks) {
  const PageHandler<WirelessImage> h = handler();
  TransferRunner run(*m_link, m_sender);
  // One transfer: the command, then the re-read, then one final step.
  return run.run([&](TransferRunner& r) {
    // Progress 90 is reported for the command. If the command fails, no marks are cleared and
    // nothing is read.
    if (!r.exec(TransferStep::command(body, 90, caption))) return false;
    WirelessImage now = image;
    if (clearMarks) {
      // Marks are cleared only after the command succeeded, so a failed command leaves them set.
      setDeleteMarks(pin.customerId, false);
      // The rows as they are now (the marks cleared), so the re-read keeps them.
      if (auto slotRows = loadSlots(pin.customerId)) now.slotRows = *slotRows;
    }
    // The re-read always uses the Get confirmation, however the action started. Answering No still
    // ends the transfer as a success.
    if (!ask(FGetConfirm)) return true;  // No: nothing is read back
    return getBlocks(r, h, pin, now, wirelessBlocks());
  });
}

TransferResult WirelessPage::deleteMarked() {
  if (!m_link) return TransferResult::Failed;
  if (messageBox(str::WirelessDeleteQuestion, str::WirelessDeleteCaption, mb::WarningYesNo) != mb::IdYes)
    return TransferResult::Failed;
  // Pending edits are committed first, so the mask is built from the stored marks.
  commitEdit();
  const PagePin pin = PagePin::current();
  if (!pin.valid()) return TransferResult::Failed;
  const auto image = handler().load(pin);
  if (!image) return TransferResult::Failed;
  const QByteArray mask = BuildDeleteMask(image->slotRows);
  // An all-zero mask means no slot is marked, and nothing is sent.
  if (mask.count('\0') == mask.size()) {
    messageBox(str::WirelessNothingMarked, str::WirelessNothingMarkedCaption, mb::Error);
    return TransferResult::Failed;
  }
  return commandThenReread(pin, *image, DeleteCommandBody(mask), str::WirelessDeleting, true);
}

TransferResult WirelessPage::restoreDefaults() {
  if (!m_link) return TransferResult::Failed;
  if (messageBox(str::WirelessRestoreQuestion, str::WirelessRestoreCaption, mb::WarningYesNo) != mb::IdYes)
    return TransferResult::Failed;
  if (const auto refused = TransferRunner::refusal(m_link)) return *refused;
  commitEdit();
  const PagePin pin = PagePin::current();
  if (!pin.valid()) return TransferResult::Failed;
  const auto image = handler().load(pin);
  if (!image) return TransferResult::Failed;
  // The command body is a single byte. The delete marks are left as they are, and the re-read
  // starts from the image just loaded.
  return commandThenReread(pin, *image, QByteArray(1, char(cmd::RestoreWirelessDefaults)), str::WirelessRestoring,
                           false);
}

}  // namespace orvane::wireless
