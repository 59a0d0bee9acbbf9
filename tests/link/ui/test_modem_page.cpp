/*
 * Tests the modem page's serial side. Every control must carry an accessible name, and the baud
 * list has a fixed rate for the interface. A connect and disconnect run over an in-memory
 * transport, checking the on-line label and the counters, and an operator without the
 * communication right is blocked. A full connect reaches the simulated panel over a
 * pseudo-terminal. Each test builds a fresh page in a temporary home and calls InitFrame before
 * touching any control.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QMenuBar>

#include "PanelSimulator.h"
#include "SimChannel.h"
#include "link/MediaFixture.h"
#include "link/MemoryTransport.h"
#include "link/PortList.h"
#include "link/SerialTransport.h"
#include "link/ui/UModem.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"
#include "support/TestSupport.h"

using namespace orvane;

TEST(ModemPage, ControlsCarryNamesAndTheBaudList) {
  test::TempHome home;
  TfrmModem page;
  page.InitFrame();
  // First start: the modem at 1200 baud.
  EXPECT_TRUE(page.rdbModemConnection->isChecked());
  EXPECT_EQ(page.cmbBaudRate->currentText(), "1200");
  page.rdbDirectConnection->click();
  // Every button, combo, line edit and label except lblBalloon must carry a non-empty accessible
  // name; any failure is reported by object name.
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
        (qobject_cast<QLabel*>(w) && w != page.lblBalloon)) {
      EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
  }
  // Thirteen rates, from 300 first to 115200 last.
  ASSERT_EQ(page.cmbBaudRate->count(), 13);
  EXPECT_EQ(page.cmbBaudRate->itemText(0), "300");
  EXPECT_EQ(page.cmbBaudRate->itemText(12), "115200");
  // The interface runs at 9600, not chosen by the operator.
  EXPECT_EQ(page.cmbBaudRate->currentText(), "9600");
  EXPECT_FALSE(page.cmbBaudRate->isEnabled());
  EXPECT_EQ(page.serial().baudRate(), 9600);
}

TEST(ModemPage, ConnectShowsOnLineAndCountsThenDisconnects) {
  test::TempHome home;
  TfrmModem page;
  page.InitFrame();
  page.rdbDirectConnection->click();
  MemoryTransport medium;
  Link& link = page.link();
  // An in-memory transport replaces the serial one, and a ManualClock replaces the link's clock.
  link.setTransport(&medium);
  link.setClock(std::make_unique<ManualClock>());
  test::useTestCustomer(link);
  link.hooks().writePanelVersion = [](const QString&) { return true; };
  // One reply is queued before the connect, and the packet total then reads 1.
  medium.queueReply(FrameText(QByteArray::fromHex("5212340000030B179550")));

  page.btnConnect->click();
  EXPECT_TRUE(link.connected());
  EXPECT_EQ(page.lblLineState->text(), str::OnLine);
  EXPECT_TRUE(page.lblLineState->font().bold());
  EXPECT_EQ(page.edtPacketTotals->text(), "1");
  EXPECT_EQ(page.edtErrorTotals->text(), "0");
  EXPECT_TRUE(page.lblBalloon->text().contains(str::InterfaceConnectedText));

  page.btnDisconnect->click();
  EXPECT_FALSE(link.connected());
  EXPECT_EQ(page.lblLineState->text(), str::OffLine);
  EXPECT_FALSE(medium.isOpen());

  // An operator without the communication right: no attempt, even with the
  // page on screen.
  {
    OperatorRights& rights = shell().rights;
    const OperatorRights saved = rights;
    // Another operator is set and the communication right is removed; the saved rights are
    // restored after the check.
    rights.setOperator(7, QStringLiteral("χειριστής"), false);
    rights.set(Right::Communication, false);
    // The log is cleared so that frames() holds only what this attempt sends.
    medium.clearLog();
    page.btnConnectClick();
    EXPECT_FALSE(link.connected());
    EXPECT_TRUE(medium.frames().isEmpty());
    rights = saved;
  }
  // Cleared because the local medium is destroyed before the page, and the link would otherwise
  // keep a pointer to it.
  link.setTransport(nullptr);
}

TEST(ModemPage, ConnectsToTheSimulatedPanelOverAPseudoTerminal) {
  test::TempHome home;
  sim::PanelSimulator panel;
  test::useTestCodes(panel);
  sim::Identity id = panel.identity();
  // The simulated identity's model is changed before the thread starts, and the window title is
  // later checked against str::ModelName64.
  id.model = 0x40;
  panel.setIdentity(id);
  sim::SimThread thread(panel);
  ASSERT_TRUE(thread.startPty(0));
  // The pseudo-terminal's path is given as the only port, so the page lists it when InitFrame
  // runs.
  qputenv("ORVANE_SERIAL_PORTS", thread.ptyPath().toLocal8Bit());

  // The page sits in a main window so that the window title can be checked; setCentralWidget gives
  // the window ownership of the page.
  QMainWindow window;
  auto* page = new TfrmModem;
  window.setCentralWidget(page);
  page->InitFrame();
  page->rdbDirectConnection->click();
  qunsetenv("ORVANE_SERIAL_PORTS");
  const int entry = page->cmbComPort->findText(thread.ptyPath());
  ASSERT_GE(entry, 0);
  page->cmbComPort->setCurrentIndex(entry);
  // Called directly after the index is set, so the chosen port is applied by the handler itself.
  page->cmbComPortChange();
  Link& link = page->link();
  test::useTestCustomer(link);
  link.hooks().writePanelVersion = [](const QString&) { return true; };

  page->btnConnect->click();
  ASSERT_TRUE(link.connected());
  EXPECT_EQ(page->lblLineState->text(), str::OnLine);
  EXPECT_TRUE(window.windowTitle().endsWith(str::ModelName64)) << window.windowTitle().toStdString();

  page->btnDisconnect->click();
  EXPECT_FALSE(link.connected());
  EXPECT_EQ(page->lblLineState->text(), str::OffLine);
  EXPECT_FALSE(page->serial().isOpen());
}
