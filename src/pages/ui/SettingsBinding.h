#pragma once
// Widgets of the settings pages bound to the current customer's rows: a
// binder for the controls of a one-row table and a table model for the
// grids of many-row tables. Every change is written at once through the data
// module (the customer transaction holds it until Save); both re-read when
// the customer changes or a Get wrote the rows.
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariantMap>
#include <functional>

#include "pages/ui/GridCells.h"
#include "platform/ui/GridView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace orvane {

class DateEdit;

// Controls of one column each of a one-row table.
class RowBinder : public QObject {
  Q_OBJECT
 public:
  RowBinder(const QString& table, QObject* parent);
  const QString& table() const { return m_table; }

  void bind(QLineEdit* edit, const QString& column);
  void bind(QCheckBox* box, const QString& column);
  void bind(QSpinBox* spin, const QString& column);
  // A list of option texts: the column holds the item's text.
  void bind(QComboBox* combo, const QString& column);
  // A radio group (the radio buttons that are `group`'s own children, in
  // order) whose column holds the index of the button checked.
  void bindIndex(QWidget* group, const QString& column);
  // A date or none (the column's no-date value).
  void bind(DateEdit* edit, const QString& column);
  // A time edit over a time text ("HH:mm", stored as typed).
  void bind(QTimeEdit* edit, const QString& column);
  // Re-binds every control to another table of the same shape (the
  // schedule's partition tabs) and reloads.
  void setTable(const QString& table);

  // Re-reads the current customer's row into the controls.
  void reload();
  // Writes one column of the row (the controls follow).
  bool write(const QString& column, const QVariant& value);
  QVariant value(const QString& column) const { return m_row.value(column); }
  // Stores the value of the control that has the focus.
  void commitPending();
  // Puts the stored row through an edit that changes nothing: the customer
  // transaction opens as with any edit, so leaving the customer asks.
  void touch();

 Q_SIGNALS:
  // After a reload or a write: enable rules run again.
  void changed();

 private:
  struct Binding {
    QPointer<QWidget> widget;
    QString column;
    int kind = 0;
  };
  void add(QWidget* w, const QString& column, int kind);
  void show(const Binding& b);
  void store(const Binding& b);

  QString m_table;
  QVariantMap m_row;
  QVariant m_key;
  QList<Binding> m_bindings;
  bool m_loading = false;
};

// One column of a grid.
struct GridColumn {
  enum Kind { ReadOnly, Text, Check, Number, List };
  GridColumn(QString columnName, QString captionText, Kind columnKind = ReadOnly, int lo = 0, int hi = 0,
             QStringList listItems = {}, int length = 0, bool secret = false, QString pattern = {})
      : column(std::move(columnName)), caption(std::move(captionText)), kind(columnKind), minimum(lo), maximum(hi),
        items(std::move(listItems)), maxLength(length), masked(secret), inputPattern(std::move(pattern)) {}
  QString column;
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

// The current customer's rows of a many-row table, in key order.
class RowsModel : public ui::GridModel {
  Q_OBJECT
 public:
  RowsModel(const QString& table, QList<GridColumn> columns, QObject* parent);
  // The rules of an edit: gets the row's values before and the values
  // about to be written (the edited column set), may change or refuse them.
  std::function<bool(int row, const QString& column, const QVariantMap& before, QVariantMap& values)> rules;
  // A cell that cannot be edited (beyond the read-only columns).
  std::function<bool(int row, const QString& column)> locked;
  // The style of a cell (foreground, background roles), if any.
  std::function<QVariant(int row, const QString& column, int role)> cellStyle;

  void setTable(const QString& table);
  const QString& table() const { return m_table; }
  void reload();
  const QList<GridColumn>& columns() const { return m_columns; }
  QVariantMap rowValues(int row) const;
  // Writes values to a row, after the rules.
  bool writeRow(int row, const QVariantMap& values);
  void setMasked(bool masked);
  bool isMasked() const { return m_masked; }

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 protected:
  int gridRows() const override { return int(m_rows.size()); }
  int gridColumns() const override { return int(m_columns.size()); }
  bool hasCheckBox(int column) const override { return m_columns[column].kind == GridColumn::Check; }
  bool editable(int row, int column) const override;
  bool storeCell(int row, int column, const QVariant& value) override;
  // A check column takes its box only (stored as the table's true or false),
  // a text its first maxLength characters.
  std::optional<QVariant> cellEdit(int column, const QVariant& value, int role) const override;

 private:
  QString m_table;
  QList<GridColumn> m_columns;
  QList<QVariantMap> m_rows;
  QList<QVariant> m_keys;
  bool m_masked = true;
};

// Editors of the grid columns (lists, spin boxes, bounded texts).
class GridDelegate : public grid::CellDelegate {
  Q_OBJECT
 public:
  using grid::CellDelegate::CellDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A grid view on a RowsModel with its delegate.
class SettingsGrid : public ui::GridView {
  Q_OBJECT
 public:
  SettingsGrid(RowsModel* model, const char* name, QWidget* parent);
  // Stores the value of the editor that has the focus and leaves it open
  // (a page's Get or Send may follow while the person is still typing).
  void commitPendingEdit() override;
  RowsModel* rowsModel() const { return m_model; }

 private:
  RowsModel* m_model;
};

// Reloads the binders and models of a page when the customer changes or its
// tables are reopened.
void reloadOnCustomerChange(QObject* page, const std::function<void()>& reload);

}  // namespace orvane
