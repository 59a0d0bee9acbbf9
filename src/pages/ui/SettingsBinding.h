#pragma once
// Widgets of the settings pages bound to the current customer's rows: a
// binder for the controls over one row and a table model for the grids of
// many rows. A view names the member of its core's typed row that a control
// or grid column shows; the row type knows its columns, so an edit writes
// what changed in the row and no view names a column. Every change is
// written at once through the data module (the customer transaction holds it
// until Save); both re-read when the customer changes or a Get wrote the rows.
#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "pages/PageTransfer.h"
#include "pages/RowColumns.h"
#include "pages/ui/GridCells.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/GridView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace orvane {

class DateEdit;
class KeypadLineEdit;

// Element k of an array member of a row, as a member a control or grid
// column shows (beside a pointer to a member, or an accessor that gives the
// member of a row, const or not, as a reference).
template <class Row, class T, std::size_t N>
auto element(std::array<T, N> Row::*member, std::size_t k) {
  return [member, k](auto& row) -> auto& { return (row.*member)[k]; };
}

namespace binding {

// The member a view names, as an accessor.
template <class Member>
auto accessor(Member member) {
  if constexpr (std::is_member_object_pointer_v<Member>)
    return [member](auto& row) -> auto& { return row.*member; };
  else
    return member;
}

// A radio group: the radio buttons that are the group widget's own
// children, in order; its member holds the index of the button checked (a
// value that names no button leaves none checked).
struct RadioGroup {
  QWidget* group;
};

// Each kind of control shows a value of one type, gives back what it holds
// (nothing when it holds no value to store) and reports the operator's edits.
void show(QLineEdit* edit, const QString& text);
std::optional<QString> held(QLineEdit* edit);
void onEdited(QLineEdit* edit, QObject* context, const std::function<void()>& stored);
// Keypad text: a stored text shows as it is.
void show(KeypadLineEdit* edit, const QString& text);
void show(QCheckBox* box, bool on);
std::optional<bool> held(QCheckBox* box);
void onEdited(QCheckBox* box, QObject* context, const std::function<void()>& stored);
void show(QSpinBox* spin, int value);
std::optional<int> held(QSpinBox* spin);
void onEdited(QSpinBox* spin, QObject* context, const std::function<void()>& stored);
// Takes what is being typed into the box as its value (an edit, when it
// differs); other controls hold what is typed already.
void finishTyping(QSpinBox* spin);
template <class Control>
void finishTyping(Control) {}
// The same for the spin box of `page` that holds the focus: a transfer takes
// what is being typed there, whether the box is bound or wired by hand.
void finishTypingWithin(QWidget* page);
// A list of option texts: the member holds the item's text (a text that
// matches no item shows none; with none chosen the list holds nothing).
void show(QComboBox* combo, const QString& text);
std::optional<QString> held(QComboBox* combo);
void onEdited(QComboBox* combo, QObject* context, const std::function<void()>& stored);
void show(RadioGroup group, int index);
std::optional<int> held(RadioGroup group);
void onEdited(RadioGroup group, QObject* context, const std::function<void()>& stored);
// A date or none (the member then holds the no-date value).
void show(DateEdit* edit, const QDate& date);
std::optional<QDate> held(DateEdit* edit);
void onEdited(DateEdit* edit, QObject* context, const std::function<void()>& stored);
// A time edit over a time text ("HH:mm", stored as typed).
void show(QTimeEdit* edit, const QString& time);
std::optional<QString> held(QTimeEdit* edit);
void onEdited(QTimeEdit* edit, QObject* context, const std::function<void()>& stored);

// A number that may be absent, edited as text: none is empty, an empty text none.
QString numberText(const QVariant& number);
QVariant numberOf(const QString& text);

// The current customer's first row of a table; nullopt without one.
std::optional<QSqlRecord> currentRecord(const QString& table);
// The current customer's rows of a table, in key order.
QList<QSqlRecord> currentRecords(const QString& table);
// Writes columns of one row by key (nothing without an open data module or
// a key); false when it could not (the box has been shown).
bool write(const QString& table, const QVariant& key, const QVariantMap& values);

}  // namespace binding

// The signal of a row binder, which its template cannot declare.
class RowBinderBase : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 Q_SIGNALS:
  // After a reload or a write: enable rules run again.
  void changed();
};

