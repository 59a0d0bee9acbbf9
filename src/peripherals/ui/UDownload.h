#pragma once
#include <QWidget>

namespace orvane {

class TfrmDownload : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmDownload(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
};

}  // namespace orvane
