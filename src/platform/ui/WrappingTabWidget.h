#pragma once
// A tab widget whose captions are never cut: when the captions on one line
// do not fit the widget's width, every caption of more than one word is
// drawn on two lines, broken at the blank that keeps the lines shortest, so
// the tabs fit without scroll arrows. The captions themselves (tabText, the
// accessible names) stay as they are.
#include <QTabWidget>

namespace orvane {

class WrappingTabWidget : public QTabWidget {
 public:
  explicit WrappingTabWidget(QWidget* parent = nullptr);
};

}  // namespace orvane
