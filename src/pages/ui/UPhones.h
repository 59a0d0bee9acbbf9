#pragma once
// The phone numbers page: 13 numbers with slow dialling, bound to the
// current customer's Phones row; its Get and Send run in PhonesPage.
#include <QWidget>

#include "platform/ui/PageFrame.h"
#include <array>

#include "pages/Phones.h"

class QCheckBox;
class QLineEdit;

namespace orvane {

class RowBinder;

class TfrmPhones : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmPhones(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // The whole-panel transfer: one call of the page's Get or Send.
  QList<TransferScope> wholePanelCalls(TransferDirection direction) const override;
  bool transfer(TransferDirection direction, const TransferScope& scope) override;
  // One-time set-up: captions, work arrays.
  void InitFrame() override;
  void setLink(Link* link) { m_core.setLink(link); }
  PhonesPage& core() { return m_core; }

  void btnGetPhonesClick();
  void btnSendPhonesClick();
  // The slow-dial length rule (any box clicked).
  void chkSlowDialStationAPhone1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PhonesPage m_core;
  RowBinder* m_binder = nullptr;
  std::array<QLineEdit*, phones::Numbers> FPhoneEdits{};
  std::array<QCheckBox*, phones::Numbers> FSlowDialChecks{};
};

}  // namespace orvane
