#pragma once
#include <QWidget>

namespace orvane {

class TfrmTalvo : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmTalvo(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
