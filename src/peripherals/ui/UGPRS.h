#pragma once
#include <QWidget>

namespace orvane {

class TfrmGPRS : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmGPRS(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
