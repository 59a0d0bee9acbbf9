#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHash>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "database/DataModule.h"
#include "database/Schema.h"
#include "database/CustomerDefaults.h"
#include "database/ui/UCustomers.h"
#include "database/ui/UFind.h"
#include "database/ui/UUsers.h"
#include "database/Columns.h"
#include "domain/PeripheralNames.h"
#include "peripherals/WirelessCodec.h"
#include "link/LinkMedium.h"
#include "link/MemoryTransport.h"
#include "link/ui/UModem.h"
#include "peripherals/ui/UPowerSupplies.h"
#include "status/ui/UStatus.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsMedia.h"
#include "platform/strings/StringsShell.h"
#include "platform/strings/StringsStatus.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include "pages/ZoneRules.h"
#include "pages/ui/UZones.h"
#include "pages/ui/UZonesModel.h"
#include "peripherals/ui/UCardReaders.h"
#include "peripherals/ui/UWireless.h"
#include "platform/IniFile.h"
#include "platform/AppPaths.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/ui/DateEdit.h"
#include "shell/InstanceLock.h"
#include "shell/Login.h"
#include "shell/Navigation.h"
#include <QDir>
#include "shell/ui/Startup.h"
#include "shell/ui/UFirstAdmin.h"
#include "shell/ui/ULogin.h"
#include "shell/ui/UMain.h"
#include "support/AccessibleChecks.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// Every control the transfer lock must reach, page by page.
const QList<QPair<const char*, QStringList>> kLockedControls = {
    {"frmStatus", {"btnGetStatus", "btnUpdateDateTime", "btnSendBypass", "btnDisarm1", "btnDisarm2", "btnDisarm3",
                   "btnDisarm4", "btnFullArm1", "btnFullArm2", "btnFullArm3", "btnFullArm4", "btnStayArm1",
                   "btnStayArm2", "btnStayArm3", "btnStayArm4"}},
    {"frmParameters", {"btnGetParameters", "btnSendParameters", "btnRestoreSettings", "btnReset"}},
    {"frmTimes", {"btnGetTimes", "btnSendTimes"}},
    {"frmZones", {"btnGetZonesData", "btnSendZonesData", "btnGetZonesDescriptions", "btnSendZonesDescriptions"}},
    {"frmCodes", {"btnGetCodes", "btnSendCodes", "btnDeleteCard"}},
    {"frmPGM", {"btnGetPGM", "btnSendPGM"}},
    {"frmPhones", {"btnGetPhones", "btnSendPhones"}},
    {"frmEncoder", {"btnGetEncoder", "btnSendEncoder"}},
    {"frmGPRS", {"btnGetGPRS", "btnSendGPRS"}},
    {"frmEventsPhones", {"btnGetEventsPhones", "btnSendEventsPhones"}},
    {"frmCardReaders", {"btnGetCardReaders", "btnSendCardReaders"}},
    {"frmDownload", {"btnGetDownload", "btnSendDownload", "btnGetAll", "btnSendAll"}},
    {"frmEvents", {"btnGetEvents"}},
    {"frmWireless", {"btnDeletePeripherals", "btnGetWireless", "btnSendWireless", "btnRestoreWireless"}},
    {"frmPowerSupplies", {"btnGetPowerSupplies", "btnSendPowerSupplies"}},
};

QWidget* control(TFMain& w, const char* frame, const QString& name) {
  auto* f = w.pagAllPages->findChild<QWidget*>(QString::fromLatin1(frame));
  return f ? f->findChild<QWidget*>(name) : nullptr;
}

struct MainFixture {
  test::TempHome home;
  ScriptedMessages messages;
  std::unique_ptr<TDataModule1> data;
  bool connected = false;
  bool busy = false;
  int aborts = 0;
  std::unique_ptr<TFMain> window;
  static OperatorRights administrator() {
    OperatorRights r;
    r.setOperator(1, QStringLiteral("admin"), true);
    for (Right right : allRights()) r.set(right, true);
    return r;
  }
  // withDatabases: the five files and an open data module, as at start-up.
  explicit MainFixture(OperatorRights rights = administrator(), bool withDatabases = false) {
    if (withDatabases) {
      EXPECT_TRUE(createDatabases(home.file(QStringLiteral("Databases"))));
      data = std::make_unique<TDataModule1>();
      EXPECT_TRUE(data->DataModuleCreate());
    }
    shell().rights = rights;
    window = std::make_unique<TFMain>();
    window->hooks.connected = [this] { return connected; };
    window->hooks.busy = [this] { return busy; };
    window->hooks.abort = [this] { ++aborts; };
    window->hooks.disconnect = [](int) {};
    window->hooks.closePort = [] {};
    window->hooks.saveSettings = [] {};
    // The page rules reach a control a page made in its InitFrame once the
    // loop turns, as it does before the window is first used: the checks
    // see the window as the operator does.
    QCoreApplication::sendPostedEvents();
  }
  ~MainFixture() {
    window.reset();
    if (data) data->DataModuleDestroy();
    shell().rights.clear();
  }
};

}  // namespace

TEST(MainWindow, TransferLockReachesEveryListedControl) {
  MainFixture f;
  TFMain& w = *f.window;
  QAbstractButton* getEvents = qobject_cast<QAbstractButton*>(control(w, "frmEvents", QStringLiteral("btnGetEvents")));
  QWidget* cancelEvents = control(w, "frmEvents", QStringLiteral("btnCancelEvents"));
  QWidget* otherButton = control(w, "frmCodes", QStringLiteral("btnGetCodes"));
  ASSERT_TRUE(getEvents && cancelEvents && otherButton);
  QWidget* connect = control(w, "frmModem", QStringLiteral("btnConnect"));
  ASSERT_NE(connect, nullptr);

  QStringList missing;
  for (bool connected : {false, true}) {
    for (bool enabled : {false, true}) {
      for (bool connectEnabled : {false, true}) {
        for (QObject* sender : {static_cast<QObject*>(nullptr), static_cast<QObject*>(getEvents),
                                static_cast<QObject*>(otherButton)}) {
          SCOPED_TRACE(testing::Message() << "connected " << connected << " enabled " << enabled << " connect "
                                          << connectEnabled << " sender " << (sender ? sender->objectName().toStdString() : "none"));
          f.connected = connected;
          cancelEvents->setEnabled(true);  // a state the call may keep or change
          w.SetTransferControlsEnabled(sender, enabled, connectEnabled);
          for (const auto& [frame, names] : kLockedControls) {
            for (const QString& name : names) {
              QWidget* c = control(w, frame, name);
              if (!c) {
                if (!missing.contains(name)) missing << name;
                continue;
              }
              EXPECT_EQ(c->isEnabled(), enabled) << name.toStdString();
            }
          }
          EXPECT_EQ(connect->isEnabled(), connectEnabled);
          EXPECT_EQ(w.menuAction(QStringLiteral("mnuConnect"))->isEnabled(), connectEnabled);
          EXPECT_EQ(w.menuAction(QStringLiteral("mnuDatabase"))->isEnabled(), !connected);
          EXPECT_EQ(w.menuAction(QStringLiteral("mnuGetAll"))->isEnabled(), connected && enabled);
          EXPECT_EQ(w.menuAction(QStringLiteral("mnuSendAll"))->isEnabled(), connected && enabled);
          // The cancel button follows only its own download.
          EXPECT_EQ(cancelEvents->isEnabled(), sender == getEvents ? !enabled : true);
        }
      }
    }
  }
  EXPECT_TRUE(missing.isEmpty()) << "controls the lock cannot reach: " << missing.join(QLatin1Char(' ')).toStdString();
  // Nothing else is touched: the save command keeps its state.
  EXPECT_TRUE(w.menuAction(QStringLiteral("mnuSave"))->isEnabled());
}

TEST(MainWindow, TheFocusALockTookComesBackWhenItLifts) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  f.connected = true;
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.pageOf<TfrmCustomers>()->navButton(TfrmCustomers::Nav::Insert)->click();
  w.showTab(QStringLiteral("tabCodes"));
  QWidget* get = control(w, "frmCodes", QStringLiteral("btnGetCodes"));
  ASSERT_NE(get, nullptr);
  w.SetTransferControlsEnabled(nullptr, true, false);

  // A lock and its lift with nothing done meanwhile (a page's Get): the
  // focus goes back to the button it left.
  get->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), get);
  w.SetTransferControlsEnabled(nullptr, false, false);
  EXPECT_NE(QApplication::focusWidget(), get);
  w.SetTransferControlsEnabled(nullptr, false, false);  // a run of several locks
  w.SetTransferControlsEnabled(nullptr, true, false);
  EXPECT_EQ(QApplication::focusWidget(), get);

  // The operator moved the focus during the lock: it stays where they put it.
  w.SetTransferControlsEnabled(nullptr, false, false);
  w.showTab(QStringLiteral("tabCustomers"));
  QWidget* surname = w.pageOf<TfrmCustomers>()->findChild<QWidget*>(QStringLiteral("edtLastName"));
  ASSERT_NE(surname, nullptr);
  surname->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), surname);
  w.SetTransferControlsEnabled(nullptr, true, false);
  EXPECT_EQ(QApplication::focusWidget(), surname);
}

TEST(MainWindow, StartsLockedWithConnectUsableAndOffLine) {
  MainFixture f;
  TFMain& w = *f.window;
  EXPECT_FALSE(control(w, "frmCodes", QStringLiteral("btnGetCodes"))->isEnabled());
  EXPECT_TRUE(w.menuAction(QStringLiteral("mnuConnect"))->isEnabled());
  EXPECT_FALSE(w.menuAction(QStringLiteral("mnuGetAll"))->isEnabled());
  EXPECT_TRUE(w.menuAction(QStringLiteral("mnuDatabase"))->isEnabled());
  EXPECT_EQ(w.gphOnLineStatus->text(), QStringLiteral("OFF LINE"));
  EXPECT_EQ(w.prgActionProgress->value(), 0);
  EXPECT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabCustomers"));
  EXPECT_EQ(TFMain::GetFileVersionString(), QStringLiteral(ORVANE_VERSION));
  EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" v") + QStringLiteral(ORVANE_VERSION)));
  // All twenty frames exist under their field names.
  for (const char* name : {"frmCodes", "frmCustomers", "frmDownload", "frmEncoder", "frmEvents", "frmZones",
                           "frmModem", "frmParameters", "frmPGM", "frmPhones", "frmTalvo", "frmStations",
                           "frmStatus", "frmTimes", "frmUsers", "frmGPRS", "frmEventsPhones", "frmCardReaders",
                           "frmWireless", "frmPowerSupplies"})
    EXPECT_TRUE(w.pagAllPages->findChild<QWidget*>(QString::fromLatin1(name))) << name;
}

