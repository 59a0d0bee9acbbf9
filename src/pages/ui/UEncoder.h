#pragma once
#include <QWidget>

namespace orvane {

class TfrmEncoder : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmEncoder(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
