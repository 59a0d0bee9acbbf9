#pragma once
// The reporting page: the two receiving centres' formats, event classes,
// attempts, test codes and account codes, the test schedule and the 41
// report codes; Get and Send run in ReportingPage.
#include <QPointer>
#include <QWidget>

#include "pages/Reporting.h"
#include "pages/ui/SettingsFrame.h"
#include "platform/ui/FieldEntry.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace orvane {

class SettingsGrid;

class TfrmEncoder : public OneCallSettingsFrame<ReportingPage> {
  Q_OBJECT
 public:
  explicit TfrmEncoder(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option lists.
  void InitFrame() override;
  // Switches between the test time and the test interval in hours.
  void FrameEnter(QObject* sender);
  void tabShow() override { FrameEnter(this); }
  QList<QWidget*> tallBoxes() const override;

 protected:
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;

 private:
  void commitPendingEdit();
  bool codeStays(QLineEdit* edit) const;
  void leaveCodeEdit(QLineEdit* edit, ui::FieldEnd how);

  // The code field whose typed text the running transfer took into the row.
  QPointer<QLineEdit> m_takenCode;

  RowBinder<ReportingRow>* m_binder = nullptr;
  RowsModel<ReportCodeRow>* m_codes = nullptr;
  SettingsGrid* m_grid = nullptr;
  QSpinBox* spnTestDays = nullptr;
  QSpinBox* spnTestPerHours = nullptr;
  QTimeEdit* tmdTestHour = nullptr;
  QLabel* lblTestHour = nullptr;
  QLabel* lblTestPerHours = nullptr;
  QList<QLineEdit*> m_accountEdits;
  QList<QLineEdit*> m_testEdits;
};

}  // namespace orvane
