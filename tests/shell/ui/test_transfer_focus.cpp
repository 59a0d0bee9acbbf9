// A press on a control that a transfer greys, in the whole main window on a
// simulated panel (the in-memory line and the manual clock, so a transfer
// is really under way when the second press comes). A transfer the person
// started keeps the focus on the button they pressed and refuses a second
// press on it; a press during the status poll waits for the poll's end and
// is carried out only for the page, the customer and the window it was
// made for.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLoggingCategory>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <gtest/gtest.h>

#include "support/FocusTold.h"
#include "support/PressButton.h"
#include "SimRecorder.h"
#include "database/ui/UCustomers.h"
#include "link/Link.h"
#include "link/PanelSession.h"
#include "link/ui/UModem.h"
#include "pages/ui/UEventsPhones.h"
#include "pages/ui/UZones.h"
#include "peripherals/ui/UGPRS.h"
#include "peripherals/ui/UPowerSupplies.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsLink.h"
#include "platform/ui/LockFocus.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PageFrame.h"
#include "shell/ui/UMain.h"
#include "shell/ui/WindowFixture.h"

using namespace orvane;

namespace {

std::string joined(const QStringList& list) { return list.join(u' ').toStdString(); }

using test::Press;
using test::press;

// The connected window; every frame the panel gets is kept, whatever its
// command (the status commands and the event reads too).
struct PressWindow : test::WindowOnPanel {
  std::shared_ptr<sim::Recording> rec;
  QStringList frames;

  PressWindow() : WindowOnPanel(test::operatorWith(1, QStringLiteral("admin"), true, test::everyRight())) {
    rec = sim::installRecorder(sim);
    medium.setResponder([this](const QByteArray& frame) {
      frames << QString::fromLatin1(frame).simplified();
      QByteArray out;
      for (const auto& t : panel->receiveFrame(frame)) out += t.bytes;
      if (afterFrame) afterFrame();
      return out;
    });
    link().Connect();
    EXPECT_TRUE(link().connected());
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    forget();
  }
  void forget() {
    rec->clear();
    frames.clear();
    boxes.clear();
  }
  // Runs `during` once, from the event loop of the link's wait for the
  // answer to the next frame, as a key is handled while a transfer runs.
  void duringNextFrame(std::function<void()> during) {
    afterFrame = [this, during, done = false]() mutable {
      if (std::exchange(done, true)) return;
      QMetaObject::invokeMethod(window.get(), during, Qt::QueuedConnection);
    };
  }
  // What a transfer or a press left for the event loop.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
  QStringList writes() const {
    QStringList out;
    for (const sim::Access& a : rec->accesses())
      if (a.isWrite()) out << a.text();
    return out;
  }
  QStringList boxTexts() const {
    QStringList out;
    for (const MessageRequest& m : boxes.shown()) out << m.caption + QStringLiteral(": ") + m.text;
    return out;
  }
};

PageFrame* frameOf(QWidget* control) {
  for (QWidget* w = control; w; w = w->parentWidget())
    if (auto* frame = qobject_cast<PageFrame*>(w)) return frame;
  return nullptr;
}

// Shows the page of `control`, and within it the tabs that hold it.
void reveal(TFMain& window, QWidget* control) {
  PageFrame* frame = frameOf(control);
  window.showTab(frame->placement().tab);
  for (QWidget* w = control; w && w != frame; w = w->parentWidget())
    for (QWidget* p = w->parentWidget(); p && p != frame; p = p->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(p); tabs && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
}

// What a page shows in its fields, ticks, lists and grids.
QStringList shownSettings(const QWidget* page) {
  QStringList out;
  for (const QWidget* w : page->findChildren<QWidget*>()) {
    const QString name = w->objectName() + QLatin1Char('=');
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
      out << name + QString::number(b->isChecked());
    else if (auto* combo = qobject_cast<const QComboBox*>(w))
      out << name + combo->currentText();
    else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
      out << name + spin->text();
    else if (auto* edit = qobject_cast<const QLineEdit*>(w))
      out << name + edit->text();
    else if (auto* notes = qobject_cast<const QPlainTextEdit*>(w))
      out << name + notes->toPlainText();
    else if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
      const QAbstractItemModel* m = view->model();
      for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
          const QModelIndex i = m->index(r, c);
          out << name + QStringLiteral("%1,%2:%3/%4").arg(r).arg(c).arg(i.data().toString(),
                                                                     i.data(Qt::CheckStateRole).toString());
        }
    }
  }
  return out;
}

