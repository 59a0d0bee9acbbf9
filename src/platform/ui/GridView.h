#pragma once
// What every grid page shares: the table view with its editing set-up, the
// model's editing contract, the band header the grids draw their two-row
// captions with, and the Edit menus that open on a cell.
//
//   auto* view = ui::named(new MyTableView(box), "grdXxxBandedView", caption);   // a GridView
//   view->setModel(new MyModel(..., view));                                      // a GridModel
//   QMenu* menu = ui::addEditMenu(this, "popXxx", {{str::CopyColumn, [this] { ... }}, ...});
//   ui::popupOnCell(view, [=](const QModelIndex& at) { return wantsMenu(at) ? menu : nullptr; });
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QList>
#include <QMenu>
#include <QModelIndex>
#include <QString>
#include <QTableView>
#include <functional>
#include <optional>

class QAbstractItemDelegate;

namespace orvane::ui {

// A grid of one page: single cells selected, every trigger edits, no
// sorting (pages match rows by position), no row header.
//
// Tab and Shift+Tab walk the cells, an open editor's too, but never round:
// Tab on the last cell and Shift+Tab on the first leave the grid for the
// next control, as they leave any other control, so the keyboard alone
// always reaches the rest of the page.
class GridView : public QTableView {
  Q_OBJECT
 public:
  // The view owns the delegate (the column editors).
  GridView(QAbstractItemDelegate* delegate, QWidget* parent = nullptr);
  // Stores the value being typed in an open editor and closes the editor.
  virtual void commitPendingEdit();

 protected:
  bool focusNextPrevChild(bool next) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  // Whether Tab (next) or Shift+Tab from the current cell would come round
  // to the other end of the grid, or find no other cell.
  bool tabWrapsRound(bool next);
  // Moves the focus on to the control after the grid (before it: !next).
  void leaveByTab(bool next);
};

// The value a setData call carries: a check column's box as true or false
// (CheckStateRole only), another column's value as edited (EditRole, which a
// check column takes as it comes); nullopt for a role the column does not take.
std::optional<QVariant> editedValue(const QVariant& value, int role, bool checkColumn);

// The model of a grid: rows of one page, each column a check box or a value
// edited in place. A model gives its counts, which columns are check boxes,
// which cells may be edited now and how an edit is stored; the flags, the
// value an edit carries and the repaint of a refused edit follow from them.
class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : gridRows(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : gridColumns(); }
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 protected:
  virtual int gridRows() const = 0;
  virtual int gridColumns() const = 0;
  virtual bool hasCheckBox(int column) const = 0;
  // Whether the cell takes an edit now.
  virtual bool editable(int row, int column) const = 0;
  // Stores an edit; false when refused or not stored (the cell then shows
  // what the model holds again).
  virtual bool storeCell(int row, int column, const QVariant& value) = 0;
  // The value an edit of the column carries (editedValue by default).
  virtual std::optional<QVariant> cellEdit(int column, const QVariant& value, int role) const {
    return editedValue(value, role, hasCheckBox(column));
  }

  // Every cell of a row, or of every row, shows its value again.
  void rowChanged(int row);
  void allRowsChanged();
};

// What a banded grid's model answers in headerData for a column: the band it
// belongs to (neighbouring columns of one band share its caption; none: the
// column's own caption fills the header) and the caption below the band
// (none: the band's caption fills the header's height).
enum HeaderRole { BandRole = Qt::UserRole + 1, SubCaptionRole };

// A horizontal header that paints band captions over column captions, as
// its model's HeaderRole answers give them; not clickable. `lines` is the
// height in text lines.
class BandHeader : public QHeaderView {
  Q_OBJECT
 public:
  BandHeader(int lines, int margin, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  // A caption cell: button colour, a mid-colour frame, the pen left on the
  // button text colour.
  void paintCell(QPainter* painter, const QRect& rect) const;
  // The viewport span of sections first to last (a band's extent).
  QPair<int, int> span(int first, int last) const;

 private:
  int m_lines;
  int m_margin;
};

struct MenuItem {
  QString caption;
  std::function<void()> run;
  const char* name = nullptr;  // object name of the action, if the page refers to it
};

// A context menu named `name`, owned by `owner`, with its items in order.
QMenu* addEditMenu(QWidget* owner, const char* name, const QList<MenuItem>& items);
// Opens the menu `menuFor` gives for the cell under the pointer (none: no
// menu) when the view is right-clicked.
void popupOnCell(QTableView* view, const std::function<QMenu*(const QModelIndex&)>& menuFor);

}  // namespace orvane::ui
