/*
 * Keeps one copy of the open customer's wireless slots and receiver row in WirelessStore, which
 * every per-view model reads. Edits pass from a view model to the store, which writes them through
 * the page at once and then signals which slot changed. On reset, each WirelessViewModel rebuilds
 * its map from visible rows to slot positions with the view's filter; on a slot change it repaints
 * only that slot's row. The delegate builds a spin, list or text editor from the column's
 * description, and the table view sizes columns from captions and option lists.
 */
#include "peripherals/ui/UWirelessModel.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include "database/DataModule.h"
#include "domain/PeripheralNames.h"
#include "pages/ui/GridCells.h"

namespace orvane {

using namespace wireless;

// --- store ----------------------------------------------------------------------

WirelessStore::WirelessStore(WirelessPage* page, QObject* parent) : QObject(parent), m_page(page) {}

void WirelessStore::reload() {
  // m_writing is handed to grid::writeHeld around every store call, so a reload asked for during a
  // write is ignored and the rows in hand are not swapped out under the edit.
  if (m_writing) return;
  m_customerId = grid::openCustomerId();
  m_slots.clear();
  m_receiver = {};
  // A negative id means no customer is open: the slots stay empty, hasRows() is false, and every
  // view shows no rows.
  if (m_customerId >= 0) {
    if (auto s = WirelessPage::loadSlots(m_customerId)) m_slots = *s;
    if (auto r = WirelessPage::loadReceiver(m_customerId)) m_receiver = *r;
  }
  // Emitted even when nothing was loaded, so the models empty themselves too.
  Q_EMIT reset();
}

bool WirelessStore::editSlot(WirelessView view, int position, WirelessColumn column, const QVariant& value) {
  if (m_customerId < 0 || position < 0 || position >= m_slots.size()) return false;
  // The edit is made on a copy, so m_slots keeps the old values until the write succeeds, and
  // storeSlots receives both the old and the edited rows.
  WirelessSlots edited = m_slots;
  // setCell applies the view's rules; a refused value leaves the store and database untouched.
  if (!setCell(view, edited[position], column, value)) return false;
  if (!grid::writeHeld(m_writing, [&] { return m_page->storeSlots(m_customerId, m_slots, edited); })) {
    // A failed write makes the store read its rows again, and the caller gets false.
    reload();
    return false;
  }
  m_slots = edited;
  // Only the position is signalled; each model looks up whether that slot is among its rows.
  Q_EMIT slotChanged(position);
  return true;
}

bool WirelessStore::editReceiver(const WirelessReceiver& edited) {
  if (m_customerId < 0) return false;
  // The receiver follows the same pattern as a slot: write old and edited rows first, keep the
  // edit only on success.
  if (!grid::writeHeld(m_writing, [&] { return m_page->storeReceiver(m_customerId, m_receiver, edited); })) {
    reload();
    return false;
  }
  m_receiver = edited;
  Q_EMIT receiverChanged();
  return true;
}

// --- view model ------------------------------------------------------------------

WirelessViewModel::WirelessViewModel(WirelessView view, WirelessStore* store, QObject* parent)
    : ui::GridModel(parent), m_view(view), m_store(store), m_columns(viewColumns(view)) {
  connect(store, &WirelessStore::reset, this, [this] {
    // The row list is rebuilt between begin and end reset, so attached views never hold indices
    // into the old list.
    beginResetModel();
    refilter();
    endResetModel();
  });
  connect(store, &WirelessStore::slotChanged, this, [this](int position) {
    // The filter is not run again here: the slot keeps its place in this view until the next
    // reset, and a slot outside the view repaints nothing.
    const int row = m_rows.indexOf(position);
    if (row >= 0) rowChanged(row);
  });
  // The first fill needs no reset signal because no view is attached yet.
  refilter();
}

void WirelessViewModel::refilter() {
  // m_rows maps a visible row to a slot position: if the filter keeps positions 0, 3 and 7, row 1
  // shows slot 3. Until all kSlots slots are loaded, the list is empty.
  m_rows = m_store->hasRows() ? viewRows(m_view, m_store->slotRows(), m_store->receiver()) : QList<int>{};
}

QVariant WirelessViewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size()) return {};
  const ViewColumn& col = m_columns[index.column()];
  const WirelessSlot& slot = m_store->slotRows()[m_rows[index.row()]];
  const QVariant value = cellValue(slot, col.column);
  const bool check = col.editor == Editor::Check;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
      // Check columns show only their box, never text.
      return check ? QVariant() : value;
    case Qt::CheckStateRole:
      return check ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
      // Greyed cells take priority, then the number column's fixed grey, then odd rows (1, 3,
      // 5...) take the tooltip base colour.
      if (isGreyed(m_view, slot, col.column)) return QApplication::palette().button().color();
      if (col.column == WirelessColumn::Number) return QColor(0xEB, 0xEB, 0xEB);
      if (index.row() % 2 == 1) return QApplication::palette().toolTipBase().color();
      return {};
    case Qt::ForegroundRole:
      if (isGreyed(m_view, slot, col.column)) return QColor(Qt::gray);
      if (col.column == WirelessColumn::Number) return QColor(Qt::blue);
      return {};
    case Qt::TextAlignmentRole:
      return col.editor == Editor::Spin || col.column == WirelessColumn::Number ? QVariant(Qt::AlignCenter)
                                                                                : QVariant();
    default:
      return {};
  }
}

