// The status page's set-up, timer wiring and model layout.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QApplication>

#include "link/Link.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/strings/StringsStatus.h"
#include "status/StatusDecode.h"
#include "status/StatusTimer.h"
#include "status/ui/UStatus.h"
#include "support/TestSupport.h"

using namespace orvane;

// InitFrame builds 80 zone glyphs and 80 bypass boxes, and 48 wireless glyphs. Zone names count
// from 1, while wireless glyph names count from 0, show 1-based text and carry no image until the
// panel reports.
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
  // The name tables are keyed from 1: month 6, day 1 and day 7 are looked up directly, with no
  // offset.
  EXPECT_EQ(page.MonthNames.value(6), QStringLiteral("ΙΟΥΝ"));
  EXPECT_EQ(page.DayNames.value(1), QStringLiteral("ΔΕΥ"));
  EXPECT_EQ(page.DayNames.value(7), QStringLiteral("ΚΥΡ"));
  EXPECT_EQ(page.ArmStateNames.value(7), QStringLiteral("STAY-DELAY-BYPASS"));
  EXPECT_EQ(page.ZoneWiringNames.value(5), QStringLiteral("N.0."));
  auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabZones"));
  auto* spin = page.findChild<QSpinBox*>(QStringLiteral("spnUpdateInterval"));
  // In an empty home, InitFrame loads the default of 15 s into the spin box and the timer, but
  // leaves the timer stopped.
  EXPECT_EQ(spin->value(), 15);
  EXPECT_EQ(page.tmrStatus().intervalMs(), 15000);
  EXPECT_FALSE(page.tmrStatus().isActive());
  // Every button, including the generated ones, must carry a non-empty accessible name.
  for (auto* w : page.findChildren<QAbstractButton*>()) EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

TEST(StatusPage, IntervalChangeRestartsAndIsSavedAtTheEnd) {
  test::TempHome home;
  TfrmStatus page;
  page.InitFrame();
  auto* spin = page.findChild<QSpinBox*>(QStringLiteral("spnUpdateInterval"));
  // Changing the spin box restarts the timer at once at 30 s. The ini is written only by
  // SaveSettings, as the next checks show.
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
  // The page follows the link's signals: restartPollTimer starts the timer, pollTimerStop stops
  // it, and disconnectClicked clears the controller's infoRead.
  link.restartPollTimer();
  EXPECT_TRUE(page.tmrStatus().isActive());
  Q_EMIT link.pollTimerStop();
  EXPECT_FALSE(page.tmrStatus().isActive());
  page.controller().setInfoRead(true);
  Q_EMIT link.disconnectClicked();
  EXPECT_FALSE(page.controller().infoRead());

  auto hidden = [&](const char* name) { return page.findChild<QWidget*>(QString::fromLatin1(name))->isHidden(); };
  // Zones32 hides the listed grids and PGM groups 2 to 4, keeping group 1. Zones64 shows grid 8
  // and PGM group 3, but keeps grid 6 and group 4 hidden. Old80 shows them all.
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

  // Power-supply-only hides the first five tabs, makes the supplies tab current and hides the
  // date-and-time button.
  page.applyPowerSupplyOnly();
  auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(tabs->isTabVisible(i));
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabPowerSuppliesStatus"));
  EXPECT_TRUE(hidden("btnUpdateDateTime"));
}

namespace {

// Builds a 100-byte status image holding only the fields these tests vary. The battery is
// big-endian in bytes 88 and 89: 692 is 0x02B4, giving 0x02 and 0xB4.
QByteArray imageWith(int batteryRaw, int troubles, int partition1, int bus) {
  QByteArray image(100, '\0');
  image[80] = char(partition1);
  image[84] = char(troubles);
  image[88] = char(batteryRaw >> 8);
  image[89] = char(batteryRaw & 0xFF);
  image[99] = char(bus);
  return image;
}

// Decodes with the identity zone map and firmware 0x95 unless a firmware is given; the tests rely
// on every image they build decoding to a view.
status::StatusView decoded(const QByteArray& image, int firmware = 0x95) {
  QByteArray map(80, '\0');
  for (int p = 0; p < 80; ++p) map[p] = char(p + 1);
  return *status::decodeStatusImage(image, map, firmware);
}

}  // namespace

