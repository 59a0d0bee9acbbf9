#pragma once
// The card readers page: partition, tamper zone, PGM, buzzer and LED mode of
// each of the four readers, shown from and stored into the customer's
// CardReaders row at once.
#include <QSpinBox>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "peripherals/CardReaders.h"

class QComboBox;
class QPushButton;

#include "link/PanelSession.h"
#include "pages/ui/SettingsFrame.h"

namespace orvane {

class Link;
enum class TransferResult;

class TfrmCardReaders : public TransferFrame {
  Q_OBJECT
 public:
  explicit TfrmCardReaders(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option lists, the current row.
  void InitFrame() override;
  void setLink(Link* link) { m_link = link; }
  void setSession(PanelSession* session) override { setLink(&session->link()); }
  // The panel login's model (0 = 80 zones, 1 = 64, 2 = 32, 3 = the older
  // 80-zone panel): the readers' zones go up to the model's zone count. Not
  // reset at disconnection.
  void applyPanelModel(int modelRow) override;
  // Shows the current customer's row.
  void loadRow();

  std::array<QSpinBox*, 4> spnCardReaderPart{};
  std::array<QSpinBox*, 4> spnCardReaderZone{};
  std::array<QSpinBox*, 4> spnCardReaderPGM{};
  std::array<QComboBox*, 4> cmbCardReaderBuzzer{};
  std::array<QComboBox*, 4> cmbCardReaderLeds{};
  QPushButton* btnGetCardReaders = nullptr;
  QPushButton* btnSendCardReaders = nullptr;

 protected:
  // The one block, read or written.
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;

 private:
  void edit(const std::function<void(cards::CardReaderRow&)>& change);
  // The zone count the zone controls go up to.
  int zoneCount() const;
  Link* m_link = nullptr;
  std::optional<cards::CardReaderRow> m_row;
  bool m_loading = false;
};

}  // namespace orvane
