#pragma once
#include <QWidget>

namespace orvane {

class TfrmStations : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmStations(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