// Controls over one row of the current customer, each showing a member of
// the row.
template <class Row>
class RowBinder : public RowBinderBase {
 public:
  // The row is stored in `table`, by default the row's own.
  RowBinder(const RowColumns<Row>& columns, QObject* parent, const QString& table = {})
      : RowBinderBase(parent), m_columns(&columns), m_table(table.isEmpty() ? columns.table() : table) {}

  // What the controls show of the stored row: the core's row as its
  // encoders send it (each number within its control's range, ...).
  void showAs(std::function<Row(const Row&)> shown) { m_shown = std::move(shown); }

  template <class Control, class Member>
  void bind(Control* control, Member member) {
    add(control, control, binding::accessor(member));
  }
  template <class Member>
  void bindIndex(QWidget* group, Member member) {
    add(group, binding::RadioGroup{group}, binding::accessor(member));
  }

  // Binds the controls to another table of the row's shape (the schedule's
  // partition tabs) and reloads.
  void setTable(const QString& table) {
    m_table = table;
    reload();
  }
  // Re-reads the current customer's row into the controls.
  void reload() {
    m_row = readStored();
    showWhere([](const Binding&) { return true; });
  }
  // The row as stored; nullopt without one.
  const std::optional<Row>& row() const { return m_row; }
  // Writes a change of the stored row (the controls follow); false when it
  // could not be stored.
  bool edit(const std::function<void(Row&)>& change) {
    if (!m_row) return false;
    const bool moved = refresh();
    Row after = *m_row;
    change(after);
    const bool ok = write(after, nullptr);
    if (moved) showWhere([](const Binding&) { return true; });
    return ok;
  }
  // Stores the value of the control that has the focus.
  void commitPending() {
    for (const Binding& b : m_bindings)
      if (b.widget && b.widget->hasFocus()) {
        b.finish();
        store(b);
      }
  }
  // Puts the stored row through an edit that changes nothing: the customer
  // transaction opens as with any edit, so leaving the customer asks.
  void touch() {
    // The stored value, not the one shown: a Get may have written the row since.
    const auto record = binding::currentRecord(m_table);
    const QStringList columns = m_columns->columnNames();
    if (m_bindings.isEmpty() || !record || columns.isEmpty()) return;
    binding::write(m_table, record->value(tableKey(m_table)), {{columns.first(), record->value(columns.first())}});
  }

 private:
  struct Binding {
    QPointer<QWidget> widget;
    std::function<void(const Row&)> show;
    // Puts what the control holds into the row; false when it holds nothing.
    std::function<bool(Row&)> take;
    std::function<bool(const Row&, const Row&)> differs;
    // Ends the typing in the control, as leaving it would.
    std::function<void()> finish;
  };

  template <class Control, class Get>
  void add(QWidget* widget, Control control, Get get) {
    using T = std::remove_cvref_t<decltype(get(std::declval<Row&>()))>;
    Binding b;
    b.widget = widget;
    b.show = [control, get](const Row& row) {
      if constexpr (std::is_same_v<T, QVariant>) binding::show(control, binding::numberText(get(row)));
      else binding::show(control, get(row));
    };
    b.take = [control, get](Row& row) {
      const auto value = binding::held(control);
      if (!value) return false;
      if constexpr (std::is_same_v<T, QVariant>) get(row) = binding::numberOf(*value);
      else get(row) = *value;
      return true;
    };
    b.differs = [get](const Row& x, const Row& y) { return !(get(x) == get(y)); };
    b.finish = [control] { binding::finishTyping(control); };
    const qsizetype index = m_bindings.size();
    m_bindings.push_back(std::move(b));
    binding::onEdited(control, this, [this, index] { store(m_bindings[index]); });
  }

