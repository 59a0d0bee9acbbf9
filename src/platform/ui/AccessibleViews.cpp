#include "platform/ui/AccessibleViews.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTreeView>
#include <optional>

#include "platform/strings/StringsCommon.h"
#include "platform/ui/AccessibleFields.h"
#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/AccessibleWrapping.h"

namespace orvane::detail {

namespace {

bool isCell(const QAccessibleInterface* iface) {
  switch (iface->role()) {
    case QAccessible::Cell:
    case QAccessible::ListItem:
    case QAccessible::TreeItem: return true;
    default: return false;
  }
}

class ViewAccessible;

// A cell of an item view: Qt's cell, focused only while its view holds the
// focus, and showing only while its view shows (Qt's cell of a view on a
// page that is not shown says it is showing). Qt's cell belongs to Qt's view
// interface, which drops it when the rows change; this one then reads as gone.
class CellAccessible : public QAccessibleInterface {
 public:
  CellAccessible(const ViewAccessible* view, QAccessibleInterface* inner)
      : m_view(view), m_innerId(QAccessible::uniqueId(inner)) {}
  QAccessibleInterface* inner() const { return QAccessible::accessibleInterface(m_innerId); }
  QAccessible::Id innerId() const { return m_innerId; }

  bool isValid() const override {
    QAccessibleInterface* cell = inner();
    return cell && cell->isValid();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? inner()->window() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return isValid() ? inner()->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>{};
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  // A cell with a tick is named by it, in words: Qt gives the model's
  // text, which for a tick is none or "true" and "false".
  QString text(QAccessible::Text t) const override;
  // A value set goes in as the person's edit of the cell does: through its
  // editor (AccessibleFields.h), never past it into the model.
  void setText(QAccessible::Text t, const QString& text) override;
  QRect rect() const override { return isValid() ? inner()->rect() : QRect(); }
  QAccessible::Role role() const override { return isValid() ? inner()->role() : QAccessible::Cell; }
  QAccessible::State state() const override;
  QColor foregroundColor() const override { return isValid() ? inner()->foregroundColor() : QColor(); }
  QColor backgroundColor() const override { return isValid() ? inner()->backgroundColor() : QColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return isValid() ? inner()->interface_cast(type) : nullptr;
  }

 private:
  const ViewAccessible* m_view;
  QAccessible::Id m_innerId;
};

// An item view: Qt's table, list or tree, whose cells say they are focused
// only while the view holds the focus, and whose children are only those it
// has now. While a cell's editor holds the focus, the editor is the view's
// focus and its last child, so that a reader walking the view finds it.
class ViewAccessible : public WrappingAccessible, public QAccessibleTableInterface {
 public:
  ViewAccessible(QAbstractItemView* view, QAccessibleInterface* inner) : WrappingAccessible(inner), m_view(view) {}
  ~ViewAccessible() override {
    for (QAccessible::Id id : std::as_const(m_cells)) QAccessible::deleteAccessibleInterface(id);
  }
  // A hidden view keeps the focus Qt gave it, which no one can use.
  bool holdsFocus() const { return shows() && m_view->hasFocus(); }
  bool shows() const { return m_view && m_view->isVisible(); }
  // The editor of a cell that holds the focus (or holds the widget that
  // does, as an editable list holds its line), else nullptr.
  QWidget* focusedEditor() const {
    if (!m_view) return nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && w != m_view; w = w->parentWidget())
      if (w->parentWidget() == m_view->viewport()) return w;
    return nullptr;
  }

