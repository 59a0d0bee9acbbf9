#pragma once
// The wireless page: the 48 slots in six views (one tab each, every view
// over the same rows with its own record filter), the receiver tab, and the
// four transfer buttons. The work is done by wireless::WirelessPage
// (transfers) and WirelessViews (filters and editing rules).
#include <QWidget>
#include <array>

#include "peripherals/WirelessTransfer.h"
#include "peripherals/WirelessViews.h"

class QAction;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;

#include "link/PanelSession.h"
#include "pages/ui/SettingsFrame.h"

namespace orvane {

class Link;
class WirelessStore;
class WirelessTableView;
class WirelessViewModel;

class TfrmWireless : public TransferFrame {
  Q_OBJECT
 public:
  explicit TfrmWireless(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option lists, the slot count.
  void InitFrame() override;
  wireless::WirelessPage& core() { return m_core; }

  // Enables the jamming and loss intervals by their actions.
  void FrameEnter(QObject* sender);
  // The page re-reads its rows each time it is shown.
  void tabShow() override {
    reopenPeripherals();
    FrameEnter(this);
  }
  // Re-reads the rows (the views filter again); run when the tab is shown.
  Q_INVOKABLE void reopenPeripherals();
  // Clears (sets) the deletion mark of every slot of the current customer.
  // False when the database refused (no message: it runs at program end).
  bool mnuDeselectAllClick(QObject* sender);
  // Closing the program clears the delete marks.
  void settleBeforeClose() override { mnuDeselectAllClick(this); }
  bool mnuSelectAllClick(QObject* sender);
  // The largest number of wireless slots.
  static int MaxPeripherals() { return 48; }

  // The panel login's model (0 = 80 zones, 1 = 64, 2 = 32, 3 = the older
  // panel without a model byte): the three models handle every slot; the
  // older panel leaves the count as it was.
  void applyPanelModel(int modelRow) override;
  TransferResult btnDeletePeripheralsClick();
  TransferResult btnRestoreWirelessClick();
  // The question before a full Get or Send, with its "do not ask again" box.
  static bool ConfirmFullTransfer(QWidget* parent, wireless::ConfirmRecord& record);

  // Stores the value being typed in any view.
  void commitPendingEdit();
  WirelessTableView* view(wireless::WirelessView v) const { return m_views[int(v)]; }
  WirelessViewModel* model(wireless::WirelessView v) const { return m_models[int(v)]; }
  WirelessStore* store() const { return m_store; }

  // The number of slots the page handles (set again by the panel login).
  int FPeripheralCount = 48;

  QLabel* lblWirelessTop = nullptr;
  QTabWidget* grbRepeaters = nullptr;
  QPushButton* btnRestoreWireless = nullptr;
  QPushButton* btnDeletePeripherals = nullptr;
  QPushButton* btnGetWireless = nullptr;
  QPushButton* btnSendWireless = nullptr;
  QComboBox* cmbPeripheralLossOptions = nullptr;
  QComboBox* cmbJammingOptions = nullptr;
  QSpinBox* spnJammingInterval = nullptr;
  QComboBox* cmbPeripheralLowBatttery = nullptr;
  QSpinBox* spnPeripheralLossInterval = nullptr;
  QCheckBox* chkReceiverTamper = nullptr;
  QLabel* lblJammingInterval = nullptr;
  QLabel* lblPeripheralLossInterval = nullptr;
  QMenu* popDeleteColumn = nullptr;
  QAction* mnuSelectAll = nullptr;
  QAction* mnuDeselectAll = nullptr;

 protected:
  // One Get or Send of every block: the page's buttons ask first, the
  // whole-panel transfer (no sender) does not.
  void linkSet(Link* link) override;
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;

 private:
  void buildReceiverTab(QWidget* tab);
  void showReceiver();
  // Stores the value of the receiver control the operator changed.
  void storeReceiver(QObject* changed);
  void applyJammingRule();
  void applyLossRule();

  wireless::WirelessPage m_core;
  WirelessStore* m_store = nullptr;
  std::array<WirelessTableView*, wireless::kViewCount> m_views{};
  std::array<WirelessViewModel*, wireless::kViewCount> m_models{};
  std::array<QGroupBox*, wireless::kViewCount> m_groups{};
  QGroupBox* grbWirelessReceiver = nullptr;
  bool m_loading = false;
};

}  // namespace orvane
