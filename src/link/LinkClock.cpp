/*
 * SystemClock waits on a local event loop under a precise single-shot timer. ManualClock handles
 * the events already due and then moves its own count forward.
 */
#include "link/LinkClock.h"

#include <QCoreApplication>
#include <QTimer>

namespace orvane {

void SystemClock::idle(QEventLoop& loop, qint64 ms) {
  if (ms <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  // Capped at one day (86,400,000 ms) so that the int cast cannot overflow.
  timer.start(static_cast<int>(qMin<qint64>(ms, 24 * 3600 * 1000)));
  loop.exec();
}

void ManualClock::idle(QEventLoop&, qint64 ms) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  // With step 100, a 10000 ms wait moves time 100; with step 0 it moves the full 10000.
  m_now += (m_step > 0 && m_step < ms) ? m_step : ms;
}

}  // namespace orvane
