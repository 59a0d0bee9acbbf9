#pragma once
// The zones grid's widgets: the table model of one board over its rows,
// the delegate with the column editors, the two-row band header and the
// table view.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include "pages/ZoneRules.h"
#include "pages/ui/GridCells.h"
#include "platform/ui/GridView.h"

namespace orvane {

class ZonePage;

// One board of the current customer. Edits go through ZoneGridRules and are
// written back at once (the customer transaction holds them until Save).
class ZoneBoardModel : public ui::GridModel {
  Q_OBJECT
 public:
  ZoneBoardModel(ZonePage* page, int board, QObject* parent = nullptr);

  int board() const { return m_board; }
  qint64 customerId() const { return m_customerId; }
  // Re-reads the current customer's rows (nothing while this model writes).
  void reload();
  const ZoneBoardRows& rows() const { return m_rows; }
  // Replaces the rows by an edited copy and writes what changed.
  bool commitRows(const ZoneBoardRows& edited);

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 Q_SIGNALS:
  // A rule moved the focus (to the first row).
  void focusRowRequested(int row);

 protected:
  int gridRows() const override { return int(m_rows.size()); }
  int gridColumns() const override { return kZoneColumnCount; }
  bool hasCheckBox(int column) const override { return isCheckColumn(ZoneColumn(column)); }
  bool editable(int row, int column) const override;
  // An edit under the grid rules, written at once.
  bool storeCell(int row, int column, const QVariant& value) override;

 private:
  ZonePage* m_page;
  int m_board;
  qint64 m_customerId = -1;
  ZoneBoardRows m_rows;
  bool m_writing = false;
};

// Editors: fixed lists, the description list with own text, the delay spin
// box and the one- or two-digit alarm code.
class ZoneDelegate : public grid::CellDelegate {
  Q_OBJECT
 public:
  using grid::CellDelegate::CellDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Band captions above column captions; a band of one column fills both rows.
class ZoneBandHeader : public ui::BandHeader {
  Q_OBJECT
 public:
  explicit ZoneBandHeader(QWidget* parent = nullptr) : ui::BandHeader(2, 12, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// The grid of one board.
class ZoneTableView : public ui::GridView {
  Q_OBJECT
 public:
  explicit ZoneTableView(QWidget* parent = nullptr);
  // Widths that show every choice of the option lists whole (the rows'
  // current texts alone may all be short), and one line per row.
  void fitColumns();
};

// The band of a column (0 to 18) and the band's caption.
int zoneBandOf(ZoneColumn c);
QString zoneBandCaption(int band);

}  // namespace orvane