bool WirelessViewModel::storeCell(int row, int column, const QVariant& value) {
  // The visible row becomes its slot position and the column index becomes its WirelessColumn
  // before the store applies the view's rules.
  return m_store->editSlot(m_view, m_rows[row], m_columns[column].column, value);
}

bool WirelessViewModel::editable(int row, int column) const {
  // Whether a cell can be edited depends on the view, the slot's own values and the column,
  // through mayEdit.
  return mayEdit(m_view, m_store->slotRows()[m_rows[row]], m_columns[column].column);
}

QVariant WirelessViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()) return {};
  const ViewColumn& c = m_columns[section];
  if (role == ui::BandRole) return c.band;
  if (role == ui::SubCaptionRole) return c.sub;
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
  // With a sub caption, the display text is the sub alone; tooltips and accessible text join band
  // and sub with a space.
  if (role == Qt::DisplayRole && !c.sub.isEmpty()) return c.sub;  // the band caption is painted above
  return c.sub.isEmpty() ? c.band : c.band + QStringLiteral(" ") + c.sub;
}

// --- delegate ----------------------------------------------------------------------

namespace {
const ViewColumn* columnOf(const QModelIndex& index) {
  // Any other model, or a column out of range, yields nullptr, and the default editor is used.
  const auto* m = qobject_cast<const WirelessViewModel*>(index.model());
  if (!m || index.column() < 0 || index.column() >= m->columns().size()) return nullptr;
  return &m->columns()[index.column()];
}
}  // namespace

QWidget* WirelessDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  const ViewColumn* col = columnOf(index);
  if (!col) return QStyledItemDelegate::createEditor(parent, option, index);
  const QString caption = col->sub.isEmpty() ? col->band : col->band + QStringLiteral(" ") + col->sub;
  QWidget* editor = nullptr;
  switch (col->editor) {
    case Editor::Spin: {
      auto* spin = new QSpinBox(parent);
      spin->setRange(col->min, col->max);
      editor = spin;
      break;
    }
    case Editor::List: {
      auto* box = new QComboBox(parent);
      if (col->list) box->addItems(*col->list);
      // The choice is stored as soon as it is made.
      connect(box, &QComboBox::activated, this, [this, box] {
        // createEditor is const, but commitData is emitted on the delegate itself.
        auto* self = const_cast<WirelessDelegate*>(this);
        Q_EMIT self->commitData(box);
      });
      editor = box;
      break;
    }
    case Editor::Text: {
      auto* edit = new QLineEdit(parent);
      edit->setMaxLength(64);
      editor = edit;
      break;
    }
    default:
      // Check columns and any other kind get no editor; a check column changes through its check
      // state.
      return nullptr;
  }
  editor->setAccessibleName(caption);
  return editor;
}

// --- view ---------------------------------------------------------------------------

WirelessTableView::WirelessTableView(QWidget* parent) : ui::GridView(new WirelessDelegate, parent) {
  // Band captions above the partition numbers of the four-column bands; a
  // band of one column fills the header's height.
  setHorizontalHeader(new ui::BandHeader(4, 14, this));
}

void WirelessTableView::fitColumns() {
  auto* m = qobject_cast<WirelessViewModel*>(model());
  if (!m) return;
  const QFontMetrics fm(font());
  // Every width is counted in average character widths of the view's font.
  const int ch = fm.averageCharWidth();
  for (int c = 0; c < m->columns().size(); ++c) {
    const ViewColumn& col = m->columns()[c];
    // Band captions wrap over up to three lines; a partition column needs
    // room for its number and check box only.
    int width = col.sub.isEmpty() ? qMin(fm.horizontalAdvance(col.band) + 2 * ch, 14 * ch) : 6 * ch;
    if (col.list)
      for (const QString& t : *col.list) width = qMax(width, fm.horizontalAdvance(t) + 6 * ch);
    if (col.column == WirelessColumn::Type)
      width = qMax(width, fm.horizontalAdvance(wireless::DeviceKindNames().at(10)) + 2 * ch);
    if (col.column == WirelessColumn::Description) width = qMax(width, 20 * ch);
    setColumnWidth(c, width);
  }
}

}  // namespace orvane
