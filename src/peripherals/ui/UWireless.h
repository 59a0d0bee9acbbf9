#pragma once
#include <QWidget>

namespace orvane {

class TfrmWireless : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmWireless(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
