#pragma once
// The phone numbers page without widgets: 13 numbers (dialler channels 1 and
// 2, receiving centres 1 and 2, callback), each with slow dialling.
//
//   PhonesPage, page 6, 117 bytes: number k (page order) at 9k, 18 nibbles
//   high first: 0-9 digits, 0xA slow dialling (first nibble only), 0xB the
//   pause ",", 0xF filler. Bytes 0-69 travel in the first part, 70-116 in
//   the next.
#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

#include "pages/RowColumns.h"
#include "pages/SettingsPage.h"

namespace orvane {

namespace phones {
inline constexpr int Numbers = 13;
inline constexpr int NumberBytes = 9;
inline constexpr quint8 PageNumber = 0x06;
inline constexpr int PageSize = 117;
inline constexpr int FirstPart = 70;
inline constexpr int MaxLength = 18;
inline constexpr int MaxSlowLength = 17;
// Number and slow-dial columns in page order ("CHANNEL_A_PHONE_1", ...).
const QStringList& numberColumns();
const QStringList& slowColumns();
}  // namespace phones

struct PhonesRow {
  QVariant key;
  std::array<QString, phones::Numbers> number;
  std::array<bool, phones::Numbers> slow{};
  bool operator==(const PhonesRow&) const = default;
  static PhonesRow fromRecord(const QSqlRecord& record);
  QVariantMap values() const;
  static const RowColumns<PhonesRow>& columns();
};

// The number's 9 bytes; characters past the field are never written.
QByteArray EncodePhoneNumber(const QString& text, bool slow);
QByteArray EncodePhonesPage(const PhonesRow& row);
bool DecodePhonesPage(const QByteArray& bytes, PhonesRow& row);

// Edit rules: may this key go into the text (caret at `position`)?
bool phoneKeyAccepted(const QString& text, int position, QChar key);
// A changed text that holds anything but digits and one comma is cleared.
QString phoneTextAfterChange(const QString& text);

class PhonesPage : public SettingsPageCore {
 public:
  using SettingsPageCore::SettingsPageCore;

  static std::optional<PhonesRow> loadRow(qint64 customerId);

  TransferResult get();
  // Refuses (before anything is locked) a number the panel cannot take.
  TransferResult send();
};

}  // namespace orvane
