/*
 * Provides the model, editor delegate, header and view for one board of the zones grid.
 * ZoneBoardModel keeps the board's rows for the open customer; text comes straight from the rows,
 * while colours and whether a cell may be edited come from ZoneGridRules. An edit is applied to a
 * copy of the rows, checked by the rules and written through ZonePage::storeBoard; only then does
 * the copy replace the held rows. ZoneDelegate picks an editor per column, ZoneBandHeader draws a
 * band caption over each column and one shared caption over the four partition columns, and
 * ZoneTableView joins them and widens the list columns to fit their choices.
 */
#include "pages/ui/UZonesModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>

#include "database/DataModule.h"
#include "domain/ZoneNames.h"
#include "pages/ZoneTransfer.h"
#include "pages/ui/GridCells.h"
#include "pages/ui/KeypadTextEdit.h"
#include "platform/Keypad.h"
#include "platform/strings/StringsZones.h"

namespace orvane {

namespace {

// The low byte is red and the third byte blue; for 0x80FFFF this gives red 0xFF, green 0xFF, blue
// 0x80.
QColor bgr(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Columns with a fixed list of choices; null means no list, which createEditor and fitColumns both
// test.
const QStringList* optionList(ZoneColumn c) {
  switch (c) {
    case ZoneColumn::Type: return &ZoneTypeNames();
    case ZoneColumn::Termination: return &TerminationNames();
    case ZoneColumn::Dialler: return &DiallerNames();
    case ZoneColumn::Restore: return &RestoreNames();
    case ZoneColumn::Description: return &DescriptionPresets();
    default: return nullptr;
  }
}

}  // namespace

// Columns up to Dialler are their own band, every partition column falls in band 13, and later
// columns move down by three; for example, column 17 gives band 14.
int zoneBandOf(ZoneColumn c) {
  const int i = int(c);
  if (i <= int(ZoneColumn::Dialler)) return i;  // bands 0-12 hold one column each
  if (isPartColumn(c)) return 13;
  return i - 3;  // GROUP_BYPASS 14 .. INPUT_NUMBER 18
}

// Indexed by band: bands 0, 11 and 18 all carry the input number caption. A band out of range gets
// an empty caption.
QString zoneBandCaption(int band) {
  static const QStringList captions{
      str::ZonesBandInputNumber, str::ZonesBandZoneNumber, str::ZonesBandType, str::ZonesBandDescription,
      str::ZonesBandPair, str::ZonesBandCross, str::ZonesBandFollowing, str::ZonesBandOnOff,
      str::ZonesBandBell, str::ZonesBandDelay, str::ZonesBandTermination, str::ZonesBandInputNumber,
      str::ZonesBandDialler, str::ZonesBandPartitions, str::ZonesBandGroupBypass, str::ZonesBandAffectArming,
      str::ZonesBandRestore, str::ZonesBandCode, str::ZonesBandInputNumber};
  return band >= 0 && band < captions.size() ? captions.at(band) : QString();
}

// --- model ---------------------------------------------------------------------

ZoneBoardModel::ZoneBoardModel(ZonePage* page, int board, QObject* parent)
    : ui::GridModel(parent), m_page(page), m_board(board) {}

// m_writing is handed to grid::writeHeld around a store, so a reload asked for during this model's
// own write is skipped.
void ZoneBoardModel::reload() {
  if (m_writing) return;
  beginResetModel();
  // With no open customer (a negative id), or when loadBoard gives nothing, the board shows no
  // rows.
  m_customerId = grid::openCustomerId();
  m_rows.clear();
  if (m_customerId >= 0) {
    if (auto rows = ZonePage::loadBoard(m_customerId, m_board)) m_rows = *rows;
  }
  endResetModel();
}

bool ZoneBoardModel::commitRows(const ZoneBoardRows& edited) {
  // A row list of another length is refused without writing anything.
  if (m_customerId < 0 || edited.size() != m_rows.size()) return false;
  const ZoneBoardRows before = m_rows;
  // The rows from before the edit are passed with the edited ones so storeBoard can compare them.
  if (!grid::writeHeld(m_writing, [&] { return m_page->storeBoard(m_customerId, m_board, before, edited); })) {
    reload();  // what the database holds
    return false;
  }
  // The held rows change only after the write succeeded, and then every row is redrawn.
  m_rows = edited;
  allRowsChanged();
  return true;
}

QVariant ZoneBoardModel::data(const QModelIndex& index, int role) const {
  // Rows past the held list give no data.
  if (!index.isValid() || index.row() >= m_rows.size()) return {};
  const ZoneColumn c = ZoneColumn(index.column());
  const ZoneRow& z = m_rows[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
      if (isCheckColumn(c)) return {};  // its tick box; a reader hears the tick in words
      if (isInputNumberColumn(c)) {
        const int n = z.inputNumber;
        // A number from 1 to the list size shows its name; any other, such as 0, shows as a plain
        // number.
        return n >= 1 && n <= InputNames().size() ? QVariant(InputNames().at(n - 1)) : QVariant(n);
      }
      // A stored text the keypad cannot show (an older file) shows as it goes.
      if (c == ZoneColumn::Description) return keypad::asSent(z.description, keypad::Letters::AsTyped);
      return zoneCell(z, c);
    case Qt::CheckStateRole: {
      if (!isCheckColumn(c)) return {};
      const QVariant v = zoneCell(z, c);
      if (!v.isValid()) return {};  // PAIR of a second zone: no box
      return v.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      // ZoneGridRules takes the rows by non-const reference, hence the cast in this const method.
      ZoneBoardRows& rows = const_cast<ZoneBoardRows&>(m_rows);
      const ZoneCellStyle style = ZoneGridRules(rows, m_board).cellStyle(index.row(), c);
      const bool bg = role == Qt::BackgroundRole;
      switch (style) {
        case ZoneCellStyle::Panel: return bg ? QVariant(bgr(0xEBEBEB)) : QVariant(QColor(Qt::blue));
        case ZoneCellStyle::Expansion: return bg ? QVariant(bgr(0x80FFFF)) : QVariant(QColor(Qt::blue));
        case ZoneCellStyle::FireZone:
          return bg ? QVariant(QApplication::palette().toolTipBase().color()) : QVariant(QColor(Qt::red));
        case ZoneCellStyle::MasterFieldDisabled:
          return bg ? QVariant(QApplication::palette().button().color()) : QVariant(QColor(Qt::gray));
        case ZoneCellStyle::Default:
          // Default cells get the tooltip-base colour on even rows only, which stripes the grid.
          if (bg && index.row() % 2 == 0) return QApplication::palette().toolTipBase().color();
          return {};
      }
      return {};
    }
    default:
      return {};
  }
}

// The rules may refuse a value, leaving the rows untouched; their focus request is taken before
// the write and sent only if the write succeeds.
bool ZoneBoardModel::storeCell(int row, int column, const QVariant& value) {
  if (m_customerId < 0) return false;
  ZoneBoardRows edited = m_rows;
  ZoneGridRules rules(edited, m_board);
  if (!rules.setValue(row, ZoneColumn(column), value)) return false;
  const auto focus = rules.takeFocusRequest();
  const bool ok = commitRows(edited);
  if (ok && focus) Q_EMIT focusRowRequested(*focus);
  return ok;
}

// Whether a cell may be edited is decided by ZoneGridRules on the current rows.
bool ZoneBoardModel::editable(int row, int column) const {
  ZoneBoardRows& rows = const_cast<ZoneBoardRows&>(m_rows);
  return ZoneGridRules(rows, m_board).mayEdit(row, ZoneColumn(column));
}

QVariant ZoneBoardModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal headers have captions, and only for display and accessible text.
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
  const ZoneColumn c = ZoneColumn(section);
  // Partition columns are captioned 1 to 4; the band caption above them is drawn by
  // ZoneBandHeader.
  if (isPartColumn(c)) return QString::number(section - int(ZoneColumn::Part1) + 1);
  return zoneBandCaption(zoneBandOf(c));
}

// --- delegate ------------------------------------------------------------------

QWidget* ZoneDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const ZoneColumn c = ZoneColumn(index.column());
  const QString caption = zoneBandCaption(zoneBandOf(c));
  // A column with a choice list always gets a combo box, whatever else applies to it.
  if (const QStringList* list = optionList(c)) {
    auto* box = new QComboBox(parent);
    box->addItems(*list);
    box->setAccessibleName(caption);
    if (c == ZoneColumn::Description) {
      // A preset, or own text of at most 16 characters (what the panel
      // keeps) under the keypad's rule; small letters stay small, they
      // go to the keypad as their capitals.
      auto* own = new KeypadLineEdit(keypad::Letters::AsTyped, box);
      // Typed text is limited to 16 characters.
      own->setChoices(*list, 16);
      own->setAccessibleName(caption);
      box->setLineEdit(own);
      // NoInsert keeps typed text out of the list of presets.
      box->setInsertPolicy(QComboBox::NoInsert);
    }
    return box;
  }
  if (c == ZoneColumn::Delay) {
    auto* spin = new QSpinBox(parent);
    // Delay takes 0 to 255.
    spin->setRange(0, 255);
    spin->setAccessibleName(caption);
    return spin;
  }
  if (c == ZoneColumn::Code) {
    auto* edit = new QLineEdit(parent);
    // Zero to two digits, so an empty code passes the validator.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), edit));
    edit->setAccessibleName(caption);
    return edit;
  }
  // Every other column uses the default editor with the band caption as its accessible name.
  QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
  if (w) w->setAccessibleName(caption);
  return w;
}

