/*
 * Converts the card-reader settings between the customer's single row and the panel's 20-byte
 * memory block, and runs their Get and Send. rowColumns binds the row's fields to table columns
 * once, and kPage uses those bindings to load, store and transfer the row. Both codec directions
 * pass through shownRow, so values outside a control's range become the control's default, both in
 * the row and on the wire. The zone count given to each transfer sets the upper limit for the
 * tamper zone.
 */
#include "peripherals/CardReaders.h"

#include "database/Columns.h"
#include "link/Link.h"
#include "pages/PageTransfer.h"
#include "pages/RowColumns.h"
#include "platform/strings/StringsPeripherals.h"

namespace orvane::cards {

namespace {

const QString kTable = cols::cardReaders::Table.text();

quint8 at(const QByteArray& b, int i) { return quint8(b.at(i)); }

}  // namespace

const RowColumns<CardReaderRow>& rowColumns() {
  using namespace cols::cardReaders;
  using R = CardReaderRow;
  // Built on the first call; later calls return the same bindings.
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(Part, &R::part)
                                           .bind(Zone, &R::zone)
                                           .bind(Pgm, &R::pgm)
                                           .bind(Buzzer, &R::buzzer)
                                           .bind(Led, &R::led);
  return columns;
}

namespace {
QVariantMap values(const CardReaderRow& row) { return rowColumns().values(row); }
}  // namespace

const QStringList& BuzzerModeNames() {
  static const QStringList t{str::CardBuzzer0, str::CardBuzzer1, str::CardBuzzer2, str::CardBuzzer3};
  return t;
}

const QStringList& LedModeNames() {
  static const QStringList t{str::CardLed0, str::CardLed1};
  return t;
}

CardReaderRow rowFromRecord(const QSqlRecord& r) { return rowColumns().read(r); }

int optionIndex(const QStringList& names, const QString& text) {
  // An empty text matches nothing, not even an empty name; letter case is ignored, so a text that
  // differs only in case still finds its index.
  if (text.isEmpty()) return -1;
  for (int i = 0; i < names.size(); ++i)
    if (names.at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

CardReaderRow shownRow(CardReaderRow row, int zones) {
  auto within = [](int v, int max, int fallback) { return v >= 0 && v <= max ? v : fallback; };
  for (int n = 0; n < kReaders; ++n) {
    row.pgm[n] = within(row.pgm[n], MaxPgm, 0);
    // The zone limit is the zone count clamped to 0 to 80: with 32 zones, zone 50 becomes 0; with
    // 200 zones the limit stays 80.
    row.zone[n] = within(row.zone[n], qBound(0, zones, MaxZones), 0);
    row.part[n] = within(row.part[n], MaxPart, 1);
  }
  return row;
}

QByteArray EncodeCardReaderBlock(const CardReaderRow& stored, int zones) {
  // The values are clamped first, so the stored row is sent without any out-of-range PGM, zone or
  // partition.
  const CardReaderRow row = shownRow(stored, zones);
  QByteArray out(BlockSize, '\0');
  for (int n = 0; n < kReaders; ++n) {
    out[3 * n] = char(row.pgm[n]);
    out[3 * n + 1] = char(row.zone[n]);
    out[3 * n + 2] = char(row.part[n]);
    const int buzzer = optionIndex(BuzzerModeNames(), row.buzzer[n]);
    const int led = optionIndex(LedModeNames(), row.led[n]);
    // Bytes 12 to 19 hold buzzer and LED codes in pairs; e.g. the reader at n = 2 uses bytes 16
    // and 17.
    out[12 + 2 * n] = char(buzzer < 0 ? 0xFF : buzzer);
    out[13 + 2 * n] = char(led < 0 ? 0xFF : led);
  }
  return out;
}

bool DecodeCardReaderBlock(const QByteArray& bytes, CardReaderRow& row, int zones) {
  if (bytes.size() < BlockSize) return false;
  for (int n = 0; n < kReaders; ++n) {
    row.pgm[n] = at(bytes, 3 * n);
    row.zone[n] = at(bytes, 3 * n + 1);
    row.part[n] = at(bytes, 3 * n + 2);
    const int buzzer = at(bytes, 12 + 2 * n), led = at(bytes, 13 + 2 * n);
    // A buzzer code above 3 or an LED code above 1 shows as mode 0.
    row.buzzer[n] = BuzzerModeNames().at(buzzer <= 3 ? buzzer : 0);
    row.led[n] = LedModeNames().at(led <= 1 ? led : 0);
  }
  row = shownRow(row, zones);
  return true;
}

namespace {
const OneRowPage<CardReaderRow> kPage{kTable, rowFromRecord, values};
}  // namespace

std::optional<CardReaderRow> loadCurrent() { return kPage.loadCurrent(); }

bool store(const CardReaderRow& before, const CardReaderRow& after) { return kPage.store(before, after); }

BlockTable<CardReaderRow> cardBlocks(int zones) {
  BlockTable<CardReaderRow> t;
  t.blocks = {
      {BlockPlace::memory(BlockAddress), BlockSize, 90, {str::CardGetting, str::CardSending},
       [zones](const QByteArray& b, CardReaderRow& row) { return DecodeCardReaderBlock(b, row, zones); },
       [zones](const CardReaderRow& row) { return EncodeCardReaderBlock(row, zones); }},
  };
  return t;
}

TransferResult getFromPanel(Link& link, QObject* sender, int zones) { return kPage.get(link, sender, cardBlocks(zones)); }

TransferResult sendToPanel(Link& link, QObject* sender, int zones) {
  // shownRow is passed so that the row can be brought to what the page shows before sending.
  return kPage.send(link, sender, cardBlocks(zones), [zones](const CardReaderRow& row) { return shownRow(row, zones); });
}

}  // namespace orvane::cards
