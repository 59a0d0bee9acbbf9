#pragma once
#include <QWidget>

namespace orvane {

class TfrmPhones : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPhones(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
