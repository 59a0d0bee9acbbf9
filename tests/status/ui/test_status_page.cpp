// The status page's set-up, timer wiring and model layout.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>

#include "link/Link.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "status/StatusTimer.h"
#include "status/ui/UStatus.h"
#include "support/TestSupport.h"

using namespace orvane;

TEST(StatusPage, SetUpFillsArraysTablesAndInterval) {
  test::TempHome home;
  TfrmStatus page;
  page.InitFrame();
  ASSERT_EQ(page.ZoneGlyphs.size(), 80);
  ASSERT_EQ(page.BypassOffChecks.size(), 80);
  ASSERT_EQ(page.WirelessGlyphs.size(), 48);
  for (auto* list : {&page.ZoneGlyphs, &page.TamperGlyphs, &page.WirelessGlyphs})
    for (auto* g : *list) ASSERT_NE(g, nullptr);
  EXPECT_EQ(page.ZoneGlyphs[0]->objectName(), QStringLiteral("gphZone1"));
  EXPECT_EQ(page.BypassOnChecks[79]->objectName(), QStringLiteral("chkBypassOn80"));
  EXPECT_EQ(page.WirelessGlyphs[0]->objectName(), QStringLiteral("gphWiPer0"));
  EXPECT_EQ(page.WirelessGlyphs[0]->text(), QStringLiteral("1"));
  EXPECT_EQ(page.WirelessGlyphs[0]->imageIndex(), -1);
  EXPECT_EQ(page.MonthNames.value(6), QStringLiteral("ΙΟΥΝ"));
  EXPECT_EQ(page.DayNames.value(1), QStringLiteral("ΔΕΥ"));
  EXPECT_EQ(page.DayNames.value(7), QStringLiteral("ΚΥΡ"));
  EXPECT_EQ(page.ArmStateNames.value(7), QStringLiteral("STAY-DELAY-BYPASS"));
  EXPECT_EQ(page.ZoneWiringNames.value(5), QStringLiteral("N.0."));
  auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabZones"));
  auto* spin = page.findChild<QSpinBox*>(QStringLiteral("spnUpdateInterval"));
  EXPECT_EQ(spin->value(), 15);
  EXPECT_EQ(page.tmrStatus().intervalMs(), 15000);
  EXPECT_FALSE(page.tmrStatus().isActive());
  for (auto* w : page.findChildren<QAbstractButton*>()) EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

TEST(StatusPage, IntervalChangeRestartsAndIsSavedAtTheEnd) {
  test::TempHome home;
  TfrmStatus page;
  page.InitFrame();
  auto* spin = page.findChild<QSpinBox*>(QStringLiteral("spnUpdateInterval"));
  spin->setValue(30);
  EXPECT_TRUE(page.tmrStatus().isActive());
  EXPECT_EQ(page.tmrStatus().intervalMs(), 30000);
  IniFile before(paths::iniPath());
  before.load();
  EXPECT_FALSE(before.hasKey(StatusTimer::Section, StatusTimer::Key)) << "written only at program end";
  page.SaveSettings();
  IniFile after(paths::iniPath());
  after.load();
  EXPECT_EQ(after.readInteger(StatusTimer::Section, StatusTimer::Key, 0), 30);
}

TEST(StatusPage, LinkHooksAndModelLayout) {
  test::TempHome home;
  TfrmStatus page;
  page.InitFrame();
  Link link;
  page.setLink(&link);
  link.restartPollTimer();
  EXPECT_TRUE(page.tmrStatus().isActive());
  Q_EMIT link.pollTimerStop();
  EXPECT_FALSE(page.tmrStatus().isActive());
  page.InfoRead = true;
  Q_EMIT link.disconnectClicked();
  EXPECT_FALSE(page.InfoRead);

  auto hidden = [&](const char* name) { return page.findChild<QWidget*>(QString::fromLatin1(name))->isHidden(); };
  page.applyPanelModel(int(PanelModelRow::Zones32));
  for (const char* n : {"RzGridPanel8", "RzGridPanel7", "RzGridPanel2", "RzGridPanel1", "RzGridPanel14",
                        "RzGridPanel13", "RzGridPanel6", "RzGridPanel5", "RzGridPanel12", "grbPGMExpansion2",
                        "grbPGMExpansion3", "grbPGMExpansion4"})
    EXPECT_TRUE(hidden(n)) << n;
  EXPECT_FALSE(hidden("grbPGMExpansion1"));
  page.applyPanelModel(int(PanelModelRow::Zones64));
  EXPECT_FALSE(hidden("RzGridPanel8"));
  EXPECT_FALSE(hidden("grbPGMExpansion3"));
  EXPECT_TRUE(hidden("RzGridPanel6"));
  EXPECT_TRUE(hidden("grbPGMExpansion4"));
  page.applyPanelModel(int(PanelModelRow::Old80));
  for (const char* n : {"RzGridPanel6", "RzGridPanel12", "RzGridPanel13", "grbPGMExpansion4"}) EXPECT_FALSE(hidden(n)) << n;

  page.applyPowerSupplyOnly();
  auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(tabs->isTabVisible(i));
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabPowerSuppliesStatus"));
  EXPECT_TRUE(hidden("btnUpdateDateTime"));
}
