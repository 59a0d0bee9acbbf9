#pragma once
#include <QWidget>

namespace orvane {

class TfrmStatus : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmStatus(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