TEST(MainWindow, CustomerControlsAndChildrenSwitch) {
  MainFixture f;
  TFMain& w = *f.window;
  w.SetCustomerControlsEnabled(false);
  for (const char* name : {"grbCodes", "grbTechnicianCode"}) EXPECT_FALSE(control(w, "frmCodes", QString::fromLatin1(name))->isEnabled());
  EXPECT_FALSE(control(w, "frmTimes", QStringLiteral("pagTimes"))->isEnabled());
  EXPECT_FALSE(control(w, "frmGPRS", QStringLiteral("grbPhone6"))->isEnabled());
  EXPECT_FALSE(control(w, "frmPowerSupplies", QStringLiteral("grbPowerSupply4"))->isEnabled());
  w.SetCustomerControlsEnabled(true);
  EXPECT_TRUE(control(w, "frmCodes", QStringLiteral("grbCodes"))->isEnabled());
  EXPECT_TRUE(control(w, "frmGPRS", QStringLiteral("grbPhone6"))->isEnabled());

  // A box holding a panel with an edit: all three change.
  QGroupBox box;
  auto* panel = new QWidget(&box);
  auto* edit = new QLineEdit(panel);
  TFMain::SetChildrenEnabled(&box, false);
  EXPECT_FALSE(box.isEnabled());
  // Each child was switched itself, not only through its parent.
  box.setEnabled(true);
  EXPECT_FALSE(panel->isEnabled());
  EXPECT_FALSE(edit->isEnabledTo(panel));
  TFMain::SetChildrenEnabled(&box, true);
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_TRUE(edit->isEnabled());
}

TEST(MainWindow, RightsDecideNavigationFramesAndMenus) {
  OperatorRights clerk;
  clerk.setOperator(7, QStringLiteral("clerk"), false);
  for (Right r : allRights()) clerk.set(r, r != Right::Status && r != Right::Users);
  MainFixture f(clerk);
  TFMain& w = *f.window;
  EXPECT_TRUE(w.navigationElement(QStringLiteral("nvbGroupStatus"))->isHidden());
  EXPECT_TRUE(w.navigationElement(QStringLiteral("nvbGroupAccess"))->isHidden());
  EXPECT_FALSE(w.navigationElement(QStringLiteral("nvbGroupSettings"))->isHidden());
  EXPECT_TRUE(w.pagAllPages->findChild<QWidget*>(QStringLiteral("frmStatus"))->isHidden());
  EXPECT_FALSE(w.menuAction(QStringLiteral("mnuProgramming"))->isVisible());
  EXPECT_FALSE(w.menuAction(QStringLiteral("mnuComSettings"))->isVisible());
  EXPECT_FALSE(w.menuAction(QStringLiteral("mnuDatabase"))->isVisible());
  // The one rights object answers the pages.
  EXPECT_FALSE(shell().rights.has(Right::Status));
  EXPECT_TRUE(shell().rights.has(Right::Zones));
  // Navigation items show their pages.
  qobject_cast<QAbstractButton*>(w.navigationElement(QStringLiteral("nvbItemZones")))->click();
  EXPECT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabZones"));
  // Every navigation element and menu command carries an accessible name.
  for (const NavGroupDef& g : w.navigation()) {
    EXPECT_FALSE(w.navigationElement(g.group)->accessibleName().isEmpty()) << g.group.toStdString();
    for (const NavItemDef& i : g.items) EXPECT_FALSE(w.navigationElement(i.item)->accessibleName().isEmpty());
  }
  EXPECT_EQ(w.navigationElement(QStringLiteral("nvbItemGPRS"))->accessibleName(),
            QStringLiteral("Προγραμματισμός GPRS & TCP/IP"));
}

TEST(MainWindow, ClosingWhileATransferWaitsAbortsThenCloses) {
  MainFixture f;
  TFMain& w = *f.window;
  w.show();
  f.busy = true;
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_GE(f.aborts, 1);
  f.busy = false;  // the wait has ended
  QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
}

TEST(MainWindow, LinkWaitGreysExitAndHoldsTheCloseUntilItEnds) {
  MainFixture f;
  TFMain& w = *f.window;
  w.hooks.busy = [] { return false; };  // only the link's wait holds the close
  w.show();
  QAction* exit = w.menuAction(QStringLiteral("mnuExit"));
  Q_EMIT w.pageOf<TfrmModem>()->link().closeAllowed(false);  // a wait for the panel starts
  EXPECT_FALSE(exit->isEnabled());
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_GE(f.aborts, 1);
  Q_EMIT w.pageOf<TfrmModem>()->link().closeAllowed(true);  // the wait has ended
  EXPECT_TRUE(exit->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
}

TEST(MainWindow, CloseAnsweredYesKeepsEditsThatCannotBeSaved) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  w.show();
  w.pageOf<TfrmCustomers>()->navButton(TfrmCustomers::Nav::Insert)->click();
  auto* cloud = w.pageOf<TfrmCustomers>()->findChild<QLineEdit*>(QStringLiteral("edtCloudID"));
  ASSERT_NE(cloud, nullptr);
  QTest::keyClicks(cloud, "abc");  // not a cloud ID
  ASSERT_TRUE(f.data->ostrale().inTransaction());
  // Yes: the malformed ID is pointed out and the program stays open with
  // the edits still pending.
  f.messages.answer(mb::IdYes);
  const int before = f.messages.count();
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(f.data->ostrale().inTransaction());
  EXPECT_EQ(f.messages.count(), before + 2);  // the question and the error
  // No discards them and closes.
  f.messages.answer(mb::IdNo);
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(f.data->ostrale().inTransaction());
}

TEST(MainWindow, SaveAndCloseStoreTheGridCellStillBeingTyped) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.pageOf<TfrmCustomers>()->navButton(TfrmCustomers::Nav::Insert)->click();
  ASSERT_FALSE(f.data->ostrale().inTransaction());
  w.showTab(QStringLiteral("tabZones"));
  ZoneTableView* view = w.pageOf<TfrmZones>()->view(0);
  ASSERT_NE(view, nullptr);
  auto typeDescription = [&](int row, const QString& text) {
    const QModelIndex cell = view->model()->index(row, int(ZoneColumn::Description));
    view->setCurrentIndex(cell);
    if (!view->indexWidget(cell)) view->edit(cell);
    auto* box = qobject_cast<QComboBox*>(view->indexWidget(cell));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->setEditText(text);
  };
  auto stored = [&](int row) {
    SqlDatabase reader(QStringLiteral("typed-edit-reader"));
    EXPECT_TRUE(reader.open(f.home.file(QStringLiteral("Databases/Ostrale.ABS"))));
    return reader
        .scalar(QStringLiteral("SELECT \"DESCRIPTION\" FROM \"Zones\" ORDER BY \"ZONES_ID\" LIMIT 1 OFFSET ?"), {row})
        .toString();
  };
  // Save from the menu: the cell's text is stored and committed.
  typeDescription(0, QStringLiteral("ΕΙΣΟΔΟΣ"));
  w.mnuSaveClick();
  EXPECT_EQ(stored(0), QStringLiteral("ΕΙΣΟΔΟΣ"));
  EXPECT_FALSE(f.data->ostrale().inTransaction());
  // Closing: the question is asked for the typed text, and Yes keeps it.
  typeDescription(1, QStringLiteral("ΚΟΥΖΙΝΑ"));
  f.messages.answer(mb::IdYes);
  const int before = f.messages.count();
  EXPECT_TRUE(w.close());
  EXPECT_EQ(f.messages.count(), before + 1);
  EXPECT_EQ(stored(1), QStringLiteral("ΚΟΥΖΙΝΑ"));
}

TEST(MainWindow, PanelModelSetsCardReaderZonesAndWirelessSlots) {
  MainFixture f;
  TFMain& w = *f.window;
  w.pageOf<TfrmWireless>()->FPeripheralCount = 10;
  struct Case {
    PanelModelRow row;
    int zones;
    int wireless;
  };
  // The older panel keeps the slot count and takes 80 zones.
  for (const Case& c : {Case{PanelModelRow::Old80, 80, 10}, Case{PanelModelRow::Zones32, 32, 48},
                        Case{PanelModelRow::Zones64, 64, 48}, Case{PanelModelRow::Zones80, 80, 48}}) {
    Q_EMIT w.pageOf<TfrmModem>()->link().panelModelApplied(c.row);
    for (QSpinBox* spin : w.pageOf<TfrmCardReaders>()->spnCardReaderZone) EXPECT_EQ(spin->maximum(), c.zones) << int(c.row);
    EXPECT_EQ(w.pageOf<TfrmWireless>()->FPeripheralCount, c.wireless) << int(c.row);
  }
}