// Every window a press opens besides the scripted message boxes: named and
// answered at once, so that a wrong one cannot hold the test. A question
// of its own (the wireless page's) is answered Yes; any other
// window is closed.
class OpenedWindows {
 public:
  OpenedWindows() {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activePopupWidget()}) {
        if (!w) continue;
        opened << QString::fromLatin1(w->metaObject()->className());
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->button(QMessageBox::Yes)) box->button(QMessageBox::Yes)->click();
        else w->close();
      }
    });
    m_timer.start();
  }
  QStringList opened;

 private:
  QTimer m_timer;
};

// The presses the hold turned down while it lives, as the log names them
// (each went with the beep).
class RefusedPresses {
 public:
  RefusedPresses() : m_previous(qInstallMessageHandler(keep)) { s_current = this; }
  ~RefusedPresses() {
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
  }
  RefusedPresses(const RefusedPresses&) = delete;
  RefusedPresses& operator=(const RefusedPresses&) = delete;
  QStringList texts;

 private:
  static void keep(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (s_current && qstrcmp(context.category, "orvane.platform") == 0 && text.contains(QLatin1String(" refused: ")))
      s_current->texts << text;
    else if (s_current && s_current->m_previous)
      s_current->m_previous(type, context, text);
  }
  static inline RefusedPresses* s_current = nullptr;
  QtMessageHandler m_previous;
};

// The program's real message boxes in place of the scripted ones, each
// answered OK or Yes once it is up; the captions asked are kept.
class RealBoxesAnswered {
 public:
  RealBoxesAnswered() : m_scripted(setMessageHandler({})) {
    installMessageBoxes();
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      QAbstractButton* yes = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::Yes);
      if (!yes) return;
      asked << box->windowTitle();
      yes->click();
    });
    m_timer.start();
  }
  ~RealBoxesAnswered() { setMessageHandler(m_scripted); }
  RealBoxesAnswered(const RealBoxesAnswered&) = delete;
  RealBoxesAnswered& operator=(const RealBoxesAnswered&) = delete;
  QStringList asked;

 private:
  MessageHandler m_scripted;
  QTimer m_timer;
};

}  // namespace

