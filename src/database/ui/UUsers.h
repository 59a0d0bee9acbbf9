#pragma once
#include <QWidget>

namespace orvane {

class TfrmUsers : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmUsers(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
