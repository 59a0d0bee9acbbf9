#pragma once
// What the media tests share: a clock on which the link's waits and pauses
// pass ten times faster than real time (the peers answer in real time, well
// within a tenth of any wait), and a link with the customer's codes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "link/Link.h"
#include "link/LinkClock.h"

namespace orvane::test {

class ScaledClock : public LinkClock {
 public:
  explicit ScaledClock(int scale = 10) : m_scale(scale) { m_timer.start(); }
  qint64 nowMs() const override { return m_timer.elapsed() * m_scale; }
  void idle(QEventLoop& loop, qint64 ms) override {
    const qint64 real = ms / m_scale;
    if (real <= 0) {
      QCoreApplication::processEvents();
      return;
    }
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(int(qMin<qint64>(real, 3600 * 1000)));
    loop.exec();
  }

 private:
  int m_scale;
  QElapsedTimer m_timer;
};

inline void useScaledClock(Link& link, int scale = 10) { link.setClock(std::make_unique<ScaledClock>(scale)); }

inline void useTestCustomer(Link& link) {
  link.hooks.hasCustomer = [] { return true; };
  link.hooks.accessCodes = [] { return AccessCodes{QStringLiteral("1A2B"), QString(), QStringLiteral("1234")}; };
}

// Runs the event loop until done() or ms of real time passed.
template <class F>
bool spinUntil(F done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace orvane::test
