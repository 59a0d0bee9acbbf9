// The program's own dialogs, opened from the main window as a person opens
// them, give the window its activity and the control that opened them the
// focus as they close. Offscreen, as on an X server without a window
// manager, the platform gives neither back: the next Space would go nowhere.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "support/FocusTold.h"
#include "support/PressButton.h"
#include "support/SampleEvents.h"
#include "shell/ui/WindowFixture.h"
#include "database/Passwords.h"
#include "database/ui/UUsers.h"
#include "status/ui/UEvents.h"
#include "platform/SqlDatabase.h"
#include "platform/ui/PageFrame.h"

using namespace orvane;

namespace {

struct DialogWindow : test::WindowOnPanel {
  DialogWindow() : WindowOnPanel(test::operatorWith(1, QStringLiteral("admin"), true, test::everyRight())) {
    // Two operators, so the administrator has another's password to set.
    for (const char* name : {"admin", "Νίκος"}) {
      QVariantMap v{{"USERNAME", QString::fromUtf8(name)}, {"PASSWORD", password::hash("pw", 1000)}};
      for (Right r : allRights()) v.insert(rightColumn(r), true);
      EXPECT_GT(data->users().insertRow("Access", v), 0);
    }
    auto* users = window->pageOf<TfrmUsers>();
    users->InitFrame();
    users->grid()->setCurrentIndex(users->model()->index(1, OperatorsModel::NameColumn));
    // Events in the log, so that there is something to export.
    test::storeSampleEvents(data->events(), 3);
    window->pageOf<TfrmEvents>()->refresh();
  }

  // Shows the page that holds `control` and gives the control the focus.
  void focusOn(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget())
      if (auto* frame = qobject_cast<PageFrame*>(w)) window->showTab(frame->placement().tab);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);
  }
};

enum class Close { OwnButton, Escape };

struct Case {
  const char* what;
  const char* control;  // has the focus when the dialog is opened
  std::function<void(DialogWindow&, QWidget* control)> open;
  const char* dialog;
  Close close;
  const char* button;  // for Close::OwnButton
};

void pressSpace(DialogWindow& w, QWidget* control) {
  test::press(w.window.get(), qobject_cast<QAbstractButton*>(control), test::Press::Space);
}

}  // namespace

TEST(DialogFocus, EachDialogGivesTheFocusBackToTheControlThatOpenedIt) {
  DialogWindow w;
  const Case cases[] = {
      {"find customer, its exit button", "btnFindCustomer", pressSpace, "FFind", Close::OwnButton, "btnFindExit"},
      {"find customer, Escape", "btnFindCustomer", pressSpace, "FFind", Close::Escape, nullptr},
      {"about, from its menu item", "btnFindCustomer",
       [](DialogWindow& d, QWidget*) { d.window->menuAction(QStringLiteral("mnuAbout"))->trigger(); }, "FAbout",
       Close::OwnButton, "btnOk"},
      {"password, Escape", "btnSetPassword", pressSpace, "FSetPassword", Close::Escape, nullptr},
      {"event export, Escape", "btnSaveEvents", pressSpace, "SaveEventsDialog", Close::Escape, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* control = w.window->findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr);
    w.focusOn(control);
    QString opened;
    bool closedByIt = false;
    // The dialog is answered once it is up (a key's own delivery runs the
    // event loop before the dialog opens).
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QPointer<QWidget> dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      answer.stop();
      opened = dialog->objectName();
      const bool active = QTest::qWaitForWindowActive(dialog);
      if (active && c.close == Close::Escape) QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
      if (active && c.close == Close::OwnButton)
        if (auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(c.button))) button->click();
      closedByIt = !dialog || !dialog->isVisible();
      if (!closedByIt) static_cast<QDialog*>(dialog.data())->reject();
    });
    answer.start();
    c.open(w, control);
    EXPECT_EQ(opened.toStdString(), c.dialog);
    EXPECT_TRUE(closedByIt);
    EXPECT_EQ(QApplication::activeWindow(), w.window.get()) << "no window active after the dialog";
    EXPECT_EQ(test::focusName(QApplication::focusWidget()).toStdString(), c.control);
  }
}