  void store(const Binding& b) {
    if (m_loading || !b.widget || !m_row) return;
    const bool moved = refresh();
    Row after = *m_row;
    if (b.take(after)) write(after, &b);
    if (moved) showWhere([](const Binding&) { return true; });
  }
  std::optional<Row> readStored() const {
    if (const auto record = binding::currentRecord(m_table)) return m_columns->read(*record, tableKey(m_table));
    return std::nullopt;
  }
  // An edit applies to the stored row, not the one last shown: another page
  // over the same row (a Get of its own) may have written it since. True
  // when it had.
  bool refresh() {
    const std::optional<Row> stored = readStored();
    if (!stored || !m_row) return false;
    const bool moved = !m_columns->changes(*m_row, *stored).isEmpty();
    m_row = stored;
    return moved;
  }
  // Writes what changed; the edited control and those whose member changed
  // show the stored row again.
  bool write(const Row& after, const Binding* edited) {
    const QVariantMap changes = m_columns->changes(*m_row, after);
    if (changes.isEmpty()) return true;
    const Row before = *m_row;
    const bool ok = binding::write(m_table, before.key, changes);
    if (ok) m_row = after;
    showWhere([&](const Binding& b) { return &b == edited || b.differs(before, after); });
    return ok;
  }
  void showWhere(const std::function<bool(const Binding&)>& which) {
    const Row stored = m_row.value_or(Row{});
    const Row shown = m_shown ? m_shown(stored) : stored;
    {
      const ui::ShowingValues showing(m_loading);
      for (const Binding& b : m_bindings)
        if (b.widget && which(b)) b.show(shown);
    }
    Q_EMIT changed();
  }

  const RowColumns<Row>* m_columns;
  QString m_table;
  std::function<Row(const Row&)> m_shown;
  std::optional<Row> m_row;
  QList<Binding> m_bindings;
  bool m_loading = false;
};

// How a grid column shows its member: caption and editor.
struct GridColumn {
  enum Kind { ReadOnly, Text, Check, Number, List };
  GridColumn(QString captionText, Kind columnKind = ReadOnly, int lo = 0, int hi = 0, QStringList listItems = {},
             int length = 0, bool secret = false, QString pattern = {})
      : caption(std::move(captionText)), kind(columnKind), minimum(lo), maximum(hi), items(std::move(listItems)),
        maxLength(length), masked(secret), inputPattern(std::move(pattern)) {}
  QString caption;
  Kind kind = ReadOnly;
  int minimum = 0, maximum = 0;  // Number
  QStringList items;             // List
  int maxLength = 0;             // Text (0 = none)
  bool masked = false;           // Text shown as bullets, edited as a password
  QString inputPattern;          // Text: what the editor lets in (a regular expression), if set
  // Neighbouring columns with the same band share its caption, each column
  // showing its own `sub` caption below it.
  QString band, sub;
  GridColumn& under(QString bandCaption, QString ownCaption) {
    band = std::move(bandCaption);
    sub = std::move(ownCaption);
    return *this;
  }
};

// A grid column over a member of the row.
template <class Row>
struct GridField {
  template <class Member>
  GridField(Member member, GridColumn look) : column(std::move(look)) {
    auto get = binding::accessor(member);
    using T = std::remove_cvref_t<decltype(get(std::declval<Row&>()))>;
    value = [get](const Row& row) { return QVariant::fromValue(get(row)); };
    set = [get](Row& row, const QVariant& v) { rowcolumns::Member<T>::read(v, get(row)); };
  }
  GridColumn column;
  std::function<QVariant(const Row&)> value;
  std::function<void(Row&, const QVariant&)> set;
};

// What every settings grid's model shares, whatever its row: the columns'
// captions and editors, the masked texts and the edited values.
class GridRowsModel : public ui::GridModel {
  Q_OBJECT
 public:
  const QList<GridColumn>& columns() const { return m_columns; }
  // Re-reads the current customer's rows.
  virtual void reload() = 0;
  void setMasked(bool masked);
  bool isMasked() const { return m_masked; }

  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 protected:
  GridRowsModel(QList<GridColumn> columns, QObject* parent);
  int gridColumns() const override { return int(m_columns.size()); }
  bool hasCheckBox(int column) const override { return m_columns[column].kind == GridColumn::Check; }
  // A check column takes its box only (stored as the table's true or false),
  // a text its first maxLength characters.
  std::optional<QVariant> cellEdit(int column, const QVariant& value, int role) const override;
  // What a cell of the column shows of its member's value in `role`.
  QVariant cellData(int column, const QVariant& value, int role) const;

 private:
  QList<GridColumn> m_columns;
  bool m_masked = true;
};

