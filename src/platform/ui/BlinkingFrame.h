#pragma once
// The frame that points out a missing entry: drawn 3 pixels outside the
// field (or round several fields at once), it blinks, 300 ms shown and
// 300 ms hidden, while the error box about that field is open.
//
//   {
//     const BlinkingFrame::Scope blink(*Shape2, {edtPanelPort});
//     messageBox(...);          // the frame blinks until the box is closed
//   }
#include <QList>
#include <QTimer>
#include <QWidget>

namespace orvane {

class BlinkingFrame : public QWidget {
  Q_OBJECT
 public:
  // host: the widget the frame is drawn on, an ancestor of every field.
  explicit BlinkingFrame(QWidget* host);

  // Places the frame round the fields and starts blinking.
  void blinkAround(const QList<QWidget*>& fields);
  // Stops blinking and hides the frame.
  void stop();
  bool isBlinking() const { return m_timer.isActive(); }

  // Blinks for the time of a scope.
  class Scope {
   public:
    Scope(BlinkingFrame& frame, const QList<QWidget*>& fields) : m_frame(frame) { frame.blinkAround(fields); }
    ~Scope() { m_frame.stop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    BlinkingFrame& m_frame;
  };

  static constexpr int Margin = 3;
  static constexpr int PeriodMs = 300;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer m_timer;
};

}  // namespace orvane
