#include "peripherals/CardReaders.h"

#include "link/Link.h"
#include "link/TransferRunner.h"
#include "pages/PageTransfer.h"
#include "platform/Strings.h"

namespace orvane::cards {

namespace {

const QString kTable = QStringLiteral("CardReaders");

QString col(const char* name, int n) { return QString::fromLatin1(name).arg(n + 1); }
quint8 at(const QByteArray& b, int i) { return quint8(b.at(i)); }

QVariantMap values(const CardReaderRow& row) {
  QVariantMap m;
  for (int n = 0; n < kReaders; ++n) {
    m.insert(col("PART_%1", n), row.part[n]);
    m.insert(col("ZONE_%1", n), row.zone[n]);
    m.insert(col("PGM_%1", n), row.pgm[n]);
    m.insert(col("BUZZER_%1", n), row.buzzer[n]);
    m.insert(col("LED_%1", n), row.led[n]);
  }
  return m;
}

}  // namespace

const QStringList& BuzzerModeNames() {
  static const QStringList t{str::CardBuzzer0, str::CardBuzzer1, str::CardBuzzer2, str::CardBuzzer3};
  return t;
}

const QStringList& LedModeNames() {
  static const QStringList t{str::CardLed0, str::CardLed1};
  return t;
}

CardReaderRow rowFromRecord(const QSqlRecord& r) {
  CardReaderRow row;
  row.key = r.value(QStringLiteral("CARD_READERS_ID"));
  for (int n = 0; n < kReaders; ++n) {
    row.part[n] = r.value(col("PART_%1", n)).toInt();
    row.zone[n] = r.value(col("ZONE_%1", n)).toInt();
    row.pgm[n] = r.value(col("PGM_%1", n)).toInt();
    row.buzzer[n] = r.value(col("BUZZER_%1", n)).toString();
    row.led[n] = r.value(col("LED_%1", n)).toString();
  }
  return row;
}

int optionIndex(const QStringList& names, const QString& text) {
  if (text.isEmpty()) return -1;
  for (int i = 0; i < names.size(); ++i)
    if (names.at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QByteArray EncodeCardReaderBlock(const CardReaderRow& row) {
  QByteArray out(BlockSize, '\0');
  for (int n = 0; n < kReaders; ++n) {
    out[3 * n] = char(row.pgm[n] & 0xFF);
    out[3 * n + 1] = char(row.zone[n] & 0xFF);
    out[3 * n + 2] = char(row.part[n] & 0xFF);
    const int buzzer = optionIndex(BuzzerModeNames(), row.buzzer[n]);
    const int led = optionIndex(LedModeNames(), row.led[n]);
    out[12 + 2 * n] = char(buzzer < 0 ? 0xFF : buzzer);
    out[13 + 2 * n] = char(led < 0 ? 0xFF : led);
  }
  return out;
}

bool DecodeCardReaderBlock(const QByteArray& bytes, CardReaderRow& row) {
  if (bytes.size() < BlockSize) return false;
  for (int n = 0; n < kReaders; ++n) {
    const int pgm = at(bytes, 3 * n), zone = at(bytes, 3 * n + 1), part = at(bytes, 3 * n + 2);
    row.pgm[n] = pgm <= 18 ? pgm : 0;
    row.zone[n] = zone <= 80 ? zone : 0;  // 80 for every model
    row.part[n] = part <= 4 ? part : 1;
    const int buzzer = at(bytes, 12 + 2 * n), led = at(bytes, 13 + 2 * n);
    row.buzzer[n] = BuzzerModeNames().at(buzzer <= 3 ? buzzer : 0);
    row.led[n] = LedModeNames().at(led <= 1 ? led : 0);
  }
  return true;
}

std::optional<CardReaderRow> loadCurrent() {
  const PagePin pin = PagePin::current();
  if (!pin.valid()) return std::nullopt;
  const auto records = readCustomerRows(kTable, pin.customerId);
  if (!records || records->isEmpty()) return std::nullopt;
  return rowFromRecord(records->first());
}

bool store(const CardReaderRow& before, const CardReaderRow& after) {
  const QVariantMap a = values(before), b = values(after);
  QVariantMap changes;
  for (auto it = b.constBegin(); it != b.constEnd(); ++it)
    if (a.value(it.key()) != it.value()) changes.insert(it.key(), it.value());
  return changes.isEmpty() || writeTableRow(kTable, after.key, changes);
}

TransferResult getFromPanel(Link& link, QObject* sender) {
  if (link.FBusy) return TransferResult::Busy;
  const auto before = loadCurrent();
  if (!before) return TransferResult::Failed;
  TransferRunner run(link, sender);
  run.add(TransferStep::readMemory(BlockAddress, BlockSize, 90, str::CardGetting, [&](const QByteArray& bytes) {
    CardReaderRow row = *before;
    return DecodeCardReaderBlock(bytes, row) && store(*before, row);
  }));
  return run.run();
}

TransferResult sendToPanel(Link& link, QObject* sender) {
  if (link.FBusy) return TransferResult::Busy;
  const auto row = loadCurrent();
  if (!row) return TransferResult::Failed;
  TransferRunner run(link, sender);
  run.add(TransferStep::writeMemory(BlockAddress, EncodeCardReaderBlock(*row), 90, str::CardSending));
  return run.run();
}

}  // namespace orvane::cards
