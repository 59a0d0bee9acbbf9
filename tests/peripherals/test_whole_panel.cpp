#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "peripherals/WholePanelTransfer.h"

using namespace orvane;

namespace {

// The program's pages' steps, in the order they are registered.
QList<WholePanelStep> programSteps() {
  return {
      {Right::Parameters, QStringLiteral("frmParameters"), 7, 7},
      {Right::Times, QStringLiteral("frmTimes"), 14, 14},
      {Right::Zones, QStringLiteral("frmZones"), 21, 21, 0},
      {Right::Zones, QStringLiteral("frmZones"), 28, 28, 1},
      {Right::Codes, QStringLiteral("frmCodes"), 35, 35},
      {Right::PGM, QStringLiteral("frmPGM"), 42, 42},
      {Right::Phones, QStringLiteral("frmPhones"), 48, 49},
      {Right::Encoder, QStringLiteral("frmEncoder"), 54, 56},
      {Right::GPRS, QStringLiteral("frmGPRS"), 61, 63},
      {Right::EventsPhones, QStringLiteral("frmEventsPhones"), 68, 70},
      {Right::Download, QStringLiteral("frmDownload"), 90, 90},
      {Right::CardReaders, QStringLiteral("frmCardReaders"), 82, 84},
      {Right::Wireless, QStringLiteral("frmWireless"), 75, 77, -1, true},
      {Right::PowerSupplies, QStringLiteral("frmPowerSupplies"), 86, 87},
  };
}

// A run over fake pages: every page offers one call per step (the zones
// page one per visible board and group), each call is written to a log.
struct FakeRun {
  QSet<Right> rights;
  bool wirelessVisible = true;
  int zoneBoards = 5;
  QString abortAfter;  // the call after which the abort flag is up
  bool abortedCallMoved = false;  // the abort came only once that call had moved it all
  QString errorIn;     // the call that stops with an error ending the run
  QStringList calls;
  QList<int> progress;
  QList<int> pauses;
  bool abortFlag = false;

  WholePanelOutcome run(bool get) {
    WholePanelHooks h;
    h.hasRight = [this](Right r) { return rights.contains(r); };
    h.navItemShown = [this](const QString& frame) { return wirelessVisible || frame != QLatin1String("frmWireless"); };
    h.callsOf = [this](const WholePanelStep& step) {
      QList<std::function<WholePanelCall()>> out;
      const int n = step.frame == QLatin1String("frmZones") ? zoneBoards : 1;
      for (int i = 0; i < n; ++i) {
        const QString name = step.part >= 0 ? QStringLiteral("%1/%2/%3").arg(step.frame).arg(step.part).arg(i)
                                            : step.frame;
        out.append([this, name] {
          calls.append(name);
          if (name == abortAfter) abortFlag = true;
          const bool moved = name == abortAfter ? abortedCallMoved : name != errorIn;
          return WholePanelCall{moved, name == errorIn};
        });
      }
      return out;
    };
    h.aborted = [this] { return abortFlag; };
    h.setProgress = [this](int p) { progress.append(p); };
    h.pause = [this](int ms) { pauses.append(ms); };
    return runWholePanel(get, programSteps(), h);
  }
};

QSet<Right> everyRight() {
  QSet<Right> all;
  for (Right r : allRights()) all.insert(r);
  return all;
}

}  // namespace

TEST(WholePanel, EveryRightRunsTheFixedOrderWithItsPercents) {
  FakeRun get;
  get.rights = everyRight();
  get.zoneBoards = 2;
  get.run(true);
  EXPECT_EQ(get.calls, (QStringList{"frmParameters", "frmTimes", "frmZones/0/0", "frmZones/0/1", "frmZones/1/0",
                                    "frmZones/1/1", "frmCodes", "frmPGM", "frmPhones", "frmEncoder", "frmGPRS",
                                    "frmEventsPhones", "frmWireless", "frmCardReaders", "frmPowerSupplies",
                                    "frmDownload"}));
  EXPECT_EQ(get.progress, (QList<int>{7, 14, 21, 28, 35, 42, 48, 54, 61, 68, 75, 82, 86, 90, 100, 0}));
  EXPECT_EQ(get.pauses, (QList<int>{500}));

  FakeRun send;
  send.rights = everyRight();
  send.run(false);
  EXPECT_EQ(send.progress, (QList<int>{7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 87, 90, 100, 0}));
}

