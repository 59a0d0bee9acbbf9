#pragma once
#include <QWidget>

namespace orvane {

class TfrmCustomers : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmCustomers(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
