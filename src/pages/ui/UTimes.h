#pragma once
// The times page: the general times (tab "Γενικοί χρόνοι") and the weekly
// automatic arm/disarm schedule of the partition chosen on the schedule tab.
// Get and Send run in TimesPage with the partition fixed when they start.
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "platform/ui/PageFrame.h"
#include <array>

#include "pages/Times.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTimeEdit;

namespace orvane {

class RowBinder;

class TfrmTimes : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmTimes(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // The whole-panel transfer: one call of the page's Get or Send.
  QList<TransferScope> wholePanelCalls(TransferDirection direction) const override;
  bool transfer(TransferDirection direction, const TransferScope& scope) override;
  // One-time set-up: captions, option lists.
  void InitFrame() override;
  // Enables each schedule control by its check box.
  void FrameEnter(QObject* sender);
  void tabShow() override { FrameEnter(this); }
  void setLink(Link* link) { m_core.setLink(link); }
  TimesPage& core() { return m_core; }
  // The partition whose schedule is shown (0 to 3).
  int partition() const { return tabAutoArmDisarmParts->currentIndex(); }

  void btnGetTimesClick();
  void btnSendTimesClick();

  QWidget* pnlAutoArmDisarmParts = nullptr;
  QTabWidget* pagTimes = nullptr;
  QTabBar* tabAutoArmDisarmParts = nullptr;

 private:
  struct PeriodControls {
    QCheckBox* armEnable = nullptr;
    QCheckBox* disarmEnable = nullptr;
    QTimeEdit* armTime = nullptr;
    QTimeEdit* disarmTime = nullptr;
    QComboBox* armType = nullptr;
  };
  QWidget* buildGeneral();
  QWidget* buildSchedule();
  void tabAutoArmDisarmPartsChanging(int index);
  void commitPendingEdit();
  void reloadAll();

  TimesPage m_core;
  RowBinder* m_common = nullptr;
  std::array<RowBinder*, times::Partitions> m_parts{};
  RowBinder* m_schedule = nullptr;
  std::array<QCheckBox*, times::Partitions> chkExitTimeEnd{};
  std::array<QSpinBox*, times::Partitions> spnAutoEndInterval{};
  std::array<PeriodControls, times::Periods> m_periods{};
  QCheckBox* chkEnableAutoArmDisarm = nullptr;
};

}  // namespace orvane
