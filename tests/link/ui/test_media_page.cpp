// The communication page's media: stored settings with their exact names,
// the port kept by name, the enabling rules and a connection by TCP/IP and
// by dynamic IP through the page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "PanelSimulator.h"
#include "SimCallIn.h"
#include "SimChannel.h"
#include "link/CloudTransport.h"
#include "link/MediaFixture.h"
#include "link/SerialTransport.h"
#include "link/ServerTransport.h"
#include "link/TcpClientTransport.h"
#include "link/ui/UModem.h"
#include "link/ui/UWakeUp.h"
#include "platform/ui/BlinkingFrame.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/strings/StringsMedia.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// Section of the settings file where the round-trip test looks up every media key it expects the
// page to have saved.
const QString kSection = QStringLiteral("Modem Settings");

// The page set for dynamic IP on a free port, with address services that
// cannot answer, and its link logging in with the test panel's codes.
void useDynamicIp(TfrmModem& page) {
  // Called first, as in every test here, so the address list and the clicks below act on a page
  // that has already loaded its settings.
  page.InitFrame();
  // All three lookup addresses point at port 1 of the loopback address, so each lookup is refused
  // and the connect path goes on to the address-error box that the dynamic-IP tests drive.
  page.addressServices().urls = {QStringLiteral("http://127.0.0.1:1/a"), QStringLiteral("http://127.0.0.1:1/b"),
                                 QStringLiteral("http://127.0.0.1:1/c")};
  // GPRS is clicked before dynamic IP because the dynamic-IP choice belongs to the TCP/IP medium.
  page.rdbGPRSConnection->click();
  page.rdbConnectDynamicIP->click();
  page.edtDynamicIPPhone->setText(QStringLiteral("6900000001"));
  // With port 0 the page's server takes whatever port it is given, and the tests read it back
  // through tcpServer().serverPort() to call in.
  page.edtDynamicIPPort->setText(QStringLiteral("0"));
  test::useTestCustomer(page.link());
  // The version write is replaced by a lambda that reports success for any text, so a connect
  // never fails on that step.
  page.link().hooks().writePanelVersion = [](const QString&) { return true; };
}

}  // namespace