TEST(WholePanel, RightsAndTheWirelessItemChooseTheSteps) {
  FakeRun onlyAccess;
  onlyAccess.rights = {Right::Download};
  onlyAccess.run(true);
  EXPECT_EQ(onlyAccess.calls, QStringList{"frmDownload"});
  EXPECT_EQ(onlyAccess.progress, (QList<int>{90, 100, 0}));

  FakeRun noWirelessItem;
  noWirelessItem.rights = {Right::Wireless, Right::CardReaders};
  noWirelessItem.wirelessVisible = false;
  noWirelessItem.run(false);
  EXPECT_EQ(noWirelessItem.calls, QStringList{"frmCardReaders"});
  EXPECT_EQ(noWirelessItem.progress, (QList<int>{84, 100, 0}));
}

TEST(WholePanel, AnAbortStopsAfterTheCallThatSawIt) {
  FakeRun run;
  run.rights = everyRight();
  run.zoneBoards = 5;
  run.abortAfter = QStringLiteral("frmZones/0/2");
  const WholePanelOutcome out = run.run(false);
  EXPECT_TRUE(out.aborted);
  EXPECT_EQ(run.calls.last(), QStringLiteral("frmZones/0/2"));
  EXPECT_FALSE(run.calls.contains(QStringLiteral("frmCodes")));
  EXPECT_EQ(run.progress, (QList<int>{7, 14, 21, 100, 0}));

  FakeRun duringCodes;
  duringCodes.rights = everyRight();
  duringCodes.abortAfter = QStringLiteral("frmCodes");
  duringCodes.run(true);
  EXPECT_EQ(duringCodes.calls.last(), QStringLiteral("frmCodes"));
  EXPECT_FALSE(duringCodes.calls.contains(QStringLiteral("frmPGM")));
}

TEST(WholePanel, ACallWhoseErrorEndsTheRunSkipsTheRest) {
  // In the middle of a step (the second zones board) and at its last call.
  const struct {
    const char* errorIn;
    QList<int> progress;
  } cases[] = {
      {"frmZones/0/1", {7, 14, 21, 100, 0}},
      {"frmTimes", {7, 14, 100, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errorIn);
    FakeRun run;
    run.rights = everyRight();
    run.errorIn = QString::fromLatin1(c.errorIn);
    const WholePanelOutcome out = run.run(false);
    EXPECT_TRUE(out.stopped);
    EXPECT_FALSE(out.aborted);
    EXPECT_EQ(run.calls.last(), run.errorIn);
    EXPECT_EQ(out.callsMade, run.calls.size());
    EXPECT_EQ(run.progress, c.progress);
    EXPECT_EQ(run.pauses, (QList<int>{500}));
  }
}

// Where a run that ended early stopped: the step it left unmoved or moved in
// part, the next one it would have taken when the stop came only after a
// step had moved it all, and nowhere when nothing was left.
TEST(WholePanel, ARunThatEndsEarlySaysWhichStepItStoppedAt) {
  const struct {
    const char* name;
    const char* abortAfter;
    bool abortedCallMoved;
    const char* errorIn;
    QList<Right> without;  // rights the operator lacks
    const char* stoppedAt;  // frame, "" for none
    int part;
  } cases[] = {
      {"abort inside a board", "frmZones/1/2", false, "", {}, "frmZones", 1},
      {"abort after a board that moved", "frmZones/0/2", true, "", {}, "frmZones", 0},
      {"abort after the zones' last board moved", "frmZones/1/4", true, "", {}, "frmCodes", -1},
      {"abort inside the codes", "frmCodes", false, "", {}, "frmCodes", -1},
      {"abort after the codes moved, past a step without right", "frmCodes", true, "", {Right::PGM}, "frmPhones", -1},
      {"abort after the last page moved", "frmDownload", true, "", {}, "", -1},
      {"an error that ends the run", "", false, "frmTimes", {}, "frmTimes", -1},
      {"no stop", "", false, "", {}, "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRun run;
    run.rights = everyRight();
    for (Right r : c.without) run.rights.remove(r);
    run.abortAfter = QString::fromLatin1(c.abortAfter);
    run.abortedCallMoved = c.abortedCallMoved;
    run.errorIn = QString::fromLatin1(c.errorIn);
    const WholePanelOutcome out = run.run(true);
    if (!*c.stoppedAt) {
      EXPECT_FALSE(out.stoppedAt.has_value()) << out.stoppedAt->frame.toStdString();
      continue;
    }
    ASSERT_TRUE(out.stoppedAt.has_value());
    EXPECT_EQ(out.stoppedAt->frame, QString::fromLatin1(c.stoppedAt));
    EXPECT_EQ(out.stoppedAt->part, c.part);
  }
}
