#pragma once
// The status page's power-supplies tab: per bus power supply 1-4 its output
// currents, battery, charge and input voltage on seven-segment panels, and
// lamps for its four outputs, battery, mains and tamper.
#include <QWidget>
#include <array>

#include "status/StatusController.h"

class QGroupBox;
class QLabel;

namespace orvane {

class TGlyphStatus;

class StatusPowerTab : public QWidget {
  Q_OBJECT
 public:
  explicit StatusPowerTab(QWidget* parent = nullptr);
  void loadCaptions();
  // The boxes stay off until a panel reports its supplies.
  void disableSupplies();
  // The value panels' font (the seven-segment display font).
  void applyDisplayFont(const QString& family);

  void showPowerSupplies(const status::SupplyViews& v);

 private:
  // The seven values of a supply in their order: currents 1-4, battery,
  // battery (charge) current, input voltage.
  static constexpr int kValues = 7;
  static constexpr int kBattery = 4;
  static constexpr int kBatteryCurrent = 5;
  static constexpr int kInputVoltage = 6;
  struct Supply {
    QGroupBox* box = nullptr;
    std::array<QLabel*, kValues> captions{};  // lblPower<k>...
    std::array<QLabel*, kValues> values{};    // pnlPower<k>...
    std::array<TGlyphStatus*, 4> fuses{};
    TGlyphStatus* battery = nullptr;
    TGlyphStatus* mains = nullptr;
    TGlyphStatus* tamper = nullptr;
  };
  QGroupBox* buildSupply(int s);
  void setSupplyEnabled(const Supply& supply, bool enabled);

  std::array<Supply, 4> m_supplies{};
};

}  // namespace orvane