TEST(StatusPage, LampsAreOffUntilThePanelReportsThemAndRedWhenActive) {
  test::TempHome home;
  TfrmStatus page;
  page.InitFrame();
  auto glyph = [&](const char* name) { return page.findChild<TGlyphStatus*>(QString::fromLatin1(name)); };
  const struct {
    const char* name;
    int offImage;
  } lamps[] = {{"gphAlarmStatus1", 2}, {"gphFuseStatus", 2}, {"gphSirenTrouble", 0}};
  for (const auto& l : lamps) {
    SCOPED_TRACE(l.name);
    EXPECT_FALSE(glyph(l.name)->isEnabled());
    EXPECT_EQ(glyph(l.name)->shownImageIndex(), l.offImage);
  }
  // Troubles 0x18 and partition byte 0x20 light all three lamps red and blinking; the cleared
  // image then returns each lamp to its own off image.
  page.showStatus(decoded(imageWith(692, 0x18, 0x20, 0)));  // fuse, siren fault, partition 1 alarm
  for (const auto& l : lamps) {
    SCOPED_TRACE(l.name);
    EXPECT_TRUE(glyph(l.name)->isEnabled());
    EXPECT_EQ(glyph(l.name)->shownImageIndex(), 1);
    EXPECT_TRUE(glyph(l.name)->blinking());
  }
  page.showStatus(decoded(imageWith(692, 0, 0, 0)));
  for (const auto& l : lamps) EXPECT_EQ(glyph(l.name)->shownImageIndex(), l.offImage) << l.name;
}

