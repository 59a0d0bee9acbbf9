/*
 * A child of the host that blinks by hiding and showing itself on each timer tick; blinkAround
 * places it and starts the timer, stop ends both.
 */
#include "platform/ui/BlinkingFrame.h"

#include <QPainter>

namespace orvane {

BlinkingFrame::BlinkingFrame(QWidget* host) : QWidget(host) {
  // Clicks reach the fields beneath and focus stays with them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  m_timer.setInterval(PeriodMs);
  connect(&m_timer, &QTimer::timeout, this, [this] { setVisible(!isVisible()); });
}

void BlinkingFrame::blinkAround(const QList<QWidget*>& fields) {
  QRect around;
  for (QWidget* f : fields)
    if (f) around |= QRect(f->mapTo(parentWidget(), QPoint(0, 0)), f->size());
  setGeometry(around.adjusted(-Margin, -Margin, Margin, Margin));
  // Keeps the frame painted above the fields it surrounds.
  raise();
  show();
  m_timer.start();
}

void BlinkingFrame::stop() {
  m_timer.stop();
  hide();
}

void BlinkingFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(QColor(230, 0, 0), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace orvane
