/*
 * Moves one partition's event routing, and the SMS languages shared by all partitions, between the
 * customer's tables and the panel. The row structs map to table columns through static RowColumns.
 * The Encode and Decode functions turn those rows into the bitmask block and the language-code
 * block. get and send pair a handler that loads both into one RoutingImage with a two-block table:
 * the routing block at the partition's address, then the language block. Only get stores back, and
 * only changed values.
 */
#include "pages/EventRouting.h"

#include "link/Link.h"
#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "platform/strings/StringsSettings.h"

namespace orvane {

namespace routing {

quint16 address(int partition) {
  static constexpr quint16 a[Partitions] = {0x0200, 0x023C, 0x1770, 0x17AC};
  // Out-of-range partitions are clamped, so -1 reads 0x0200 and 7 reads 0x17AC.
  return a[qBound(0, partition, Partitions - 1)];
}

// Partition 0 to 3 maps to table number 1 to 4.
QString table(int partition) { return cols::eventsPhones::tableName(qBound(0, partition, Partitions - 1) + 1); }

QString getCaption(int p) {
  const QString c[] = {str::RoutingGet1, str::RoutingGet2, str::RoutingGet3, str::RoutingGet4};
  return c[qBound(0, p, 3)];
}

QString sendCaption(int p) {
  const QString c[] = {str::RoutingSend1, str::RoutingSend2, str::RoutingSend3, str::RoutingSend4};
  return c[qBound(0, p, 3)];
}

}  // namespace routing

// Built once on first call; the key named here is partition 1's, while fromRecord hands read()
// each table's own key column.
const RowColumns<RoutingRow>& RoutingRow::columns() {
  using namespace cols::eventsPhones;
  using R = RoutingRow;
  // The events are fixed: only the six flags are written back.
  static const RowColumns<R> columns = RowColumns<R>(keyName(1), &R::key)
                                           .bind(EventNumber, &R::eventNumber, ColumnUse::ReadOnly)
                                           .bind(Event, &R::event, ColumnUse::ReadOnly)
                                           .bind(Phone, &R::phone);
  return columns;
}
RoutingRow RoutingRow::fromRecord(const QSqlRecord& r, const QString& keyColumn) {
  return columns().read(r, keyColumn);
}
QVariantMap RoutingRow::values() const { return columns().values(*this); }

const RowColumns<SmsLanguageRow>& SmsLanguageRow::columns() {
  using namespace cols::smsLanguage;
  using R = SmsLanguageRow;
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key).bind(Language, &R::language);
  return columns;
}
SmsLanguageRow SmsLanguageRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }
QVariantMap SmsLanguageRow::values() const { return columns().values(*this); }

QByteArray EncodeEventRouting(const RoutingRows& rows) {
  QByteArray out(routing::BlockSize, '\0');
  // Row i becomes byte i with bit k for phone k, so phones k = 0 and 3 give 0x09; rows past 57 are
  // dropped and the bytes of missing rows stay 0.
  for (int i = 0; i < qMin<int>(rows.size(), routing::Rows); ++i) {
    quint8 b = 0;
    for (int k = 0; k < routing::Phones; ++k) {
      if (rows[i].phone[k]) b |= quint8(1u << k);
    }
    out[i] = char(b);
  }
  return out;
}

bool DecodeEventRouting(const QByteArray& bytes, RoutingRows& rows) {
  // Only the 57 row bytes are needed; bytes 57 to 59 and bits 6 and 7 are never read.
  if (bytes.size() < routing::Rows) return false;
  // Existing rows are updated and none are added; byte 0x21 sets phones k = 0 and 5 and clears the
  // other four.
  for (int i = 0; i < qMin<int>(rows.size(), routing::Rows); ++i) {
    for (int k = 0; k < routing::Phones; ++k) rows[i].phone[k] = (quint8(bytes[i]) >> k) & 1;
  }
  return true;
}

QByteArray EncodeSmsLanguage(const SmsLanguageRow& row) {
  QByteArray out(routing::LanguageSize, '\0');
  for (int k = 0; k < routing::Phones; ++k) {
    out[k] = char(fields::codeOf(eventsphones::SmsLanguageNames(), row.language[k]).value_or(0));
  }
  return out;
}

