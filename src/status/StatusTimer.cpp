/*
 * Fires the periodic status poll from a QTimer whose interval, in seconds, is clamped and stored
 * in the ini file; each tick polls only when the link is free.
 */
#include "status/StatusTimer.h"

#include "link/Link.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace orvane {

StatusTimer::StatusTimer(QObject* parent) : QObject(parent) {
  m_timer.setInterval(m_seconds * 1000);
  connect(&m_timer, &QTimer::timeout, this, [this] { tmrStatusTimer(); });
}

// Every interval, whether loaded or passed in, goes through this clamp.
int StatusTimer::clampSeconds(int seconds) { return qBound(MinSeconds, seconds, MaxSeconds); }

int StatusTimer::LoadSettings() {
  IniFile ini(paths::iniPath());
  ini.load();  // a missing or unreadable file reads as empty: the default
  setSeconds(ini.readInteger(Section, Key, DefaultSeconds));
  return m_seconds;
}

bool StatusTimer::SaveSettings() const {
  IniFile ini(paths::iniPath());
  ini.load();
  ini.writeInteger(Section, Key, m_seconds);
  return ini.save();
}

void StatusTimer::setSeconds(int seconds) {
  m_seconds = clampSeconds(seconds);
  m_timer.setInterval(m_seconds * 1000);
}

void StatusTimer::intervalChanged(int seconds) {
  setSeconds(seconds);
  RestartStatusTimer();
}

void StatusTimer::RestartStatusTimer() {
  m_timer.stop();
  m_timer.start();
}

void StatusTimer::tmrStatusTimer() {
  // A tick that is skipped returns before the restart.
  if (!m_link || !m_link->connected() || m_link->busy() || m_link->wholePanelRun()) return;
  if (poll) poll();
  // Restarting after poll returns makes the next interval count from then.
  RestartStatusTimer();
}

}  // namespace orvane
