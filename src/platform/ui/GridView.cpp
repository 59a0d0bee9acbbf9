/*
 * Holds the shared grid behaviour. GridView sets a table view to single-cell editing and keeps Tab
 * from wrapping: tabWrapsRound compares visual positions, and leaveByTab stores any open edit
 * before moving the focus out. GridModel turns Qt's setData and flags into calls to a subclass's
 * row counts, check columns, editable cells and store. BandHeader paints one band caption across
 * neighbouring columns, clipped to each section. The menu helpers open a page's context menu on
 * the cell under the pointer.
 */
#include "platform/ui/GridView.h"

#include <QAbstractItemDelegate>
#include <QPainter>

namespace orvane::ui {

GridView::GridView(QAbstractItemDelegate* delegate, QWidget* parent) : QTableView(parent) {
  verticalHeader()->hide();
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  // The view becomes the delegate's parent, so the delegate is deleted with the view.
  delegate->setParent(this);
  setItemDelegate(delegate);
}

void GridView::commitPendingEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    // commitData has the delegate write the editor's value into the model; closing with NoHint
    // then opens no other editor.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

bool GridView::tabWrapsRound(bool next) {
  const QModelIndex from = currentIndex();
  if (!from.isValid()) return false;  // the view's own answer: no cell to leave from
  // moveCursor gives the cell Tab would reach. From the last cell it can come round to the first,
  // which the comparison below catches.
  const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
  if (!to.isValid() || to == from) return true;
  const auto place = [this](const QModelIndex& i) {
    return std::pair(verticalHeader()->visualIndex(i.row()), horizontalHeader()->visualIndex(i.column()));
  };
  // The pairs compare row first, then column. From the last cell (2,3), a Tab reaching (0,0) gives
  // (0,0) <= (2,3), so it wraps. From (1,3), a Tab reaching (2,0) does not wrap.
  return next ? place(to) <= place(from) : place(to) >= place(from);
}

bool GridView::focusNextPrevChild(bool next) {
  if (!tabKeyNavigation() || !tabWrapsRound(next)) return QTableView::focusNextPrevChild(next);
  leaveByTab(next);
  return true;
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool next = hint == QAbstractItemDelegate::EditNextItem;
  // Tab and Shift+Tab in an open editor arrive as EditNextItem and EditPreviousItem. When that
  // move would wrap, NoHint keeps Qt from opening an editor at the other end of the grid.
  if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && tabWrapsRound(next)) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);  // the delegate has stored the edit
    leaveByTab(next);
    return;
  }
  QTableView::closeEditor(editor, hint);
}

void GridView::leaveByTab(bool next) {
  // An editor still open stores what was typed and closes first: the focus
  // goes on from the grid's own place among the controls, not the editor's.
  commitPendingEdit();
  setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  // Calls QWidget's version directly, skipping both QTableView's cell walk and this class's
  // override, so the focus moves to the next control.
  QWidget::focusNextPrevChild(next);
}