TEST(StatusPage, LowBatteryBlinksValueAndCaptionUntilItRecovers) {
  test::TempHome home;
  QLocale::setDefault(QLocale::c());
  TfrmStatus page;
  page.InitFrame();
  auto* bar = page.findChild<QProgressBar*>(QStringLiteral("prgBatteryBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
  EXPECT_EQ(bar->maximum(), 13800);
  EXPECT_EQ(bar->value(), 13800);
  EXPECT_FALSE(bar->accessibleName().isEmpty());
  auto* value = page.findChild<TBlinkLabel*>(QStringLiteral("lblBatteryValue"));
  auto* caption = page.findChild<TBlinkLabel*>(QStringLiteral("lblVoltage"));
  ASSERT_TRUE(value && caption);
  // The steps run in order on one page, so each step checks what the previous one left. Raw 526 is
  // still low and 527 is not. Raw 0 shows "xxx" and keeps the bar and looks left by 526. Raw 700
  // reads 14.0 V, but the bar stays at its maximum of 13800.
  const struct {
    int raw;
    QString text;
    int bar;
    bool low;
  } steps[] = {
      {526, QStringLiteral("10.5 V"), 10489, true},
      {0, QStringLiteral("xxx"), 10489, true},  // no reading: bar and looks stay
      {527, QStringLiteral("10.5 V"), 10509, false},
      {700, QStringLiteral("14.0 V"), 13800, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.raw);
    page.showStatus(decoded(imageWith(s.raw, 0, 0, 0)));
    EXPECT_EQ(value->text(), s.text);
    EXPECT_EQ(bar->value(), s.bar);
    for (TBlinkLabel* l : {value, caption}) {
      EXPECT_EQ(l->bold(), s.low) << l->objectName().toStdString();
      EXPECT_EQ(l->blinking(), s.low) << l->objectName().toStdString();
    }
  }
  // A low battery bolds and blinks the caption but never turns it red.
  EXPECT_FALSE(caption->showingRed());
}

TEST(StatusPage, ReceiverBitAloneShowsTheWirelessTabWhileThePeripheralGroupShows) {
  test::TempHome home;
  test::RecordingShell shellRec;
  shellRec.rights.setOperator(2, QStringLiteral("op"), false);  // no wireless right
  TfrmStatus page;
  page.InitFrame();
  auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  const int wi = tabs->indexOf(page.findChild<QWidget*>(QStringLiteral("tabWiPer")));
  // Stands in for the visibility of the peripheral group, which the page asks before touching the
  // wireless tab.
  bool groupShown = true;
  page.peripheralsShown = [&groupShown] { return groupShown; };
  QList<bool> reported;
  QObject::connect(&page, &TfrmStatus::wirelessReceiverReported, [&reported](bool p) { reported << p; });

  // Bus byte 0x10 shows the wireless tab, and clearing it hides the tab and moves the current page
  // back to zones. Firmware 0x87 or a hidden group leaves the tab alone, so
  // wirelessReceiverReported fires only for the first two images.
  page.showStatus(decoded(imageWith(692, 0, 0, 0x10)));
  EXPECT_TRUE(tabs->isTabVisible(wi));
  tabs->setCurrentIndex(wi);
  page.showStatus(decoded(imageWith(692, 0, 0, 0)));
  EXPECT_FALSE(tabs->isTabVisible(wi));
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabZones"));
  page.showStatus(decoded(imageWith(692, 0, 0, 0x10), 0x87));  // below 0x88: untouched
  EXPECT_FALSE(tabs->isTabVisible(wi));
  groupShown = false;
  page.showStatus(decoded(imageWith(692, 0, 0, 0x10)));  // group hidden: untouched
  EXPECT_FALSE(tabs->isTabVisible(wi));
  EXPECT_EQ(reported, (QList<bool>{true, false}));
}

TEST(StatusPage, BypassBoxesAskTheController) {
  test::TempHome home;
  TfrmStatus page;
  page.InitFrame();
  page.zoneMap = [] {
    QByteArray map(80, '\0');
    for (int p = 0; p < 80; ++p) map[p] = char(p + 1);
    return map;
  };
  // Under the identity map, checking box index 2 (zone 3) gives 0x40 at index 2 of the 80-byte
  // mask, and no other byte is 0x40.
  page.BypassOnChecks[2]->setChecked(true);
  const QByteArray mask = page.BuildBypassMask();
  ASSERT_EQ(mask.size(), 80);
  EXPECT_EQ(quint8(mask.at(2)), 0x40);
  EXPECT_EQ(mask.count(char(0x40)), 1);
}

// A value the panel reports replaces the form's text; a screen reader reads
// the value shown, never the form's "13.8 V".
TEST(StatusPage, ReportedValuesAreReadAsShown) {
  test::TempHome home;
  QLocale::setDefault(QLocale::c());
  TfrmStatus page;
  page.InitFrame();
  auto* battery = page.findChild<QLabel*>(QStringLiteral("lblBatteryValue"));
  // Before any status the label still shows the form's text. Its accessible name is the caption,
  // ": " and that text.
  QAccessibleInterface* onBus = QAccessible::queryAccessibleInterface(battery);
  // Beside only "Τάση": named by its caption as a supply's battery is.
  ASSERT_EQ(onBus->text(QAccessible::Name), str::StatusPowerBattery + QStringLiteral(": 13.8 V"));
  // Raw 0 is included: whatever the label shows for a missing reading is what the reader names and
  // gives as its value.
  for (const int raw : {562, 0, 700}) {
    SCOPED_TRACE(raw);
    page.showStatus(decoded(imageWith(raw, 0, 0, 0)));
    EXPECT_EQ(onBus->text(QAccessible::Name), str::StatusPowerBattery + QStringLiteral(": ") + battery->text());
    EXPECT_EQ(onBus->text(QAccessible::Value), battery->text());
  }
  EXPECT_EQ(battery->text(), QStringLiteral("14.0 V"));

  // A bus supply's values beside their captions: named by the caption and the value shown.
  status::SupplyViews supplies{};
  // Only supply 1 is marked present, with its battery, input voltage and four currents filled in.
  supplies[0].present = true;
  supplies[0].batteryText = QStringLiteral("13.5 V");
  supplies[0].inputText = QStringLiteral("17.4 V");
  supplies[0].currents = {QStringLiteral("120 mA"), QStringLiteral("80 mA"), QStringLiteral("0 mA"),
                          QStringLiteral("0 mA")};
  page.showPowerSupplies(supplies);
  const struct {
    const char* panel;
    QString caption;
    QString value;
  } values[] = {{"pnlPower1Battery", str::StatusPowerBattery, QStringLiteral("13.5 V")},
                {"pnlPower1InputVoltage", str::StatusPowerInputVoltage, QStringLiteral("17.4 V")},
                {"pnlPower1Current1", str::StatusPowerCurrent1, QStringLiteral("120 mA")}};
  for (const auto& v : values) {
    SCOPED_TRACE(v.panel);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(page.findChild<QLabel*>(QString::fromLatin1(v.panel)));
    EXPECT_EQ(panel->text(QAccessible::Name), v.caption + QStringLiteral(": ") + v.value);
    EXPECT_EQ(panel->text(QAccessible::Value), v.value);
  }
}

// Every voltage follows the operator's notation, a supply not yet read too,
// and the reader speaks it with its caption.
TEST(StatusPage, VoltagesFollowTheOperatorsNotation) {
  test::TempHome home;
  const QLocale before;
  // The Greek locale writes the decimal point as a comma. The previous default is restored only
  // after the inner scope has destroyed the page.
  QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
  {
    TfrmStatus page;
    page.InitFrame();
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("lblBatteryValue"))->text(), QStringLiteral("13,8 V"));
    // The supply reply carries the battery big-endian in bytes 6 and 7, 692 as 0x02 and 0xB4. The
    // page shows it on supply 2's panel.
    QByteArray reply(64, '\0');
    const int battery = 692;  // 13.8 V through the battery's divider
    reply[6] = char(battery >> 8);
    reply[7] = char(battery & 0xFF);
    page.showPowerSupplies(*status::decodePowerSupplies(reply, 0x02, 0xB2, false));
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("pnlPower2Battery"))->text(), QStringLiteral("13,8 V"));
    // Supplies 1, 3 and 4 were never read, yet show "0,0 V" in the operator's notation and are
    // named with their captions.
    for (const int s : {1, 3, 4}) {
      for (const char* value : {"Battery", "InputVoltage"}) {
        SCOPED_TRACE(testing::Message() << s << value);
        auto* label = page.findChild<QLabel*>(QStringLiteral("pnlPower%1%2").arg(s).arg(QLatin1String(value)));
        EXPECT_EQ(label->text(), QStringLiteral("0,0 V"));
        const QString caption = QLatin1String(value) == QLatin1String("Battery") ? str::StatusPowerBattery
                                                                                 : str::StatusPowerInputVoltage;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), caption + QStringLiteral(": 0,0 V"));
      }
    }
  }
  QLocale::setDefault(before);
}

