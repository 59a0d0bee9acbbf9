#pragma once
// The event routing page without widgets: per partition, which of the
// dialler's six phones each of the 57 panel events goes to, and the SMS
// language of each phone (common to all partitions).
//
//   EventRoutingBlock, 60 bytes per partition (0x0200, 0x023C, 0x1770,
//   0x17AC): byte i = row i; bits 0-2 channel 1 phones 1-3, bits 3-5
//   channel 2 phones 1-3; bits 6-7 and bytes 57-59 written 0, not read.
//   SmsLanguageBlock, 6 bytes at 0x0278: the language code (0 Greek,
//   1 English, 2 Italian) of channel 1 phones 1-3, then channel 2 phones 1-3.
#include <QByteArray>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <array>

#include "pages/RowColumns.h"
#include "pages/SettingsPage.h"

namespace orvane {

namespace routing {
inline constexpr int Partitions = 4;
inline constexpr int Rows = 57;
inline constexpr int BlockSize = 60;
inline constexpr int Phones = 6;
inline constexpr quint16 LanguageAddress = 0x0278;
inline constexpr int LanguageSize = 6;
// Address of partition p (0 to 3).
quint16 address(int partition);
// "EventsPhones1" .. "EventsPhones4".
QString table(int partition);
QString getCaption(int partition);
QString sendCaption(int partition);
}  // namespace routing

struct RoutingRow {
  QVariant key;
  int eventNumber = 0;
  QString event;
  std::array<bool, routing::Phones> phone{};
  bool operator==(const RoutingRow&) const = default;
  static RoutingRow fromRecord(const QSqlRecord& record, const QString& keyColumn);
  QVariantMap values() const;  // the six flags only
  static const RowColumns<RoutingRow>& columns();
};
using RoutingRows = QList<RoutingRow>;

struct SmsLanguageRow {
  QVariant key;
  std::array<QString, routing::Phones> language;
  bool operator==(const SmsLanguageRow&) const = default;
  static SmsLanguageRow fromRecord(const QSqlRecord& record);
  QVariantMap values() const;
  static const RowColumns<SmsLanguageRow>& columns();
};

QByteArray EncodeEventRouting(const RoutingRows& rows);
// False (nothing changed) when fewer than 57 bytes are given.
bool DecodeEventRouting(const QByteArray& bytes, RoutingRows& rows);
// A language text that names no language is sent as 0 (Greek, the default).
QByteArray EncodeSmsLanguage(const SmsLanguageRow& row);
// A code other than 0 to 2 leaves that phone's language as it was.
bool DecodeSmsLanguage(const QByteArray& bytes, SmsLanguageRow& row);

class EventRoutingPage : public SettingsPageCore {
 public:
  using SettingsPageCore::SettingsPageCore;

  static std::optional<RoutingRows> loadRows(qint64 customerId, int partition);
  static std::optional<SmsLanguageRow> loadLanguages(qint64 customerId);

  // The partition's routing and the languages; partition 0 to 3 is given
  // by the caller (the tab shown, or the whole-panel transfer's choice).
  TransferResult get(int partition);
  TransferResult send(int partition);
};

}  // namespace orvane
