#pragma once
// What the media tests share: a clock on which the link's waits and pauses
// pass ten times faster than real time (the peers answer in real time, well
// within a tenth of any wait), a link with the customer's codes, and the
// simulated panel that expects them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "PanelSimulator.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MemoryTransport.h"
#include "platform/Messages.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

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
  link.hooks().hasCustomer = [] { return true; };
  link.hooks().accessCodes = [] { return AccessCodes{QStringLiteral("1A2B"), QString(), QStringLiteral("1234")}; };
}

// The codes of useTestCustomer, and no callback code.
inline void useTestCodes(sim::PanelSimulator& sim) {
  sim.setAccessCode(0x1A2B);
  sim.setPanelCode(0x1234);
  sim.setCallbackCode(std::nullopt);
}

// The panel of useTestCustomer, with bytes 0 to 255 from address 0x1500 on
// (see ramp).
inline void useTestPanel(sim::PanelSimulator& sim) {
  useTestCodes(sim);
  for (int i = 0; i < 0x100; ++i) sim.setMemory(0x1500 + i, QByteArray(1, char(i)));
}

// The simulator as the far end of an in-memory line: each frame's answers
// at once, whatever delay a fault gives them.
inline MemoryTransport::Responder answersOf(sim::PanelSimulator& sim) {
  return [&sim](const QByteArray& frame) {
    QByteArray out;
    for (const auto& t : sim.receiveFrame(frame)) out += t.bytes;
    return out;
  };
}

// n bytes counting up from `from`.
inline QByteArray ramp(int from, int n) {
  QByteArray b;
  for (int i = 0; i < n; ++i) b.append(char(from + i));
  return b;
}

// Runs action once, from the event loop (a link's wait included), as soon as
// when() holds: a step that belongs at a point of an exchange (an abort while
// an answer is awaited) comes there, however loaded the machine is.
class DoWhen {
 public:
  DoWhen(std::function<bool()> when, std::function<void()> action)
      : m_when(std::move(when)), m_action(std::move(action)) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (!m_when()) return;
      m_timer.stop();
      m_done = true;
      m_action();
    });
    m_timer.start();
  }
  bool done() const { return m_done; }

 private:
  std::function<bool()> m_when;
  std::function<void()> m_action;
  QTimer m_timer;
  bool m_done = false;
};

// A link to the test panel on the scaled clock; the medium is the test's.
class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useTestPanel(sim);
    useTestCustomer(link);
    useScaledClock(link);
  }
  void TearDown() override { link.setTransport(nullptr); }

  // The relay's records of what is owed are kept in the home folder.
  TempHome home;
  RecordingShell shellRec;
  ScriptedMessages boxes;
  sim::PanelSimulator sim;
  Link link;
};

// Runs the event loop until done() or ms of real time passed.
template <class F>
bool spinUntil(F done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace orvane::test
