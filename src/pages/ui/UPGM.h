#pragma once
#include <QWidget>

namespace orvane {

class TfrmPGM : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPGM(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