TEST(MainWindow, PowerSupplyLoginDropsWhatItDoesNotHave) {
  MainFixture f;
  TFMain& w = *f.window;
  w.show();
  w.pageOf<TfrmModem>()->rdbDirectConnection->click();  // a first start chooses the modem
  MemoryTransport medium;
  Link& link = w.pageOf<TfrmModem>()->link();
  link.setTransport(&medium);
  link.setClock(std::make_unique<ManualClock>());
  link.hooks().hasCustomer = [] { return true; };
  link.hooks().accessCodes = [] { return AccessCodes{"1A2B", "", "1234"}; };
  medium.queueReply(FrameText(QByteArray::fromHex("6E0102")));
  w.pageOf<TfrmModem>()->btnConnect->click();

  EXPECT_TRUE(link.connected());
  EXPECT_TRUE(link.powerSupplyOnly());
  EXPECT_EQ(w.pageOf<TfrmModem>()->lblLineState->text(), str::OffLine);  // no ON LINE for a power supply
  for (const char* name : {"mnuProgramming", "mnuGetAll", "mnuSendAll", "mnuCommunication"})
    EXPECT_FALSE(w.menuAction(QString::fromLatin1(name))->isVisible()) << name;
  EXPECT_TRUE(w.menuAction(QStringLiteral("mnuSave"))->isVisible());
  for (const char* name : {"nvbItemEvents", "nvbItemWireless", "nvbGroupSettings", "nvbGroupAccess", "nvbGroupStations"})
    EXPECT_TRUE(w.navigationElement(QString::fromLatin1(name))->isHidden()) << name;
  for (const char* name : {"nvbGroupStatus", "nvbGroupPeripherals", "nvbGroupCustomers", "nvbGroupModem"})
    EXPECT_FALSE(w.navigationElement(QString::fromLatin1(name))->isHidden()) << name;
  // Each page's item follows its own placement; a page saying nothing goes.
  EXPECT_FALSE((PagePlacement{{}, {}, {}, {}, {}, PageRight::everyOperator()}.keptForPowerSupplyAlone));
  QStringList kept;
  for (const PageFrame* page : w.pages()) {
    const PagePlacement p = page->placement();
    if (p.navItem.isEmpty()) continue;
    EXPECT_EQ(w.navigationElement(p.navItem)->isHidden(), !p.keptForPowerSupplyAlone) << p.frame.toStdString();
    if (p.keptForPowerSupplyAlone) kept << p.frame;
  }
  EXPECT_EQ(kept, (QStringList{"frmCustomers", "frmStatus", "frmPowerSupplies", "frmModem"}));
  for (QCheckBox* tamper : w.pageOf<TfrmPowerSupplies>()->chkPSTamper) EXPECT_FALSE(tamper->isEnabled());
  auto* statusTabs = w.pageOf<TfrmStatus>()->findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  EXPECT_EQ(statusTabs->currentWidget()->objectName(), QStringLiteral("tabPowerSuppliesStatus"));
  link.setTransport(nullptr);
}

TEST(MainWindow, ACloudIdTheRelayCannotUseBringsUpTheCustomersPageBeforeItsBox) {
  MainFixture f;
  TFMain& w = *f.window;
  w.show();
  w.menuAction(QStringLiteral("mnuComSettings"))->trigger();
  ASSERT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabCommunication"));
  // The relay's verdict on the login, as the cloud transport gives it.
  MemoryTransport medium;
  medium.setResponder([&medium](const QByteArray&) {
    QTimer::singleShot(0, &medium, [&medium] { Q_EMIT medium.failed(MediumFailure::InvalidId); });
    return QByteArray();
  });
  Link& link = w.session().link();
  link.setTransport(&medium);
  link.setMedium(test::mediumOf(Medium::Cloud));
  link.setClock(std::make_unique<ManualClock>());
  link.hooks().hasCustomer = [] { return true; };
  link.hooks().accessCodes = [] { return AccessCodes{"1A2B", "", "1234"}; };
  // Each box with the page shown under it.
  QList<QPair<QString, QString>> shown;
  const MessageHandler previous = setMessageHandler([&](const MessageRequest& box) {
    shown.append({box.text, w.pagAllPages->currentWidget()->objectName()});
    return int(mb::IdOk);
  });
  link.Connect();
  setMessageHandler(previous);
  EXPECT_FALSE(link.connected());
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].first, str::CloudInvalidId);
  EXPECT_EQ(shown[0].second, QStringLiteral("tabCustomers"));
  EXPECT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabCustomers"));
  link.setTransport(nullptr);
}

TEST(MainWindow, ConnectCommandIsPlainAndOffLineStandsStill) {
  MainFixture f;
  TFMain& w = *f.window;
  // The menu's Connect is a command; the media choice stays on the toolbar.
  EXPECT_EQ(w.menuAction(QStringLiteral("mnuConnect"))->menu(), nullptr);
  QToolButton* connectButton = nullptr;
  for (QToolButton* b : w.findChildren<QToolButton*>())
    if (b->defaultAction() == w.menuAction(QStringLiteral("mnuConnect"))) connectButton = b;
  ASSERT_NE(connectButton, nullptr);
  ASSERT_NE(connectButton->menu(), nullptr);
  // One item per medium the session offers, in its order: the panel's four first.
  QStringList items;
  for (const QAction* a : connectButton->menu()->actions()) items << a->objectName();
  QStringList offered;
  for (const auto& medium : MediumRegistry::standard().all()) offered << medium->connectVia().action;
  EXPECT_EQ(items, offered);
  EXPECT_EQ(items.mid(0, 4), (QStringList{QStringLiteral("mnuConnectModem"), QStringLiteral("mnuConnectInterface"),
                                          QStringLiteral("mnuConnectGPRS"), QStringLiteral("mnuConnectCloud")}));
  // OFF LINE: regular font, no blinking colour.
  QTest::qWait(1200);
  EXPECT_EQ(w.gphOnLineStatus->text(), str::StatusOffLine);
  EXPECT_TRUE(w.gphOnLineStatus->styleSheet().isEmpty());
  EXPECT_FALSE(w.gphOnLineStatus->font().bold());
}

TEST(MainWindow, ChoosingThePageShownRunsNoShowHandlerAgain) {
  MainFixture f;
  TFMain& w = *f.window;
  // The communication page's show handler reselects the interface's fixed
  // baud rate; it runs when the tab becomes active, not again.
  auto* item = qobject_cast<QAbstractButton*>(w.navigationElement(QStringLiteral("nvbItemCommunication")));
  ASSERT_NE(item, nullptr);
  w.pageOf<TfrmModem>()->rdbDirectConnection->click();  // a first start chooses the modem
  w.pageOf<TfrmModem>()->cmbBaudRate->setCurrentIndex(0);
  item->click();
  ASSERT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabCommunication"));
  EXPECT_EQ(w.pageOf<TfrmModem>()->cmbBaudRate->currentIndex(), 5);
  w.pageOf<TfrmModem>()->cmbBaudRate->setCurrentIndex(0);
  item->click();
  EXPECT_EQ(w.pageOf<TfrmModem>()->cmbBaudRate->currentIndex(), 0);
  qobject_cast<QAbstractButton*>(w.navigationElement(QStringLiteral("nvbItemCustomers")))->click();
  item->click();
  EXPECT_EQ(w.pageOf<TfrmModem>()->cmbBaudRate->currentIndex(), 5);
}

TEST(MainWindow, TheNavigationMarksThePageShownHoweverItCameToBeShown) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  const auto navItem = [&w](const char* name) {
    return qobject_cast<QAbstractButton*>(w.navigationElement(QString::fromLatin1(name)));
  };
  const auto marked = [&] {
    QStringList names;
    for (const NavGroupDef& g : w.navigation())
      for (const NavItemDef& i : g.items)
        if (auto* b = qobject_cast<QAbstractButton*>(w.navigationElement(i.item)); b && b->isChecked())
          names << i.item;
    return names;
  };
  EXPECT_EQ(marked(), QStringList{QStringLiteral("nvbItemCustomers")});
  navItem("nvbItemZones")->click();
  EXPECT_EQ(marked(), QStringList{QStringLiteral("nvbItemZones")});
  navItem("nvbItemZones")->click();  // the page shown, chosen again, stays marked
  EXPECT_EQ(marked(), QStringList{QStringLiteral("nvbItemZones")});
  w.menuAction(QStringLiteral("mnuComSettings"))->trigger();  // shown from the menu
  EXPECT_EQ(marked(), QStringList{QStringLiteral("nvbItemCommunication")});
}

// The marked item is one a person or a screen reader can find: its group
// opens, however the page came to be shown.
TEST(MainWindow, TheItemOfThePageShownIsInAnOpenGroup) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  const struct {
    const char* how;
    std::function<void()> show;
    const char* item;
  } cases[] = {
      {"from the menu", [&w] { w.menuAction(QStringLiteral("mnuComSettings"))->trigger(); }, "nvbItemCommunication"},
      {"by a transfer (Get all ends on the access page)",
       [&w] { Q_EMIT w.page(QStringLiteral("frmDownload"))->showRequested(); }, "nvbItemDownload"},
      {"by the status page", [&w] { Q_EMIT w.page(QStringLiteral("frmStatus"))->showRequested(); }, "nvbItemStatus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    for (const NavGroupDef& g : w.navigation())
      if (auto* header = qobject_cast<QAbstractButton*>(w.navigationElement(g.group + QStringLiteral("Header"))))
        header->setChecked(false);
    w.showTab(QStringLiteral("tabCustomers"));
    c.show();
    auto* item = qobject_cast<QAbstractButton*>(w.navigationElement(QString::fromLatin1(c.item)));
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(item->isVisibleTo(&w));
  }
}

// Captions with "&&" show one "&": so do their names on the bus, whichever
// panel model set them.
TEST(MainWindow, NoNameOnTheBusShowsACaptionsMarks) {
  MainFixture f;
  TFMain& w = *f.window;
  for (const int model : {2, 1, 0}) {
    SCOPED_TRACE(model);
    for (PageFrame* p : w.pages()) p->applyPanelModel(model);
    EXPECT_EQ(test::namesWithCaptionMarks(&w).join(u'\n').toStdString(), "");
  }
  const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
  EXPECT_EQ(name(w.page(QStringLiteral("frmGPRS"))), QStringLiteral("Προγραμματισμός GPRS & TCP/IP"));
  EXPECT_EQ(name(w.pageOf<TfrmZones>()->rdbProgrammingB), QStringLiteral("Β' προγραμματισμός (1-40 & 41-80)"));
}

