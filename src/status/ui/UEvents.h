#pragma once
#include <QWidget>

namespace orvane {

class TfrmEvents : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmEvents(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
