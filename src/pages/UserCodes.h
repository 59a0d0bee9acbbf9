#pragma once
// The user codes page without widgets: 97 user codes with their levels and
// partitions, the technician code, the quick-arm digit, the default code and
// the master code's remote partitions, as one 491-byte block; and the erasure
// of one RFID card slot.
//
//   UserCodesBlock, 0x02B0, 491 bytes:
//     0-290   code n at 3(n-1): six digit nibbles, high first, F = none
//     291-387 bits 0-3 BELONG_PART, bits 4-6 level, bit 7 zero
//     388-484 bits 0-3 CONTROL_PART1..4
//     485     quick-arm digit, 0x0F = none
//     486-487 technician code, its 4 digits read as hexadecimal, high first
//     488-489 default code, the same way
//     490     bits 0-3 RTM_PART1..4
//   It moves as seven frames of 70 bytes and one of 1 byte (offset 490).
//   CardSlotBlock: 6 bytes per card n (1 to 99) at 0x1090 + 6(n-1).
#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

#include "pages/RowColumns.h"
#include "pages/SettingsPage.h"

namespace orvane {

namespace usercodes {
inline constexpr int Codes = 97;
inline constexpr quint16 Address = 0x02B0;
inline constexpr int BlockSize = 491;
inline constexpr int FrameSize = 70;
inline constexpr quint16 CardSlotBase = 0x1090;
inline constexpr int CardSlotSize = 6;
inline constexpr int FirstCard = 1;
inline constexpr int LastCard = 99;
// The slot address of a card; nullopt outside 1 to 99 (another number would
// erase memory that is not a card slot).
std::optional<quint16> cardSlotAddress(int card);
// Rights (TIME_DATE, CHANGE_CODE, CHANGE_PART, BYPASS_ZONES) that the grid
// sets when a level is chosen (levels 1 to 6), and that the decoder sets for
// a received level (0 to 6).
std::optional<std::array<bool, 4>> gridRights(int level);
std::optional<std::array<bool, 4>> decodedRights(int level);
}  // namespace usercodes

struct CodeRow {
  QVariant key;
  int number = 0;        // CODE_NUMBER
  QString code;          // CODE, empty or digits
  QString level;         // CODE_LEVEL, a LevelNames text
  std::array<bool, 4> rights{};  // TIME_DATE, CHANGE_CODE, CHANGE_PART, BYPASS_ZONES
  int belongPart = 0;    // BELONG_PART
  std::array<bool, 4> control{};  // CONTROL_PART1..4
  QString description;
  bool operator==(const CodeRow&) const = default;
  static CodeRow fromRecord(const QSqlRecord& record);
  QVariantMap values() const;  // what the page edits (not the number)
  static const RowColumns<CodeRow>& columns();
};
using CodeRows = QList<CodeRow>;

struct TechnicianRow {
  QVariant key;
  QString technicianCode;
  QString quickArmDigit;
  QString defaultCode;
  std::array<bool, 4> rtm{};
  bool operator==(const TechnicianRow&) const = default;
  static TechnicianRow fromRecord(const QSqlRecord& record);
  QVariantMap values() const;
  static const RowColumns<TechnicianRow>& columns();
};

// Why the block cannot be built. Row is the code number (1-based) for the
// code faults.
struct CodesFault {
  enum Kind { None, MasterEmpty, CodeLength, TechnicianCode, DefaultCode, QuickArm };
  Kind kind = None;
  int row = 0;
  QString text() const;     // the Greek message
  QString caption() const;
};

// Builds the whole block, or the first fault (nothing partly built).
std::optional<QByteArray> EncodeCodes(const CodeRows& rows, const TechnicianRow& technician, CodesFault* fault);
// Stores a received block; false (nothing changed) when it is short.
bool DecodeCodes(const QByteArray& image, CodeRows& rows, TechnicianRow& technician);

// Grid rules as pure functions of the row.
// A level chosen in the grid: the rights follow (an unknown text leaves them).
void applyLevel(CodeRow& row, const QString& levelText);
// BELONG_PART set to p: the control column of p is ticked.
void applyBelongPart(CodeRow& row, int part);
// A control column changed: the row's own partition stays controlled.
void applyControlChange(CodeRow& row);
// Leaving a code cell: the accepted text (the entry, or `previous` with the
// message box when the entry is refused). Row 1 may not be emptied.
QString validateCodeEntry(int codeNumber, const QString& entry, const QString& previous);

class UserCodesPage : public SettingsPageCore {
 public:
  using SettingsPageCore::SettingsPageCore;

  static std::optional<CodeRows> loadCodes(qint64 customerId);
  static std::optional<TechnicianRow> loadTechnician(qint64 customerId);

  TransferResult get();
  TransferResult send();
  // Erases card slot `card`; a number outside 1 to 99 is refused before
  // anything is locked.
  TransferResult deleteCard(int card);
};

}  // namespace orvane
