#include "pages/EventRouting.h"

#include "link/Link.h"
#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "platform/Strings.h"

namespace orvane {

namespace routing {

quint16 address(int partition) {
  static constexpr quint16 a[Partitions] = {0x0200, 0x023C, 0x1770, 0x17AC};
  return a[qBound(0, partition, Partitions - 1)];
}

QString table(int partition) { return QStringLiteral("EventsPhones%1").arg(qBound(0, partition, 3) + 1); }

const QStringList& phoneColumns() {
  static const QStringList c{QStringLiteral("PHONE_CHANNEL_A_1"), QStringLiteral("PHONE_CHANNEL_A_2"),
                             QStringLiteral("PHONE_CHANNEL_A_3"), QStringLiteral("PHONE_CHANNEL_B_1"),
                             QStringLiteral("PHONE_CHANNEL_B_2"), QStringLiteral("PHONE_CHANNEL_B_3")};
  return c;
}

const QStringList& languageColumns() {
  static const QStringList c{QStringLiteral("CHANNEL_A_PHONE_1"), QStringLiteral("CHANNEL_A_PHONE_2"),
                             QStringLiteral("CHANNEL_A_PHONE_3"), QStringLiteral("CHANNEL_B_PHONE_1"),
                             QStringLiteral("CHANNEL_B_PHONE_2"), QStringLiteral("CHANNEL_B_PHONE_3")};
  return c;
}

QString getCaption(int p) {
  const QString c[] = {str::RoutingGet1, str::RoutingGet2, str::RoutingGet3, str::RoutingGet4};
  return c[qBound(0, p, 3)];
}

QString sendCaption(int p) {
  const QString c[] = {str::RoutingSend1, str::RoutingSend2, str::RoutingSend3, str::RoutingSend4};
  return c[qBound(0, p, 3)];
}

}  // namespace routing

RoutingRow RoutingRow::fromRecord(const QSqlRecord& r, const QString& keyColumn) {
  RoutingRow row;
  row.key = r.value(keyColumn);
  row.eventNumber = r.value(QStringLiteral("EVENT_NUMBER")).toInt();
  row.event = r.value(QStringLiteral("EVENT")).toString();
  for (int i = 0; i < routing::Phones; ++i) row.phone[i] = fields::boolOf(r.value(routing::phoneColumns()[i]));
  return row;
}

QVariantMap RoutingRow::values() const {
  QVariantMap m;
  for (int i = 0; i < routing::Phones; ++i) m.insert(routing::phoneColumns()[i], fields::boolValue(phone[i]));
  return m;
}

SmsLanguageRow SmsLanguageRow::fromRecord(const QSqlRecord& r) {
  SmsLanguageRow row;
  row.key = r.value(QStringLiteral("SMS_LANGUAGE_ID"));
  for (int i = 0; i < routing::Phones; ++i) row.language[i] = r.value(routing::languageColumns()[i]).toString();
  return row;
}

QVariantMap SmsLanguageRow::values() const {
  QVariantMap m;
  for (int i = 0; i < routing::Phones; ++i) m.insert(routing::languageColumns()[i], language[i]);
  return m;
}

QByteArray EncodeEventRouting(const RoutingRows& rows) {
  QByteArray out(routing::BlockSize, '\0');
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
  if (bytes.size() < routing::Rows) return false;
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
  const auto record = readSingleRow(QStringLiteral("SMSLanguage"), customerId);
  if (!record) return std::nullopt;
  return SmsLanguageRow::fromRecord(*record);
}

namespace {
bool storeRouting(int partition, const RoutingRows& before, const RoutingRows& after) {
  bool ok = true;
  for (int i = 0; i < qMin(before.size(), after.size()); ++i) {
    ok = storeRowValues(routing::table(partition), after[i].key, before[i].values(), after[i].values()) && ok;
  }
  return ok;
}
}  // namespace

TransferResult EventRoutingPage::get(int partition) {
  TransferResult early;
  const auto pin = begin(partition, &early);
  if (!pin) return early;
  const int p = qBound(0, partition, 3);
  const auto before = loadRows(pin->customerId, p);
  const auto languagesBefore = loadLanguages(pin->customerId);
  if (!before || !languagesBefore) return TransferResult::Failed;
  const QString caption = routing::getCaption(p);
  BlockBuffer buf;
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::readMemory(routing::address(p), routing::BlockSize, 45, caption, buf.collect(QStringLiteral("routing"))));
  run.add(TransferStep::readMemory(routing::LanguageAddress, routing::LanguageSize, 90, caption,
                                   buf.collect(QStringLiteral("language"))));
  run.setAfterBlocks([&](bool ok) {
    if (!ok) return;
    RoutingRows rows = *before;
    SmsLanguageRow languages = *languagesBefore;
    DecodeEventRouting(buf[QStringLiteral("routing")], rows);
    DecodeSmsLanguage(buf[QStringLiteral("language")], languages);
    storeRouting(p, *before, rows);
    storeRowValues(QStringLiteral("SMSLanguage"), languages.key, languagesBefore->values(), languages.values());
    changed(pin->customerId);
  });
  return run.run();
}

TransferResult EventRoutingPage::send(int partition) {
  TransferResult early;
  const auto pin = begin(partition, &early);
  if (!pin) return early;
  const int p = qBound(0, partition, 3);
  const auto rows = loadRows(pin->customerId, p);
  const auto languages = loadLanguages(pin->customerId);
  if (!rows || !languages) return TransferResult::Failed;
  const QString caption = routing::sendCaption(p);
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::writeMemory(routing::address(p), EncodeEventRouting(*rows), 45, caption));
  run.add(TransferStep::writeMemory(routing::LanguageAddress, EncodeSmsLanguage(*languages), 90, caption));
  return run.run();
}

}  // namespace orvane
