// The status poll timer: stored interval, tick rule, restart.
#include <gtest/gtest.h>

#include <QFile>

#include "link/Link.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "status/StatusTimer.h"
#include "support/TestSupport.h"
#include "support/StandInMedium.h"

using namespace orvane;

namespace {

// The ASSERT in this void helper returns only from the helper. The test goes on, and LoadSettings
// then finds no file.
void writeIni(const QByteArray& text) {
  QFile f(paths::iniPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

}  // namespace

// The stored seconds are clamped to 1..60: 0 and -5 give 1, and 600 gives 60. A missing file, a
// non-numeric value, or the key under another section all give the default of 15.
TEST(StatusTimer, StoredIntervalIsClampedAndDefaultsTo15) {
  struct Case {
    const char* ini;
    int seconds;
  };
  const Case cases[] = {
      {nullptr, 15},  // no settings file
      {"[Status Settings]\nUpdateInterval=30\n", 30},
      {"[Status Settings]\nUpdateInterval=0\n", 1},
      {"[Status Settings]\nUpdateInterval=-5\n", 1},
      {"[Status Settings]\nUpdateInterval=600\n", 60},
      {"[Status Settings]\nUpdateInterval=abc\n", 15},
      {"[Other]\nUpdateInterval=30\n", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "(no file)");
    // Each case gets its own temporary home, so an ini written by one case never reaches the next.
    test::TempHome home;
    if (c.ini) writeIni(c.ini);
    StatusTimer t;
    EXPECT_EQ(t.LoadSettings(), c.seconds);
    EXPECT_EQ(t.intervalMs(), c.seconds * 1000);
    EXPECT_FALSE(t.isActive()) << "loading never starts the timer";
  }
}

TEST(StatusTimer, SaveWritesTheValueInUseAndKeepsOtherSections) {
  test::TempHome home;
  // UpdateInterval=0 loads as 1, and SaveSettings writes that 1, the value in use, while the Modem
  // Settings section keeps Baud=5.
  writeIni("[Modem Settings]\nBaud=5\n[Status Settings]\nUpdateInterval=0\n");
  StatusTimer t;
  t.LoadSettings();
  ASSERT_TRUE(t.SaveSettings());
  IniFile ini(paths::iniPath());
  ini.load();
  EXPECT_EQ(ini.readInteger(StatusTimer::Section, StatusTimer::Key, -1), 1);
  EXPECT_EQ(ini.readInteger(QStringLiteral("Modem Settings"), QStringLiteral("Baud"), -1), 5);
}

// A tick polls only when a link is set, connected and not busy; every other combination skips the
// poll.
TEST(StatusTimer, TickPollsOnlyWhenConnectedAndIdle) {
  struct Case {
    bool link;
    bool connected;
    bool busy;
    bool polls;
  };
  const Case cases[] = {
      {true, true, false, true},
      {true, true, true, false},
      {true, false, false, false},
      {true, false, true, false},
      {false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "connected " << c.connected << " busy " << c.busy);
    Link link;
    test::StandInMedium::markConnected(link, c.connected);
    if (c.busy) link.holdBusy();
    StatusTimer t;
    if (c.link) t.setLink(&link);
    int polls = 0;
    t.poll = [&] { ++polls; };
    // The timer is started before the manual tick so the test can check that a tick which skips
    // the poll does not stop it.
    t.RestartStatusTimer();
    t.tmrStatusTimer();
    EXPECT_EQ(polls, c.polls ? 1 : 0);
    EXPECT_TRUE(t.isActive()) << "a tick that does nothing leaves the timer running";
  }
}

TEST(StatusTimer, RestartStartsAStoppedTimerAndIntervalChangeRestarts) {
  StatusTimer t;
  t.stop();
  t.RestartStatusTimer();
  EXPECT_TRUE(t.isActive());
  t.stop();
  // intervalChanged starts a stopped timer at the new interval; 0 is clamped to 1 second, as on
  // loading.
  t.intervalChanged(30);
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(t.intervalMs(), 30000);
  t.intervalChanged(0);
  EXPECT_EQ(t.seconds(), 1);
}
