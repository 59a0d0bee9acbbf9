// The panel login as the whole main window makes it: the codes it sends,
// and what the customers page shows afterwards.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "PanelSimulator.h"
#include "SimPeripherals.h"
#include "SimSettings.h"
#include "SimStatus.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "database/ui/UCustomers.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MemoryTransport.h"
#include "link/PanelSession.h"
#include "pages/ZoneMap.h"
#include "pages/ZoneTransfer.h"
#include "peripherals/ui/UDownload.h"
#include "platform/Messages.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsStatus.h"
#include "shell/ui/UMain.h"
#include "status/StatusTimer.h"
#include "status/ui/UStatus.h"
#include "shell/ui/WindowFixture.h"
#include "support/AccessibleChecks.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// The main window on a simulated panel (not connected yet), an administrator
// logged in.
struct WindowAndPanel : test::WindowOnPanel {
  // Operator 1, named admin, with every right; the panel link is not connected until a test calls
  // Connect.
  WindowAndPanel() : WindowOnPanel(test::operatorWith(1, QStringLiteral("admin"), true, test::everyRight())) {}
  // Looks the edit up by object name on the customers page; findChild gives nullptr when no child
  // has that name, which the callers assert against.
  QLineEdit* customersEdit(const char* name) const {
    return window->pageOf<TfrmCustomers>()->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  // Reads the first stored Downloading row, or an empty string when there is none, so a test can
  // compare the saved code before and after a login.
  QString storedCode(const char* column) const {
    const QList<QSqlRecord> rows = data->customerRows(QStringLiteral("Downloading"));
    return rows.isEmpty() ? QString() : rows.first().value(QString::fromLatin1(column)).toString();
  }
};

}  // namespace

// The version edit must change on each login by itself, with no page refresh or save in between.
TEST(LoginInWindow, TheCustomersPageShowsTheNewPanelVersionAtOnce) {
  WindowAndPanel w;
  QLineEdit* version = w.customersEdit("edtPanelVersion");
  ASSERT_NE(version, nullptr);
  const struct {
    std::uint8_t firmware;
    std::array<std::uint8_t, 3> date;
    const char* shown;
  } logins[] = {{0x95, {3, 11, 23}, "9.5 - 03/11/23"}, {0xA1, {1, 2, 24}, "10.1 - 01/02/24"}};
  for (const auto& l : logins) {
    SCOPED_TRACE(l.shown);
    sim::Identity id = w.sim.identity();
    id.firmware = l.firmware;
    id.date = l.date;
    w.sim.setIdentity(id);
    // Each pass connects and then disconnects, so the second identity is read by a fresh login and
    // not by a session still open from the first.
    w.link().Connect();
    ASSERT_TRUE(w.link().connected());
    EXPECT_EQ(version->text(), QString::fromLatin1(l.shown));
    w.link().DisconnectClick();
  }
  EXPECT_EQ(w.boxes.count(), 0);
}