// Every list and number box of every page is named by its caption, not by
// the value it shows, and every caption of a form row is bound to its control.
// Every grid and list is named by what it shows, never by its program name.
TEST(MainWindow, EveryInputIsNamedByItsCaption) {
  MainFixture f;
  TFMain& w = *f.window;
  QStringList views;
  for (PageFrame* p : w.pages()) {
    SCOPED_TRACE(p->objectName().toStdString());
    EXPECT_EQ(test::inputsNotNamedByTheirLabel(p).join(u'\n').toStdString(), "");
    for (QAbstractItemView* view : p->findChildren<QAbstractItemView*>()) {
      // The program's own views: not a header, a list box's drop-down or a
      // view Qt makes inside its own controls (a date box's calendar).
      bool inList = false;
      for (QObject* o = view->parent(); o && o != p; o = o->parent()) inList = inList || qobject_cast<QComboBox*>(o);
      if (inList || qobject_cast<QHeaderView*>(view) || view->objectName().isEmpty() ||
          view->objectName().startsWith(QLatin1String("qt_")))
        continue;
      views << p->objectName() + QLatin1Char('.') + view->objectName();
      const QString name = QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name);
      EXPECT_FALSE(name.isEmpty() || name == view->objectName() || name.startsWith(QLatin1String("grd")))
          << view->objectName().toStdString() << " is named '" << name.toStdString() << "'";
    }
  }
  for (const char* grid : {"frmCodes.grdCodesBandedView", "frmPGM.grdPGMBandedView", "frmEncoder.grdReportCodesBandedView",
                           "frmEventsPhones.grdEventsPhonesBandedView", "frmZones.grdZonesBandedView0"})
    EXPECT_TRUE(views.contains(QLatin1String(grid))) << grid;
  auto* routing = w.page(QStringLiteral("frmEventsPhones"))->findChild<QWidget*>(QStringLiteral("grdEventsPhonesBandedView"));
  EXPECT_EQ(routing->accessibleName(), QStringLiteral("Συμβάντα & τηλέφωνα - Τμήμα 1"));
  w.page(QStringLiteral("frmEventsPhones"))->findChild<QTabBar*>(QStringLiteral("tabEventsPhones"))->setCurrentIndex(2);
  EXPECT_EQ(routing->accessibleName(), QStringLiteral("Συμβάντα & τηλέφωνα - Τμήμα 3"));
}

// A reader tells the fields of a page apart by their names alone: fields
// whose captions repeat (each station's port, each supply's outputs, a
// schedule's box and its time) are named by their group too.
TEST(MainWindow, NoTwoFieldsOfAPageShareAName) {
  MainFixture f;
  TFMain& w = *f.window;
  for (PageFrame* p : w.pages()) {
    SCOPED_TRACE(p->objectName().toStdString());
    EXPECT_EQ(test::fieldsSharingAName(p).join(u'\n').toStdString(), "");
  }
  const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
  QWidget* gprs = w.page(QStringLiteral("frmGPRS"));
  EXPECT_EQ(name(gprs->findChild<QWidget*>(QStringLiteral("edtStation2SecondaryIPPort"))),
            QStringLiteral("Παράμετροι 2ου Κ.Λ.Σ. - Εναλλακτική IP - Θύρα"));
  EXPECT_EQ(name(gprs->findChild<QWidget*>(QStringLiteral("edtStation1_IP1_3"))),
            QStringLiteral("Παράμετροι 1ου Κ.Λ.Σ. - Κύρια IP - IP 1"));
}

namespace {

// The layout that holds `w` itself (a row of boxes inside a form or a grid).
QLayout* layoutHolding(QWidget* w) {
  const std::function<QLayout*(QLayout*)> search = [&](QLayout* layout) -> QLayout* {
    if (!layout) return nullptr;
    if (layout->indexOf(w) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
      if (QLayout* found = search(layout->itemAt(i)->layout())) return found;
    return nullptr;
  };
  return w->parentWidget() ? search(w->parentWidget()->layout()) : nullptr;
}

}  // namespace

// An IP address is four boxes in a row, and a reader reaches them from the
// left: the first it reaches is named as the address's first number, on
// every page that has one (the customer's, the communicator's stations and
// callbacks, the link page's).
TEST(MainWindow, EveryAddressIsNamedInTheOrderItIsRead) {
  MainFixture f;
  TFMain& w = *f.window;
  QList<QWidget*> chain;  // the window's focus order
  for (QWidget* at = w.nextInFocusChain(); at && at != &w && chain.size() < 100000; at = at->nextInFocusChain())
    chain << at;
  QStringList found, wrong;
  const auto name = [](QWidget* box) { return QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name); };
  for (PageFrame* p : w.pages()) {
    QHash<QLayout*, QList<QWidget*>> rows;
    for (QLineEdit* edit : p->findChildren<QLineEdit*>()) {
      const QString id = edit->objectName();
      if (id.contains(QLatin1String("IP")) && !id.contains(QLatin1String("Port")))
        if (QLayout* row = layoutHolding(edit)) rows[row] << edit;
    }
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
      if (it.value().size() != 4) continue;
      QList<QWidget*> boxes = it.value();
      QLayout* row = it.key();
      std::sort(boxes.begin(), boxes.end(), [row](QWidget* a, QWidget* b) { return row->indexOf(a) < row->indexOf(b); });
      found << boxes[0]->objectName();
      QString first = name(boxes[0]);
      first.chop(2);
      for (int i = 0; i < 4; ++i) {
        const QString want = first + QStringLiteral(" %1").arg(i + 1);
        if (name(boxes[i]) != want || (i > 0 && chain.indexOf(boxes[i]) < chain.indexOf(boxes[i - 1])))
          wrong << QStringLiteral("%1.%2: '%3' at %4 (want '%5')")
                       .arg(p->objectName(), boxes[i]->objectName(), name(boxes[i]))
                       .arg(chain.indexOf(boxes[i]))
                       .arg(want);
      }
    }
  }
  EXPECT_EQ(wrong.join(u'\n').toStdString(), "");
  for (const char* first : {"edtIP3", "edtStation1_IP1_3", "edtStation2_IP2_3", "edt_IP1_3", "edt_IP2_3", "edtPanelIP3"})
    EXPECT_TRUE(found.contains(QLatin1String(first))) << first << " not among " << found.join(u' ').toStdString();
  QWidget* customers = w.page(QStringLiteral("frmCustomers"));
  EXPECT_EQ(name(customers->findChild<QWidget*>(QStringLiteral("edtIP3"))), QStringLiteral("QAVIX IP 1"));
  EXPECT_EQ(name(customers->findChild<QWidget*>(QStringLiteral("edtIP0"))), QStringLiteral("QAVIX IP 4"));
}

// A grid's tick is read as a word, as the box shows it, on every grid of
// every page (Qt reads a tick cell by its model's text: none, or "true").
TEST(MainWindow, EveryTickCellIsReadInWords) {
  MainFixture f(MainFixture::administrator(), true);
  ASSERT_GE(f.data->insertCustomer(), 0);
  TFMain& w = *f.window;
  // A siren registered in the first wireless slot, and an operator.
  namespace wp = cols::wirelessPeripherals;
  ASSERT_TRUE(f.data->ostrale().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1 AND CUSTOMER_ID = ?")
                                         .arg(wp::Table.text(), wp::Type.text(), wp::Number.text()),
                                     {wireless::DeviceKindNames().at(wireless::kind::Siren), f.data->currentCustomerId()}));
  namespace wr = cols::wirelessReceiver;
  ASSERT_TRUE(f.data->ostrale().exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE CUSTOMER_ID = ?")
                                         .arg(wr::Table.text(), wr::Registered[0].text()),
                                     {f.data->currentCustomerId()}));
  f.data->ReopenCustomerTables(false);
  w.pageOf<TfrmUsers>()->btnNewUserClick();
  QStringList wrong;
  QSet<QString> gridsWithTicks;
  for (PageFrame* p : w.pages()) {
    for (QAbstractItemView* view : p->findChildren<QAbstractItemView*>()) {
      QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(view)->tableInterface();
      if (!table || !view->model()) continue;
      for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
          const QVariant tick = view->model()->index(row, column, view->rootIndex()).data(Qt::CheckStateRole);
          if (!tick.isValid()) continue;
          gridsWithTicks << p->objectName() + QLatin1Char('.') + view->objectName();
          const QString want = tick.toInt() == Qt::Checked ? QStringLiteral("Ναι") : QStringLiteral("Όχι");
          const QString read = table->cellAt(row, column)->text(QAccessible::Name);
          if (read != want)
            wrong << QStringLiteral("%1.%2 (%3, %4): '%5'").arg(p->objectName(), view->objectName()).arg(row).arg(column).arg(read);
        }
      }
    }
  }
  EXPECT_EQ(wrong.mid(0, 10).join(u'\n').toStdString(), "");
  for (const char* grid : {"frmZones.grdZonesBandedView0", "frmCodes.grdCodesBandedView", "frmPGM.grdPGMBandedView",
                           "frmEventsPhones.grdEventsPhonesBandedView", "frmWireless.grdWirelessSirensBandedView",
                           "frmUsers.grdUserRights"})
    EXPECT_TRUE(gridsWithTicks.contains(QLatin1String(grid))) << grid << " has no tick: "
                                                              << QStringList(gridsWithTicks.values()).join(u' ').toStdString();
}

// Every page gets the rules all pages share as it is registered, however it
// wired its controls: a typed number is one edit once the typing ends.
TEST(MainWindow, EveryRegisteredPagesNumberBoxesEndTypedNumbersOnce) {
  MainFixture f;
  QStringList tracking;
  for (PageFrame* p : f.window->pages())
    for (QSpinBox* spin : p->findChildren<QSpinBox*>())
      if (spin->window() == p->window() && spin->keyboardTracking())
        tracking << p->objectName() + QLatin1Char('.') + spin->objectName();
  EXPECT_EQ(tracking.join(u'\n').toStdString(), "");
}

