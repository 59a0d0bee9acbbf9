#pragma once
// The phone numbers page: 13 numbers with slow dialling, bound to the
// current customer's Phones row; its Get and Send run in PhonesPage.
#include <QWidget>

#include <array>

#include "pages/Phones.h"
#include "pages/ui/SettingsFrame.h"

class QCheckBox;
class QLineEdit;

namespace orvane {

class TfrmPhones : public OneCallSettingsFrame<PhonesPage> {
  Q_OBJECT
 public:
  explicit TfrmPhones(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, work arrays.
  void InitFrame() override;
  // The slow-dial length rule (any box clicked).
  void chkSlowDialStationAPhone1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  RowBinder<PhonesRow>* m_binder = nullptr;
  std::array<QLineEdit*, phones::Numbers> FPhoneEdits{};
  std::array<QCheckBox*, phones::Numbers> FSlowDialChecks{};
};

}  // namespace orvane
