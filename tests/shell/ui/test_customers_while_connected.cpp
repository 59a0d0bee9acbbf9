// The customers page while a panel is connected, in the whole main window:
// the status poll leaves the customer free, a transfer that works on the
// customer's rows holds it and shows so.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

#include "database/DataModule.h"
#include "database/ui/UCustomers.h"
#include "link/Link.h"
#include "link/PanelSession.h"
#include "platform/Messages.h"
#include "shell/ui/UMain.h"
#include "shell/ui/WindowFixture.h"
#include "support/DatabasePageFixture.h"
#include "support/TestSupport.h"

using namespace orvane;
using Nav = TfrmCustomers::Nav;

namespace {

struct ConnectedWindow : test::WindowOnPanel {
  bool waiting = false;  // the link waits for the panel (its close is held)

  ConnectedWindow() : WindowOnPanel(test::operatorWith(1, QStringLiteral("admin"), true, test::everyRight())) {
    QObject::connect(&link(), &Link::closeAllowed, [this](bool allowed) { waiting = !allowed; });
    link().Connect();
    EXPECT_TRUE(link().connected());
    boxes.clear();
  }
  TfrmCustomers* customers() const { return window->pageOf<TfrmCustomers>(); }
  QToolButton* nav(Nav which) const { return customers()->navButton(which); }
  QAction* action(const char* name) const { return window->menuAction(QString::fromLatin1(name)); }
  // Everything that would change the current customer.
  QList<QWidget*> customerChangers() const {
    QList<QWidget*> out;
    for (Nav n : {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Delete}) out << nav(n);
    out << customers()->findChild<QWidget*>(QStringLiteral("btnFindCustomer"));
    return out;
  }
  // Runs `during` from the event loop of the link's wait for the answer to
  // the next frame, i.e. while the run that sent it still goes on, as an
  // operator's press is handled.
  void duringNextFrame(std::function<void()> during) {
    afterFrame = [this, during, done = false]() mutable {
      if (std::exchange(done, true)) return;
      QMetaObject::invokeMethod(window.get(), during, Qt::QueuedConnection);
    };
  }
  // The same for every frame until the run ends.
  void duringEveryFrame(std::function<void()> during) {
    afterFrame = [this, during] { QMetaObject::invokeMethod(window.get(), during, Qt::QueuedConnection); };
  }
};

bool greyedForAll(const QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
  return !w->isEnabled() && iface && iface->state().disabled;
}

}  // namespace

TEST(CustomersWhileConnected, InsertTypingAndTheMovesActDuringTheStatusPoll) {
  ConnectedWindow w;
  const qint64 first = w.data->currentCustomerId();

  // "+" pressed while a poll runs makes a new customer, whose surname the
  // operator then types; the customer shown before keeps its own. (The
  // login wrote the panel's version: leaving the customer asks to save it.)
  w.boxes.answer(mb::IdYes);
  bool pressedDuringPoll = false, exitUsable = false, getAllGreyed = false;
  w.duringNextFrame([&] {
    pressedDuringPoll = w.link().busy() && w.waiting;
    exitUsable = w.action("mnuExit")->isEnabled();
    getAllGreyed = !w.action("mnuGetAll")->isEnabled() && !w.action("mnuSendAll")->isEnabled();
    for (QWidget* c : w.customerChangers()) EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    QTest::mouseClick(w.nav(Nav::Insert), Qt::LeftButton);
  });
  w.window->session().pollStatus();
  ASSERT_TRUE(pressedDuringPoll);
  EXPECT_TRUE(exitUsable);
  EXPECT_TRUE(getAllGreyed);  // the poll still keeps the whole-panel run off
  EXPECT_EQ(w.boxes.count(), 1);
  ASSERT_EQ(w.data->customerCount(), 2);
  const qint64 added = w.data->currentCustomerId();
  EXPECT_NE(added, first);
  QLineEdit* surname = w.customers()->findChild<QLineEdit*>(QStringLiteral("edtLastName"));
  EXPECT_EQ(QApplication::focusWidget(), surname);
  test::typeText(surname, QStringLiteral("ΝΕΟΣ"));
  w.nav(Nav::Post)->click();
  EXPECT_EQ(w.data->currentCustomer().value(QStringLiteral("LASTNAME")).toString(), QStringLiteral("ΝΕΟΣ"));
  ASSERT_TRUE(w.data->moveToCustomer(first));
  EXPECT_NE(w.data->currentCustomer().value(QStringLiteral("LASTNAME")).toString(), QStringLiteral("ΝΕΟΣ"));

  // Every move pressed during a poll moves.
  const struct {
    Nav press;
    qint64 expected;
  } moves[] = {{Nav::Next, added}, {Nav::Prior, first}, {Nav::Last, added}, {Nav::First, first}};
  for (const auto& m : moves) {
    bool pressed = false;
    w.duringNextFrame([&] {
      pressed = w.link().busy();
      QTest::mouseClick(w.nav(m.press), Qt::LeftButton);
    });
    w.window->session().pollStatus();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(w.data->currentCustomerId(), m.expected) << int(m.press);
  }
  EXPECT_EQ(w.boxes.count(), 1);
}