std::optional<QVariant> editedValue(const QVariant& value, int role, bool checkColumn) {
  if (role == Qt::CheckStateRole) {
    if (!checkColumn) return std::nullopt;
    // Only Qt::Checked counts as true, so a partly checked state stores false.
    return QVariant(value.toInt() == Qt::Checked);
  }
  // Any other role is refused. EditRole passes unchanged, even for a check column.
  if (role != Qt::EditRole) return std::nullopt;
  return value;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= gridRows()) return false;
  const int row = index.row(), column = index.column();
  const std::optional<QVariant> v = cellEdit(column, value, role);
  // A role the column does not take is refused without a repaint, since nothing was attempted.
  if (!v) return false;
  if (storeCell(row, column, *v)) return true;
  // The cell shows what the model holds again (a failed store may have re-read
  // the rows, so the index is made afresh).
  if (row < gridRows()) Q_EMIT dataChanged(this->index(row, column), this->index(row, column));
  return false;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= gridRows()) return Qt::NoItemFlags;
  const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (!editable(index.row(), index.column())) return f;
  // A check column gets the check flag instead of the editable one, so it toggles rather than
  // opening an editor. A cell that cannot be edited stays enabled and selectable.
  return f | (hasCheckBox(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

void GridModel::rowChanged(int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); }

void GridModel::allRowsChanged() {
  // An empty model is skipped, since there is no valid index (0,0) to start from.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

BandHeader::BandHeader(int lines, int margin, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_lines(lines), m_margin(margin) {
  setSectionsClickable(false);
  setDefaultAlignment(Qt::AlignCenter);
}

QSize BandHeader::sizeHint() const {
  QSize s = QHeaderView::sizeHint();
  // The height is lines times the font height plus the margin: with 2 lines, a font height of 15
  // and a margin of 8, it is 38. The width is Qt's.
  s.setHeight(m_lines * fontMetrics().height() + m_margin);
  return s;
}

void BandHeader::paintCell(QPainter* painter, const QRect& rect) const {
  const QPalette pal = palette();
  painter->fillRect(rect, pal.button());
  painter->setPen(pal.mid().color());
  // The frame is drawn one pixel in on the right and bottom, so its edges stay inside the rect.
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
  painter->setPen(pal.buttonText().color());
}

QPair<int, int> BandHeader::span(int first, int last) const {
  // The span runs from the left edge of the first section to the right edge of the last, in
  // viewport coordinates. It can reach beyond the section being painted; the clip keeps each
  // section to its own slice of the centred text.
  return {sectionViewportPosition(first), sectionViewportPosition(last) + sectionSize(last)};
}

// A section is a caption of its own when it has no sub-caption, else its
// part of the band's caption, painted across the neighbouring sections of
// the same band, with the sub-caption below.
void BandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const QAbstractItemModel* m = model();
  if (!rect.isValid() || !m || logicalIndex >= m->columnCount()) return;
  const int count = m->columnCount();
  const auto bandOf = [m](int i) { return m->headerData(i, Qt::Horizontal, BandRole).toString(); };
  QString band = bandOf(logicalIndex);
  // A column without a band uses its own caption as the band text.
  if (band.isEmpty()) band = m->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
  const QString sub = m->headerData(logicalIndex, Qt::Horizontal, SubCaptionRole).toString();
  painter->save();
  painter->setClipRect(rect);
  int first = logicalIndex, last = logicalIndex;
  while (first > 0 && bandOf(first - 1) == band) --first;
  while (last + 1 < count && bandOf(last + 1) == band) ++last;
  const auto [left, right] = span(first, last);
  if (first == last || sub.isEmpty()) {
    paintCell(painter, rect);
    painter->drawText(QRect(left, rect.top(), right - left, rect.height()).adjusted(2, 2, -2, -2),
                      Qt::AlignCenter | Qt::TextWordWrap, band);
  } else {
    const QPalette pal = palette();
    // The band part leaves room below for one text line plus 6 pixels: with a height of 40 and a
    // font height of 15, it is 19.
    const int top = rect.height() - fontMetrics().height() - 6;
    const QRect bandPart(rect.left(), rect.top(), rect.width(), top);
    painter->fillRect(bandPart, pal.button());
    painter->setPen(pal.mid().color());
    painter->drawLine(bandPart.topLeft(), bandPart.topRight());
    // The band's left and right edges are drawn only on its end sections, so the band reads as one
    // box across its columns.
    if (logicalIndex == first) painter->drawLine(bandPart.topLeft(), bandPart.bottomLeft());
    if (logicalIndex == last) painter->drawLine(bandPart.topRight(), bandPart.bottomRight());
    painter->setPen(pal.buttonText().color());
    painter->drawText(QRect(left, rect.top(), right - left, top).adjusted(2, 1, -2, -1),
                      Qt::AlignCenter | Qt::TextWordWrap, band);
    const QRect bottom(rect.left(), rect.top() + top, rect.width(), rect.height() - top);
    paintCell(painter, bottom);
    painter->drawText(bottom, Qt::AlignCenter, sub);
  }
  painter->restore();
}

QMenu* addEditMenu(QWidget* owner, const char* name, const QList<MenuItem>& items) {
  auto* menu = new QMenu(owner);
  menu->setObjectName(QString::fromLatin1(name));
  for (const MenuItem& item : items) {
    // The owner is the action's context, so the item no longer runs once the owner is destroyed.
    QAction* a = menu->addAction(item.caption, owner, item.run);
    if (item.name) a->setObjectName(QString::fromLatin1(item.name));
  }
  return menu;
}

void popupOnCell(QTableView* view, const std::function<QMenu*(const QModelIndex&)>& menuFor) {
  // With CustomContextMenu, a right click emits customContextMenuRequested with a position in
  // viewport coordinates, which indexAt and the viewport's mapToGlobal both use.
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view, &QWidget::customContextMenuRequested, view, [view, menuFor](const QPoint& pos) {
    const QModelIndex at = view->indexAt(pos);
    if (!at.isValid()) return;
    // popup returns at once, and the same menu object is shown again on each click.
    if (QMenu* menu = menuFor(at)) menu->popup(view->viewport()->mapToGlobal(pos));
  });
}

}  // namespace orvane::ui
