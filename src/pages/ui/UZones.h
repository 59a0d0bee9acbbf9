#pragma once
// The zones page: the 16 zones of each of the five boards in a banded grid
// (one table view per board under a tab bar), its transfer buttons, the
// numbering group and the copy / paste menus. The work is done by ZonePage
// (transfers, zone map) and ZoneGridRules / ZonePaste (editing rules).
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>

#include "pages/ZoneTransfer.h"

#include "pages/ui/SettingsFrame.h"

namespace orvane {

class Link;
class ZoneBoardModel;
class ZoneTableView;

class TfrmZones : public TransferFrame {
  Q_OBJECT
 public:
  explicit TfrmZones(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option lists, the zone map of the current
  // customer's rows.
  void InitFrame() override;

  // Takes the session's link and offers the zone map to the other pages.
  void setSession(PanelSession* session) override;
  ZonePage& core() { return m_core; }

  // The zone numbering map (80 bytes, index = input position).
  const QByteArray& ZoneMap() const { return m_core.zoneMap(); }
  bool GetZoneMap() { return m_core.GetZoneMap(); }
  void ApplyZoneMap() { m_core.ApplyZoneMap(); }
  bool SendZoneMap() { return m_core.SendZoneMap(); }
  bool BuildZoneMap() { return m_core.BuildZoneMap(); }

  // The login's model row (0: 80 zones, 1: 64, 2: 32, 3: the older 80-zone
  // panel): board tabs and numbering captions.
  void applyPanelModel(int modelRow) override;
  // Every shown board's settings, then every shown board's descriptions.
  QList<TransferScope> wholePanelCalls(TransferDirection direction) const override;
  // The buttons move the board shown.
  TransferScope shownScope() const override;

  // The board shown (= the tab index).
  int currentBoard() const;
  ZoneTableView* view(int board) const;
  ZoneBoardModel* model(int board) const;
  // Re-reads every board of the current customer.
  void reloadBoards();
  // Stores the value being typed in the board shown.
  void commitPendingEdit();

  void btnUpdateClick();

  // Menus; FPopupColumn is the column of the last right-clicked data cell.
  void showMenuFor(const QModelIndex& index, const QPoint& globalPos);
  void mnuCopyColumnClick();
  void mnuPasteColumnClick();
  void mnuCopyZonesClick();
  void mnuPasteZonesClick();
  void mnuPasteAllClick();
  int FPopupColumn = -1;

  // Published components.
  QGroupBox* grbZones = nullptr;
  QLabel* lblZonesTop = nullptr;
  QTabBar* tabZones = nullptr;
  QStackedWidget* boards = nullptr;
  QPushButton* btnGetZonesData = nullptr;
  QPushButton* btnSendZonesData = nullptr;
  QPushButton* btnGetZonesDescriptions = nullptr;
  QPushButton* btnSendZonesDescriptions = nullptr;
  QGroupBox* grbZonesCorrespond = nullptr;
  QRadioButton* rdbProgrammingA = nullptr;
  QRadioButton* rdbProgrammingB = nullptr;
  QPushButton* btnUpdate = nullptr;
  QMenu* popZones = nullptr;
  QMenu* popColumns = nullptr;
  QAction* mnuCopyZones = nullptr;
  QAction* mnuPasteZones = nullptr;
  QAction* mnuPasteAll = nullptr;
  QAction* mnuCopyColumn = nullptr;
  QAction* mnuPasteColumn = nullptr;

 protected:
  // The settings or descriptions (scope.part) of one board; the page shows
  // the board it moves, and stays on the last one.
  void linkSet(Link* link) override;
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;

 private:
  void onTabChanged(int index);
  void setNumbering(ZoneNumbering numbering);
  void focusRow(int board, int row);
  // Runs a paste on the rows of the board shown and stores them.
  template <class F>
  void editBoard(F&& f);

  ZonePage m_core;
  QList<ZoneTableView*> m_views;
  QList<ZoneBoardModel*> m_models;
  int m_shownBoard = 0;
};

}  // namespace orvane