// Saves every medium choice through one page, checks each stored key against a fixed table, then
// reloads a second page with the port list reordered.
TEST(MediaPage, SettingsRoundTripUnderTheirOwnNames) {
  test::TempHome home;
  // The fake port list is read by InitFrame; with three names, /dev/ttyFAKE2 sits at index 1,
  // which is the ComPort value the table expects.
  qputenv("ORVANE_SERIAL_PORTS", "/dev/ttyFAKE1:/dev/ttyFAKE2:/dev/ttyFAKE3");
  {
    // Scoped so this page is gone before the file is read, and the later page must rebuild
    // everything from disk.
    TfrmModem page;
    page.InitFrame();
    page.rdbGPRSConnection->click();
    page.rdbConnectDynamicIP->click();
    page.rdbSMSByModem->click();
    page.cmbComPort->setCurrentIndex(page.cmbComPort->findText(QStringLiteral("/dev/ttyFAKE2")));
    page.edtModemPanelPhone->setText(QStringLiteral("2101234567,,9"));
    page.chkV_NODE->setChecked(true);
    page.rdbSpeakerAlwaysOn->setChecked(true);
    page.cmbSpeakerVolume->setCurrentIndex(2);
    // Only octets 3 and 0 are filled, and the table checks only those two.
    page.rdbStaticIP->setChecked(true);
    page.edtPanelIP3->setText(QStringLiteral("10"));
    page.edtPanelIP0->setText(QStringLiteral("7"));
    page.edtPanelPort->setText(QStringLiteral("5000"));
    page.edtDynamicIPPhone->setText(QStringLiteral("6900000001"));
    page.edtDynamicIPPort->setText(QStringLiteral("5001"));
    page.SaveSettings();
  }
  // Read straight from the file written by SaveSettings, not from the page, so the check covers
  // the exact key names on disk.
  IniFile ini(paths::iniPath());
  ini.load();
  const struct {
    const char* key;
    const char* value;
  } stored[] = {
      {"AutoUpdatePanelPhone", "0"}, {"V-NODE", "1"}, {"ComPort", "1"}, {"ComPortName", "/dev/ttyFAKE2"},
      {"SpeakerVolume", "2"}, {"SpeakerMuted", "0"}, {"SpeakerAlwaysOn", "1"}, {"ModemConnection", "0"},
      {"InterfaceConnection", "0"}, {"GPRSConnection", "1"}, {"CloudConnection", "0"},
      {"StaticIPConnection", "0"}, {"DynamicIPConnection", "1"}, {"SMSByModem", "1"}, {"SMSByPhone", "0"},
      {"MissedCall", "0"}, {"PanelPhone", "2101234567,,9"}, {"rdbStaticAddress", "0"}, {"rdbStaticIP", "1"},
      {"PanelIP3", "10"}, {"PanelIP0", "7"}, {"PanelPort", "5000"}, {"DynamicIPPhone", "6900000001"},
      {"DynamicIPPort", "5001"}, {"Remind", "0"},
  };
  for (const auto& s : stored)
    EXPECT_EQ(ini.readString(kSection, QString::fromLatin1(s.key), QStringLiteral("<none>")), QString::fromLatin1(s.value))
        << s.key;
  // A Port of 3002 lands in the Cloud Settings section even though no cloud control was touched.
  EXPECT_EQ(ini.readString(QStringLiteral("Cloud Settings"), QStringLiteral("Port")), "3002");

  // Another port appears before ours: the stored name still picks ours.
  qputenv("ORVANE_SERIAL_PORTS", "/dev/ttyFAKE0:/dev/ttyFAKE1:/dev/ttyFAKE2:/dev/ttyFAKE3");
  TfrmModem again;
  again.InitFrame();
  // Unset only after InitFrame has read the list, so the later tests see no fake ports.
  qunsetenv("ORVANE_SERIAL_PORTS");
  EXPECT_EQ(again.cmbComPort->currentText(), "/dev/ttyFAKE2");
  EXPECT_TRUE(again.rdbGPRSConnection->isChecked());
  EXPECT_TRUE(again.rdbConnectDynamicIP->isChecked());
  EXPECT_TRUE(again.rdbSMSByModem->isChecked());
  EXPECT_EQ(again.edtModemPanelPhone->text(), "2101234567,,9");
  EXPECT_EQ(again.cmbSpeakerVolume->currentIndex(), 2);
  EXPECT_TRUE(again.rdbSpeakerAlwaysOn->isChecked());
  EXPECT_EQ(again.edtPanelPort->text(), "5000");
  // TCP/IP with dynamic IP and the GSM modem: the port list is live.
  EXPECT_TRUE(again.cmbComPort->isEnabled());
  EXPECT_TRUE(again.edtDynamicIPPhone->isEnabled());
  EXPECT_FALSE(again.edtPanelAddress->isEnabled());
  // Moving the wake-up from SMS by modem to a missed call turns the port list off, so its enabled
  // state follows that choice.
  again.rdbMissedCall->click();
  EXPECT_FALSE(again.cmbComPort->isEnabled());
}