// The current customer's rows of a many-row table, in key order.
template <class Row>
class RowsModel : public GridRowsModel {
 public:
  // The rows are stored in `table`, by default the row's own.
  RowsModel(const RowColumns<Row>& rowColumns, const QList<GridField<Row>>& fields, QObject* parent,
            const QString& table = {})
      : GridRowsModel(looks(fields), parent), m_rowColumns(&rowColumns),
        m_table(table.isEmpty() ? rowColumns.table() : table) {
    for (const GridField<Row>& f : fields) m_fields.push_back({f.value, f.set});
  }
  // The rules of an edit of `column` in `row`: `after` is the row with the
  // edited value; they may change it further, or refuse the edit (false).
  std::function<bool(int row, int column, const Row& before, Row& after)> rules;
  // A cell that cannot be edited (beyond the read-only columns).
  std::function<bool(int row, int column)> locked;
  // The style of a cell (foreground, background roles), if any.
  std::function<QVariant(int row, int column, int role)> cellStyle;

  void setTable(const QString& table) {
    m_table = table;
    reload();
  }
  void reload() override {
    const ui::ShowingValues showing;
    beginResetModel();
    m_rows.clear();
    const QString key = tableKey(m_table);
    for (const QSqlRecord& r : binding::currentRecords(m_table)) m_rows << m_rowColumns->read(r, key);
    endResetModel();
  }
  const QList<Row>& rows() const { return m_rows; }
  // Writes a changed copy of a row (without the rules).
  bool editRow(int row, const std::function<void(Row&)>& change) {
    if (row < 0 || row >= m_rows.size()) return false;
    Row after = m_rows[row];
    change(after);
    return commit(row, after);
  }

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    if (cellStyle) {
      const QVariant s = cellStyle(index.row(), index.column(), role);
      if (s.isValid()) return s;
    }
    return cellData(index.column(), m_fields[index.column()].value(m_rows[index.row()]), role);
  }

 protected:
  int gridRows() const override { return int(m_rows.size()); }
  bool editable(int row, int column) const override {
    return columns()[column].kind != GridColumn::ReadOnly && !(locked && locked(row, column));
  }
  // An edit of a cell, after the rules.
  bool storeCell(int row, int column, const QVariant& value) override {
    if (row < 0 || row >= m_rows.size()) return false;
    Row after = m_rows[row];
    m_fields[column].set(after, value);
    if (rules && !rules(row, column, m_rows[row], after)) {
      rowChanged(row);
      return false;
    }
    return commit(row, after);
  }

 private:
  struct Field {
    std::function<QVariant(const Row&)> value;
    std::function<void(Row&, const QVariant&)> set;
  };
  static QList<GridColumn> looks(const QList<GridField<Row>>& fields) {
    QList<GridColumn> out;
    for (const GridField<Row>& f : fields) out << f.column;
    return out;
  }
  // Writes what changed in the row.
  bool commit(int row, const Row& after) {
    const QVariantMap changes = m_rowColumns->changes(m_rows[row], after);
    if (!changes.isEmpty() && !writeTableRow(m_table, m_rows[row].key, changes)) return false;
    m_rows[row] = after;
    rowChanged(row);
    return true;
  }

  const RowColumns<Row>* m_rowColumns;
  QString m_table;
  QList<Field> m_fields;
  QList<Row> m_rows;
};

// Editors of the grid columns (lists, spin boxes, bounded texts).
class GridDelegate : public grid::CellDelegate {
  Q_OBJECT
 public:
  using grid::CellDelegate::CellDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A grid view on a settings grid's model with its delegate, named on the bus
// by `caption`, what it shows (its group's title), as every grid is.
class SettingsGrid : public ui::GridView {
  Q_OBJECT
 public:
  SettingsGrid(GridRowsModel* model, const char* name, const QString& caption, QWidget* parent);
  // Stores the value of the editor that has the focus and leaves it open
  // (a page's Get or Send may follow while the person is still typing).
  void commitPendingEdit() override;
  GridRowsModel* rowsModel() const { return m_model; }

 private:
  GridRowsModel* m_model;
};

// Reloads the binders and models of a page when the customer changes or its
// tables are reopened, showing values (ui::ShowingValues) all the while.
void reloadOnCustomerChange(QObject* page, const std::function<void()>& reload);

}  // namespace orvane