// A press on a transfer button while its own transfer runs, as an impatient
// person presses again when nothing seems to happen: the transfer greyed
// the button with the focus left on it, so the second press (Space, a
// click) reaches no other control and is refused; nothing is told of the
// focus. The transfer is what one press gives: the same frames, the same
// boxes, the page showing what one press leaves, no window opened. Every
// page's transfer buttons, the status commands and Get all / Send all.
TEST(TransferFocus, ASecondPressDuringAPagesOwnTransferIsRefused) {
  PressWindow w;
  QStringList tried, faults;
  for (QObject* control : w.window->transferControls()) {
    TransferRole role = TransferRole::Transfer;
    auto* button = qobject_cast<QPushButton*>(control);
    if (!button || button->menu() || !frameOf(button) || !transferRole(control, &role)) continue;
    if (role != TransferRole::Transfer && role != TransferRole::EventsDownload) continue;
    reveal(*w.window, button);
    if (!button->isVisible() || !button->isEnabled()) continue;
    // A window an earlier press opened has closed; the platform gives the
    // main window back its activity in its own time.
    QApplication::setActiveWindow(w.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    button->setFocus();
    if (QApplication::focusWidget() != button) continue;

    // One press: what the transfer does.
    w.forget();
    QStringList opened;
    {
      OpenedWindows onePressOpened;  // ends here: the second press's own sees its windows
      press(w.window.get(), button, Press::Space);
      PressWindow::settle();
      opened = onePressOpened.opened;
    }
    const QStringList frames = w.frames, boxes = w.boxTexts();
    const QStringList settings = shownSettings(frameOf(button));
    if (frames.isEmpty() || QApplication::focusWidget() != button) continue;  // no transfer to press during

    for (Press second : {Press::Space, Press::Click}) {
      const QString name =
          button->objectName() + (second == Press::Space ? QStringLiteral(", Space") : QStringLiteral(", click"));
      w.forget();
      OpenedWindows doublePressOpened;
      bool running = false, greyed = false;
      QString focusDuring;
      w.duringNextFrame([&] {
        running = w.link().busy();
        greyed = !button->isEnabled();
        focusDuring = test::focusName(QApplication::focusWidget());
        press(w.window.get(), button, second);
      });
      test::FocusTold reader(w.window.get());
      press(w.window.get(), button, Press::Space);
      PressWindow::settle();
      w.afterFrame = nullptr;
      const QStringList told = reader.told;
      if (!running || !greyed) {
        faults << name + QStringLiteral(": the second press came with no transfer running");
        continue;
      }
      tried << name;
      const auto fault = [&](const QString& what) { faults << name + QStringLiteral(": ") + what; };
      if (focusDuring != button->objectName()) fault(QStringLiteral("the focus was on ") + focusDuring);
      // A question box before the transfer (the wireless page's) gives the
      // focus back to the button as it closes: that alone is told.
      const QStringList toldOfBox = opened.isEmpty() ? QStringList{} : QStringList{button->objectName()};
      if (told != toldOfBox) fault(QStringLiteral("focus told: ") + told.join(u' '));
      if (QApplication::focusWidget() != button || !button->isEnabled())
        fault(QStringLiteral("ends on ") + test::focusName(QApplication::focusWidget()));
      if (w.frames != frames) fault(QStringLiteral("frames differ (%1, not %2)").arg(w.frames.size()).arg(frames.size()));
      if (w.boxTexts() != boxes) fault(QStringLiteral("boxes: ") + w.boxTexts().join(u'|'));
      if (doublePressOpened.opened != opened) fault(QStringLiteral("opened: ") + doublePressOpened.opened.join(u' '));
      const QStringList after = shownSettings(frameOf(button));
      for (qsizetype i = 0; i < after.size() && i < settings.size(); ++i)
        if (after[i] != settings[i]) {
          fault(QStringLiteral("shows ") + after[i] + QStringLiteral(", not ") + settings[i]);
          break;
        }
    }
  }
  // Every page with transfer buttons, the wireless page's after the
  // question it asks first (answered Yes).
  for (const char* expected :
       {"btnGetStatus, Space", "btnSendBypass, click", "btnFullArm1, Space", "btnUpdateDateTime, click",
        "btnGetEvents, Space", "btnSendParameters, Space", "btnRestoreSettings, click", "btnGetTimes, Space",
        "btnSendZonesData, click", "btnGetZonesDescriptions, Space", "btnGetCodes, Space", "btnSendPGM, Space",
        "btnGetPhones, click", "btnSendEncoder, Space", "btnSendGPRS, Space", "btnGetEventsPhones, Space",
        "btnSendDownload, click", "btnGetAll, Space", "btnSendAll, click", "btnGetCardReaders, Space",
        "btnSendPowerSupplies, Space", "btnGetPowerSupplies, click", "btnGetWireless, Space",
        "btnSendWireless, click", "btnRestoreWireless, Space"})
    EXPECT_TRUE(tried.contains(QString::fromLatin1(expected))) << expected << " in " << joined(tried);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A question asked in the real box before a transfer (the event log's
// deletion, the parameters page's factory reset, Get all, Send all, the
// wireless page's): as the box closes, the window is active again and the
// button that asked has the focus, whether or not a window manager would
// give it back (offscreen there is none). The transfer then greys the
// button in place, so a second Space, which goes to the window that has the
// keyboard, reaches the button and is refused: the frames are those of one
// press. The focus is on the button when the transfer has ended.
TEST(TransferFocus, AQuestionBoxGivesTheFocusBackToTheButtonThatAskedIt) {
  PressWindow w;
  RealBoxesAnswered boxes;
  for (const char* name :
       {"btnDeleteEvents", "btnRestoreSettings", "btnGetAll", "btnSendAll", "btnSendWireless"}) {
    SCOPED_TRACE(name);
    auto* button = w.window->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr);
    reveal(*w.window, button);
    QStringList onePress;
    for (const bool secondSpace : {false, true}) {
      QApplication::setActiveWindow(w.window.get());
      ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
      button->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), button);
      w.forget();
      boxes.asked.clear();
      bool running = false, active = false, held = false;
      QString focusDuring;
      int reached = -1;
      test::PressesReaching presses(button);
      w.duringNextFrame([&] {
        running = w.link().busy();
        active = QApplication::activeWindow() == w.window.get();
        focusDuring = test::focusName(QApplication::focusWidget());
        held = ui::greyedInPlace(button);
        if (!secondSpace) return;
        const int before = presses.count;
        if (QWindow* keyboard = QGuiApplication::focusWindow()) QTest::keyClick(keyboard, Qt::Key_Space);
        reached = presses.count - before;
      });
      press(w.window.get(), button, Press::Space);
      PressWindow::settle();
      w.afterFrame = nullptr;

      EXPECT_EQ(boxes.asked.size(), 1) << joined(boxes.asked);
      ASSERT_TRUE(running);
      EXPECT_TRUE(active) << "no window active after the box";
      EXPECT_EQ(focusDuring.toStdString(), button->objectName().toStdString());
      EXPECT_TRUE(held);
      if (secondSpace) {
        EXPECT_EQ(reached, 1) << "the second Space reached no button";
        EXPECT_EQ(joined(w.frames), joined(onePress));
      } else {
        onePress = w.frames;
      }
      EXPECT_EQ(QApplication::activeWindow(), w.window.get());
      EXPECT_EQ(test::focusName(QApplication::focusWidget()).toStdString(), button->objectName().toStdString());
      EXPECT_TRUE(button->isEnabled());
    }
  }
}