// Checks first-start defaults with no settings file, then the input filters on the octet, port and
// modem-phone fields.
TEST(MediaPage, FirstStartDefaultsAndEditRules) {
  test::TempHome home;
  TfrmModem page;
  page.InitFrame();
  EXPECT_TRUE(page.rdbModemConnection->isChecked());
  EXPECT_EQ(page.cmbBaudRate->currentText(), "1200");
  EXPECT_TRUE(page.rdbSpeakerUntilConnection->isChecked());
  EXPECT_EQ(page.cmbSpeakerVolume->currentText(), str::VolumeMedium);
  EXPECT_TRUE(page.rdbConnectStaticIP->isChecked());
  EXPECT_TRUE(page.rdbStaticAddress->isChecked());
  EXPECT_TRUE(page.rdbSMSByPhone->isChecked());
  EXPECT_FALSE(page.edtPanelAddress->isEnabled());  // the modem is chosen
  EXPECT_FALSE(page.btnModemAddons->isVisible());

  // Shown before typing so that setFocus and the simulated key presses reach the line edits.
  page.show();
  page.rdbGPRSConnection->click();
  page.rdbStaticIP->click();
  // Each case empties a field and types into it key by key: "300" in an octet shows 255, "70000"
  // in the port shows 65535, and 65535 itself stays.
  const struct {
    QLineEdit* edit;
    const char* typed;
    const char* shown;
  } cases[] = {
      {page.edtPanelIP3, "300", "255"}, {page.edtPanelPort, "70000", "65535"}, {page.edtPanelPort, "65535", "65535"},
  };
  for (const auto& c : cases) {
    c.edit->setText(QString());
    c.edit->setFocus();
    QTest::keyClicks(c.edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.shown)) << c.typed;
  }
  page.edtPanelIP2->setText(QStringLiteral("12"));
  // A FocusIn event is sent by hand after the text is set to 12, so the field records 12 as its
  // entry text before the letter arrives.
  QEvent focus(QEvent::FocusIn);
  QCoreApplication::sendEvent(page.edtPanelIP2, &focus);
  QTest::keyClicks(page.edtPanelIP2, QStringLiteral("x"));
  EXPECT_EQ(page.edtPanelIP2->text(), "12");  // a letter brings back the text it had on entry
  page.rdbModemConnection->click();
  // Traced: the letter and the semicolon are dropped while the digits and the comma stay, so
  // "21a0,;5" becomes "210,5".
  QTest::keyClicks(page.edtModemPanelPhone, QStringLiteral("21a0,;5"));
  EXPECT_EQ(page.edtModemPanelPhone->text(), "210,5");
}

TEST(MediaPage, ConnectsByTcpAndRefusesMissingFields) {
  test::TempHome home;
  ScriptedMessages boxes;
  sim::PanelSimulator panel;
  test::useTestCodes(panel);
  sim::SimThread thread(panel);
  // The simulator gets a TCP listener; the port it was given is read with tcpPort() just below.
  ASSERT_TRUE(thread.startTcp(0, 0));

  TfrmModem page;
  page.InitFrame();
  page.rdbGPRSConnection->click();
  Link& link = page.link();
  test::useTestCustomer(link);
  link.hooks().writePanelVersion = [](const QString&) { return true; };

  page.rdbStaticIP->click();
  page.edtPanelPort->setText(QString::number(thread.tcpPort()));
  page.btnConnect->click();
  // With every octet empty, exactly one box is shown and it is the invalid-IP one.
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::InvalidIp);
  // The loop sets three octets to 127, then octets 2 and 1 are overwritten, which leaves
  // 127.0.0.1.
  for (auto* e : {page.edtPanelIP3, page.edtPanelIP2, page.edtPanelIP1}) e->setText(QStringLiteral("127"));
  page.edtPanelIP2->setText(QStringLiteral("0"));
  page.edtPanelIP1->setText(QStringLiteral("0"));
  page.edtPanelIP0->setText(QStringLiteral("1"));
  page.btnConnect->click();
  // On failure, the message printed is the text of the second box, if one was shown.
  ASSERT_TRUE(link.connected()) << (boxes.count() > 1 ? boxes.shown()[1].text.toStdString() : "");
  // A static IP puts the page's TCP client in force as the link's transport.
  EXPECT_EQ(link.transport(), &page.tcpClient());
  EXPECT_TRUE(page.lblBalloon->text().contains(str::GprsConnectedText));
  page.btnDisconnect->click();
  EXPECT_FALSE(link.connected());
}

