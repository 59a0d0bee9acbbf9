#pragma once
#include <QWidget>

namespace orvane {

class TfrmModem : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmModem(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
