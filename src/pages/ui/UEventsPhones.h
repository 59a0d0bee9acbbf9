#pragma once
#include <QWidget>

namespace orvane {

class TfrmEventsPhones : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmEventsPhones(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
