/*
 * Keeps one zone clipboard record for the whole run and lets the zones grid copy into it and paste
 * out of it. ZoneClipboard() returns a function-local static that starts from defaults(). A
 * ZonePaste works on a reference to one board's rows. The copy methods write row fields into the
 * record, cutting texts to the widths the record allows. pasteColumn sets one column on every row
 * and runs ZoneGridRules for TYPE, PAIR and CROSS, keeping any focus request the rules make.
 * pasteZone and pasteAll write fields directly through pasteCommon. A fire type is refused
 * wherever it would land on rows 8 and up.
 */
#include "pages/ZoneClipboard.h"

#include "domain/ZoneNames.h"
#include "platform/Messages.h"
#include "platform/strings/StringsZones.h"

namespace orvane {

namespace {
// These widths match the record's field limits: 64 characters for the texts and 16 for CODE.
constexpr int kTextWidth = 64;
constexpr int kCodeWidth = 16;
QString cut(const QString& s, int width) { return s.left(width); }
// A fire type is only allowed on rows 0 to 7, so every paste that could reach row 8 or above
// checks this first.
bool isFire(const QString& type) { return zoneTypeNumber(type) == kFireZoneType; }
}  // namespace

// Only the four name-table fields are set here; the other fields keep the member initializers from
// the header, such as DELAY 10 and PART1 alone.
ZoneClipboardRecord ZoneClipboardRecord::defaults() {
  ZoneClipboardRecord c;
  c.TYPE = DefaultZoneTypes().at(0);
  c.TERMINATION = TerminationNames().at(1);
  c.DIALLER = DiallerNames().at(1);
  c.RESTORE = RestoreNames().at(1);
  return c;
}

ZoneClipboardRecord& ZoneClipboard() {
  // The record is initialized once, on the first call, and every ZonePaste on any board or
  // customer reads and writes this same object.
  static ZoneClipboardRecord record = ZoneClipboardRecord::defaults();
  return record;
}

void ZonePaste::copyColumn(int row, ZoneColumn column) {
  // A row out of range is ignored and leaves the clipboard unchanged.
  if (row < 0 || row >= m_rows.size()) return;
  const ZoneRow& z = m_rows[row];
  ZoneClipboardRecord& c = ZoneClipboard();
  switch (column) {
    case ZoneColumn::Type: c.TYPE = cut(z.type, kTextWidth); break;
    case ZoneColumn::Description: c.DESCRIPTION = cut(z.description, kTextWidth); break;
    // paired() reads a null PAIR, as found on rows 8 to 15, as false, so copying from those rows
    // stores false.
    case ZoneColumn::Pair: c.PAIR = z.paired(); break;
    case ZoneColumn::Cross: c.CROSS = z.cross; break;
    case ZoneColumn::OnOff: c.ON_OFF = z.onOff; break;
    case ZoneColumn::Bell: c.BELL = z.bell; break;
    case ZoneColumn::Delay: c.DELAY = z.delay; break;
    case ZoneColumn::Termination: c.TERMINATION = cut(z.termination, kTextWidth); break;
    case ZoneColumn::Dialler: c.DIALLER = cut(z.dialler, kTextWidth); break;
    case ZoneColumn::Part1: case ZoneColumn::Part2: case ZoneColumn::Part3: case ZoneColumn::Part4: {
      // The index is the column's distance from Part1. Part1 to Part4 must stay consecutive in
      // ZoneColumn for the index to fall in 0 to 3; for example, Part3 gives 2.
      const int i = int(column) - int(ZoneColumn::Part1);
      c.PART[i] = z.part[i];
      break;
    }
    case ZoneColumn::GroupBypass: c.GROUP_BYPASS = z.groupBypass; break;
    case ZoneColumn::AffectArming: c.AFFECT_ARMING = z.affectArming; break;
    case ZoneColumn::Restore: c.RESTORE = cut(z.restore, kTextWidth); break;
    case ZoneColumn::Code: c.CODE = cut(z.code, kCodeWidth); break;
    default: break;  // FOLLOWING, the numbers: nothing
  }
}

// FOLLOWING and the number columns are not in this list, because the record has no fields for
// them.
void ZonePaste::copyZone(int row) {
  for (ZoneColumn c : {ZoneColumn::Type, ZoneColumn::Description, ZoneColumn::Pair, ZoneColumn::Cross,
                       ZoneColumn::OnOff, ZoneColumn::Bell, ZoneColumn::Delay, ZoneColumn::Termination,
                       ZoneColumn::Dialler, ZoneColumn::Restore, ZoneColumn::Part1, ZoneColumn::Part2,
                       ZoneColumn::Part3, ZoneColumn::Part4, ZoneColumn::GroupBypass, ZoneColumn::AffectArming,
                       ZoneColumn::Code})
    copyColumn(row, c);
}

namespace {
// The clipboard's value of a column as a cell value.
QVariant clipValue(ZoneColumn column) {
  const ZoneClipboardRecord& c = ZoneClipboard();
  switch (column) {
    case ZoneColumn::Type: return c.TYPE;
    case ZoneColumn::Description: return c.DESCRIPTION;
    case ZoneColumn::Pair: return c.PAIR;
    case ZoneColumn::Cross: return c.CROSS;
    case ZoneColumn::OnOff: return c.ON_OFF;
    case ZoneColumn::Bell: return c.BELL;
    case ZoneColumn::Delay: return c.DELAY;
    case ZoneColumn::Termination: return c.TERMINATION;
    case ZoneColumn::Dialler: return c.DIALLER;
    case ZoneColumn::Part1: case ZoneColumn::Part2: case ZoneColumn::Part3: case ZoneColumn::Part4:
      return c.PART[int(column) - int(ZoneColumn::Part1)];
    case ZoneColumn::GroupBypass: return c.GROUP_BYPASS;
    case ZoneColumn::AffectArming: return c.AFFECT_ARMING;
    case ZoneColumn::Restore: return c.RESTORE;
    case ZoneColumn::Code: return c.CODE;
    // Columns the clipboard does not hold give an invalid QVariant; pasteColumn never asks for
    // them.
    default: return {};
  }
}
}  // namespace

bool ZonePaste::pasteColumn(ZoneColumn column) {
  const ZoneClipboardRecord& c = ZoneClipboard();
  // TYPE is pasted into every row, including rows 8 to 15, so a fire type is refused before any
  // row changes.
  if (column == ZoneColumn::Type && isFire(c.TYPE)) {
    messageBox(str::ZonesPasteFireColumn, str::ZonesErrorCaption, mb::Error);
    return false;
  }
  // The rules run after each row's value is set, so cells that depend on TYPE, PAIR or CROSS
  // follow each change.
  ZoneGridRules rules(m_rows, m_board);
  const int n = m_rows.size();
  switch (column) {
    case ZoneColumn::Type:
      for (int r = 0; r < n; ++r) {
        m_rows[r].type = c.TYPE;
        rules.typeChanged(r);
      }
      break;
    case ZoneColumn::Pair:
      // PAIR and CROSS are pasted only on rows 0 to 7, and r < n guards a board with fewer rows.
      for (int r = 0; r < 8 && r < n; ++r) {
        m_rows[r].pair = c.PAIR;
        rules.pairChanged(r);
      }
      break;
    case ZoneColumn::Cross:
      for (int r = 0; r < 8 && r < n; ++r) {
        m_rows[r].cross = c.CROSS;
        rules.crossChanged(r);
      }
      break;
    case ZoneColumn::Termination:
      // TERMINATION goes only to rows 0 to 7, and no rule runs for it.
      for (int r = 0; r < 8 && r < n; ++r) m_rows[r].termination = c.TERMINATION;
      break;
    case ZoneColumn::Description: case ZoneColumn::OnOff: case ZoneColumn::Bell: case ZoneColumn::Delay:
    case ZoneColumn::Dialler: case ZoneColumn::Part1: case ZoneColumn::Part2: case ZoneColumn::Part3:
    case ZoneColumn::Part4: case ZoneColumn::GroupBypass: case ZoneColumn::AffectArming:
    case ZoneColumn::Restore: case ZoneColumn::Code: {
      // The value is read once, and setZoneCell writes that same value into every row.
      const QVariant v = clipValue(column);
      for (int r = 0; r < n; ++r) setZoneCell(m_rows[r], column, v);
      break;
    }
    default:
      break;  // FOLLOWING and the read-only columns: nothing changes
  }
  // After all rows are done, a request from the rules replaces the stored focus; when there is
  // none, the earlier value is kept.
  if (auto f = rules.takeFocusRequest()) m_focus = f;
  return true;
}

namespace {
// These are the fields shared by pasteZone and pasteAll. PAIR, CROSS, FOLLOWING, the numbers and
// TERMINATION are not set here; each caller handles TERMINATION by row.
void pasteCommon(ZoneRow& z, const ZoneClipboardRecord& c) {
  z.type = c.TYPE;
  z.description = c.DESCRIPTION;
  z.onOff = c.ON_OFF;
  z.bell = c.BELL;
  z.delay = c.DELAY;
  z.dialler = c.DIALLER;
  z.restore = c.RESTORE;
  z.part = c.PART;
  z.groupBypass = c.GROUP_BYPASS;
  z.affectArming = c.AFFECT_ARMING;
  z.code = c.CODE;
}
}  // namespace

bool ZonePaste::pasteZone(int row) {
  // An out-of-range row returns false with no message box.
  if (row < 0 || row >= m_rows.size()) return false;
  const ZoneClipboardRecord& c = ZoneClipboard();
  // The type on rows 0 to 7 may be fire; rows 8 and up refuse it.
  if (row >= 8 && isFire(c.TYPE)) {
    messageBox(str::ZonesPasteFireZone, str::ZonesErrorCaption, mb::Error);
    return false;
  }
  ZoneRow& z = m_rows[row];
  pasteCommon(z, c);
  // Rows 8 and up keep their own TERMINATION.
  if (row < 8) z.termination = c.TERMINATION;
  return true;
}

bool ZonePaste::pasteAll() {
  const ZoneClipboardRecord& c = ZoneClipboard();
  // The paste covers rows 8 to 15, so a fire type is refused for the whole board, using the column
  // message.
  if (isFire(c.TYPE)) {
    messageBox(str::ZonesPasteFireColumn, str::ZonesErrorCaption, mb::Error);
    return false;
  }
  for (int r = 0; r < m_rows.size(); ++r) {
    pasteCommon(m_rows[r], c);
    // Rows 8 and up get TerminationNames entry 1 instead of the clipboard's termination.
    m_rows[r].termination = r < 8 ? c.TERMINATION : TerminationNames().at(1);
  }
  return true;
}

}  // namespace orvane