  // Opens the cell's editor, sets its value there as from outside, and ends
  // the edit as leaving the cell does (stored, editor closed).
  void editCell(int row, int column, const QString& text) const {
    if (!m_view || !m_view->isEnabled() || !m_view->model()) return;
    const QModelIndex index = m_view->model()->index(row, column, m_view->rootIndex());
    if (!(index.flags() & Qt::ItemIsEditable)) return;
    if (m_view->currentIndex() != index) m_view->setCurrentIndex(index);
    QWidget* editor = m_view->indexWidget(index);
    if (!editor) {
      m_view->edit(index);
      editor = m_view->indexWidget(index);
    }
    QAccessibleInterface* field = editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
    if (!field) return;
    field->setText(QAccessible::Value, text);
    QAbstractItemDelegate* delegate = m_view->itemDelegateForIndex(index);
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

  // Whether the cell shows its tick (nothing: it shows no tick box).
  std::optional<bool> tickAt(int row, int column) const {
    if (!m_view || !m_view->model()) return std::nullopt;
    const QVariant tick = m_view->model()->index(row, column, m_view->rootIndex()).data(Qt::CheckStateRole);
    if (!tick.isValid()) return std::nullopt;
    return tick.toInt() == Qt::Checked;
  }

  // The wrapper of Qt's cell (the same one each time); anything else as it is.
  QAccessibleInterface* wrap(QAccessibleInterface* iface) const {
    if (!iface || !isCell(iface)) return iface;
    // Qt makes a tree's cell afresh at each question: the first one made
    // for a place stands for them all until the rows change.
    const std::optional<QPair<int, int>> place = treePlace(iface);
    if (place) {
      if (const auto id = m_treeCells.constFind(*place); id != m_treeCells.cend())
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*id); cell && cell->isValid()) return cell;
    }
    const QAccessible::Id innerId = QAccessible::uniqueId(iface);
    if (const auto id = m_cells.constFind(innerId); id != m_cells.cend()) return QAccessible::accessibleInterface(*id);
    auto* cell = new CellAccessible(this, iface);
    const QAccessible::Id cellId = QAccessible::registerAccessibleInterface(cell);
    m_cells.insert(innerId, cellId);
    if (place) m_treeCells.insert(*place, cellId);
    return cell;
  }
  // Qt's cell for a wrapper, which Qt's view asks of its own cells.
  const QAccessibleInterface* unwrap(const QAccessibleInterface* iface) const {
    for (QAccessible::Id id : std::as_const(m_cells))
      if (QAccessible::accessibleInterface(id) == iface) return static_cast<const CellAccessible*>(iface)->inner();
    return iface;
  }

  int childCount() const override { return inner()->childCount() + (focusedEditor() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    const int cells = inner()->childCount();
    if (index == cells) {
      QWidget* editor = focusedEditor();
      return editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
    }
    if (index < 0 || index > cells) return nullptr;
    return wrap(inner()->child(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() && editorsView(child->object()) == m_view)
      return child->object() == focusedEditor() ? inner()->childCount() : -1;
    const QAccessibleInterface* own = unwrap(child);
    return own ? inner()->indexOfChild(own) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override { return wrap(inner()->childAt(x, y)); }
  // The current cell while the view holds the focus; while an editor holds
  // it, the widget with the focus (the editor, or a part of it such as an
  // editable list's line).
  QAccessibleInterface* focusChild() const override {
    if (holdsFocus()) return wrap(inner()->focusChild());
    return focusedEditor() ? QAccessible::queryAccessibleInterface(QApplication::focusWidget()) : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface)
      return table() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    return WrappingAccessible::interface_cast(type);
  }

  // The table: Qt's, with its cells wrapped.
  QAccessibleInterface* caption() const override { return table()->caption(); }
  QAccessibleInterface* summary() const override { return table()->summary(); }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || column < 0 || row >= table()->rowCount() || column >= table()->columnCount()) return nullptr;
    return wrap(table()->cellAt(row, column));
  }
  int selectedCellCount() const override { return table()->selectedCellCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells = table()->selectedCells();
    for (QAccessibleInterface*& cell : cells) cell = wrap(cell);
    return cells;
  }
  QString columnDescription(int column) const override { return table()->columnDescription(column); }
  QString rowDescription(int row) const override { return table()->rowDescription(row); }
  int selectedColumnCount() const override { return table()->selectedColumnCount(); }
  int selectedRowCount() const override { return table()->selectedRowCount(); }
  int columnCount() const override { return table()->columnCount(); }
  int rowCount() const override { return table()->rowCount(); }
  QList<int> selectedColumns() const override { return table()->selectedColumns(); }
  QList<int> selectedRows() const override { return table()->selectedRows(); }
  bool isColumnSelected(int column) const override { return table()->isColumnSelected(column); }
  bool isRowSelected(int row) const override { return table()->isRowSelected(row); }
  bool selectRow(int row) override { return table()->selectRow(row); }
  bool selectColumn(int column) override { return table()->selectColumn(column); }
  bool unselectRow(int row) override { return table()->unselectRow(row); }
  bool unselectColumn(int column) override { return table()->unselectColumn(column); }
  // Qt's view moves or drops its cells; the wrappers of dropped ones go too,
  // and a tree's, whose places the change may have moved, all go.
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    table()->modelChange(event);
    const bool tree = qobject_cast<QTreeView*>(m_view.data());
    for (auto it = m_cells.begin(); it != m_cells.end();) {
      if (!tree && QAccessible::accessibleInterface(it.key())) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(it.value());
      it = m_cells.erase(it);
    }
    m_treeCells.clear();
  }

 private:
  QAccessibleTableInterface* table() const { return inner()->tableInterface(); }
  // A tree's cell's place (row as the tree shows it, column); none for a
  // cell of another view.
  std::optional<QPair<int, int>> treePlace(QAccessibleInterface* iface) const {
    QAccessibleTableCellInterface* cell = iface->tableCellInterface();
    if (!cell || !qobject_cast<QTreeView*>(m_view.data())) return std::nullopt;
    return qMakePair(cell->rowIndex(), cell->columnIndex());
  }

