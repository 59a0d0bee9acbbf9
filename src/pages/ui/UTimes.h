#pragma once
// The times page: the general times (tab "Γενικοί χρόνοι") and the weekly
// automatic arm/disarm schedule of the partition chosen on the schedule tab.
// Get and Send run in TimesPage with the partition fixed when they start.
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <array>

#include "pages/Times.h"
#include "pages/ui/SettingsFrame.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTimeEdit;

namespace orvane {

class TfrmTimes : public SettingsFrame<TimesPage> {
  Q_OBJECT
 public:
  explicit TfrmTimes(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // The whole-panel transfer: the general times, then each partition's schedule.
  QList<TransferScope> wholePanelCalls(TransferDirection direction) const override;
  // The tab shown: the general times, or the schedule of the partition shown.
  TransferScope shownScope() const override;
  // One-time set-up: captions, option lists.
  void InitFrame() override;
  // Enables each schedule control by its check box.
  void FrameEnter(QObject* sender);
  void tabShow() override { FrameEnter(this); }
  // The partition whose schedule is shown (0 to 3).
  int partition() const { return tabAutoArmDisarmParts->currentIndex(); }

  QWidget* pnlAutoArmDisarmParts = nullptr;
  QTabWidget* pagTimes = nullptr;
  QTabBar* tabAutoArmDisarmParts = nullptr;

 protected:
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;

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

  RowBinder<TimesCommonRow>* m_common = nullptr;
  std::array<RowBinder<TimesPartRow>*, times::Partitions> m_parts{};
  RowBinder<TimesPartRow>* m_schedule = nullptr;
  std::array<QCheckBox*, times::Partitions> chkExitTimeEnd{};
  std::array<QSpinBox*, times::Partitions> spnAutoEndInterval{};
  std::array<PeriodControls, times::Periods> m_periods{};
  QCheckBox* chkEnableAutoArmDisarm = nullptr;
};

}  // namespace orvane
