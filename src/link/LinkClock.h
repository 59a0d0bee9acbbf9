#pragma once
// Time as the link's waits see it. The program uses SystemClock; tests use
// ManualClock, on which a ten-second wait passes as soon as the events that
// are already due have been handled.
#include <QElapsedTimer>
#include <QEventLoop>

namespace orvane {

class LinkClock {
 public:
  virtual ~LinkClock() = default;
  virtual qint64 nowMs() const = 0;
  // Handles events for up to ms milliseconds or until loop.quit() is called.
  virtual void idle(QEventLoop& loop, qint64 ms) = 0;
};

class SystemClock : public LinkClock {
 public:
  SystemClock() { m_timer.start(); }
  qint64 nowMs() const override { return m_timer.elapsed(); }
  void idle(QEventLoop& loop, qint64 ms) override;

 private:
  QElapsedTimer m_timer;
};

class ManualClock : public LinkClock {
 public:
  qint64 nowMs() const override { return m_now; }
  // Handles the events already queued, then moves time on by ms (or by the
  // step, when one is set).
  void idle(QEventLoop& loop, qint64 ms) override;
  void setStep(qint64 stepMs) { m_step = stepMs; }

 private:
  qint64 m_now = 0;
  qint64 m_step = 0;
};

}  // namespace orvane
