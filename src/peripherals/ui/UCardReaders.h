#pragma once
// The card readers page: partition, tamper zone, PGM, buzzer and LED mode of
// each of the four readers, shown from and stored into the customer's
// CardReaders row at once.
#include <QSpinBox>
#include <QWidget>
#include <array>

#include "peripherals/CardReaders.h"

class QComboBox;
class QPushButton;

#include "peripherals/ui/OneRowFrame.h"

namespace orvane {

class TfrmCardReaders : public OneRowFrame<cards::CardReaderRow> {
  Q_OBJECT
 public:
  explicit TfrmCardReaders(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option lists, the current row.
  void InitFrame() override;
  // The panel login's model (0 = 80 zones, 1 = 64, 2 = 32, 3 = the older
  // 80-zone panel): the readers' zones go up to the model's zone count. Not
  // reset at disconnection.
  void applyPanelModel(int modelRow) override;
  std::array<QSpinBox*, 4> spnCardReaderPart{};
  std::array<QSpinBox*, 4> spnCardReaderZone{};
  std::array<QSpinBox*, 4> spnCardReaderPGM{};
  std::array<QComboBox*, 4> cmbCardReaderBuzzer{};
  std::array<QComboBox*, 4> cmbCardReaderLeds{};
  QPushButton* btnGetCardReaders = nullptr;
  QPushButton* btnSendCardReaders = nullptr;

 protected:
  // The row as the controls can show it.
  void showRow(const cards::CardReaderRow& row) override;
  TransferResult transferRow(Link& link, TransferDirection direction) override;

 private:
  // The zone count the zone controls go up to.
  int zoneCount() const;
};

}  // namespace orvane