bool DecodeSmsLanguage(const QByteArray& bytes, SmsLanguageRow& row) {
  if (bytes.size() < routing::LanguageSize) return false;
  for (int k = 0; k < routing::Phones; ++k) {
    if (auto name = fields::nameOf(eventsphones::SmsLanguageNames(), quint8(bytes[k]))) row.language[k] = *name;
  }
  return true;
}

std::optional<RoutingRows> EventRoutingPage::loadRows(qint64 customerId, int partition) {
  const QString table = routing::table(partition);
  const auto records = readRows(table, customerId, routing::Rows);
  if (!records) return std::nullopt;
  const QString key = tableKey(table);
  RoutingRows rows;
  for (const QSqlRecord& r : *records) rows << RoutingRow::fromRecord(r, key);
  return rows;
}

std::optional<SmsLanguageRow> EventRoutingPage::loadLanguages(qint64 customerId) {
  const auto record = readSingleRow(cols::smsLanguage::Table.text(), customerId);
  if (!record) return std::nullopt;
  return SmsLanguageRow::fromRecord(*record);
}

namespace {

// The rows of one partition and the SMS languages, moved together.
struct RoutingImage {
  RoutingRows rows;
  SmsLanguageRow languages;
};

BlockTable<RoutingImage> routingBlocks(int partition) {
  BlockTable<RoutingImage> t;
  const BlockCaptions caption{routing::getCaption(partition), routing::sendCaption(partition)};
  // The two decoders fill separate parts of one image.
  t.blocks = {
      {BlockPlace::memory(routing::address(partition)), routing::BlockSize, 45, caption,
       [](const QByteArray& b, RoutingImage& i) { return DecodeEventRouting(b, i.rows); },
       [](const RoutingImage& i) { return EncodeEventRouting(i.rows); }},
      {BlockPlace::memory(routing::LanguageAddress), routing::LanguageSize, 90, caption,
       [](const QByteArray& b, RoutingImage& i) { return DecodeSmsLanguage(b, i.languages); },
       [](const RoutingImage& i) { return EncodeSmsLanguage(i.languages); }},
  };
  return t;
}

std::optional<RoutingImage> loadImage(qint64 customerId, int partition) {
  const auto rows = EventRoutingPage::loadRows(customerId, partition);
  const auto languages = EventRoutingPage::loadLanguages(customerId);
  // Both parts must load, so a transfer never runs with only the rows or only the languages.
  if (!rows || !languages) return std::nullopt;
  return RoutingImage{*rows, *languages};
}

bool storeImage(int partition, const RoutingImage& before, const RoutingImage& after) {
  bool ok = true;
  // Rows are paired by index up to the shorter list; storeRowValues writes only the columns that
  // changed.
  for (int i = 0; i < qMin(before.rows.size(), after.rows.size()); ++i) {
    // The call stands before && ok, so later rows are still written after one fails.
    ok = storeRowValues(routing::table(partition), after.rows[i].key, before.rows[i].values(),
                        after.rows[i].values()) &&
         ok;
  }
  // The language row goes last; the result is false if any write failed.
  return storeRowValues(cols::smsLanguage::Table.text(), after.languages.key, before.languages.values(),
                        after.languages.values()) &&
         ok;
}

}  // namespace

TransferResult EventRoutingPage::get(int partition) {
  const int p = qBound(0, partition, 3);
  auto h = handler<RoutingImage>(partition);
  // The clamped p is captured, so load reads one of the four tables for the pinned customer.
  h.load = [p](const PagePin& pin) { return loadImage(pin.customerId, p); };
  // The store callback gets a before and an after image and hands both to storeImage.
  h.store = storeThenShow<RoutingImage>(
      [p](const RoutingImage& before, const RoutingImage& after) { return storeImage(p, before, after); });
  return runGet(h, routingBlocks(p));
}

TransferResult EventRoutingPage::send(int partition) {
  const int p = qBound(0, partition, 3);
  auto h = handler<RoutingImage>(partition);
  // send has no store step, so nothing goes back to the tables.
  h.load = [p](const PagePin& pin) { return loadImage(pin.customerId, p); };
  return runSend(h, routingBlocks(p));
}

}  // namespace orvane