// SMS by phone with a failing address lookup: the error box is accepted, and the waiting box ends
// when the simulated communicator calls the page's server.
TEST(MediaPage, DynamicIpWaitsForTheCommunicatorAfterTheSmsByPhone) {
  test::TempHome home;
  ScriptedMessages boxes;
  sim::PanelSimulator panel;
  test::useTestCodes(panel);
  sim::SimCallIn callIn(panel);

  TfrmModem page;
  useDynamicIp(page);
  Link& link = page.link();

  // The lookup fails: the "send it yourself" box, then the waiting box,
  // which the communicator's call closes.
  int dialogs = 0;
  // Polls the visible top-level windows every 50 ms. The connect click blocks in modal dialogs,
  // and these timers fire inside those dialogs' event loops. On the error box it counts and
  // accepts it; on the waiting box it counts, makes the communicator call in, and stops polling.
  std::function<void()> drive = [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (w->objectName() == QLatin1String("FIPError")) {
        ++dialogs;
        static_cast<QDialog*>(w)->accept();
      } else if (w->objectName() == QLatin1String("FConnection")) {
        ++dialogs;
        callIn.callIn(QHostAddress::LocalHost, page.tcpServer().serverPort());
        return;
      }
    }
    // It reschedules itself until the waiting box has been seen.
    QTimer::singleShot(50, drive);
  };
  // Armed before the click, since the click does not return until the dialogs have closed.
  QTimer::singleShot(50, drive);
  page.btnConnect->click();
  // One error box and one waiting box, counted once each.
  EXPECT_EQ(dialogs, 2);
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  // Dynamic IP puts the page's TCP server in force.
  EXPECT_EQ(link.transport(), &page.tcpServer());
  page.btnDisconnect->click();
  EXPECT_FALSE(link.connected());
}

// A call must arrive while the waiting box is open. A call after a cancelled start, or one that
// hangs up before the box, is not used, and the next start waits for a fresh call.
TEST(MediaPage, DynamicIpUsesOnlyACommunicatorThatCallsInWhileItWaits) {
  test::TempHome home;
  ScriptedMessages boxes;
  sim::PanelSimulator panel;
  test::useTestCodes(panel);
  sim::SimCallIn stale(panel);
  sim::SimCallIn callIn(panel);

  TfrmModem page;
  useDynamicIp(page);
  // SMS by modem makes this first start show the address entry box, which the driver cancels.
  page.rdbSMSByModem->click();
  Link& link = page.link();

  // The address lookup fails and the operator cancels typing it: the start
  // ends before the SMS.
  quint16 stalePort = 0;
  QStringList seen;
  std::function<void()> drive = [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      const QString name = w->objectName();
      if (name == QLatin1String("FIPAddress")) {
        seen << name;
        // Taken while the server still listens, so that the stale communicator can later call this
        // port after the start has ended.
        stalePort = page.tcpServer().serverPort();
        static_cast<QDialog*>(w)->reject();
        return;
      }
      if (name == QLatin1String("FIPError")) {
        seen << name;
        // A call that comes and goes before the waiting box: the box
        // listens again for the next one.
        stale.callIn(QHostAddress::LocalHost, page.tcpServer().serverPort());
        // Each wait spins the event loop for up to 5000 ms: first until the server sees the stale
        // peer, then, after hangUp, until that peer is gone.
        test::spinUntil([&] { return page.tcpServer().hasPeer(); }, 5000);
        stale.hangUp();
        test::spinUntil([&] { return !page.tcpServer().hasPeer(); }, 5000);
        static_cast<QDialog*>(w)->accept();
      } else if (name == QLatin1String("FConnection")) {
        seen << name;
        callIn.callIn(QHostAddress::LocalHost, page.tcpServer().serverPort());
        // If the call is never taken, this timer cancels the waiting box after 5 s. With w as the
        // context, the timer is dropped if the box is destroyed first.
        QTimer::singleShot(5000, w, [w] { static_cast<QDialog*>(w)->reject(); });  // nobody listened
        return;
      }
    }
    QTimer::singleShot(50, drive);
  };
  QTimer::singleShot(50, drive);
  page.btnConnect->click();
  EXPECT_FALSE(link.connected());
  ASSERT_NE(stalePort, 0);
  // After the cancelled start, the server has stopped listening.
  EXPECT_FALSE(page.tcpServer().isListening());

  // The communicator woken earlier calls in between the two connects: nobody
  // waits for it, and the next connect waits for a call of its own.
  stale.callIn(QHostAddress::LocalHost, stalePort);
  // The predicate never holds, so this just runs the event loop for 300 ms to give the stale call
  // time to land.
  test::spinUntil([] { return false; }, 300);
  EXPECT_FALSE(stale.isConnected());
  EXPECT_FALSE(page.tcpServer().hasPeer());

  // SMS by phone skips the address box, so the second start shows the error box and then the
  // waiting box, as checked below.
  page.rdbSMSByPhone->click();
  seen.clear();
  QTimer::singleShot(50, drive);
  page.btnConnect->click();
  EXPECT_EQ(seen.join(QLatin1Char(',')), QStringLiteral("FIPError,FConnection"));
  ASSERT_TRUE(link.connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  // The fresh communicator is the one connected, not the stale one.
  EXPECT_TRUE(callIn.isConnected());
  page.btnDisconnect->click();
  EXPECT_FALSE(link.connected());
}