// The login must send what the access page's edits show, even when it was typed and never stored.
TEST(LoginInWindow, TheLoginTakesTheCodesAsTheAccessPageShowsThem) {
  WindowAndPanel w;
  TfrmDownload& access = *w.window->pageOf<TfrmDownload>();
  const QString storedAccess = w.storedCode("ACCESS_CODE");
  const QString storedPanel = w.storedCode("DEVICE_CODE");
  struct Case {
    const char* name;
    const char* accessEdit;
    const char* bypassEdit;
    const char* panelEdit;
    quint16 panelAccess;
    std::optional<quint16> panelBypass;  // the panel calls back unless bypassed
    bool connected;
    QString box;
  };
  // Typed codes are read as hexadecimal: "1A2B" goes out as 0x1A2B, and "12" as 0x0012.
  const QList<Case> cases = {
      {"an access code typed, not saved", "1A2B", "", "", 0x1A2B, std::nullopt, true, {}},
      {"a code of two digits goes as typed", "12", "", "", 0x0012, std::nullopt, true, {}},
      {"a panel code that does not match", "1A2B", "", "ABCD", 0x1A2B, std::nullopt, false, str::WrongPanelCode},
      {"a bypass code typed: the call-back is skipped", "1A2B", "BEEF", "", 0x1A2B, 0xBEEF, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.boxes.clear();
    w.sim.setAccessCode(c.panelAccess);
    w.sim.setCallbackCode(c.panelBypass);
    sim::Identity id = w.sim.identity();
    // The panel calls back only when it has a bypass code, so the identity's call-back flag
    // follows the case's optional code.
    id.callbackEnabled = c.panelBypass.has_value();
    w.sim.setIdentity(id);
    // Typed into the edits and not left: nothing stored yet.
    access.edtPanelAccessCode->setText(QString::fromLatin1(c.accessEdit));
    access.edtCallbackBypassCode->setText(QString::fromLatin1(c.bypassEdit));
    // An empty panel-code cell puts the simulator's own code into the edit as four upper-case hex
    // digits padded with zeros (0xAB becomes 00AB), so only the "ABCD" case can mismatch.
    access.edtPanelCode->setText(*c.panelEdit ? QString::fromLatin1(c.panelEdit)
                                              : QStringLiteral("%1").arg(w.sim.panelCode(), 4, 16, QLatin1Char('0')).toUpper());
    w.link().Connect();
    EXPECT_EQ(w.link().connected(), c.connected);
    if (c.box.isEmpty()) {
      EXPECT_EQ(w.boxes.count(), 0);
    } else {
      ASSERT_EQ(w.boxes.count(), 1);
      EXPECT_EQ(w.boxes.shown()[0].text, c.box);
    }
    // A refused login leaves the link down, so the disconnect runs only after a login that
    // succeeded.
    if (w.link().connected()) w.link().DisconnectClick();
    // Both stored codes must be unchanged after every case, which proves the login read the edits
    // without writing them to the row.
    EXPECT_EQ(w.storedCode("ACCESS_CODE"), storedAccess);
    EXPECT_EQ(w.storedCode("DEVICE_CODE"), storedPanel);
  }
}

// What the poll after a login writes on the status page and the system
// information, and what the status bar says, a screen reader reads as shown.
TEST(LoginInWindow, AfterTheLoginTheBusReadsEveryLabelAsItShows) {
  WindowAndPanel w;
  {
    // The simulated status state is shared with the panel side, so the image is written under its
    // mutex.
    QMutexLocker lock(&w.simStatus->mutex);
    QByteArray& image = w.simStatus->state.image;
    // The value is stored high byte first: 562 is 0x0232, which gives 0x02 at byte 88 and 0x32 at
    // byte 89.
    image[88] = char(562 >> 8);  // battery 11.2 V, where the form shows 13.8 V
    image[89] = char(562 & 0xFF);
  }
  sim::Identity id = w.sim.identity();
  id.firmware = 0xA8;  // with the bus power supplies' values
  w.sim.setIdentity(id);
  TfrmStatus& status = *w.window->pageOf<TfrmStatus>();
  auto* battery = status.findChild<QLabel*>(QStringLiteral("lblBatteryValue"));
  ASSERT_NE(battery, nullptr);
  QAccessibleInterface* batteryOnBus = QAccessible::queryAccessibleInterface(battery);
  ASSERT_NE(batteryOnBus, nullptr);
  // The label is read before the login so that the check below can show that the poll changed it.
  const QString before = batteryOnBus->text(QAccessible::Name);  // read once, as a screen reader does

  w.link().Connect();
  ASSERT_TRUE(w.link().connected());
  EXPECT_TRUE(battery->text().startsWith(QStringLiteral("11"))) << battery->text().toStdString();
  EXPECT_NE(before, battery->text());
  // The accessible name is the caption, a colon and a space, then the shown text, and the value is
  // the shown text alone.
  EXPECT_EQ(batteryOnBus->text(QAccessible::Name), str::StatusPowerBattery + QStringLiteral(": ") + battery->text());
  EXPECT_EQ(batteryOnBus->text(QAccessible::Value), battery->text());
  // A supply's value beside its caption: named by the caption and the value shown.
  auto* supplyBattery = status.findChild<QLabel*>(QStringLiteral("pnlPower1Battery"));
  QAccessibleInterface* supplyOnBus = QAccessible::queryAccessibleInterface(supplyBattery);
  EXPECT_TRUE(supplyBattery->text().endsWith(QStringLiteral(" V"))) << supplyBattery->text().toStdString();
  EXPECT_EQ(supplyOnBus->text(QAccessible::Name), str::StatusPowerBattery + QStringLiteral(": ") + supplyBattery->text());
  EXPECT_EQ(supplyOnBus->text(QAccessible::Value), supplyBattery->text());
  // An empty joined list means no label on the window reads differently from what it shows.
  EXPECT_EQ(test::labelsReadOtherwise(w.window.get()).join(u'\n').toStdString(), "");

  // The status bar's accessible name must be exactly the text just set.
  w.window->ShowStatusText(QStringLiteral("Ανάγνωση κατάστασης..."));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w.window->stpInfo)->text(QAccessible::Name),
            QStringLiteral("Ανάγνωση κατάστασης..."));
  w.link().DisconnectClick();
  // The labels are checked again after the disconnect, because its reset texts must read as shown
  // too.
  EXPECT_EQ(test::labelsReadOtherwise(w.window.get()).join(u'\n').toStdString(), "");
}

