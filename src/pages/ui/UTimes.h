#pragma once
#include <QWidget>

namespace orvane {

class TfrmTimes : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmTimes(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
