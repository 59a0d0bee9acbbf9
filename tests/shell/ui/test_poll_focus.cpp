// The status poll comes by itself every few seconds and greys the transfer
// controls for a moment, in the whole main window on a simulated panel: the
// focus stays where the operator put it, and a press on the greyed control
// meanwhile acts once the poll has ended; it never reaches another control.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <gtest/gtest.h>

#include "support/FocusTold.h"
#include "support/PressButton.h"
#include "SimRecorder.h"
#include "link/Link.h"
#include "link/PanelSession.h"
#include "peripherals/ui/UPowerSupplies.h"
#include "platform/ui/PageFrame.h"
#include "shell/ui/UMain.h"
#include "shell/ui/WindowFixture.h"

using namespace orvane;

namespace {

std::string joined(const QStringList& list) { return list.join(u' ').toStdString(); }

struct PolledWindow : test::WindowOnPanel {
  std::shared_ptr<sim::Recording> rec;

  PolledWindow() : WindowOnPanel(test::operatorWith(1, QStringLiteral("admin"), true, test::everyRight())) {
    rec = sim::installRecorder(sim);
    link().Connect();
    EXPECT_TRUE(link().connected());
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    rec->clear();
    boxes.clear();
  }
  TfrmPowerSupplies* supplies() const { return window->pageOf<TfrmPowerSupplies>(); }
  // Runs `during` from the event loop of the link's wait for the answer to
  // the poll's next frame, as an operator's key is handled while it runs.
  void duringNextFrame(std::function<void()> during) {
    afterFrame = [this, during, done = false]() mutable {
      if (std::exchange(done, true)) return;
      QMetaObject::invokeMethod(window.get(), during, Qt::QueuedConnection);
    };
  }
  // One poll, as the timer starts it.
  void poll() {
    window->session().pollStatus();
    afterFrame = nullptr;
  }
  // What a poll or a press left for the event loop.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
  // The ticked boxes of the power supplies page (of every output, loss and tamper).
  QStringList ticked() const {
    QStringList out;
    for (QCheckBox* box : supplies()->findChildren<QCheckBox*>())
      if (box->isChecked()) out << box->objectName();
    return out;
  }
};

using test::Press;
using test::press;

}  // namespace

// With the focus on a transfer button of the power supplies page, a key
// pressed during the poll: the poll greys the button as it greys every
// transfer control, but the focus stays on it and nothing is told of the
// focus; the key ticks no box of the page; once the poll has ended the
// press does what it does between polls (Space starts the Send or the Get;
// Enter does what Enter does to the button then). The poll that lost its
// line leaves the button greyed: the focus moves on then, under the rule of
// a lasting lock, and the press is not carried out on any control.
TEST(PollFocus, APressDuringThePollActsWhenItEndsAndReachesNoOtherControl) {
  const struct {
    const char* name;
    const char* button;
    Press how;
    bool loseLine = false;
  } cases[] = {
      {"Space on Send", "btnSendPowerSupplies", Press::Space},
      {"Enter on Send", "btnSendPowerSupplies", Press::Enter},
      {"Space on Get", "btnGetPowerSupplies", Press::Space},
      {"click on Send", "btnSendPowerSupplies", Press::Click},
      {"screen reader's press on Send", "btnSendPowerSupplies", Press::Reader},
      {"Space on Send, line lost", "btnSendPowerSupplies", Press::Space, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolledWindow w;
    w.window->showTab(QStringLiteral("tabPowerSupplies"));
    auto* button = w.supplies()->findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);

    // What the press does between polls, and what a poll alone sends.
    press(w.window.get(), button, c.how);
    PolledWindow::settle();
    const QStringList pressAlone = w.rec->texts();
    if (c.how != Press::Enter) {  // Enter may do nothing to a button
      ASSERT_FALSE(pressAlone.isEmpty());
    }
    const std::string ticked = joined(w.ticked());
    w.rec->clear();
    w.poll();
    PolledWindow::settle();
    const QStringList pollAlone = w.rec->texts();
    ASSERT_FALSE(pollAlone.isEmpty());
    w.rec->clear();
    ASSERT_EQ(joined(w.ticked()), ticked);
    ASSERT_EQ(QApplication::focusWidget(), button);

    bool pressed = false, greyed = false, focusedOnTheBus = false;
    QString focusDuring;
    w.duringNextFrame([&] {
      pressed = w.link().busy();
      greyed = !button->isEnabled();
      focusDuring = test::focusName(QApplication::focusWidget());
      press(w.window.get(), button, c.how);
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
      focusedOnTheBus = iface && iface->state().focused && iface->state().disabled;
      if (c.loseLine) Q_EMIT w.medium.connectionLost();
    });
    test::FocusTold reader;
    w.poll();
    const QStringList toldDuringThePoll = reader.told;
    PolledWindow::settle();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(focusDuring.toStdString(), c.button);
    EXPECT_TRUE(focusedOnTheBus);
    EXPECT_EQ(joined(w.ticked()), ticked);
    if (c.loseLine) {
      EXPECT_FALSE(w.link().connected());
      EXPECT_FALSE(button->isEnabled());
      EXPECT_FALSE(w.rec->texts().join(u' ').contains(u'W')) << joined(w.rec->texts());
      EXPECT_NE(QApplication::focusWidget(), button);
      EXPECT_EQ(toldDuringThePoll.size(), 1) << joined(toldDuringThePoll);
      continue;
    }
    EXPECT_EQ(joined(w.rec->texts()), joined(pollAlone + pressAlone));
    EXPECT_EQ(test::focusName(QApplication::focusWidget()).toStdString(), c.button);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(joined(toldDuringThePoll), "");
  }
}

// The poll moves the focus from no transfer button of any page: whatever
// button holds it, it stays there, greyed, and is usable again after.
TEST(PollFocus, ThePollLeavesTheFocusOnEveryPagesTransferButton) {
  PolledWindow w;
  QStringList tried, moved;
  for (QObject* control : w.window->transferControls()) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button) continue;
    auto* frame = qobject_cast<PageFrame*>(button->parentWidget());
    for (QWidget* p = button->parentWidget(); p && !frame; p = p->parentWidget()) frame = qobject_cast<PageFrame*>(p);
    if (!frame) continue;
    w.window->showTab(frame->placement().tab);
    w.window->SetTransferControlsEnabled(nullptr, true, false);  // as the last poll left them
    if (!button->isVisible() || !button->isEnabled()) continue;
    button->setFocus();
    if (QApplication::focusWidget() != button) continue;
    tried << button->objectName();
    QString during;
    w.duringNextFrame([&] { during = test::focusName(QApplication::focusWidget()); });
    test::FocusTold reader;
    w.poll();
    PolledWindow::settle();
    if (during != button->objectName() || !reader.told.isEmpty() || QApplication::focusWidget() != button ||
        !button->isEnabled())
      moved << QStringLiteral("%1: %2 (%3)").arg(button->objectName(), during, reader.told.join(u' '));
  }
  EXPECT_TRUE(tried.contains(QStringLiteral("btnSendPowerSupplies"))) << joined(tried);
  EXPECT_TRUE(tried.contains(QStringLiteral("btnGetStatus"))) << joined(tried);
  EXPECT_TRUE(moved.isEmpty()) << moved.join(u'\n').toStdString();
}
