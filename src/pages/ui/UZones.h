#pragma once
#include <QWidget>

namespace orvane {

class TfrmZones : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmZones(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