// The page rules reach a control whenever the page makes it: after its
// registration and InitFrame, as the event loop turns, or before it first
// shows, and in a box built elsewhere and then put on the page.
TEST(MainWindow, AControlAPageMakesLaterGetsThePageRules) {
  MainFixture f;
  PageFrame* page = f.window->page(QStringLiteral("frmParameters"));
  ASSERT_TRUE(page);
  const auto addRow = [](QWidget* parent) {
    auto* box = new QGroupBox(parent);
    auto* form = new QFormLayout(box);
    auto* caption = new QLabel(QStringLiteral("Χρόνος"));
    auto* number = new QSpinBox;
    form->addRow(caption, number);
    return std::pair{caption, number};
  };
  const struct {
    const char* how;
    std::function<std::pair<QLabel*, QSpinBox*>()> make;
    std::function<void(QWidget*)> then;
  } cases[] = {
      {"made on the page, the loop turns", [&] { return addRow(page); }, [](QWidget*) { QCoreApplication::sendPostedEvents(); }},
      {"made on the page and polished at once", [&] { return addRow(page); }, [](QWidget* w) { w->ensurePolished(); }},
      {"built elsewhere, then put on the page",
       [&] {
         auto made = addRow(nullptr);
         made.second->parentWidget()->setParent(page->findChild<QGroupBox*>());
         return made;
       },
       [](QWidget*) { QCoreApplication::sendPostedEvents(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const auto [caption, number] = c.make();
    c.then(number);
    EXPECT_FALSE(number->keyboardTracking());
    EXPECT_EQ(caption->buddy(), number);
    delete number->parentWidget();
  }
}

namespace {

// The fields of a page that take a text or a value: text fields and notes
// (an editable list's text too, not the text part of a number box or a
// grid's cell editor), number boxes and lists of more than one item, where
// they take input.
QList<QWidget*> valueFields(QWidget* page) {
  QList<QWidget*> fields;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    auto* edit = qobject_cast<QLineEdit*>(w);
    auto* notes = qobject_cast<QPlainTextEdit*>(w);
    auto* spin = qobject_cast<QAbstractSpinBox*>(w);
    auto* list = qobject_cast<QComboBox*>(w);
    if (edit && (edit->isReadOnly() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))) continue;
    if ((notes && notes->isReadOnly()) || (list && (list->isEditable() || list->count() < 2))) continue;
    if ((!edit && !notes && !spin && !list) || (spin && spin->isReadOnly()) || !w->isEnabled() || !w->isVisibleTo(page))
      continue;
    bool inGrid = false;
    for (QWidget* a = w->parentWidget(); a && a != page; a = a->parentWidget())
      inGrid = inGrid || qobject_cast<QAbstractItemView*>(a);
    if (!inGrid) fields << w;
  }
  return fields;
}

QString shownText(QWidget* field) {
  if (auto* list = qobject_cast<QComboBox*>(field)) return list->currentText();
  if (auto* notes = qobject_cast<QPlainTextEdit*>(field)) return notes->toPlainText();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) return spin->text();
  return qobject_cast<QLineEdit*>(field)->text();
}

// The next character of its kind: a digit, a hexadecimal letter, a letter.
QChar nextOfKind(QChar c) {
  if (c.isDigit()) return QChar(u'0' + (c.digitValue() + 1) % 10);
  if (c >= u'A' && c <= u'F') return c == u'F' ? u'A' : QChar(c.unicode() + 1);
  if (c >= u'a' && c <= u'f') return c == u'f' ? u'a' : QChar(c.unicode() + 1);
  return c == u'A' ? u'B' : u'A';
}

// A text the field takes that differs from what it shows: the next item,
// number, time or date; a text with its last character the next of its
// kind (a code or key keeps its length and digits); for an empty field a
// number (every text field takes digits).
QString anotherText(QWidget* field) {
  if (auto* list = qobject_cast<QComboBox*>(field)) return list->itemText((list->currentIndex() + 1) % list->count());
  if (auto* spin = qobject_cast<QSpinBox*>(field)) {
    const int v = spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1;
    return spin->prefix() + QString::number(v) + spin->suffix();
  }
  if (auto* time = qobject_cast<QTimeEdit*>(field)) return time->time().addSecs(60).toString(time->displayFormat());
  if (auto* date = qobject_cast<DateEdit*>(field))
    return (date->date().isValid() ? date->date().addDays(1) : QDate(2027, 1, 2)).toString(QStringLiteral("dd/MM/yyyy"));
  QString text = shownText(field);
  if (text.isEmpty()) return QStringLiteral("1234");
  text.back() = nextOfKind(text.back());
  return text;
}

bool anEditIsOpen(TDataModule1& data) {
  return data.ostrale().inTransaction() || data.users().inTransaction() || data.stations().inTransaction();
}

void dropEdits(TDataModule1& data) {
  for (SqlDatabase* db : {&data.ostrale(), &data.users(), &data.stations()})
    if (db->inTransaction()) db->rollback();
  data.ReopenCustomerTables(false);
}

}  // namespace

// Dictation and screen-reader tools set a field's text through the
// accessibility interface. Every field of every page stores it as it stores
// a typed text: the edit opens the transaction that the save question
// settles, and the rows read again show what was set.
TEST(MainWindow, EveryFieldStoresWhatIsSetThroughTheAccessibilityInterface) {
  MainFixture f(MainFixture::administrator(), true);
  ASSERT_GE(f.data->insertCustomer(), 0);
  ASSERT_TRUE(f.data->save());
  TFMain& w = *f.window;
  enum class Way { Value, Replace, NumberValue };
  // Pages whose fields are the program's settings, kept in the settings
  // file when the program ends: no customer edit opens.
  const QStringList settingsPages = {QStringLiteral("frmModem"), QStringLiteral("frmStatus")};
  QStringList wrong;
  QStringList stored;
  int tried = 0;
  for (PageFrame* p : w.pages()) {
    for (QWidget* field : valueFields(p)) {
      for (const Way way : {Way::Value, Way::Replace, Way::NumberValue}) {
        if (!field->isEnabled()) continue;  // a rule of the page greyed it meanwhile
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
        const QString name = p->objectName() + QLatin1Char('.') + field->objectName() + QLatin1Char('/') +
                             QString::number(int(way));
        const QString before = shownText(field);
        const QString text = anotherText(field);
        switch (way) {
          case Way::Value: iface->setText(QAccessible::Value, text); break;
          case Way::Replace:
            if (qobject_cast<QComboBox*>(field)) continue;
            if (!iface->editableTextInterface()) {
              wrong << name + QStringLiteral(": no editable text");
              continue;
            }
            iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
            break;
          case Way::NumberValue: {
            auto* spin = qobject_cast<QSpinBox*>(field);
            if (!spin) continue;
            if (!iface->valueInterface()) {
              wrong << name + QStringLiteral(": no value");
              continue;
            }
            iface->valueInterface()->setCurrentValue(spin->value() < spin->maximum() ? spin->value() + 1
                                                                                    : spin->value() - 1);
            break;
          }
        }
        ++tried;
        const QString set = shownText(field);
        if (set == before) {
          wrong << name + QStringLiteral(": not taken ('%1' for '%2')").arg(set, text);
          continue;
        }
        if (settingsPages.contains(p->objectName())) continue;
        if (!anEditIsOpen(*f.data)) wrong << name + QStringLiteral(": no edit open");
        f.data->ReopenCustomerTables(false);
        if (shownText(field) != set) wrong << name + QStringLiteral(": '%1' stored as '%2'").arg(set, shownText(field));
        else stored << p->objectName() + QLatin1Char('.') + field->objectName();
        dropEdits(*f.data);
      }
    }
  }
  EXPECT_GT(tried, 100);
  EXPECT_EQ(wrong.join(u'\n').toStdString(), "");
  for (const char* field : {"frmCustomers.edtOccupation", "frmCustomers.edtFirstName", "frmCustomers.edtFax",
                            "frmCustomers.edtTown", "frmCustomers.edtCloudID", "frmParameters.edtDisplayMessage",
                            "frmCustomers.mmoCustomerNotes", "frmPowerSupplies.edtPS1Current1"})
    EXPECT_TRUE(stored.contains(QLatin1String(field))) << field;
}

namespace {

// The text fields of a page that take text, on every tab: not a number box's
// text part, an editable list's, a grid cell's editor or a dialog's.
QList<QLineEdit*> textFields(PageFrame* page) {
  QList<QLineEdit*> fields;
  for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
    QWidget* parent = edit->parentWidget();
    if (edit->isReadOnly() || !edit->isEnabled() || edit->window() != page->window()) continue;
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) continue;
    bool inGrid = false;
    for (QWidget* a = parent; a && a != page; a = a->parentWidget()) inGrid = inGrid || qobject_cast<QAbstractItemView*>(a);
    if (!inGrid) fields << edit;
  }
  return fields;
}

// A field visited by the keyboard: the focus comes in and goes on.
void visit(QWidget* field) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(field, &in);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(field, &out);
}

// Capitals without accents: how the fields may show what was set.
QString folded(const QString& text) {
  QString out;
  for (const QChar c : text.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) out += c.toUpper();
  return out;
}

// What a field may show of a text set into it: the text, or what its rule
// keeps of it (capitals, characters dropped).
bool keptOf(const QString& shown, const QString& set) {
  const QString s = folded(shown), t = folded(set);
  qsizetype at = 0;
  for (const QChar c : s) {
    at = t.indexOf(c, at);
    if (at < 0) return false;
    ++at;
  }
  return true;
}

}  // namespace

