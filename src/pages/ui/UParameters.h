#pragma once
#include <QWidget>

namespace orvane {

class TfrmParameters : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmParameters(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
