#pragma once
// One zone row as the page works with it, and the panel blocks of a board.
//
// Codecs are pure functions between rows and bytes: an encoder fills a block
// from the board's 16 rows (row i -> entry i), a decoder stores a block into
// the rows, matched by position. Decoders check the length they are given
// and change nothing when it is short. A code received from the panel that
// has no name keeps the row's current text (one policy for every page).
#include <QByteArray>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

#include "pages/RowColumns.h"

namespace orvane {

// One row of Zones / Expansion1..4.
struct ZoneRow {
  QVariant key;                 // ZONES_ID / EXPANSION_n_ID
  int inputNumber = 0;          // INPUT_NUMBER, 1 to 8
  QString zoneNumber;           // ZONE_NUMBER, "ΖΩΝΗ n"
  QString type;                 // TYPE, a ZoneTypeNames entry
  QString description;          // DESCRIPTION, preset or own text
  std::optional<bool> pair;     // PAIR; empty (null) on rows 8 to 15
  bool cross = false;           // CROSS
  bool following = false;       // FOLLOWING
  bool onOff = false;           // ON_OFF
  bool bell = false;            // BELL
  int delay = 0;                // DELAY, 0 to 255
  QString termination;          // TERMINATION
  QString dialler;              // DIALLER
  std::array<bool, 4> part{};   // PART1 .. PART4
  bool groupBypass = false;     // GROUP_BYPASS
  bool affectArming = false;    // AFFECT_ARMING
  QString restore;              // RESTORE
  QString code;                 // CODE, empty or digits

  bool paired() const { return pair.value_or(false); }
  bool operator==(const ZoneRow&) const = default;
};

using ZoneBoardRows = QList<ZoneRow>;

// Row <-> database record. Booleans are stored as 0/1; the key and
// CUSTOMER_ID are never part of the written values.
ZoneRow zoneRowFromRecord(const QSqlRecord& record, const QString& keyColumn);
const RowColumns<ZoneRow>& zoneRowColumns();
// Only the columns that differ between two rows (empty when equal).
QVariantMap zoneRowChanges(const ZoneRow& before, const ZoneRow& after);

// Panel addresses of board b (0 to 4).
namespace zoneblock {
constexpr int FlagsAddress(int b) { return 0x00B0 + 16 * b; }
constexpr int OptionsAddress(int b) { return 0x0100 + 16 * b; }
constexpr int PartitionsAddress(int b) { return 0x0150 + 16 * b; }
constexpr int DelaysAddress(int b) { return 0x01A0 + 16 * b; }
constexpr int CodesAddress(int b) { return 0x0EA0 + 32 * b; }
constexpr int FollowingAddress = 0x0080;
constexpr int DescriptionsAddress(int b) { return 0x0810 + 256 * b; }
constexpr int PresetsAddress(int b) { return 0x0D10 + 16 * b; }
constexpr int MapAddress = 0x1500;
constexpr int RowBlockSize = 16;
constexpr int CodesSize = 32;
constexpr int FollowingSize = 10;
constexpr int DescriptionsImageSize = 272;  // 256 text bytes + 16 preset bytes
constexpr int MapSize = 80;
// Firmware numbers up to this one take alarm codes 0 to 10 only.
constexpr int LastFirmwareWithShortCodes = 0x53;
}  // namespace zoneblock

// ZoneFlagsBlock: bits 0-3 type code, 4-5 termination, 6 ON_OFF,
// 7 set when the zone does NOT affect arming.
QByteArray EncodeZoneFlags(const ZoneBoardRows& rows);
bool DecodeZoneFlags(const QByteArray& bytes, ZoneBoardRows& rows);

// ZoneOptionsBlock: bit 0 PAIR (rows 0-7 only), 1 CROSS, 2 GROUP_BYPASS,
// 3-4 RESTORE, 5 BELL, 6-7 DIALLER.
QByteArray EncodeZoneOptions(const ZoneBoardRows& rows);
bool DecodeZoneOptions(const QByteArray& bytes, ZoneBoardRows& rows);

// ZonePartitionsBlock: bits 0-3 PART1..PART4.
QByteArray EncodeZonePartitions(const ZoneBoardRows& rows);
bool DecodeZonePartitions(const QByteArray& bytes, ZoneBoardRows& rows);

// ZoneDelaysBlock: one byte per row.
QByteArray EncodeZoneDelays(const ZoneBoardRows& rows);
bool DecodeZoneDelays(const QByteArray& bytes, ZoneBoardRows& rows);

// ZoneCodesBlock: two bytes per row; FF FF for no code, else value and 00.
// Panels up to firmware 0x53 get at most 10.
QByteArray EncodeZoneCodes(const ZoneBoardRows& rows, int panelFirmware);
bool DecodeZoneCodes(const QByteArray& bytes, ZoneBoardRows& rows);

// ZoneFollowingBlock (10 bytes, all 80 positions; a set bit = not
// following). The encoder returns the whole image with only board b's bits
// filled; the Send writes its bytes 2b and 2b+1.
QByteArray EncodeFollowing(const ZoneBoardRows& rows, int board);
bool DecodeFollowing(const QByteArray& bytes, int board, ZoneBoardRows& rows);

// Descriptions image: 16 keypad characters per row, then 16 preset bytes.
QByteArray EncodeDescriptions(const ZoneBoardRows& rows);
bool DecodeDescriptions(const QByteArray& bytes, ZoneBoardRows& rows);

// A zone's alarm code as the panel gives it back: "05", "10", "123".
QString zoneCodeText(quint8 value);

}  // namespace orvane