// A box shown while a transfer holds the focus greyed in place (the link's
// word that the panel stopped answering): as it closes, the window is
// active again, so once the transfer has ended the button it greyed is
// usable and has the focus.
TEST(TransferFocus, ABoxDuringATransferLeavesTheFocusOnTheButton) {
  PressWindow w;
  RealBoxesAnswered boxes;
  w.window->showTab(QStringLiteral("tabPowerSupplies"));
  auto* send = w.window->pageOf<TfrmPowerSupplies>()->findChild<QPushButton*>(QStringLiteral("btnSendPowerSupplies"));
  ASSERT_NE(send, nullptr);
  send->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), send);
  bool heldWhileAsked = false;
  w.medium.setResponder([&](const QByteArray&) {
    heldWhileAsked = ui::greyedInPlace(send);
    return QByteArray();  // the panel keeps silent
  });
  press(w.window.get(), send, Press::Space);
  PressWindow::settle();

  EXPECT_TRUE(heldWhileAsked);
  EXPECT_EQ(joined(boxes.asked), str::CommErrorsCaption.toStdString());
  EXPECT_EQ(QApplication::activeWindow(), w.window.get());
  EXPECT_EQ(test::focusName(QApplication::focusWidget()).toStdString(), "btnSendPowerSupplies");
  EXPECT_TRUE(send->isEnabled());
}

