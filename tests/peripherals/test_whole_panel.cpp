#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "peripherals/WholePanelTransfer.h"
#include "platform/strings/StringsShell.h"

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
  // Writes of the aborted call that did not move whole: acknowledged, and
  // gone out without an answer.
  int abortedCallAcknowledged = 0;
  int abortedCallUnanswered = 0;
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
        // Each call names itself; a zones board's settings carry the map.
        QStringList what{name};
        if (step.frame == QLatin1String("frmZones") && step.part == 0) what << QStringLiteral("map");
        out.append([this, name, what] {
          calls.append(name);
          if (name == abortAfter) abortFlag = true;
          const bool moved = name == abortAfter ? abortedCallMoved : name != errorIn;
          WholePanelCall done{moved, name == errorIn, what};
          if (name == abortAfter && !moved) {
            done.writesAcknowledged = abortedCallAcknowledged;
            done.writesUnanswered = abortedCallUnanswered;
          }
          return done;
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

// What of the page it stopped at the run had moved: every call of that page
// (in both its steps) that moved whole or left something in the panel, and
// nothing of the pages before it.
TEST(WholePanel, AStoppedRunKeepsWhatOfItsPageMoved) {
  const struct {
    const char* name;
    const char* abortAfter;
    bool abortedCallMoved;
    int acknowledged, unanswered;  // of the aborted call
    QStringList moved;             // the calls kept, in order
    QList<int> partly;             // their indexes that did not move whole
  } cases[] = {
      {"inside the main board", "frmZones/0/0", false, 0, 0, {}, {}},
      {"inside expansion 2", "frmZones/0/2", false, 0, 0, {"frmZones/0/0", "frmZones/0/1"}, {}},
      {"inside expansion 2, part of it taken", "frmZones/0/2", false, 4, 1,
       {"frmZones/0/0", "frmZones/0/1", "frmZones/0/2"}, {2}},
      {"inside the main board, a write unanswered", "frmZones/0/0", false, 0, 1, {"frmZones/0/0"}, {0}},
      {"after the last board's settings moved", "frmZones/0/4", true, 0, 0,
       {"frmZones/0/0", "frmZones/0/1", "frmZones/0/2", "frmZones/0/3", "frmZones/0/4"}, {}},
      {"inside expansion 1's descriptions", "frmZones/1/1", false, 0, 0,
       {"frmZones/0/0", "frmZones/0/1", "frmZones/0/2", "frmZones/0/3", "frmZones/0/4", "frmZones/1/0"}, {}},
      {"inside the codes, after the zones moved", "frmCodes", false, 0, 0, {}, {}},
      {"after the zones' last description moved", "frmZones/1/4", true, 0, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRun run;
    run.rights = everyRight();
    run.abortAfter = QString::fromLatin1(c.abortAfter);
    run.abortedCallMoved = c.abortedCallMoved;
    run.abortedCallAcknowledged = c.acknowledged;
    run.abortedCallUnanswered = c.unanswered;
    const WholePanelOutcome out = run.run(false);
    ASSERT_TRUE(out.stoppedAt.has_value());
    QStringList kept;
    QList<int> partly;
    for (const WholePanelCall& call : out.stoppedPageMoved) {
      if (!call.moved) partly << int(kept.size());
      kept << call.what.first();
    }
    EXPECT_EQ(kept, c.moved);
    EXPECT_EQ(partly, c.partly);
  }
}

// The box names the page, then what of it moved: a Get the shares read
// whole, each once; a Send also the share the panel took part of, or may
// have taken a write of, or may hold whole (its last write unanswered).
// With nothing to name it is the box it always was.
TEST(WholePanel, TheStopBoxSaysWhatOfThePageMoved) {
  const QString zones = QStringLiteral("Προγραμματισμός ζωνών");
  const QString main = QStringLiteral("Προγραμματισμός ζωνών πίνακα");
  const QString exp1 = QStringLiteral("Προγραμματισμός ζωνών επέκτασης Νο1");
  const QString exp2 = QStringLiteral("Προγραμματισμός ζωνών επέκτασης Νο2");
  const QString map = QStringLiteral("Αντιστοίχιση ζωνών");
  auto whole = [](QStringList what) { return WholePanelCall{true, false, std::move(what)}; };
  // lastUnanswered: the write gone without its answer was the call's last.
  auto part = [](QStringList what, int acknowledged, int unanswered, bool lastUnanswered = false) {
    return WholePanelCall{false, false, std::move(what), acknowledged, unanswered, lastUnanswered};
  };
  const QString params = QStringLiteral("Παράμετροι πίνακα");
  const QString cards = QStringLiteral("Προγραμματισμός καρταναγνωστών");
  const struct {
    const char* name;
    bool get;
    QString page;
    QList<WholePanelCall> moved;
    QString text;
  } cases[] = {
      {"Get, nothing read", true, zones, {}, str::GetAllStopped.arg(zones)},
      {"Send, nothing taken", false, zones, {}, str::SendAllStopped.arg(zones)},
      {"Get, two boards read", true, zones, {whole({main, map}), whole({exp1, map})},
       str::GetAllStoppedRead.arg(zones, QStringLiteral("• Προγραμματισμός ζωνών πίνακα\n• Αντιστοίχιση ζωνών\n"
                                                        "• Προγραμματισμός ζωνών επέκτασης Νο1"))},
      {"Send, two boards and part of a third taken", false, zones,
       {whole({main, map}), whole({exp1, map}), part({exp2, map}, 3, 1)},
       str::SendAllStoppedTaken.arg(zones, QStringLiteral("• Προγραμματισμός ζωνών πίνακα\n• Αντιστοίχιση ζωνών\n"
                                                          "• Προγραμματισμός ζωνών επέκτασης Νο1\n"
                                                          "• Προγραμματισμός ζωνών επέκτασης Νο2 (ένα μέρος)"))},
      {"Send, part of the first board: of its map too", false, zones, {part({main, map}, 1, 1)},
       str::SendAllStoppedTaken.arg(
           zones, QStringLiteral("• Προγραμματισμός ζωνών πίνακα και αντιστοίχιση ζωνών (ένα μέρος)"))},
      {"Send, one write gone without its answer", false, zones, {part({main, map}, 0, 1)},
       str::SendAllStoppedTaken.arg(
           zones, QStringLiteral("• Προγραμματισμός ζωνών πίνακα και αντιστοίχιση ζωνών (ίσως ένα μέρος)"))},
      {"Get keeps nothing of a call read in part", true, zones, {whole({main, map}), part({exp1, map}, 1, 0)},
       str::GetAllStoppedRead.arg(zones, QStringLiteral("• Προγραμματισμός ζωνών πίνακα\n• Αντιστοίχιση ζωνών"))},
      {"Send, a page of one call taken in part", false, params, {part({params}, 2, 0)},
       str::SendAllStoppedTaken.arg(params, QStringLiteral("• Παράμετροι πίνακα (ένα μέρος)"))},
      {"Send, a board's writes acknowledged but its last unanswered", false, zones,
       {whole({main, map}), part({exp1, map}, 6, 1, true)},
       str::SendAllStoppedTaken.arg(zones, QStringLiteral("• Προγραμματισμός ζωνών πίνακα\n• Αντιστοίχιση ζωνών\n"
                                                          "• Προγραμματισμός ζωνών επέκτασης Νο1 (ένα μέρος, ίσως όλο)"))},
      {"Send, the first board's last write unanswered: of its map too", false, zones, {part({main, map}, 7, 1, true)},
       str::SendAllStoppedTaken.arg(
           zones, QStringLiteral("• Προγραμματισμός ζωνών πίνακα και αντιστοίχιση ζωνών (ένα μέρος, ίσως όλο)"))},
      {"Send, a page's one write gone without its answer", false, cards, {part({cards}, 0, 1, true)},
       str::SendAllStoppedTaken.arg(cards, QStringLiteral("• Προγραμματισμός καρταναγνωστών (ίσως όλο)"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wholePanelStoppedText(c.get, c.page, c.moved), c.text);
  }
}
