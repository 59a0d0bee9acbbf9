#pragma once
// The simulated panel at the far end of an in-memory line, on a manual clock
// that also keeps the panel's time: an answer the panel sends late arrives
// when the clock reaches its time, and things a test schedules with at()
// happen then. The link's waits pass as soon as nothing is due before their
// end, so a ten-second wait costs nothing and the order of events is exact.
#include <QCoreApplication>
#include <functional>

#include "link/MediaFixture.h"
#include "link/MemoryTransport.h"

namespace orvane::test {

class TimedClock : public LinkClock {
 public:
  qint64 nowMs() const override { return m_now; }
  // Handles the events already queued; then the first thing due within ms
  // happens at its time, or time moves on by ms (by the step, when one is
  // set and shorter).
  void idle(QEventLoop&, qint64 ms) override {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const qint64 until = m_now + qMax<qint64>(0, m_step > 0 ? qMin(ms, m_step) : ms);
    if (m_due.isEmpty() || m_due.first().atMs > until) {
      m_now = until;
      return;
    }
    const Due d = m_due.takeFirst();
    m_now = qMax(m_now, d.atMs);
    d.action();
  }
  // Runs action when the clock reaches atMs (in the order given, for one time).
  void at(qint64 atMs, std::function<void()> action, bool answer = false) {
    qsizetype i = 0;
    while (i < m_due.size() && m_due[i].atMs <= atMs) ++i;
    m_due.insert(i, {atMs, std::move(action), answer});
  }
  // Time moves on by at most stepMs at a turn (0: a whole wait at once): a
  // wait that ends on something already sent then ends about when it came.
  void setStep(qint64 stepMs) { m_step = stepMs; }
  // Forgets the answers not yet sent (a new request supersedes them).
  void dropAnswers() {
    m_due.removeIf([](const Due& d) { return d.answer; });
  }

 private:
  struct Due {
    qint64 atMs;
    std::function<void()> action;
    bool answer;
  };
  qint64 m_now = 0;
  qint64 m_step = 0;
  QList<Due> m_due;
};

// A link to the test panel over the timed in-memory line, not yet connected.
class TimedLineTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    auto c = std::make_unique<TimedClock>();
    clock = c.get();
    link.setClock(std::move(c));
    medium.setResponder([this](const QByteArray& frame) {
      // Like the panel's channel: a slow panel works through its requests
      // in order, one that gave up forgets a late answer on a new request.
      if (!sim.faults().keepLate) clock->dropAnswers();
      for (const sim::Transmission& t : sim.receiveFrame(frame)) {
        const QByteArray bytes = t.bytes;
        clock->at(clock->nowMs() + t.delayMs, [this, bytes] { medium.inject(bytes); }, true);
      }
      return QByteArray();
    });
    link.setTransport(&medium);
    link.setMedium(test::mediumOf(Medium::Interface));
  }

  MemoryTransport medium;
  TimedClock* clock = nullptr;  // owned by the link
};

}  // namespace orvane::test
