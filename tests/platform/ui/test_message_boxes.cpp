// The widget message boxes: answers by button, and questions that have no
// way out but their own buttons.
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/MessageBoxes.h"

using namespace orvane;

namespace {

// Shows a box and, once it is up, sends Escape and a close request, then
// presses the button captioned `press` (none: the box must already be gone).
struct Answer {
  int result = -1;
  bool stillOpenAfterEscape = false;
};

Answer ask(unsigned flags, const QString& press) {
  Answer a;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    if (box != QApplication::activeModalWidget()) return;
    box->close();
    a.stillOpenAfterEscape = box->isVisible();
    if (!press.isEmpty())
      for (QAbstractButton* b : box->buttons())
        if (b->text() == press) b->click();
  });
  const MessageHandler previous = setMessageHandler({});
  installMessageBoxes();
  a.result = messageBox(QStringLiteral("?"), QStringLiteral("caption"), flags);
  setMessageHandler(previous);
  return a;
}

}  // namespace

TEST(MessageBoxes, EscapeAnswersOnlyWhereThereIsACancel) {
  // Yes/No: Escape and close do nothing, the operator must choose.
  Answer yesNo = ask(mb::WarningYesNo, str::MsgButtonYes);
  EXPECT_TRUE(yesNo.stillOpenAfterEscape);
  EXPECT_EQ(yesNo.result, mb::IdYes);
  // Yes/No/Cancel and OK/Cancel: Escape is Cancel.
  EXPECT_EQ(ask(mb::WarningYesNoCancel, {}).result, mb::IdCancel);
  EXPECT_EQ(ask(mb::WarningOkCancel, {}).result, mb::IdCancel);
}

// While a box is up, the one object that says it has the focus is its
// default button: a reader asking where it is hears the button, not a
// panel without a name.
TEST(MessageBoxes, OnlyTheDefaultButtonIsFocused) {
  for (const unsigned flags : {unsigned(mb::WarningOkCancel), unsigned(mb::WarningYesNo), unsigned(mb::Error)}) {
    SCOPED_TRACE(flags);
    QWidget main;
    main.show();
    QApplication::setActiveWindow(&main);
    QStringList focused;
    QString defaultButton;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
      std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
        if (!i) return;
        if (i->state().focused) focused << QStringLiteral("%1 '%2'").arg(i->role()).arg(i->text(QAccessible::Name));
        for (int c = 0; c < i->childCount(); ++c) walk(i->child(c));
      };
      walk(QAccessible::queryAccessibleInterface(box));
      defaultButton = box->defaultButton()->text();
      box->defaultButton()->click();
    });
    const MessageHandler previous = setMessageHandler({});
    installMessageBoxes();
    messageBox(QStringLiteral("?"), QStringLiteral("caption"), flags);
    setMessageHandler(previous);
    EXPECT_EQ(focused.join(QStringLiteral(", ")).toStdString(),
              QStringLiteral("%1 '%2'").arg(QAccessible::Button).arg(defaultButton).toStdString());
  }
}

// A box gives the focus back to the control that had it as it closes, and
// its window its activity, whatever the platform does (offscreen, as on an
// X server without a window manager, it gives neither back). A box asked
// while another is up gives them back to that box, which gives them back to
// the window when it closes in turn.
TEST(MessageBoxes, EachBoxGivesTheFocusBackToWhatHadIt) {
  QWidget main;
  main.setObjectName(QStringLiteral("main"));
  auto* opener = new QPushButton(QStringLiteral("opener"), &main);
  opener->setObjectName(QStringLiteral("opener"));
  main.show();
  QApplication::setActiveWindow(&main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  opener->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), opener);

  const MessageHandler previous = setMessageHandler({});
  installMessageBoxes();
  bool outerActiveAfterInner = false, outerButtonFocusedAfterInner = false;
  QTimer::singleShot(0, [&] {
    auto* outer = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(outer, nullptr);
    QTimer::singleShot(0, [] {
      auto* inner = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(inner, nullptr);
      inner->defaultButton()->click();
    });
    messageBox(QStringLiteral("inner"), QStringLiteral("caption"), mb::Error);
    outerActiveAfterInner = QApplication::activeWindow() == outer;
    outerButtonFocusedAfterInner = QApplication::focusWidget() == outer->defaultButton();
    outer->defaultButton()->click();
  });
  messageBox(QStringLiteral("outer"), QStringLiteral("outer caption"), mb::WarningOkCancel);
  setMessageHandler(previous);
  EXPECT_TRUE(outerActiveAfterInner);
  EXPECT_TRUE(outerButtonFocusedAfterInner);
  EXPECT_EQ(QApplication::activeWindow(), &main);
  EXPECT_EQ(QApplication::focusWidget(), opener);
}
