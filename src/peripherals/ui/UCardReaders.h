#pragma once
#include <QWidget>

namespace orvane {

class TfrmCardReaders : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmCardReaders(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
