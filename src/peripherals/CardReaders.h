#pragma once
// The card readers page without widgets: the customer's one row, the panel
// block and its Get and Send.
//
// CardReaderBlock, 0x0090, 20 bytes:
//   3(n-1), +1, +2   reader n: PGM (0-18), tamper zone (0-80), partition (0-4)
//   12 + 2(n-1)      reader n: buzzer code
//   13 + 2(n-1)      reader n: LED code
#include <QByteArray>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "pages/PageTransfer.h"
#include "pages/RowColumns.h"

namespace orvane::cards {

inline constexpr int kReaders = 4;
inline constexpr int BlockAddress = 0x0090;
inline constexpr int BlockSize = 20;
inline constexpr int MaxPart = 4;
inline constexpr int MaxPgm = 18;
// Tamper zones go up to the connected model's zone count (80 until a login
// says otherwise).
inline constexpr int MaxZones = 80;

// Buzzer modes 0-3 and LED modes 0-1, code = index.
const QStringList& BuzzerModeNames();
const QStringList& LedModeNames();

struct CardReaderRow {
  QVariant key;                          // CARD_READERS_ID
  std::array<int, kReaders> part{};      // PART_n
  std::array<int, kReaders> zone{};      // ZONE_n
  std::array<int, kReaders> pgm{};       // PGM_n
  std::array<QString, kReaders> buzzer;  // BUZZER_n
  std::array<QString, kReaders> led;     // LED_n
  bool operator==(const CardReaderRow&) const = default;
};

CardReaderRow rowFromRecord(const QSqlRecord& record);
const RowColumns<CardReaderRow>& rowColumns();

// The position of a text in a list, letter case ignored; -1 for none.
int optionIndex(const QStringList& names, const QString& text);
// The row as the page's controls show it, `zones` being the zone count:
// a number outside its control's range is the control's default (PGM 0,
// zone 0 = none, partition 1). Decoders store it, the encoder sends it and
// Send first stores it when the row held otherwise.
CardReaderRow shownRow(CardReaderRow row, int zones = MaxZones);
// A buzzer or LED text that matches no option (an empty one included) is
// sent as 0xFF.
QByteArray EncodeCardReaderBlock(const CardReaderRow& row, int zones = MaxZones);
// False (nothing changed) when fewer than 20 bytes are given. Out-of-range
// values become PGM 0, zone 0, partition 1, buzzer and LEDs off.
bool DecodeCardReaderBlock(const QByteArray& bytes, CardReaderRow& row, int zones = MaxZones);

std::optional<CardReaderRow> loadCurrent();
bool store(const CardReaderRow& before, const CardReaderRow& after);

// The page's one block, for both directions.
BlockTable<CardReaderRow> cardBlocks(int zones = MaxZones);
TransferResult getFromPanel(Link& link, QObject* sender, int zones = MaxZones);
TransferResult sendToPanel(Link& link, QObject* sender, int zones = MaxZones);

}  // namespace orvane::cards
