#pragma once
// One zone's settings, copied and pasted by the zones grid's menus. The
// record lives for the program's run and is shared by every board and every
// customer. Its start values are the main window's zone defaults.
#include <array>

#include "pages/ZoneRules.h"

namespace orvane {

struct ZoneClipboardRecord {
  QString TYPE;          // at most 64 characters
  QString DESCRIPTION;   // 64
  bool PAIR = false;
  bool CROSS = false;
  bool ON_OFF = true;
  bool BELL = true;
  int DELAY = 10;
  QString TERMINATION;   // 64
  QString DIALLER;       // 64
  std::array<bool, 4> PART{true, false, false, false};
  QString RESTORE;       // 64
  bool GROUP_BYPASS = false;
  bool AFFECT_ARMING = true;
  QString CODE;          // 16

  // The start-up values ("2. ΠΕΡΙΜΕΤΡΙΚΗ ΖΩΝΗ", "EOL", channel 1, restore at rest...).
  static ZoneClipboardRecord defaults();
};

// The program's one clipboard record.
ZoneClipboardRecord& ZoneClipboard();

// The copy and paste commands on the rows of the board shown. The refusals
// (a fire zone pasted where it cannot go) show their error box and change
// nothing; they return false.
class ZonePaste {
 public:
  ZonePaste(ZoneBoardRows& rows, int board) : m_rows(rows), m_board(board) {}

  // The focused row's value of one column into the clipboard (nothing for
  // FOLLOWING and the read-only columns).
  void copyColumn(int row, ZoneColumn column);
  // All clipboard fields from the focused row.
  void copyZone(int row);
  // The clipboard's value of one column into the whole board: plain columns
  // as they are, TYPE (all rows), PAIR and CROSS (rows 0-7) with their
  // change rules run for each row.
  bool pasteColumn(ZoneColumn column);
  // The clipboard onto one row (TERMINATION only on rows 0-7; PAIR and
  // CROSS stay; no rule runs).
  bool pasteZone(int row);
  // The clipboard onto every row of the board (PAIR, CROSS, FOLLOWING and
  // the numbers stay); rows 8-15 then get TERMINATION "EOL".
  bool pasteAll();

  // Set when a rule asked the grid to go to another row.
  std::optional<int> takeFocusRequest() { auto r = m_focus; m_focus.reset(); return r; }

 private:
  ZoneBoardRows& m_rows;
  int m_board;
  std::optional<int> m_focus;
};

}  // namespace orvane