// The four partitions' arming buttons share their hints; their names on the
// bus tell the partitions apart.
TEST(StatusPage, EachArmingButtonIsNamedWithItsPartition) {
  test::TempHome home;
  TfrmStatus page;
  page.InitFrame();
  QStringList names;
  // Names are collected kind by kind, partitions 1 to 4 within each kind. So index 1 is the full
  // arm of partition 2 and index 11 is the disarm of partition 4. All 12 names must differ, while
  // the tooltip is shared.
  for (const char* kind : {"btnFullArm", "btnStayArm", "btnDisarm"})
    for (int p = 1; p <= 4; ++p) {
      auto* b = page.findChild<QAbstractButton*>(QString::fromLatin1(kind) + QString::number(p));
      ASSERT_TRUE(b) << kind << p;
      names << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
    }
  EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), 12) << names.join(u'\n').toStdString();
  EXPECT_EQ(names.at(1), QStringLiteral("Πλήρης όπλιση συστήματος - Τμήμα 2"));
  EXPECT_EQ(names.at(11), QStringLiteral("Αφόπλιση συστήματος - Τμήμα 4"));
  EXPECT_EQ(page.findChild<QAbstractButton*>(QStringLiteral("btnStayArm3"))->toolTip(), str::StatusStayArmHint);
}

TEST(StatusPage, PeripheralKindsShowWholeInTheirColumn) {
  test::TempHome home;
  TfrmStatus page;
  page.InitFrame();
  // The page is sized and shown with the operation tab current, and events are processed, so the
  // layout has run before column widths are read.
  page.resize(765, 664);
  page.show();
  auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  tabs->setCurrentWidget(page.findChild<QWidget*>(QStringLiteral("tabPanelOperation")));
  QApplication::processEvents();
  auto* list = page.findChild<QTreeWidget*>(QStringLiteral("lstPeripherals"));
  ASSERT_EQ(list->topLevelItemCount(), 8);
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    const QString kind = list->topLevelItem(row)->text(0);
    // An exact fit passes: column 0 only has to be at least as wide as each kind's text.
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(kind)) << kind.toStdString();
  }
}