  QPointer<QAbstractItemView> m_view;
  // Qt's cell → its wrapper.
  mutable QHash<QAccessible::Id, QAccessible::Id> m_cells;
  // A tree's place → the wrapper that stands for its cells.
  mutable QHash<QPair<int, int>, QAccessible::Id> m_treeCells;
};

QAccessibleInterface* CellAccessible::parent() const { return const_cast<ViewAccessible*>(m_view); }

QString CellAccessible::text(QAccessible::Text t) const {
  if (!isValid()) return {};
  if (QAccessibleTableCellInterface* cell = inner()->tableCellInterface(); cell && t == QAccessible::Name)
    if (const std::optional<bool> tick = m_view->tickAt(cell->rowIndex(), cell->columnIndex()))
      return *tick ? str::TickOn : str::TickOff;
  return inner()->text(t);
}

void CellAccessible::setText(QAccessible::Text t, const QString& text) {
  if (!isValid()) return;
  if (t != QAccessible::Value) return inner()->setText(t, text);
  if (QAccessibleTableCellInterface* cell = inner()->tableCellInterface())
    m_view->editCell(cell->rowIndex(), cell->columnIndex(), text);
}

QAccessible::State CellAccessible::state() const {
  QAccessible::State s;
  if (!isValid()) {
    s.invalid = true;
    return s;
  }
  s = inner()->state();
  if (!m_view->holdsFocus()) s.focused = false;
  if (!m_view->shows()) s.invisible = true;
  return s;
}

// The label bound to `w` (the label whose buddy it is), if any.
const QLabel* boundLabel(const QWidget* w) {
  if (!w->parentWidget()) return nullptr;
  for (const QLabel* label : w->parentWidget()->findChildren<QLabel*>())
    if (label->buddy() == w) return label;
  return nullptr;
}

// A combo box: named by its label, never by the value it shows (Qt names it
// by its value on this platform, where a reader has no other way to its
// value). The value is its value and, unless the box is editable (its line
// edit then gives it), its read-only text, where a reader finds it.
class ComboAccessible : public WrappingAccessible, public QAccessibleTextInterface {
 public:
  ComboAccessible(QComboBox* combo, QAccessibleInterface* inner) : WrappingAccessible(inner), m_combo(combo) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !m_combo) return WrappingAccessible::text(t);
    if (!m_combo->accessibleName().isEmpty()) return m_combo->accessibleName();
    if (const QLabel* label = boundLabel(m_combo)) return captionName(valueLabelText(label)).trimmed();
    return {};
  }
  // A value set is a choice: the item of that text, chosen as from the
  // list; an editable list takes it as typed.
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value || !m_combo) return WrappingAccessible::setText(t, text);
    if (!m_combo->isEnabled()) return;
    if (m_combo->isEditable()) return setTextAsTyped(m_combo->lineEdit(), text);
    const int index = m_combo->findText(text, Qt::MatchExactly);
    if (index < 0) return;
    m_combo->setCurrentIndex(index);
    Q_EMIT m_combo->activated(index);
    Q_EMIT m_combo->textActivated(m_combo->itemText(index));
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface && m_combo && !m_combo->isEditable())
      return static_cast<QAccessibleTextInterface*>(this);
    return WrappingAccessible::interface_cast(type);
  }

  // The value shown, read only.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString shown = value();
    if (endOffset < 0 || endOffset > shown.size()) endOffset = int(shown.size());
    startOffset = qBound(0, startOffset, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(value().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 private:
  QString value() const { return m_combo ? m_combo->currentText() : QString(); }

  QPointer<QComboBox> m_combo;
};

}  // namespace

QAccessibleInterface* accessibleViewFactory(const QString&, QObject* object) {
  if (askingForQtsOwn() || !object) return nullptr;
  // A cell's editor that no wrapper of its own kind takes (text fields and
  // number boxes are the field factory's, combo boxes are wrapped below):
  // WrappingAccessible gives every such editor its view as parent.
  if (editorsView(object) && !qobject_cast<QComboBox*>(object) && !isWrappedField(object)) {
    QAccessibleInterface* own = qtsOwnInterface(object);
    return own ? new WrappingAccessible(own) : nullptr;
  }
  auto* view = qobject_cast<QAbstractItemView*>(object);
  auto* combo = qobject_cast<QComboBox*>(object);
  if (!view && !combo) return nullptr;
  QAccessibleInterface* own = qtsOwnInterface(object);
  if (!own) return nullptr;
  if (view) return new ViewAccessible(view, own);
  return new ComboAccessible(combo, own);
}

}  // namespace orvane::detail