// A press during the status poll waits for its end and is carried out only
// for what it was made for: when another page was shown, another customer
// made current, or the program began to close (Exit, which also ends the
// poll) before the poll ended, it is refused and nothing is written to the
// panel. A customer made current before the press is the one the press is
// for. Whatever way the press came in.
TEST(TransferFocus, APressThatWaitedForThePollActsOnlyForWhatItWasMadeFor) {
  enum class Meanwhile { Nothing, PageShown, CustomerChanged, CustomerChangedFirst, Exit };
  const struct {
    const char* name;
    Meanwhile meanwhile;
    bool sends;
  } changes[] = {
      {"nothing changed", Meanwhile::Nothing, true},
      {"another page shown", Meanwhile::PageShown, false},
      {"another customer made current", Meanwhile::CustomerChanged, false},
      {"another customer made current before the press", Meanwhile::CustomerChangedFirst, true},
      {"Exit", Meanwhile::Exit, false},
  };
  for (Press how : {Press::Space, Press::Click, Press::Reader})
    for (const auto& c : changes) {
      SCOPED_TRACE(std::string(c.name) + (how == Press::Space ? ", Space" : how == Press::Click ? ", click" : ", reader"));
      PressWindow w;
      const CustomerResult other = InsertNewCustomer(w.data->ostrale(), QStringLiteral("2/1/2026"));
      ASSERT_TRUE(other.ok);
      const auto makeOtherCurrent = [&] { ASSERT_TRUE(w.data->moveToCustomer(other.custId)); };
      w.window->showTab(QStringLiteral("tabPowerSupplies"));
      auto* send = w.window->pageOf<TfrmPowerSupplies>()->findChild<QPushButton*>(QStringLiteral("btnSendPowerSupplies"));
      ASSERT_NE(send, nullptr);
      send->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), send);
      w.boxes.answer(mb::IdNo);  // the save question of a change of customer or of the close
      w.forget();

      w.duringNextFrame([&] {
        if (c.meanwhile == Meanwhile::CustomerChangedFirst) makeOtherCurrent();
        press(w.window.get(), send, how);
        switch (c.meanwhile) {
          case Meanwhile::PageShown: w.window->showTab(QStringLiteral("tabCustomers")); break;
          case Meanwhile::CustomerChanged: makeOtherCurrent(); break;
          case Meanwhile::Exit: w.window->menuAction(QStringLiteral("mnuExit"))->trigger(); break;
          default: break;
        }
      });
      w.window->session().pollStatus();
      w.afterFrame = nullptr;
      PressWindow::settle();

      if (c.sends) {
        EXPECT_FALSE(w.writes().isEmpty());
      } else {
        EXPECT_EQ(joined(w.writes()), "");
      }
      if (c.meanwhile == Meanwhile::Exit) {
        // The close goes on once the poll has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!w.window->isVisible(), 60000);
        EXPECT_EQ(joined(w.writes()), "");
      }
    }

  // The same page with another board, block or partition shown before the
  // poll ends, however it was shown: the press would move another share
  // than it was made for, and is refused with the beep; nothing of either
  // share is read or written. The share it was made for shown again by
  // then, it is that share's press once more and moves it, once.
  enum class TabShown { Unchanged, Clicked, Keys, Reader, Program, AwayAndBack };
  const struct {
    const char* name;
    TabShown how;
    bool acts;
  } tabChanges[] = {
      {"the same tab", TabShown::Unchanged, true},
      {"another tab clicked", TabShown::Clicked, false},
      {"another tab by the arrow keys", TabShown::Keys, false},
      {"another tab by a screen reader", TabShown::Reader, false},
      {"another tab set by the program", TabShown::Program, false},
      {"another tab, then the first again", TabShown::AwayAndBack, true},
  };
  const struct {
    const char* button;
    const char* bar;
    int from, to;
    const char* fromAccess;  // the frame that names the share pressed for
    const char* toAccess;    // and the share shown afterwards
  } shares[] = {
      {"btnGetZonesData", "tabZones", 1, 3, "R 00C0+16", "R 00E0+16"},
      {"btnSendZonesData", "tabZones", 1, 3, "W 00C0+16", "W 00E0+16"},
      {"btnSendGPRS", "pagGPRS", 0, 1, "W 1580+70", "W 1680+70"},
      {"btnSendEventsPhones", "tabEventsPhones", 0, 1, "W 0200+60", "W 023C+60"},
  };
  for (const auto& share : shares)
    for (const auto& c : tabChanges) {
      SCOPED_TRACE(std::string(share.button) + ", " + c.name);
      PressWindow w;
      auto* button = w.window->findChild<QPushButton*>(QString::fromLatin1(share.button));
      ASSERT_NE(button, nullptr);
      QTabBar* bar = w.window->findChild<QTabBar*>(QString::fromLatin1(share.bar));
      if (auto* tabs = w.window->findChild<QTabWidget*>(QString::fromLatin1(share.bar))) bar = tabs->tabBar();
      ASSERT_NE(bar, nullptr);
      w.window->showTab(frameOf(button)->placement().tab);
      bar->setCurrentIndex(share.from);
      ASSERT_TRUE(bar->isTabVisible(share.to));
      button->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), button);
      w.forget();

      w.duringNextFrame([&] {
        press(w.window.get(), button, Press::Space);
        switch (c.how) {
          case TabShown::Unchanged: break;
          case TabShown::Clicked: QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(share.to).center()); break;
          case TabShown::Keys:
            bar->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), bar);
            for (int i = share.from; i < share.to; ++i) QTest::keyClick(w.window->windowHandle(), Qt::Key_Right);
            break;
          case TabShown::Reader: {
            QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(bar)->child(share.to);
            ASSERT_TRUE(tab && tab->actionInterface());
            tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            break;
          }
          case TabShown::Program: bar->setCurrentIndex(share.to); break;
          case TabShown::AwayAndBack:
            bar->setCurrentIndex(share.to);
            bar->setCurrentIndex(share.from);
            break;
        }
      });
      const RefusedPresses refused;
      w.window->session().pollStatus();
      w.afterFrame = nullptr;
      PressWindow::settle();

      const QStringList accesses = w.rec->texts();
      EXPECT_EQ(bar->currentIndex(), c.acts ? share.from : share.to);
      EXPECT_EQ(accesses.count(QString::fromLatin1(share.fromAccess)), c.acts ? 1 : 0) << joined(accesses);
      EXPECT_EQ(accesses.count(QString::fromLatin1(share.toAccess)), 0) << joined(accesses);
      if (!c.acts) {
        EXPECT_EQ(joined(w.writes()), "");
        EXPECT_EQ(refused.texts.size(), 1) << joined(refused.texts);
        for (const QString& text : refused.texts) EXPECT_TRUE(text.contains(QString::fromLatin1(share.button))) << text.toStdString();
      } else {
        EXPECT_EQ(joined(refused.texts), "");
      }
    }
}