namespace {

// What became of a text put into a field: what it shows once the edit has
// ended and the program has had its turn, what is stored (the customer's
// tables read again; the settings pages store nothing per customer), and
// the boxes it brought.
struct FieldOutcome {
  QString shown;
  QString stored;
  QStringList boxes;
  bool operator==(const FieldOutcome&) const = default;
};

QString describe(const FieldOutcome& o) {
  return QStringLiteral("'%1' shown, '%2' stored, boxes [%3]").arg(o.shown, o.stored, o.boxes.join(QStringLiteral("; ")));
}

// The page's tabs that hold `field` shown, as a person would bring it up.
void bringUp(QWidget* field, QWidget* page) {
  for (QWidget* a = field; a && a != page; a = a->parentWidget())
    if (QWidget* stack = a->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(a);
}

}  // namespace

// Every text field of every page, on every tab, takes a text the same way
// however it comes in: set from outside (a screen reader's set-text, which
// moves no focus), or pasted and left with Tab. Each is first given a text
// of its own and every other field of the page is visited and given one;
// then texts it may refuse (as they change it or as its edit ends) come in
// both ways, and each way shows the same, stores the same and brings the
// same boxes: the field's own last text or what its rule keeps of the one
// put in, never another field's. No box opens inside the reader's call: a
// refusal's box shows once the call has returned, and so does a question a
// number box's end asks.
TEST(MainWindow, EveryFieldTakesATextTheSameWayFromOutsideAsPastedAndLeft) {
  MainFixture f(MainFixture::administrator(), true);
  ASSERT_GE(f.data->insertCustomer(), 0);
  ASSERT_TRUE(f.data->save());
  TFMain& w = *f.window;
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const QStringList settingsPages = {QStringLiteral("frmModem"), QStringLiteral("frmStatus")};
  const QStringList texts = {QStringLiteral("x"),  QStringLiteral("1x"), QStringLiteral("#"),
                             QStringLiteral("ά"), QStringLiteral("12"), QString()};
  const auto setFromOutside = [](QWidget* field, const QString& text) {
    QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, text);
  };
  QStringList wrong;
  int compared = 0;
  for (PageFrame* p : w.pages()) {
    w.showTab(p->placement().tab);
    const QList<QLineEdit*> fields = textFields(p);
    const QString page = p->objectName() + QLatin1Char('.');
    const bool stores = !settingsPages.contains(p->objectName());
    QHash<QLineEdit*, QString> own;
    for (QLineEdit* field : fields) {
      visit(field);
      setFromOutside(field, anotherText(field));
      QCoreApplication::processEvents();
      own[field] = field->text();
    }
    const auto outcome = [&](QLineEdit* field, int boxesBefore) {
      QCoreApplication::processEvents();
      FieldOutcome o;
      o.shown = field->text();
      for (int i = boxesBefore; i < f.messages.count(); ++i) o.boxes << f.messages.shown()[i].text;
      if (stores) {
        f.data->ReopenCustomerTables(false);
        o.stored = field->text();
      }
      return o;
    };
    for (QLineEdit* field : fields) {
      const QString name = page + field->objectName();
      bringUp(field, p);
      for (const QString& text : texts) {
        if (!field->isEnabled()) break;  // a rule of the page greyed it meanwhile
        const auto fromOwn = [&] {
          setFromOutside(field, own[field]);
          for (QLineEdit* other : fields)
            if (other != field) visit(other);
          QCoreApplication::processEvents();
        };
        fromOwn();
        int boxes = f.messages.count();
        setFromOutside(field, text);
        if (f.messages.count() != boxes) wrong << name + QStringLiteral(": a box inside the call for '%1'").arg(text);
        const FieldOutcome outside = outcome(field, boxes);
        if (outside.shown != own[field] && !keptOf(outside.shown, text))
          wrong << name + QStringLiteral(": '%1' set, %2, its own '%3'").arg(text, describe(outside), own[field]);
        if (stores && outside.stored != outside.shown)
          wrong << name + QStringLiteral(": '%1' set, %2").arg(text, describe(outside));
        if (field->isVisible()) {
          fromOwn();
          boxes = f.messages.count();
          field->setFocus();
          field->selectAll();
          if (text.isEmpty()) {
            field->del();
          } else {
            QApplication::clipboard()->setText(text);
            field->paste();
          }
          QTest::keyClick(field, Qt::Key_Tab);
          const FieldOutcome left = outcome(field, boxes);
          if (left != outside)
            wrong << name + QStringLiteral(": '%1' set from outside: %2; pasted and left: %3")
                                .arg(text, describe(outside), describe(left));
          ++compared;
        }
        own[field] = outside.shown;
      }
    }
    // A number box's end asks its question once the call has returned.
    for (QAbstractSpinBox* box : p->findChildren<QAbstractSpinBox*>()) {
      if (!box->isEnabled() || box->isReadOnly() || box->window() != p->window()) continue;
      const int boxes = f.messages.count();
      setFromOutside(box, QStringLiteral("0"));
      if (f.messages.count() != boxes) wrong << page + box->objectName() + QStringLiteral(": a box inside the call");
      QCoreApplication::processEvents();
    }
    dropEdits(*f.data);
  }
  EXPECT_GT(compared, 500);
  EXPECT_EQ(wrong.join(u'\n').toStdString(), "");
}