TEST(CustomersWhileConnected, ATransferOnTheCustomersRowsGreysWhatWouldChangeItUntilItEnds) {
  const struct {
    const char* name;
    std::function<void(ConnectedWindow&)> start;
  } transfers[] = {
      {"page Get", [](ConnectedWindow& w) { w.window->findChild<QPushButton*>(QStringLiteral("btnGetTimes"))->click(); }},
      {"page Send", [](ConnectedWindow& w) { w.window->findChild<QPushButton*>(QStringLiteral("btnSendTimes"))->click(); }},
      {"event download",
       [](ConnectedWindow& w) { w.window->findChild<QPushButton*>(QStringLiteral("btnGetEvents"))->click(); }},
      {"Get all",
       [](ConnectedWindow& w) {
         w.boxes.answer(mb::IdOk);
         w.action("mnuGetAll")->trigger();
       }},
  };
  for (const auto& t : transfers) {
    SCOPED_TRACE(t.name);
    ConnectedWindow w;
    ASSERT_TRUE(w.nav(Nav::Insert)->isEnabled());
    const qint64 held = w.data->currentCustomerId();
    QSignalSpy heldChanges(w.data.get(), &TDataModule1::customerHeldChanged);
    int frames = 0, shownFree = 0, exitWhileWaiting = 0;
    w.duringEveryFrame([&] {
      ++frames;
      for (QWidget* c : w.customerChangers()) shownFree += !greyedForAll(c);
      exitWhileWaiting += w.waiting && w.action("mnuExit")->isEnabled();
      // A press on a greyed button reaches nothing.
      QTest::mouseClick(w.nav(Nav::Insert), Qt::LeftButton);
      QTest::mouseClick(w.nav(Nav::First), Qt::LeftButton);
    });
    t.start(w);
    w.afterFrame = nullptr;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(shownFree, 0);
    EXPECT_EQ(exitWhileWaiting, 0);
    EXPECT_EQ(w.data->customerCount(), 1);
    EXPECT_EQ(w.data->currentCustomerId(), held);
    // Held once for the whole run (a whole-panel run between its pages too),
    // and free again at its end.
    ASSERT_EQ(heldChanges.count(), 2);
    EXPECT_TRUE(heldChanges.at(0).at(0).toBool());
    EXPECT_FALSE(heldChanges.at(1).at(0).toBool());
    for (QWidget* c : w.customerChangers()) EXPECT_FALSE(greyedForAll(c)) << c->objectName().toStdString();
    EXPECT_TRUE(w.action("mnuExit")->isEnabled());
  }
}

TEST(CustomersWhileConnected, TheFocusGoesToTheNewCustomersFirstFieldAndAfterLoginToThePageShown) {
  test::WindowOnPanel w(test::operatorWith(1, QStringLiteral("admin"), true, test::everyRight()));
  QApplication::setActiveWindow(w.window.get());
  // The window opened on the customers page: its first control has the focus.
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, w.window->pageOf<TfrmCustomers>()->navButton(Nav::First));
  // "+" by mouse and by key: the new customer's surname.
  QLineEdit* surname = w.window->pageOf<TfrmCustomers>()->findChild<QLineEdit*>(QStringLiteral("edtLastName"));
  QToolButton* plus = w.window->pageOf<TfrmCustomers>()->navButton(Nav::Insert);
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), surname);
  plus->setFocus();
  QTest::keyClick(plus, Qt::Key_Space);
  EXPECT_EQ(QApplication::focusWidget(), surname);
  EXPECT_EQ(w.data->customerCount(), 3);
  // A click on the page's background leaves the focus where it was.
  QTest::mouseClick(w.window->pageOf<TfrmCustomers>(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(QApplication::focusWidget(), surname);
}

// The hold greys what would change the customer, the button with the focus
// among them, with the focus left on it, as the transfer lock does; the
// button is usable again when the hold lifts, and a focus the operator
// moved meanwhile stays where they put it.
TEST(CustomersWhileConnected, TheHoldLeavesTheFocusOnTheButtonItGreys) {
  const struct {
    const char* name;
    const char* control;    // holds the focus when the run starts
    bool connect;           // a connection attempt, else a page Get
    bool operatorMovesOn;   // the operator puts the focus in the surname meanwhile
  } cases[] = {
      {"next record, then a connection attempt", "btnNavNext", true, false},
      {"first record, then a page Get", "btnNavFirst", false, false},
      {"find, then a page Get", "btnFindCustomer", false, false},
      {"next record, moved on by the operator during a page Get", "btnNavNext", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectedWindow w;
    QApplication::setActiveWindow(w.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    if (c.connect) w.link().Disconnect();
    auto* control = w.customers()->findChild<QWidget*>(QString::fromLatin1(c.control));
    auto* surname = w.customers()->findChild<QLineEdit*>(QStringLiteral("edtLastName"));
    ASSERT_TRUE(control && surname);
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);

    QWidget* focusDuring = nullptr;
    // Where the focus went when the hold greyed the buttons: nowhere.
    QStringList movedTo;
    QMetaObject::Connection watch = QObject::connect(
        qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { movedTo << (now ? now->objectName() : "none"); });
    w.duringNextFrame([&] {
      focusDuring = QApplication::focusWidget();
      QObject::disconnect(watch);
      if (c.operatorMovesOn) surname->setFocus(Qt::TabFocusReason);
    });
    if (c.connect)
      w.link().Connect();
    else
      w.window->findChild<QPushButton*>(QStringLiteral("btnGetTimes"))->click();
    w.afterFrame = nullptr;
    ASSERT_NE(focusDuring, nullptr);
    EXPECT_EQ(focusDuring, control);
    EXPECT_EQ(movedTo.size(), 0) << movedTo.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(control->isEnabled());
    QWidget* expected = c.operatorMovesOn ? static_cast<QWidget*>(surname) : control;
    EXPECT_EQ(QApplication::focusWidget(), expected)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
  }
}
