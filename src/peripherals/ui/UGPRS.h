#pragma once
#include <QWidget>

#include "platform/ui/PageFrame.h"

namespace orvane {

// The communicator page. It carries, for now, what the main window and the
// other pages use of it: transfer buttons, data group boxes and the shared
// digit check.
class TfrmGPRS : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmGPRS(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame() override;
  void tabShow() override;
  // The shared digit check of every address and port field (no state of
  // the page is used).
  static bool IsNumericText(const QString& text, bool allowHex);
};

}  // namespace orvane