// While a transfer holds the customer, the customers page greys its
// navigator under the same rule: the button that holds the focus keeps it,
// greyed, and a press on it meanwhile moves to no other customer.
TEST(TransferFocus, TheCustomerHoldLeavesTheFocusOnTheNavigator) {
  PressWindow w;
  const CustomerResult other = InsertNewCustomer(w.data->ostrale(), QStringLiteral("2/1/2026"));
  ASSERT_TRUE(other.ok);
  const qint64 first = w.data->currentCustomerId();
  w.window->showTab(QStringLiteral("tabCustomers"));
  QAbstractButton* next = w.window->pageOf<TfrmCustomers>()->navButton(TfrmCustomers::Nav::Next);
  next->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), next);

  bool held = false, greyed = false;
  QString focusDuring;
  w.duringNextFrame([&] {
    held = w.link().customerHeld();
    greyed = !next->isEnabled();
    focusDuring = test::focusName(QApplication::focusWidget());
    press(w.window.get(), next, Press::Space);
  });
  test::FocusTold reader(w.window.get());
  // A Get of the power supplies page while the customers page shows.
  w.window->pageOf<TfrmPowerSupplies>()->findChild<QPushButton*>(QStringLiteral("btnGetPowerSupplies"))->click();
  w.afterFrame = nullptr;
  PressWindow::settle();
  ASSERT_TRUE(held);
  EXPECT_TRUE(greyed);
  EXPECT_EQ(focusDuring, next->objectName());
  EXPECT_EQ(joined(reader.told), "");
  EXPECT_EQ(w.data->currentCustomerId(), first);
  EXPECT_EQ(QApplication::focusWidget(), next);
  EXPECT_TRUE(next->isEnabled());
}