// --- header --------------------------------------------------------------------

void ZoneBandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  const ZoneColumn c = ZoneColumn(logicalIndex);
  painter->save();
  // Clipping to the section lets a partition section draw the full band caption and show only its
  // own slice of it.
  painter->setClipRect(rect);
  if (!isPartColumn(c)) {
    paintCell(painter, rect);
    painter->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
                      zoneBandCaption(zoneBandOf(c)));
  } else {
    // The band caption spans the four partition columns; each section
    // paints its own part of it.
    const auto [left, right] = span(int(ZoneColumn::Part1), int(ZoneColumn::Part4));
    const int first = int(ZoneColumn::Part1);
    // The top half carries the shared band caption and the bottom half the partition number.
    const int half = rect.height() / 2;
    const QRect band(left, rect.top(), right - left, half);
    const QRect bottom(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    paintCell(painter, QRect(rect.left(), rect.top(), rect.width(), half));
    painter->drawText(band.adjusted(2, 1, -2, -1), Qt::AlignCenter, zoneBandCaption(13));
    paintCell(painter, bottom);
    painter->drawText(bottom, Qt::AlignCenter, QString::number(logicalIndex - first + 1));
  }
  painter->restore();
}

// --- view ----------------------------------------------------------------------

ZoneTableView::ZoneTableView(QWidget* parent) : ui::GridView(new ZoneDelegate, parent) {
  setHorizontalHeader(new ZoneBandHeader(this));
  // The custom policy makes the view emit customContextMenuRequested, which the page turns into
  // its menus.
  setContextMenuPolicy(Qt::CustomContextMenu);
}

void ZoneTableView::fitColumns() {
  // Without a model there are no columns to size.
  if (!model()) return;
  resizeColumnsToContents();
  const QFontMetrics fm(font());
  // Room for the frame and the drop-down arrow of the list editors.
  const int extra = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 * fm.averageCharWidth();
  for (int c = 0; c < kZoneColumnCount; ++c) {
    const QStringList* list = optionList(ZoneColumn(c));
    if (!list) continue;
    int widest = 0;
    for (const QString& text : *list) widest = qMax(widest, fm.horizontalAdvance(text));
    // A column only ever widens here, to the wider of its content and its longest choice plus the
    // extra room.
    setColumnWidth(c, qMax(columnWidth(c), widest + extra));
  }
  resizeRowsToContents();
}

}  // namespace orvane
