/*
 * Moves the communicator's three blocks between the pinned customer's table row and the panel over
 * a Link. A BlockSpec gives each block's start address, the frames that slice its one image with
 * their progress values, and its captions. getBlock and sendBlock build a PageHandler whose load
 * reads the row, plus the program key for parameters, then run it through runGet or runSend. A Get
 * decodes the image over a copy of the stored values and writes back only the columns that
 * changed.
 */
#include "peripherals/CommunicatorTransfer.h"

#include "link/Link.h"
#include "database/Columns.h"
#include "peripherals/CommunicatorBlocks.h"
#include "peripherals/CommunicatorSettings.h"
#include "platform/Messages.h"
#include "platform/strings/StringsCommunicator.h"

namespace orvane::gprs {

namespace {

struct Frame {
  int length;
  int progress;
};

struct BlockSpec {
  quint16 address;
  QList<Frame> frames;
  QString getCaption;
  QString sendCaption;
};

const BlockSpec& spec(Block block) {
  static const BlockSpec specs[3] = {
      {ParamsAddress, {{70, 30}, {70, 60}, {42, 90}}, str::GprsGettingParameters, str::GprsSendingParameters},
      {CallbackAddress, {{70, 25}, {70, 50}, {70, 75}, {26, 90}}, str::GprsGettingCallback, str::GprsSendingCallback},
      {PgmPhonesAddress, {{8, 50}}, str::GprsGettingPgmPhones, str::GprsSendingPgmPhones},
  };
  // The array is indexed by the Block value, so its order must match the enum's values.
  return specs[static_cast<int>(block)];
}

void refuse(const Refusal& r) { messageBox(r.text, r.caption, mb::Error); }

// The pinned customer's one row of the block's table.
std::optional<QSqlRecord> pinnedRow(Block block, const PagePin& pin) {
  if (!pin.valid()) return std::nullopt;
  const auto rows = readCustomerRows(blockTable(block), pin.customerId);
  // A missing row or an empty result gives nullopt, so load fails for that pin.
  if (!rows || rows->isEmpty()) return std::nullopt;
  return rows->first();
}

// The new values of the row after decoding `image`; nullopt when it does not decode.
std::optional<QVariantMap> decodedColumns(Block block, const QByteArray& image, const QSqlRecord& row,
                                          const QString& key) {
  switch (block) {
    case Block::Parameters: {
      CommunicatorParams p = paramsFromRecord(row);
      Refusal why;
      // The decoder writes into a copy of the stored row's values, so a successful decode yields a
      // full column map for changedColumns.
      if (!DecodeParametersBlock(image, key, p, &why)) {
        // A short block fails with why left empty and shows nothing; only an unusable program key
        // shows a message.
        if (!why.text.isEmpty()) refuse(why);
        return std::nullopt;
      }
      return paramsColumns(p);
    }
    case Block::Callback: {
      CallbackSettings c = callbackFromRecord(row);
      if (!DecodeCallbackBlock(image, c)) return std::nullopt;
      return callbackColumns(c);
    }
    case Block::PgmPhones: {
      PgmPhoneSettings p = pgmPhonesFromRecord(row);
      if (!DecodePgmPhonesBlock(image, p)) return std::nullopt;
      return pgmPhonesColumns(p);
    }
  }
  return std::nullopt;
}

Encoded encoded(Block block, const QSqlRecord& row, const QString& key) {
  switch (block) {
    case Block::Parameters: return EncodeParametersBlock(paramsFromRecord(row), key);
    case Block::Callback: return EncodeCallbackBlock(callbackFromRecord(row));
    // The PGM encoder never refuses, so its bytes are wrapped with no refusal.
    case Block::PgmPhones: return {EncodePgmPhonesBlock(pgmPhonesFromRecord(row)), std::nullopt};
  }
  return {};
}

}  // namespace

QString blockTable(Block block) {
  switch (block) {
    case Block::Parameters: return cols::gprs::Table.text();
    case Block::Callback: return cols::gprsCallback::Table.text();
    case Block::PgmPhones: return cols::pgmPhones::Table.text();
  }
  return {};
}

namespace {

// The pinned customer's row of a block, the program key it is ciphered with
// (parameters only) and, after a Get, the row's columns as decoded.
struct BlockRow {
  QSqlRecord row;
  QString key;
  QVariantMap decoded;
};

// The block's frames, slices of one image.
BlockTable<BlockRow> frames(Block block) {
  const BlockSpec& s = spec(block);
  BlockTable<BlockRow> t;
  int offset = 0;
  for (const Frame& f : s.frames) {
    // Frame addresses advance by the lengths before them, so the parameters frames start at
    // 0x1580, 0x15C6 and 0x160C.
    t.blocks << orvane::Block<BlockRow>{BlockPlace::memory(s.address + offset), f.length, f.progress,
                                        {s.getCaption, s.sendCaption}, {}, {}};
    offset += f.length;
  }
  t.decodeImage = [block](const QByteArray& image, BlockRow& r) {
    // On success, the decoded columns are kept in r.decoded, where store compares them with the
    // stored row.
    const std::optional<QVariantMap> columns = decodedColumns(block, image, r.row, r.key);
    if (columns) r.decoded = *columns;
    return columns.has_value();
  };
  // Only the bytes are kept here; refusals are reported by sendBlock's check, which runs the same
  // encoder on the same row.
  t.encodeImage = [block](const BlockRow& r) { return encoded(block, r.row, r.key).bytes; };
  return t;
}

PageHandler<BlockRow> handler(Link& link, QObject* sender, Block block, const PagePin& pin) {
  PageHandler<BlockRow> h;
  h.link = &link;
  h.sender = sender;
  h.pin = pin;
  h.load = [block](const PagePin& p) -> std::optional<BlockRow> {
    const std::optional<QSqlRecord> row = pinnedRow(block, p);
    if (!row) return std::nullopt;
    // Only the parameters block reads the program key; the other blocks carry an empty key.
    return BlockRow{*row, block == Block::Parameters ? programKey() : QString(), {}};
  };
  return h;
}

}  // namespace

TransferResult getBlock(Link& link, QObject* sender, Block block, const PagePin& pin) {
  PageHandler<BlockRow> h = handler(link, sender, block, pin);
  h.check = [block](const PagePin&, const BlockRow& r) {
    // For parameters, a program key that isProgramKey rejects stops the Get. Its message is shown
    // here and the check returns Silent.
    if (block != Block::Parameters || isProgramKey(r.key)) return orvane::Refusal::None;
    refuse({str::GprsProgramKeyBad, str::GprsKeyErrorCaption});
    return orvane::Refusal::Silent;
  };
  h.store = [block](const PagePin&, const BlockRow& before, const BlockRow& after) {
    const QString table = blockTable(block);
    const QVariantMap changes = changedColumns(before.row, after.decoded);
    // If nothing changed, the store succeeds without writing. Otherwise only the differing columns
    // are written, to the row named by the table's key column.
    return changes.isEmpty() || writeTableRow(table, before.row.value(tableKey(table)), changes);
  };
  return runGet(h, frames(block));
}

TransferResult sendBlock(Link& link, QObject* sender, Block block, const PagePin& pin) {
  PageHandler<BlockRow> h = handler(link, sender, block, pin);
  h.check = [block](const PagePin&, const BlockRow& r) {
    // The row is encoded once as the check. On refusal, its message box is shown and the send gets
    // Silent.
    const Encoded e = encoded(block, r.row, r.key);
    if (e.ok()) return orvane::Refusal::None;
    refuse(*e.refusal);
    return orvane::Refusal::Silent;
  };
  return runSend(h, frames(block));
}

}  // namespace orvane::gprs
