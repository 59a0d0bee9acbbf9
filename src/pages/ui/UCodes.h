#pragma once
#include <QWidget>

namespace orvane {

class TfrmCodes : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmCodes(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