// Connect on the communication page, pressed again while the attempt runs:
// the attempt greys the button with the focus left on it, so the second
// press reaches no other control (the disconnect button beside it would
// end the attempt) and is refused; the connection is what one press makes.
// Tab still moves on to the disconnect button, which stays usable.
TEST(TransferFocus, ASecondPressDuringAConnectIsRefused) {
  enum class Second { None, Space, Click, Tab, MenuKeys };
  QStringList onePress;
  const std::pair<Second, const char*> seconds[] = {{Second::None, "one press"},
                                                    {Second::Space, "Space again"},
                                                    {Second::Click, "a click"},
                                                    {Second::Tab, "Tab"},
                                                    {Second::MenuKeys, "the menu bar by Alt, left by Escape"}};
  for (const auto& c : seconds) {
    SCOPED_TRACE(c.second);
    const Second second = c.first;
    PressWindow w;
    auto* modem = w.window->pageOf<TfrmModem>();
    modem->rdbDirectConnection->click();  // a first start chooses the modem
    w.window->showTab(QStringLiteral("tabCommunication"));
    // The choice and the page take the serial port; the simulator's line stays.
    w.link().setTransport(&w.medium);
    w.link().Disconnect(0);
    ASSERT_FALSE(w.link().connected());
    QPushButton* connectButton = modem->btnConnect;
    ASSERT_TRUE(connectButton->isEnabled());
    connectButton->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), connectButton);
    w.forget();

    bool attempting = false, greyed = false;
    QString focusDuring, focusAfterTab;
    w.duringNextFrame([&] {
      attempting = w.link().busy();
      greyed = !connectButton->isEnabled();
      focusDuring = test::focusName(QApplication::focusWidget());
      switch (second) {
        case Second::None: break;
        case Second::Space: press(w.window.get(), connectButton, Press::Space); break;
        case Second::Click: press(w.window.get(), connectButton, Press::Click); break;
        case Second::Tab:
          QTest::keyClick(w.window->windowHandle(), Qt::Key_Tab);
          focusAfterTab = test::focusName(QApplication::focusWidget());
          break;
        case Second::MenuKeys:
          QTest::keyClick(w.window->windowHandle(), Qt::Key_Alt);
          QTest::keyClick(w.window->windowHandle(), Qt::Key_Escape);
          break;
      }
    });
    test::FocusTold reader(w.window.get());
    press(w.window.get(), connectButton, Press::Space);
    PressWindow::settle();
    w.afterFrame = nullptr;

    ASSERT_TRUE(attempting);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(focusDuring.toStdString(), "btnConnect");
    EXPECT_TRUE(w.link().connected());
    if (second == Second::None) onePress = w.frames;
    EXPECT_EQ(joined(w.frames), joined(onePress));
    EXPECT_EQ(joined(w.boxTexts()), "");
    // Connected, the button stays greyed: the focus moves on once, then.
    // The menu bar that Alt gave the keys to, left without a menu, had kept
    // the focus for the greyed button.
    EXPECT_EQ(joined(reader.told), second == Second::MenuKeys ? "dxBarManager1 btnDisconnect" : "btnDisconnect");
    EXPECT_EQ(QApplication::focusWidget(), modem->btnDisconnect);
    if (second == Second::Tab) {
      EXPECT_EQ(focusAfterTab.toStdString(), "btnDisconnect");
    }
  }
}