// Each missing entry shows one box. While that box is up, a frame blinks around exactly the
// missing field or fields and focus sits on the first one; once it closes, both frames are hidden
// and still.
TEST(MediaPage, AMissingEntryBlinksRoundItsFieldWhileItsBoxIsOpen) {
  test::TempHome home;
  TfrmModem page;
  page.InitFrame();
  page.resize(1000, 800);
  page.show();
  test::useTestCustomer(page.link());
  struct Seen {
    QString text;
    bool blinking = false;
    QRect frame;
    QWidget* focus = nullptr;
  };
  QList<Seen> seen;
  // The handler stands in for the boxes and records the state at the moment a box would appear. It
  // reads Shape1 for the no-phone box and Shape2 for all others, answers with the default, and the
  // previous handler is restored at the end.
  const MessageHandler previous = setMessageHandler([&](const MessageRequest& r) {
    const BlinkingFrame* shape = r.text == str::NoPhoneToCall ? page.Shape1 : page.Shape2;
    seen << Seen{r.text, shape->isBlinking(), shape->geometry(), page.focusWidget()};
    return defaultAnswer(r.flags);
  });
  // The union of the fields' rectangles in page coordinates, grown by 3 px on each side; for
  // example, one 100×20 field at (10,10) gives (7,7) with size 106×26.
  const auto around = [&page](const QList<QWidget*>& fields) {
    QRect r;
    for (QWidget* f : fields) r |= QRect(f->mapTo(&page, QPoint(0, 0)), f->size());
    return r.adjusted(-3, -3, 3, 3);
  };
  struct Case {
    const char* name;
    std::function<void()> choose;
    QList<QWidget*> fields;
    QString box;
  };
  // The cases run in order, and each builds on the state the last one left: "port" keeps the
  // static address from "host name", and the dynamic-IP cases stay on GPRS.
  const QList<Case> cases = {
      {"modem phone",
       [&] {
         page.rdbModemConnection->click();
         // A phone made only of spaces counts as missing.
         page.edtModemPanelPhone->setText(QStringLiteral("  "));
       },
       {page.edtModemPanelPhone}, str::NoPhoneToCall},
      {"octets",
       [&] {
         page.rdbGPRSConnection->click();
         page.rdbConnectStaticIP->click();
         page.rdbStaticIP->click();
         // The port is filled so that only the octets are missing.
         page.edtPanelPort->setText(QStringLiteral("5000"));
       },
       {page.edtPanelIP3, page.edtPanelIP2, page.edtPanelIP1, page.edtPanelIP0}, str::InvalidIp},
      {"host name", [&] { page.rdbStaticAddress->click(); }, {page.edtPanelAddress}, str::InvalidAddress},
      {"port",
       [&] {
         page.edtPanelAddress->setText(QStringLiteral("panel.example"));
         page.edtPanelPort->clear();
       },
       {page.edtPanelPort}, str::NoPort},
      {"dynamic-IP phone", [&] { page.rdbConnectDynamicIP->click(); }, {page.edtDynamicIPPhone}, str::NoSmsPhone},
      {"dynamic-IP port", [&] { page.edtDynamicIPPhone->setText(QStringLiteral("6900000001")); },
       {page.edtDynamicIPPort}, str::NoPort},
  };
  for (const Case& c : cases) {
    c.choose();
    seen.clear();
    page.btnConnect->click();
    ASSERT_EQ(seen.size(), 1) << c.name;
    EXPECT_EQ(seen[0].text, c.box) << c.name;
    EXPECT_TRUE(seen[0].blinking) << c.name;
    EXPECT_EQ(seen[0].frame, around(c.fields)) << c.name;
    // Focus goes to the first field of the group, such as octet 3 in the octets case.
    EXPECT_EQ(seen[0].focus, c.fields.first()) << c.name;
    EXPECT_FALSE(page.Shape1->isBlinking() || page.Shape1->isVisible()) << c.name;
    EXPECT_FALSE(page.Shape2->isBlinking() || page.Shape2->isVisible()) << c.name;
  }
  setMessageHandler(previous);
}

