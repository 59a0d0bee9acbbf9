#pragma once
// The status page's panel-operation tab: the four partitions with their
// arming buttons and lamps, the siren, the battery, mains and fuse, and the
// counts of the peripherals on the bus.
#include <QWidget>
#include <array>

#include "status/StatusController.h"

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace orvane {

class TBlinkLabel;
class TGlyphStatus;

class StatusOperationTab : public QWidget {
  Q_OBJECT
 public:
  explicit StatusOperationTab(QWidget* parent = nullptr);
  // Captions, the arming buttons' hints and the peripheral rows.
  void loadCaptions();

  QGroupBox* partitionBox(int partition) const { return m_partitions[partition - 1].box; }

  void showStatus(const status::StatusView& v);
  void showBattery(const QString& text, int bar, bool low);

 Q_SIGNALS:
  // An arming button: partition 1-4, action as status::ArmAction.
  void armClicked(int partition, int action);

 private:
  struct Partition {
    QGroupBox* box = nullptr;
    QPushButton* fullArm = nullptr;
    QPushButton* stayArm = nullptr;
    QPushButton* disarm = nullptr;
    TGlyphStatus* armStatus = nullptr;
    TGlyphStatus* alarmStatus = nullptr;
  };
  QGroupBox* buildPartition(int p);
  QGroupBox* buildSiren();
  QGroupBox* buildBattery();
  QGroupBox* buildPower();
  QGroupBox* buildPeripherals();

  std::array<Partition, 4> m_partitions{};
  QGroupBox* grbSiren = nullptr;
  TGlyphStatus* gphSirenTrouble = nullptr;
  TGlyphStatus* gphSirenAudible = nullptr;
  QGroupBox* grbBatteryStatus = nullptr;
  QProgressBar* prgBatteryBar = nullptr;
  TBlinkLabel* lblVoltage = nullptr;
  TBlinkLabel* lblBatteryValue = nullptr;
  QGroupBox* grbPowerFuses = nullptr;
  TGlyphStatus* gphMainPowerStatus = nullptr;
  TGlyphStatus* gphFuseStatus = nullptr;
  QGroupBox* grbBoxPeripherals = nullptr;
  QTreeWidget* lstPeripherals = nullptr;
};

}  // namespace orvane
