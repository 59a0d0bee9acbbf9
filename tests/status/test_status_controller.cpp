// The status controller's rules: what a decoded status means for the page.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "link/Link.h"
#include "status/StatusController.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::status;

namespace {

// Fills only the battery fields and the optional receiver bit; with no bar the text is "xxx", and
// leaving out receiver gives a poll that carries no receiver bit.
StatusView reading(std::optional<int> bar, bool low, std::optional<bool> receiver = std::nullopt) {
  StatusView v;
  v.batteryBar = bar;
  v.batteryLow = low;
  v.batteryText = bar ? QStringLiteral("%1 mV").arg(*bar) : QStringLiteral("xxx");
  v.wirelessReceiver = receiver;
  return v;
}

}  // namespace

// Each step reads the last batteryChanged, whose arguments 1 and 2 are the bar and low flag. Step
// two passes low false yet expects true, so both carry over from the 10489 reading.
TEST(StatusController, BatteryKeepsTheLastReadingWhenAPollHasNone) {
  StatusController c;
  QSignalSpy battery(&c, &StatusController::batteryChanged);
  const struct {
    std::optional<int> bar;
    bool low;
    int shownBar;
    bool shownLow;
  } steps[] = {
      {10489, true, 10489, true},
      {std::nullopt, false, 10489, true},  // no reading: bar and looks stay
      {13800, false, 13800, false},
  };
  for (const auto& s : steps) {
    c.acceptStatus(reading(s.bar, s.low));
    ASSERT_FALSE(battery.isEmpty());
    const QList<QVariant> args = battery.takeLast();
    EXPECT_EQ(args[1].toInt(), s.shownBar);
    EXPECT_EQ(args[2].toBool(), s.shownLow);
  }
}

// Four polls carry a bit but three reports are expected (false, true, false). The tab turns
// visible only while the group shows. zonesWanted fires once, on the one poll taken with the
// wireless page shown.
TEST(StatusController, ReceiverBitDecidesTheWirelessTabOnlyWhileThePeripheralGroupShows) {
  StatusController c;
  bool groupShown = true;
  bool wirelessPage = false;
  c.peripheralsShown = [&] { return groupShown; };
  c.wirelessPageShown = [&] { return wirelessPage; };
  QSignalSpy reported(&c, &StatusController::wirelessReceiverReported);
  QSignalSpy zones(&c, &StatusController::zonesWanted);

  c.acceptStatus(reading(13800, false, false));
  EXPECT_FALSE(c.wirelessTabVisible());
  EXPECT_EQ(zones.size(), 0) << "away from the wireless page nothing moves";
  c.acceptStatus(reading(13800, false));  // no bit (old firmware): untouched
  EXPECT_FALSE(c.wirelessTabVisible());
  groupShown = false;
  c.acceptStatus(reading(13800, false, true));
  EXPECT_FALSE(c.wirelessTabVisible());
  groupShown = true;
  c.acceptStatus(reading(13800, false, true));
  EXPECT_TRUE(c.wirelessTabVisible());
  wirelessPage = true;
  c.acceptStatus(reading(13800, false, false));
  EXPECT_EQ(zones.size(), 1);
  ASSERT_EQ(reported.size(), 3);
  EXPECT_EQ(reported[0][0].toBool(), false);
  EXPECT_EQ(reported[1][0].toBool(), true);
  EXPECT_EQ(reported[2][0].toBool(), false);
}

TEST(StatusController, APollWithTheReceiverBitRedrawsTheTabsOnceWithTheBitApplied) {
  StatusController c;
  QList<bool> wirelessTabAtSignal;
  // Sampling the tab at signal time shows the bit is applied before the single redraw.
  QObject::connect(&c, &StatusController::tabsChanged, [&] { wirelessTabAtSignal << c.wirelessTabVisible(); });
  c.acceptStatus(reading(13800, false, true));
  EXPECT_EQ(wirelessTabAtSignal, QList<bool>{true});
}

// A panel model answer ends power-supply-only mode and reports 64 zones once; from then on the
// poll's powerSupplyTab decides the power tab.
TEST(StatusController, PowerSupplyOnlyKeepsItsTabUntilAPanelAnswers) {
  StatusController c;
  QSignalSpy zoneCount(&c, &StatusController::zoneCountChanged);
  c.applyPowerSupplyOnly();
  EXPECT_TRUE(c.powerSupplyOnly());
  EXPECT_FALSE(c.wirelessTabVisible());
  EXPECT_TRUE(c.powerTabVisible());
  c.applyPanelModel(int(PanelModelRow::Zones64));
  EXPECT_FALSE(c.powerSupplyOnly());
  ASSERT_EQ(zoneCount.size(), 1);
  EXPECT_EQ(zoneCount[0][0].toInt(), 64);
  StatusView v = reading(13800, false);
  v.powerSupplyTab = false;
  c.acceptStatus(v);
  EXPECT_FALSE(c.powerTabVisible());
}

// Position p holds zone p+1 except that positions 0 and 16 swap zones 1 and 17. The cases fit one
// rule: ask-on wants the bypass, ask-off drops a reported one, otherwise the reported state stays.
TEST(StatusController, BypassKeepsWhatThePanelReportedUnlessAskedOtherwise) {
  StatusController c;
  QByteArray map(80, '\0');
  for (int p = 0; p < 80; ++p) map[p] = char(p + 1);
  map[0] = 17;  // zone 17 at input 1, zone 1 at input 17
  map[16] = 1;
  c.zoneMap = [&map] { return map; };
  StatusView v = reading(13800, false);
  const struct {
    int zone;
    bool bypassed, askOn, askOff, wanted;
  } cases[] = {
      {1, false, false, false, false}, {2, false, true, false, true}, {3, true, false, false, true},
      {4, true, false, true, false},   {5, true, true, false, true},
  };
  BypassRequests asks{};
  for (const auto& k : cases) {
    v.zones[k.zone - 1].bypassed = k.bypassed;
    asks[k.zone - 1] = {k.askOn, k.askOff};
  }
  c.acceptStatus(v);
  const std::array<bool, kZones> wanted = c.bypassWanted(asks);
  for (const auto& k : cases) EXPECT_EQ(wanted[k.zone - 1], k.wanted) << "zone " << k.zone;

  // The mask is indexed by input position: zone 1 is asked on at position 16, zone 3 keeps its
  // reported bypass at position 2, and position 0 now holds zone 17.
  asks = {};
  asks[0].on = true;
  const QByteArray mask = c.bypassMask(asks);
  EXPECT_EQ(quint8(mask.at(16)), 0x40) << "zone 1 is wired to input 17";
  EXPECT_EQ(quint8(mask.at(2)), 0x40) << "zone 3 stays bypassed";
  EXPECT_EQ(quint8(mask.at(0)), 0x00);
  ASSERT_TRUE(c.zonePlace(1));
  EXPECT_EQ(c.zonePlace(1)->board, 1);
  EXPECT_EQ(c.zonePlace(1)->input, 1);
  // The lambda holds map by reference, so zonePlace sees this change and no position holds zone 1
  // any more.
  map[16] = 0;
  EXPECT_FALSE(c.zonePlace(1)) << "a zone the map no longer wires has no place";
}
