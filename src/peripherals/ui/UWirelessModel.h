#pragma once
// The wireless grids' widgets: one store of the current customer's 48 slots
// and receiver row, one table model per view over it (its record filter and
// columns come from WirelessViews), and the cell editors.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include "peripherals/WirelessTransfer.h"
#include "pages/ui/GridCells.h"
#include "peripherals/WirelessViews.h"
#include "platform/ui/GridView.h"

namespace orvane {

// The rows every view shows. Edits are written at once (the customer
// transaction holds them until Save).
class WirelessStore : public QObject {
  Q_OBJECT
 public:
  explicit WirelessStore(wireless::WirelessPage* page, QObject* parent = nullptr);

  // Re-reads the current customer's rows.
  void reload();
  qint64 customerId() const { return m_customerId; }
  const wireless::WirelessSlots& slotRows() const { return m_slots; }
  const wireless::WirelessReceiver& receiver() const { return m_receiver; }
  bool hasRows() const { return m_slots.size() == wireless::kSlots; }

  // An edit of one cell under the view's rules; false when refused.
  bool editSlot(wireless::WirelessView view, int position, wireless::WirelessColumn column, const QVariant& value);
  // Writes the receiver row as edited.
  bool editReceiver(const wireless::WirelessReceiver& edited);

 Q_SIGNALS:
  void reset();
  void slotChanged(int position);
  void receiverChanged();

 private:
  wireless::WirelessPage* m_page;
  qint64 m_customerId = -1;
  wireless::WirelessSlots m_slots;
  wireless::WirelessReceiver m_receiver;
  bool m_writing = false;
};

// One view: the slots its record filter accepts, its columns.
class WirelessViewModel : public ui::GridModel {
  Q_OBJECT
 public:
  WirelessViewModel(wireless::WirelessView view, WirelessStore* store, QObject* parent = nullptr);

  wireless::WirelessView view() const { return m_view; }
  const QList<wireless::ViewColumn>& columns() const { return m_columns; }

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 protected:
  int gridRows() const override { return int(m_rows.size()); }
  int gridColumns() const override { return int(m_columns.size()); }
  bool hasCheckBox(int column) const override { return m_columns[column].editor == wireless::Editor::Check; }
  bool editable(int row, int column) const override;
  // An edit of the slot under the view's rules, written at once.
  bool storeCell(int row, int column, const QVariant& value) override;

 private:
  void refilter();
  wireless::WirelessView m_view;
  WirelessStore* m_store;
  QList<wireless::ViewColumn> m_columns;
  QList<int> m_rows;
};

// Spin, list and text editors with the column's limits; a list posts its
// choice as soon as it is made. An editor left as it was writes nothing.
class WirelessDelegate : public grid::CellDelegate {
  Q_OBJECT
 public:
  WirelessDelegate() : grid::CellDelegate(grid::Store::WhenChanged) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class WirelessTableView : public ui::GridView {
  Q_OBJECT
 public:
  explicit WirelessTableView(QWidget* parent = nullptr);
  void fitColumns();
};

}  // namespace orvane
