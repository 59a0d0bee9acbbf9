// The status controller's rules: what a decoded status means for the page.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "link/Link.h"
#include "status/StatusController.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::status;

namespace {

StatusView reading(std::optional<int> bar, bool low, std::optional<bool> receiver = std::nullopt) {
  StatusView v;
  v.batteryBar = bar;
  v.batteryLow = low;
  v.batteryText = bar ? QStringLiteral("%1 mV").arg(*bar) : QStringLiteral("xxx");
  v.wirelessReceiver = receiver;
  return v;
}

}  // namespace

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