// Checked by the accessibility action or by the program, a medium's radio
// button brings its medium into force as a click does.
TEST(MediaPage, AMediumCheckedWithoutAClickIsTheOneUsed) {
  // A medium chosen by an accessibility action or by setChecked takes effect exactly as a click
  // does.
  test::TempHome home;
  TfrmModem page;
  page.InitFrame();
  ASSERT_TRUE(page.rdbModemConnection->isChecked());
  // The toggle action of the direct radio's accessible interface is the path an assistive tool
  // would take.
  QAccessibleInterface* direct = QAccessible::queryAccessibleInterface(page.rdbDirectConnection);
  ASSERT_TRUE(direct && direct->actionInterface());
  const QStringList actions = direct->actionInterface()->actionNames();
  ASSERT_TRUE(actions.contains(QAccessibleActionInterface::toggleAction())) << actions.join(',').toStdString();
  direct->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  // An animated click lands on a later turn of the event loop.
  EXPECT_TRUE(QTest::qWaitFor([&] { return page.rdbDirectConnection->isChecked(); }, 10000));
  // The session's medium becomes Interface, and the link's transport becomes the page's serial
  // transport.
  EXPECT_EQ(page.session().medium(), Medium::Interface);
  EXPECT_EQ(page.link().transport(), &page.serial());
  EXPECT_FALSE(page.edtModemPanelPhone->isEnabled());

  // setChecked with no click still switches the medium and the transport.
  page.rdbCloudConnection->setChecked(true);
  EXPECT_EQ(page.session().medium(), Medium::Cloud);
  EXPECT_EQ(page.link().transport(), &page.cloud());
  page.rdbGPRSConnection->setChecked(true);
  // GPRS then dynamic IP, both set without a click, puts the TCP server in force and opens the
  // dynamic-IP phone field.
  page.rdbConnectDynamicIP->setChecked(true);
  EXPECT_EQ(page.link().transport(), &page.tcpServer());
  EXPECT_TRUE(page.edtDynamicIPPhone->isEnabled());
}

// The media belong to the session: a page given the program's session puts
// that session's own transports in force.
TEST(MediaPage, ThePageDrivesTheMediaOfTheSessionItIsGiven) {
  // With a session given, each medium radio puts that session's own transport in force: cloud, TCP
  // client, TCP server and serial.
  test::TempHome home;
  PanelSession session;
  TfrmModem page;
  // Handed over before InitFrame and before any medium is chosen.
  page.setSession(&session);
  page.InitFrame();
  page.rdbCloudConnection->setChecked(true);
  EXPECT_EQ(session.transport(), &session.cloud());
  page.rdbGPRSConnection->setChecked(true);
  page.rdbConnectStaticIP->setChecked(true);
  EXPECT_EQ(session.transport(), &session.tcpClient());
  page.rdbConnectDynamicIP->setChecked(true);
  EXPECT_EQ(session.transport(), &session.tcpServer());
  page.rdbDirectConnection->setChecked(true);
  EXPECT_EQ(session.transport(), &session.serial());
}
