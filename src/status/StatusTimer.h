#pragma once
// The status poll timer of the status page, without widgets: the stored
// interval ("Status Settings" / "UpdateInterval", whole seconds 1..60,
// default 15), the tick rule (poll only while the link is connected and not
// busy, nor during a whole-panel run) and the restart that every panel transfer calls at its end.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace orvane {

class Link;

class StatusTimer : public QObject {
  Q_OBJECT
 public:
  static constexpr int DefaultSeconds = 15;
  static constexpr int MinSeconds = 1;
  static constexpr int MaxSeconds = 60;
  static inline const QString Section = QStringLiteral("Status Settings");
  static inline const QString Key = QStringLiteral("UpdateInterval");

  explicit StatusTimer(QObject* parent = nullptr);

  // The link whose FConnected and FBusy the tick reads (none: never polls).
  void setLink(Link* link) { m_link = link; }
  // The poll a tick runs (the status page's Get handler).
  std::function<void()> poll;

  // Brings a stored value within 1..60, as the spin edit does.
  static int clampSeconds(int seconds);
  // Reads the settings file (paths::iniPath()); returns the seconds in use.
  int LoadSettings();
  // Writes the seconds in use; false when the file cannot be written.
  bool SaveSettings() const;

  int seconds() const { return m_seconds; }
  // Sets the interval (clamped) without restarting.
  void setSeconds(int seconds);
  // The spin edit changed: new interval, then a full interval anew.
  void intervalChanged(int seconds);

  // Stops and starts the timer: the next tick comes one whole interval
  // after this call.
  void RestartStatusTimer();
  void stop() { m_timer.stop(); }
  void start() { m_timer.start(); }
  bool isActive() const { return m_timer.isActive(); }
  int intervalMs() const { return m_timer.interval(); }

  // The tick rule; public so that tests can tick without waiting.
  void tmrStatusTimer();

 private:
  QTimer m_timer;
  Link* m_link = nullptr;
  int m_seconds = DefaultSeconds;
};

}  // namespace orvane