// A screen reader's press of a toolbar button returns before the click runs,
// so a click that opens a modal window (Get all asks first) never holds the
// reader's call; the click follows on the next turn.
TEST(MainWindow, EveryToolbarButtonsPressReturnsAtOnce) {
  MainFixture f;
  TFMain& w = *f.window;
  auto* bar = w.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
  ASSERT_TRUE(bar);
  const auto pressOnBus = [](QToolButton* b) {
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(b)->actionInterface();
    ASSERT_TRUE(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
  };
  QStringList pressed;
  for (QToolButton* b : bar->findChildren<QToolButton*>()) {
    QAction* a = b->defaultAction();
    if (!a) continue;  // the overflow arrow
    SCOPED_TRACE(a->objectName().toStdString());
    const bool enabled = a->isEnabled();
    a->setEnabled(true);  // Get all and Send all wait for a connection
    QSignalSpy triggered(a, &QAction::triggered);
    pressOnBus(b);
    EXPECT_EQ(triggered.size(), 0);
    EXPECT_EQ(f.messages.count(), 0);
    QCoreApplication::removePostedEvents(b, QEvent::MetaCall);  // the click itself is not this test's
    a->setEnabled(enabled);
    pressed << a->objectName();
  }
  for (const char* name : {"mnuSave", "mnuAbort", "mnuGetAll", "mnuSendAll", "mnuDisconnect", "mnuConnect"})
    EXPECT_TRUE(pressed.contains(QLatin1String(name))) << name;

  QAction* getAll = w.menuAction(QStringLiteral("mnuGetAll"));
  getAll->setEnabled(true);
  f.messages.answer(mb::IdCancel);
  pressOnBus(qobject_cast<QToolButton*>(bar->widgetForAction(getAll)));
  EXPECT_EQ(f.messages.count(), 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(f.messages.count(), 1);
  EXPECT_EQ(f.messages.shown().first().caption, str::GetAllCaption);
}

// Only the control that holds the focus says so on the bus: the tab shown
// of a page's tab bar, on a page shown or not, is not focused while another
// control holds the focus.
TEST(MainWindow, NoTabIsFocusedWhileItsBarIsNot) {
  MainFixture f;
  TFMain& w = *f.window;
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.showTab(QStringLiteral("tabStatus"));
  const QList<QTabBar*> bars = w.findChildren<QTabBar*>();
  EXPECT_GE(bars.size(), 7);
  QStringList focused;
  for (QTabBar* bar : bars) {
    QAccessibleInterface* onBus = QAccessible::queryAccessibleInterface(bar);
    ASSERT_TRUE(onBus);
    for (int i = 0; i < bar->count(); ++i)
      if (onBus->child(i)->state().focused && !bar->hasFocus()) focused << onBus->child(i)->text(QAccessible::Name);
  }
  EXPECT_EQ(focused.join(u'\n').toStdString(), "");
}

TEST(MainWindow, PagesMenuAndNavigationItemsKeepTheirPlacesAndCaptions) {
  MainFixture f;
  TFMain& w = *f.window;
  auto items = [&w](const char* menu) {
    QStringList out;
    for (QAction* a : w.menuAction(QString::fromLatin1(menu))->menu()->actions())
      out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
  };
  EXPECT_EQ(items("mnuProgramming"),
            QStringList({"mnuParameters", "mnuTimes", "mnuZones", "mnuCodes", "mnuPGM", "mnuPhones", "mnuEncoder",
                         "mnuGPRS", "mnuEventsPhones", "mnuDownload"}));
  EXPECT_EQ(items("mnuCommunication"), QStringList({"mnuComSettings", "-", "mnuConnect", "mnuDisconnect", "-",
                                                    "mnuGetAll", "mnuSendAll", "-", "mnuAbort"}));
  EXPECT_EQ(w.menuAction(QStringLiteral("mnuTimes"))->text(), str::MnuTimes);
  EXPECT_EQ(w.menuAction(QStringLiteral("mnuEventsPhones"))->toolTip(), str::MnuEventsPhonesHint);
  EXPECT_EQ(qobject_cast<QToolButton*>(w.navigationElement(QStringLiteral("nvbItemTimes")))->text(), str::NavItemTimes);
  EXPECT_EQ(qobject_cast<QToolButton*>(w.navigationElement(QStringLiteral("nvbItemSystemInfo")))->text(),
            str::NavItemSystemInfo);
  w.menuAction(QStringLiteral("mnuComSettings"))->trigger();
  EXPECT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabCommunication"));
  w.menuAction(QStringLiteral("mnuTimes"))->trigger();
  EXPECT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabTimes"));
  // Every tab of the navigation exists, the window's own ones too.
  for (const NavGroupDef& g : w.navigation())
    for (const NavItemDef& i : g.items) EXPECT_NE(w.tab(i.tab), nullptr) << i.tab.toStdString();
}

TEST(MainWindow, MenuConnectCommandsReachTheCommunicationPage) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  TfrmModem* modem = w.pageOf<TfrmModem>();
  ASSERT_NE(modem, nullptr);
  // The connect-via choices press the page's radio buttons.
  const QList<QPair<const char*, QRadioButton*>> via = {{"mnuConnectInterface", modem->rdbDirectConnection},
                                                        {"mnuConnectCloud", modem->rdbCloudConnection},
                                                        {"mnuConnectModem", modem->rdbModemConnection},
                                                        {"mnuConnectGPRS", modem->rdbGPRSConnection}};
  for (const auto& [item, radio] : via) {
    w.menuAction(QString::fromLatin1(item))->trigger();
    EXPECT_TRUE(radio->isChecked()) << item;
  }
  // A medium chosen on the page presses its item and gives Connect its hint.
  const struct {
    QRadioButton* radio;
    const char* item;
    QString hint;
  } chosen[] = {{modem->rdbCloudConnection, "mnuConnectCloud", str::HintConnectCloud},
                {modem->rdbDirectConnection, "mnuConnectInterface", str::HintConnectInterface},
                {modem->rdbModemConnection, "mnuConnectModem", str::HintConnectModem},
                {modem->rdbGPRSConnection, "mnuConnectGPRS", str::HintConnectGprs}};
  for (const auto& c : chosen) {
    c.radio->click();
    EXPECT_TRUE(w.menuAction(QString::fromLatin1(c.item))->isChecked()) << c.item;
    EXPECT_EQ(w.menuAction(QStringLiteral("mnuConnect"))->toolTip(), c.hint) << c.item;
  }
  // Connect with a value of the chosen medium missing brings up the
  // communication page, and its Connect reports the missing value.
  const auto menuConnectShowsThePage = [&](const QString& box) {
    ASSERT_NE(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabCommunication"));
    f.messages.clear();
    w.menuAction(QStringLiteral("mnuConnect"))->trigger();
    EXPECT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabCommunication"));
    ASSERT_EQ(f.messages.count(), 1);
    EXPECT_EQ(f.messages.shown().first().text, box);
    EXPECT_FALSE(w.session().connected());
  };
  w.pageOf<TfrmCustomers>()->navButton(TfrmCustomers::Nav::Insert)->click();
  modem->rdbStaticIP->click();
  modem->edtPanelIP0->clear();
  menuConnectShowsThePage(str::InvalidIp);

  // A host name without its port: the page refuses it, so the menu shows it.
  modem->rdbStaticAddress->click();
  modem->edtPanelAddress->setText(QStringLiteral("panel.example"));
  modem->edtPanelPort->clear();
  w.menuAction(QStringLiteral("mnuTimes"))->trigger();
  menuConnectShowsThePage(str::NoPort);
}

TEST(MainWindow, PlacementIsRestoredOnceAndWrittenAtDestroy) {
  MainFixture f;
  {
    IniFile ini(paths::iniPath());
    ini.load();
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Left"), 33);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Top"), 44);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Width"), 800);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Height"), 600);
    ASSERT_TRUE(ini.save());
  }
  TFMain& w = *f.window;
  w.show();
  EXPECT_EQ(w.geometry(), QRect(33, 44, 800, 600));
  w.setGeometry(50, 60, 700, 500);
  w.hide();
  w.show();  // a later activation does not move it back
  EXPECT_EQ(w.geometry().topLeft(), QPoint(50, 60));
  f.window.reset();
  IniFile ini(paths::iniPath());
  ini.load();
  EXPECT_EQ(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Width"), 0), 700);
  EXPECT_EQ(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Left"), 0), 50);
  EXPECT_EQ(ini.readInteger(QStringLiteral("Form"), QStringLiteral("State"), -1), 0);
}

// ---- Login window ---------------------------------------------------------

namespace {
struct UsersFile {
  test::TempHome home;
  SqlDatabase db{QStringLiteral("login-ui-test")};
  UsersFile() {
    EXPECT_TRUE(db.create(home.file(QStringLiteral("Users.ABS"))));
    EXPECT_TRUE(createSchema(db, Db::Users));
  }
};
void type(TFLogin& login, const QString& name, const QString& password) {
  login.edtUserName->setText(name);
  login.edtPassword->setText(password);
  QTest::keyClick(login.edtPassword, Qt::Key_Return);
}
}  // namespace

TEST(LoginWindow, ThreeWrongAttemptsEndWithoutAcceptance) {
  UsersFile users;
  ASSERT_GE(createFirstAdministrator(users.db, QStringLiteral("Admin"), QStringLiteral("pw")), 0);
  TFLogin login(users.db);
  QTimer::singleShot(0, &login, [&] {
    type(login, QStringLiteral("admin"), QStringLiteral("x"));
    EXPECT_TRUE(login.edtPassword->text().isEmpty());  // emptied after a failure
    EXPECT_TRUE(login.isVisible());
    type(login, QStringLiteral("admin"), QStringLiteral("PW"));
    type(login, QString(), QString());
  });
  login.exec();
  EXPECT_FALSE(login.FAccepted);
  EXPECT_EQ(login.failedAttempts(), 3);
  EXPECT_EQ(login.windowTitle(), QStringLiteral("Orvane Login"));
  EXPECT_TRUE(login.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(login.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(LoginWindow, CorrectThirdAttemptFromUserNameBoxIsAccepted) {
  UsersFile users;
  const qint64 id = createFirstAdministrator(users.db, QStringLiteral("Ελένη"), QStringLiteral("Κλειδί"));
  TFLogin login(users.db);
  QTimer::singleShot(0, &login, [&] {
    type(login, QStringLiteral("ελένη"), QStringLiteral("x"));
    type(login, QStringLiteral("ελένη"), QStringLiteral("y"));
    login.edtUserName->setText(QStringLiteral("ΕΛΈΝΗ"));
    login.edtPassword->setText(QStringLiteral("Κλειδί"));
    QTest::keyClick(login.edtUserName, Qt::Key_Return);
  });
  login.exec();
  EXPECT_TRUE(login.FAccepted);
  EXPECT_EQ(login.acceptedId(), id);
  EXPECT_EQ(login.lblUserName->text(), QStringLiteral("Χρήστης"));
  EXPECT_EQ(login.lblPassword->text(), QStringLiteral("Κωδικός"));
}

TEST(FirstAdministrator, RefusesMismatchThenStoresHashedRow) {
  UsersFile users;
  ScriptedMessages messages;
  TFFirstAdmin dialog(users.db);
  QTimer::singleShot(0, &dialog, [&] {
    dialog.edtAdminName->setText(QStringLiteral("Διαχειριστής"));
    dialog.edtAdminPassword->setText(QStringLiteral("abc"));
    dialog.edtAdminRepeat->setText(QStringLiteral("abd"));
    dialog.edtAdminRepeat->setFocus();
    dialog.btnOk->click();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(dialog.isVisible());
    // Both are typed anew, from the first.
    EXPECT_EQ(dialog.edtAdminPassword->text(), QString());
    EXPECT_EQ(dialog.edtAdminRepeat->text(), QString());
    EXPECT_EQ(dialog.focusWidget(), dialog.edtAdminPassword);
    EXPECT_EQ(dialog.edtAdminName->text(), QStringLiteral("Διαχειριστής"));
    dialog.edtAdminPassword->setText(QStringLiteral("abc"));
    dialog.edtAdminRepeat->setText(QStringLiteral("abc"));
    dialog.btnOk->click();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_FALSE(needsFirstAdministrator(users.db));
  EXPECT_TRUE(password::isHash(users.db.scalar(QStringLiteral("SELECT PASSWORD FROM Access")).toString()));
}

// ---- The whole program, start to close ----------------------------------------

TEST(Program, FirstStartAdministratorLoginMainWindowAndClose) {
  test::TempHome home;
  ScriptedMessages messages;
  StartupScript script;
  script.lockFolder = home.path();
  bool sawFirstAdmin = false, sawLogin = false, sawMain = false, secondRefused = false;
  script.firstAdmin = [&](TFFirstAdmin* d) {
    sawFirstAdmin = true;
    d->edtAdminName->setText(QStringLiteral("Διαχειριστής"));
    d->edtAdminPassword->setText(QStringLiteral("μυστικό"));
    d->edtAdminRepeat->setText(QStringLiteral("μυστικό"));
    d->btnOk->click();
  };
  script.login = [&](TFLogin* l) {
    sawLogin = true;
    l->edtUserName->setText(QStringLiteral("ΔΙΑΧΕΙΡΙΣΤΉΣ"));
    l->edtPassword->setText(QStringLiteral("μυστικό"));
    l->btnEnter->click();
  };
  script.mainShown = [&](TFMain* w) {
    sawMain = true;
    EXPECT_TRUE(w->isVisible());
    // The shared dialogs exist before the message loop runs.
    ASSERT_NE(FFind, nullptr);
    EXPECT_EQ(FFind->parentWidget(), w);
    EXPECT_TRUE(shell().rights.isAdministrator());
    EXPECT_EQ(shell().rights.userName(), QStringLiteral("Διαχειριστής"));
    // The first control of the page shown has the focus, not a frame a
    // reader cannot name.
    QApplication::setActiveWindow(w);
    EXPECT_EQ(QApplication::focusWidget(), w->pageOf<TfrmCustomers>()->navButton(TfrmCustomers::Nav::First));
    // A second start while this one runs ends at once.
    InstanceLock second(InstanceLock::nameForProgram(QCoreApplication::applicationFilePath()), home.path());
    secondRefused = !second.acquire();
    // An open customer transaction: Cancel keeps the program, Yes commits
    // and closes.
    ASSERT_TRUE(DataModule1->ostrale().begin());
    messages.answer(mb::IdCancel);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(DataModule1->ostrale().inTransaction());
    messages.answer(mb::IdYes);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(DataModule1->ostrale().inTransaction());
  };
  const int code = runProgram(script);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(sawFirstAdmin);
  EXPECT_TRUE(sawLogin);
  EXPECT_TRUE(sawMain);
  EXPECT_TRUE(secondRefused);
  EXPECT_EQ(DataModule1, nullptr);
  EXPECT_EQ(FMain, nullptr);
  EXPECT_EQ(FFind, nullptr);
  // Two save questions were asked.
  int saveQuestions = 0;
  for (const MessageRequest& r : messages.shown()) saveQuestions += r.flags == mb::WarningYesNoCancel;
  EXPECT_EQ(saveQuestions, 2);
  // The placement was written at the end.
  IniFile ini(paths::iniPath());
  ini.load();
  EXPECT_TRUE(ini.hasKey(QStringLiteral("Form"), QStringLiteral("Width")));
}

TEST(Program, LoginCancelledEndsWithoutMainWindowOrPlacement) {
  test::TempHome home;
  ScriptedMessages messages;
  // An operator exists already: no first-run question.
  {
    QDir().mkpath(paths::databasesDir());
    SqlDatabase users(QStringLiteral("cancel-test"));
    ASSERT_TRUE(createDatabases(paths::databasesDir()));
    ASSERT_TRUE(users.open(paths::databasesDir() + QStringLiteral("/Users.ABS")));
    ASSERT_GE(createFirstAdministrator(users, QStringLiteral("a"), QStringLiteral("b")), 0);
  }
  StartupScript script;
  script.lockFolder = home.path();
  bool sawMain = false;
  script.firstAdmin = [](TFFirstAdmin*) { ADD_FAILURE() << "first-run question asked again"; };
  script.login = [](TFLogin* l) { l->btnCancel->click(); };
  script.mainShown = [&](TFMain*) { sawMain = true; };
  EXPECT_EQ(runProgram(script), 0);
  EXPECT_FALSE(sawMain);
  IniFile ini(paths::iniPath());
  ini.load();
  EXPECT_FALSE(ini.hasKey(QStringLiteral("Form"), QStringLiteral("Width")));
}

// ---- Wireless deletion marks cleared at program end ------------------------------

TEST(Wireless, DeselectAllClearsOnlyTheCurrentCustomersMarks) {
  test::TempHome home;
  ScriptedMessages messages;
  TDataModule1 module;
  ASSERT_TRUE(module.DataModuleCreate());
  SqlDatabase& db = module.ostrale();
  const CustomerResult a = InsertNewCustomer(db, createDateText(QDateTime::currentDateTime()));
  const CustomerResult b = InsertNewCustomer(db, createDateText(QDateTime::currentDateTime()));
  ASSERT_TRUE(a.ok && b.ok);
  const QString marked = QStringLiteral("SELECT count(*) FROM WirelessPeripherals1 WHERE %1 <> 0 AND CUSTOMER_ID = ?")
                             .arg(quoteIdent(QStringLiteral("DELETE")));
  ASSERT_TRUE(db.exec(QStringLiteral("UPDATE WirelessPeripherals1 SET %1 = 1").arg(quoteIdent(QStringLiteral("DELETE")))));
  ASSERT_TRUE(module.moveToCustomer(a.custId));
  TfrmWireless page;
  EXPECT_TRUE(page.mnuDeselectAllClick(nullptr));
  EXPECT_EQ(db.scalar(marked, {a.custId}).toInt(), 0);
  EXPECT_EQ(db.scalar(marked, {b.custId}).toInt(), 48);
  module.DataModuleDestroy();
}

// ---- Pages within the page area ---------------------------------------------------

// At the window's normal size every page fits the page area's width (only
// tall pages scroll, downwards), and every page opens with the same bold
// header label.
TEST(MainWindow, EveryPageFitsTheWidthAndHasABoldHeader) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  w.show();
  w.resize(1016, 734);
  QStringList tooWide, plainHeader;
  for (QScrollArea* scroll : w.pagAllPages->findChildren<QScrollArea*>()) {
    auto* frame = qobject_cast<PageFrame*>(scroll->widget());
    if (!frame) continue;
    w.pagAllPages->setCurrentWidget(scroll->parentWidget());
    QApplication::processEvents();
    if (scroll->horizontalScrollBar()->maximum() > 0) tooWide << frame->objectName();
    QLabel* header = nullptr;
    for (QLabel* l : frame->findChildren<QLabel*>())
      if (l->objectName().startsWith(QLatin1String("lbl")) && l->objectName().endsWith(QLatin1String("Top"))) header = l;
    if (header && !header->font().bold()) plainHeader << header->objectName();
  }
  EXPECT_TRUE(tooWide.isEmpty()) << tooWide.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(plainHeader.isEmpty()) << plainHeader.join(QLatin1Char(' ')).toStdString();
}

TEST(MainWindow, AbsentWirelessReceiverHidesItsPageAndMovesTheWindowOffIt) {
  MainFixture f;
  TFMain& w = *f.window;
  QByteArray image(100, '\0');
  QByteArray map(80, '\0');
  for (int p = 0; p < 80; ++p) map[p] = char(p + 1);
  auto report = [&](bool receiver) {
    image[99] = char(receiver ? 0x10 : 0);
    w.pageOf<TfrmStatus>()->showStatus(*status::decodeStatusImage(image, map, 0x95));
  };
  auto* settingsHeader = qobject_cast<QAbstractButton*>(w.navigationElement(QStringLiteral("nvbGroupSettingsHeader")));
  settingsHeader->setChecked(false);
  w.showTab(QStringLiteral("tabWireless"));
  report(false);
  EXPECT_TRUE(w.navigationElement(QStringLiteral("nvbItemWireless"))->isHidden());
  EXPECT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabStatus"));
  EXPECT_TRUE(settingsHeader->isChecked());
  auto* statusTabs = w.pageOf<TfrmStatus>()->findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  EXPECT_EQ(statusTabs->currentWidget()->objectName(), QStringLiteral("tabZones"));
  report(true);
  EXPECT_FALSE(w.navigationElement(QStringLiteral("nvbItemWireless"))->isHidden());
  // Away from the wireless page an absent receiver only hides the item.
  w.showTab(QStringLiteral("tabZones"));
  report(false);
  EXPECT_EQ(w.pagAllPages->currentWidget()->objectName(), QStringLiteral("tabZones"));
}

TEST(MainWindow, ReceiverBitNeverShowsTheWirelessItemWithoutItsRight) {
  OperatorRights op;
  op.setOperator(7, QStringLiteral("op"), false);
  for (Right r : allRights()) op.set(r, r != Right::Wireless);
  MainFixture f(op);
  TFMain& w = *f.window;
  QByteArray image(100, '\0');
  image[99] = char(0x10);
  QByteArray map(80, '\0');
  w.pageOf<TfrmStatus>()->showStatus(*status::decodeStatusImage(image, map, 0x95));
  EXPECT_TRUE(w.navigationElement(QStringLiteral("nvbItemWireless"))->isHidden());
  auto* statusTabs = w.pageOf<TfrmStatus>()->findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  EXPECT_TRUE(statusTabs->isTabVisible(statusTabs->indexOf(w.pageOf<TfrmStatus>()->findChild<QWidget*>(QStringLiteral("tabWiPer")))));
}

// At the designed size the pages laid out to fit show their Get and Send
// buttons without scrolling (the times page on both its tabs).
TEST(MainWindow, PagesThatFitShowTheirButtonsWithoutScrolling) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  w.show();
  w.resize(1016, 734);
  const QStringList fitting{QStringLiteral("frmTimes"), QStringLiteral("frmParameters"), QStringLiteral("frmEncoder"),
                            QStringLiteral("frmCodes"), QStringLiteral("frmCardReaders")};
  QStringList scrolled, seen;
  for (QScrollArea* scroll : w.pagAllPages->findChildren<QScrollArea*>()) {
    auto* frame = qobject_cast<PageFrame*>(scroll->widget());
    if (!frame || !fitting.contains(frame->objectName())) continue;
    seen << frame->objectName();
    w.pagAllPages->setCurrentWidget(scroll->parentWidget());
    auto* tabs = frame->findChild<QTabWidget*>(QStringLiteral("pagTimes"));
    for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
      if (tabs) tabs->setCurrentIndex(t);
      QApplication::processEvents();
      if (scroll->verticalScrollBar()->maximum() > 0 || scroll->horizontalScrollBar()->maximum() > 0)
        scrolled << frame->objectName() + QStringLiteral(" %1").arg(t);
    }
  }
  EXPECT_EQ(seen.size(), fitting.size());
  EXPECT_TRUE(scrolled.isEmpty()) << scrolled.join(QLatin1Char(',')).toStdString();
}

// At the designed size the communication page's Connect and Disconnect and
// the communicator page's Get and Send (on each of its tabs) lie within the
// page area, and neither page scrolls.
TEST(MainWindow, ConnectAndCommunicatorButtonsShowWithoutScrolling) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  w.show();
  w.resize(1016, 734);
  const struct {
    const char* frame;
    const char* tabs;
    QStringList buttons;
  } pages[] = {
      {"frmModem", nullptr, {QStringLiteral("btnConnect"), QStringLiteral("btnDisconnect")}},
      {"frmGPRS", "pagGPRS", {QStringLiteral("btnGetGPRS"), QStringLiteral("btnSendGPRS")}},
  };
  for (const auto& p : pages) {
    auto* frame = w.pagAllPages->findChild<PageFrame*>(QString::fromLatin1(p.frame));
    ASSERT_NE(frame, nullptr) << p.frame;
    auto* scroll = qobject_cast<QScrollArea*>(frame->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr) << p.frame;
    w.pagAllPages->setCurrentWidget(scroll->parentWidget());
    auto* tabs = p.tabs ? frame->findChild<QTabWidget*>(QString::fromLatin1(p.tabs)) : nullptr;
    for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
      if (tabs) tabs->setCurrentIndex(t);
      QApplication::processEvents();
      const QString where = QString::fromLatin1(p.frame) + QStringLiteral(" %1").arg(t);
      EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << where.toStdString();
      for (const QString& name : p.buttons) {
        auto* b = frame->findChild<QWidget*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        const QRect shown(b->mapTo(scroll->viewport(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible() && scroll->viewport()->rect().contains(shown)) << (where + ' ' + name).toStdString();
      }
    }
  }
}

// The status page's six tab captions show whole, without scroll arrows: on
// two lines at the designed size, on one line where the window is wide
// enough. The captions themselves stay as they are.
TEST(MainWindow, StatusTabsShowTheirWholeCaptions) {
  MainFixture f(MainFixture::administrator(), true);
  TFMain& w = *f.window;
  w.show();
  w.showTab(QStringLiteral("tabStatus"));
  auto* tabs = w.pageOf<TfrmStatus>()->findChild<QTabWidget*>(QStringLiteral("pagStatus"));
  ASSERT_NE(tabs, nullptr);
  for (int i = 0; i < tabs->count(); ++i) tabs->setTabVisible(i, true);  // the most a panel shows
  QTabBar* bar = tabs->tabBar();
  const auto captionsShowWhole = [&](const QSize& window) {
    w.resize(window);
    QApplication::processEvents();
    for (int i = 0; i < tabs->count(); ++i)
      EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << tabs->tabText(i).toStdString() << " at " << window.width();
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
      EXPECT_FALSE(arrow->isVisible()) << "scroll arrows at " << window.width();
    EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
    return bar->height();
  };
  const int designed = captionsShowWhole(QSize(1016, 734));
  const int wide = captionsShowWhole(QSize(1700, 900));
  EXPECT_LT(wide, designed) << "one line of caption where there is room";
  EXPECT_EQ(tabs->tabText(tabs->indexOf(tabs->findChild<QWidget*>(QStringLiteral("tabWiPer")))), str::StatusTabWireless);
  EXPECT_EQ(tabs->tabText(tabs->indexOf(tabs->findChild<QWidget*>(QStringLiteral("tabPowerSuppliesStatus")))),
            str::StatusTabPowerSupplies);
}

