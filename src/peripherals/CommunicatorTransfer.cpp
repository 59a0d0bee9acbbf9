#include "peripherals/CommunicatorTransfer.h"

#include "link/Link.h"
#include "peripherals/CommunicatorBlocks.h"
#include "peripherals/CommunicatorSettings.h"
#include "platform/Messages.h"
#include "platform/Strings.h"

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
  return specs[static_cast<int>(block)];
}

void refuse(const Refusal& r) { messageBox(r.text, r.caption, mb::Error); }

// The pinned customer's one row of the block's table.
std::optional<QSqlRecord> pinnedRow(Block block, const PagePin& pin) {
  if (!pin.valid()) return std::nullopt;
  const auto rows = readCustomerRows(blockTable(block), pin.customerId);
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
      if (!DecodeParametersBlock(image, key, p, &why)) {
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
    case Block::PgmPhones: return {EncodePgmPhonesBlock(pgmPhonesFromRecord(row)), std::nullopt};
  }
  return {};
}

}  // namespace

QString blockTable(Block block) {
  switch (block) {
    case Block::Parameters: return QStringLiteral("GPRS");
    case Block::Callback: return QStringLiteral("GPRSCallback");
    case Block::PgmPhones: return QStringLiteral("PGMPhones");
  }
  return {};
}

TransferResult getBlock(Link& link, QObject* sender, Block block, const PagePin& pin) {
  if (link.FBusy) return TransferResult::Busy;
  const std::optional<QSqlRecord> row = pinnedRow(block, pin);
  if (!row) return TransferResult::Failed;
  const QString key = block == Block::Parameters ? programKey() : QString();
  if (block == Block::Parameters && !isProgramKey(key)) {
    refuse({str::GprsProgramKeyBad, str::GprsKeyErrorCaption});
    return TransferResult::Failed;
  }
  const BlockSpec& s = spec(block);
  QByteArray image;
  TransferRunner run(link, sender);
  int offset = 0;
  for (const Frame& f : s.frames) {
    run.add(TransferStep::readMemory(quint16(s.address + offset), f.length, f.progress, s.getCaption,
                                     [&image](const QByteArray& bytes) {
                                       image += bytes;
                                       return true;
                                     }));
    offset += f.length;
  }
  const int total = offset;
  const QString table = blockTable(block);
  run.setAfterBlocks([&](bool ok) {
    if (!ok || image.size() != total) return;
    const std::optional<QVariantMap> after = decodedColumns(block, image, *row, key);
    if (!after) return;
    const QVariantMap changes = changedColumns(*row, *after);
    if (!changes.isEmpty()) writeTableRow(table, row->value(tableKey(table)), changes);
  });
  return run.run();
}

TransferResult sendBlock(Link& link, QObject* sender, Block block, const PagePin& pin) {
  if (link.FBusy) return TransferResult::Busy;
  const std::optional<QSqlRecord> row = pinnedRow(block, pin);
  if (!row) return TransferResult::Failed;
  const Encoded e = encoded(block, *row, block == Block::Parameters ? programKey() : QString());
  if (!e.ok()) {
    refuse(*e.refusal);
    return TransferResult::Failed;
  }
  const BlockSpec& s = spec(block);
  TransferRunner run(link, sender);
  int offset = 0;
  for (const Frame& f : s.frames) {
    run.add(TransferStep::writeMemory(quint16(s.address + offset), e.bytes.mid(offset, f.length), f.progress,
                                      s.sendCaption));
    offset += f.length;
  }
  return run.run();
}

}  // namespace orvane::gprs