// The poll after a login fills the system-information page with what the
// panel tells of itself, its keypads, its communicator and the cloud.
TEST(LoginInWindow, TheSystemInformationPageShowsWhatThePollRead) {
  WindowAndPanel w;
  PageFrame* info = w.window->page(QStringLiteral("frmSystemInfo"));
  ASSERT_NE(info, nullptr);
  auto text = [info](const char* name) { return info->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
  // The panel type is empty before the login, so a filled label afterwards can only come from the
  // poll.
  EXPECT_TRUE(text("lblPanelType2").isEmpty());
  w.link().Connect();
  ASSERT_TRUE(w.link().connected());
  EXPECT_EQ(text("lblPanelType2"), QStringLiteral("V-KOR 80"));
  EXPECT_EQ(text("lblPanelFirmware2"), shell().panel.firmwareText);
  EXPECT_FALSE(text("lblPanelFirmware2").isEmpty());
  EXPECT_EQ(text("lblQavixType2"), QStringLiteral("Qavix IP/C"));
  EXPECT_EQ(text("lblQavixFirmware2"), QStringLiteral("1.2.3"));
  EXPECT_EQ(text("lblQavixIP2"), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(text("lblCloudID2"), QStringLiteral("0a1b2c3d4e5f6071"));
  auto* keypads = info->findChild<QTreeWidget*>(QStringLiteral("LMDListBox1"));
  // The simulated panel reports one keypad; column 0 holds its number and column 2 shows 1.05.
  ASSERT_EQ(keypads->topLevelItemCount(), 1);
  EXPECT_EQ(keypads->topLevelItem(0)->text(0), QStringLiteral("1"));
  EXPECT_EQ(keypads->topLevelItem(0)->text(2), QStringLiteral("1.05"));
  // The texts stay when the link goes down.
  w.link().DisconnectClick();
  EXPECT_EQ(text("lblPanelType2"), QStringLiteral("V-KOR 80"));
}

// The status page's buttons, each on its own tab, move the simulated panel:
// arming, a zone bypass and the clock.
TEST(LoginInWindow, TheStatusTabsButtonsReachThePanel) {
  WindowAndPanel w;
  {
    QMutexLocker lock(&w.simStatus->mutex);
    // The panel clock starts two days off, so a working clock update cannot pass by chance.
    w.simStatus->state.clockOffsetSecs = 2 * 86400;
  }
  w.link().Connect();
  ASSERT_TRUE(w.link().connected());
  TfrmStatus& status = *w.window->pageOf<TfrmStatus>();
  auto click = [&status](const char* name) {
    auto* b = status.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
  };
  // A partition's arm state is in bits 1 to 3 of byte 79 plus the partition: partition 2 reads
  // byte 81, shifted right by one and masked with 7.
  auto armState = [&w](int partition) {
    QMutexLocker lock(&w.simStatus->mutex);
    return (quint8(w.simStatus->state.image.at(79 + partition)) >> 1) & 0x07;
  };
  const struct {
    const char* button;
    int partition;
    int state;
  } arming[] = {{"btnStayArm2", 2, 2}, {"btnFullArm2", 2, 1}, {"btnDisarm2", 2, 0}, {"btnFullArm4", 4, 1}};
  for (const auto& a : arming) {
    SCOPED_TRACE(a.button);
    click(a.button);
    EXPECT_EQ(armState(a.partition), a.state);
  }

  auto* on = status.findChild<QCheckBox*>(QStringLiteral("chkBypassOn3"));
  auto* off = status.findChild<QCheckBox*>(QStringLiteral("chkBypassOff3"));
  ASSERT_TRUE(on && off);
  ASSERT_TRUE(on->isEnabled());
  // Only the On box for zone 3 is ticked before the send, so the poll afterwards must reflect that
  // single bypass.
  on->setChecked(true);
  click("btnSendBypass");
  // The poll after the send shows zone 3 bypassed: only its Off box is usable.
  EXPECT_FALSE(on->isEnabled());
  EXPECT_FALSE(on->isChecked());
  EXPECT_TRUE(off->isEnabled());

  click("btnUpdateDateTime");
  QMutexLocker lock(&w.simStatus->mutex);
  // After the update the offset must be under 120 seconds either way, down from the 172800 set
  // above.
  EXPECT_LT(qAbs(w.simStatus->state.clockOffsetSecs), 120);  // the PC's time, to the minute
}

TEST(CustomersPageLayout, AtTheDesignedWindowSizeEverythingShowsWithoutScrolling) {
  WindowAndPanel w;
  // 1016 by 734 is the window size the customers page must fit with no scrolling.
  w.window->resize(1016, 734);
  w.window->showTab(QStringLiteral("tabCustomers"));
  QApplication::processEvents();
  auto* scroll = w.window->pagAllPages->findChild<QScrollArea*>(QStringLiteral("tabCustomersScroll"));
  ASSERT_NE(scroll, nullptr);
  // A maximum of 0 means the scroll bar has no range, so nothing lies past the viewport in that
  // direction.
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
  const QRect shown = scroll->viewport()->rect();
  QStringList cut;
  for (QWidget* c : w.window->pageOf<TfrmCustomers>()->findChildren<QWidget*>()) {
    // Only visible line edits and buttons are checked; labels and containers may extend past the
    // edge.
    if (!c->isVisible() || !(qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c))) continue;
    // Each control's rectangle is mapped into viewport coordinates, and any control only partly
    // inside is listed by its object name.
    const QRect r(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
    if (!shown.contains(r)) cut << c->objectName();
  }
  EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char(' ')).toStdString();
}
