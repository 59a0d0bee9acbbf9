#pragma once
// The editing rules of the zones grid, without widgets: which cells of a
// board may be edited, which choices are refused, what a change of TYPE,
// CROSS, PAIR or a partition does to the row and to its partner row, how an
// alarm code is normalised, and how a cell is painted. The grid's model and
// the paste commands both go through this one class.
//
// Rows 0-7 are the first zones of inputs 1-8, rows 8-15 their second zones;
// the partner of row r is r + 8 (r < 8) or r - 8 (r >= 8).
#include <QVariant>
#include <optional>

#include "pages/ZoneCodec.h"
#include "domain/ZoneNames.h"

namespace orvane {

// The grid's columns, in the order the grid shows them.
enum class ZoneColumn : int {
  InputNumber = 0,
  ZoneNumber,
  Type,
  Description,
  Pair,
  Cross,
  Following,
  OnOff,
  Bell,
  Delay,
  Termination,
  InputNumber2,
  Dialler,
  Part1,
  Part2,
  Part3,
  Part4,
  GroupBypass,
  AffectArming,
  Restore,
  Code,
  InputNumber3,
  Count
};
constexpr int kZoneColumnCount = int(ZoneColumn::Count);

inline bool isInputNumberColumn(ZoneColumn c) {
  return c == ZoneColumn::InputNumber || c == ZoneColumn::InputNumber2 || c == ZoneColumn::InputNumber3;
}
inline bool isPartColumn(ZoneColumn c) { return c >= ZoneColumn::Part1 && c <= ZoneColumn::Part4; }
inline bool isCheckColumn(ZoneColumn c) {
  switch (c) {
    case ZoneColumn::Pair: case ZoneColumn::Cross: case ZoneColumn::Following: case ZoneColumn::OnOff:
    case ZoneColumn::Bell: case ZoneColumn::Part1: case ZoneColumn::Part2: case ZoneColumn::Part3:
    case ZoneColumn::Part4: case ZoneColumn::GroupBypass: case ZoneColumn::AffectArming:
      return true;
    default:
      return false;
  }
}

// A cell's value as the grid shows it (Booleans as bool, an empty PAIR as an
// invalid QVariant) and a plain write of it (no rule runs).
QVariant zoneCell(const ZoneRow& row, ZoneColumn c);
void setZoneCell(ZoneRow& row, ZoneColumn c, const QVariant& value);

// How the grid paints a cell (the styles show; they do not forbid).
enum class ZoneCellStyle { Default, Panel, Expansion, FireZone, MasterFieldDisabled };

class ZoneGridRules {
 public:
  // Works on the 16 rows of one board (0 = the panel's own board).
  ZoneGridRules(ZoneBoardRows& rows, int board) : m_rows(rows), m_board(board) {}

  bool isMainBoard() const { return m_board == 0; }

  // Whether the cell's editor may open.
  bool mayEdit(int row, ZoneColumn c) const;

  // The operator's new value for a cell: the edit check and the validation
  // run first, so a refused value changes nothing and false is returned;
  // otherwise the value is stored and the column's change rule runs.
  bool setValue(int row, ZoneColumn c, const QVariant& value);

  // The change rules, run after a cell's value changed (the paste commands
  // call them too).
  void typeChanged(int row);
  void crossChanged(int row);
  void pairChanged(int row);
  void partitionChanged(int row, int partition /* 1 to 4 */);
  // Copies the partitions of every paired first zone to its second zone and
  // asks the grid to go to the first row.
  void syncPairPartitions();

  // Set when a rule moved the grid's focus (to the first row); cleared by
  // takeFocusRequest.
  std::optional<int> takeFocusRequest() { auto r = m_focus; m_focus.reset(); return r; }

  ZoneCellStyle cellStyle(int row, ZoneColumn c) const;

  // "5" -> "11", "1" -> "10", "0" -> "00", "07" -> "07", "12" -> "11",
  // "" -> "". nullopt when the text is not one or two decimal digits.
  static std::optional<QString> normalizeAlarmCode(const QString& text);

  static int partnerOf(int row) { return row < 8 ? row + 8 : row - 8; }

 private:
  int typeOf(int row) const { return zoneTypeNumber(m_rows[row].type); }
  void keepFirstPartition(ZoneRow& z);
  bool valid(int row) const { return row >= 0 && row < m_rows.size(); }

  ZoneBoardRows& m_rows;
  int m_board;
  std::optional<int> m_focus;
};

}  // namespace orvane
