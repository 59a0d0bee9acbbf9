#pragma once
#include <QWidget>

namespace orvane {

class TfrmPowerSupplies : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPowerSupplies(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
