#pragma once
// The user codes page: the 97 codes in a grid (its edits run the grid
// rules), the technician code, the hidden quick-arm digit and the master
// code's remote partitions; Get, Send and the card erasure run in
// UserCodesPage.
#include <QDialog>
#include <QWidget>

#include "pages/UserCodes.h"
#include "pages/ui/SettingsFrame.h"
#include "platform/ui/FieldEntry.h"

class QLineEdit;
class QSpinBox;

namespace orvane {

class SettingsGrid;

// The card-number dialog: a card from 1 to 99; keeps the last number.
class TFCardDelete : public QDialog {
  Q_OBJECT
 public:
  explicit TFCardDelete(QWidget* parent = nullptr);
  int cardNumber() const;
  QSpinBox* spnCardToDelete = nullptr;
};

class TfrmCodes : public OneCallSettingsFrame<UserCodesPage> {
  Q_OBJECT
 public:
  explicit TfrmCodes(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option lists.
  void InitFrame() override;
  // Sets the level-dependent rights of the focused code row from its level.
  void grdCodesBandedViewCODE_LEVELPropertiesChange(QObject* sender);
  void tabShow() override { grdCodesBandedViewCODE_LEVELPropertiesChange(nullptr); }
  // Masks or shows the codes as the service page's switch says.
  Q_INVOKABLE void ApplyShowCodes();

  void btnDeleteCardClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void commitPendingEdit();
  void edtTechnicianCodeExit(ui::FieldEnd how);

  RowsModel<CodeRow>* m_model = nullptr;
  SettingsGrid* m_grid = nullptr;
  RowBinder<TechnicianRow>* m_technician = nullptr;
  QLineEdit* edtTechnicianCode = nullptr;
  QLineEdit* edtQuickArm = nullptr;
  TFCardDelete* FCardDelete = nullptr;
  int CardNumber = 1;
};

}  // namespace orvane
