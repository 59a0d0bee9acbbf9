// The widget message boxes: answers by button, and questions that have no
// way out but their own buttons. Every modal window: the focus given back.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/MessageBoxes.h"
#include "support/FocusTold.h"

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

namespace {

// A window with the control that opens a modal window, focused and active.
struct Opener {
  QWidget main;
  QPushButton* opener = new QPushButton(QStringLiteral("opener"), &main);
  QPushButton* other = new QPushButton(QStringLiteral("other"), &main);

  Opener() {
    main.setObjectName(QStringLiteral("main"));
    opener->setObjectName(QStringLiteral("opener"));
    other->setObjectName(QStringLiteral("other"));
    auto* row = new QHBoxLayout(&main);
    row->addWidget(other);
    row->addWidget(opener);
    main.show();
    QApplication::setActiveWindow(&main);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    opener->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), opener);
  }
};

// A dialog with a field that takes the focus while it is up.
struct PlainDialog : QDialog {
  explicit PlainDialog(QWidget* parent) : QDialog(parent) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("field"));
    (new QVBoxLayout(this))->addWidget(field);
  }
};

// The modal window on top, once it is up and holds the focus, as a
// person's answer would wait for.
QWidget* modalUp() {
  QWidget* up = nullptr;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    up = QApplication::activeModalWidget();
    return up && up->isActiveWindow();
  }));
  return up;
}

}  // namespace

// The rule that gives the focus back is the application's, not each
// dialog's: a dialog that does nothing of its own, opened whichever way Qt
// offers, and Qt's own boxes give the window its activity and the opener
// its focus back as they close (offscreen, as on an X server without a
// window manager, the platform gives neither back).
TEST(ModalFocusReturn, EveryWayOfOpeningAModalWindowGivesTheFocusBack) {
  const struct {
    const char* what;
    std::function<void(QWidget* main)> open;  // returns once the window has closed
  } ways[] = {
      {"exec(), closed by Escape",
       [](QWidget* main) {
         PlainDialog d(main);
         QTimer::singleShot(0, [] { QTest::keyClick(modalUp(), Qt::Key_Escape); });
         d.exec();
       }},
      {"open(), accepted",
       [](QWidget* main) {
         PlainDialog d(main);
         d.open();
         static_cast<QDialog*>(modalUp())->accept();
       }},
      {"show() as a modal window, closed",
       [](QWidget* main) {
         PlainDialog d(main);
         d.setModal(true);
         d.show();
         modalUp()->close();
       }},
      {"Qt's own question box",
       [](QWidget* main) {
         QTimer::singleShot(0, [] { static_cast<QMessageBox*>(modalUp())->button(QMessageBox::No)->click(); });
         QMessageBox::warning(main, QStringLiteral("caption"), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
       }},
      {"a dialog over a dialog",
       [](QWidget* main) {
         PlainDialog outer(main);
         QTimer::singleShot(0, [&outer] {
           modalUp();
           auto* field = outer.findChild<QLineEdit*>();
           field->setFocus();
           PlainDialog inner(&outer);
           QTimer::singleShot(0, [] { static_cast<QDialog*>(modalUp())->reject(); });
           inner.exec();
           EXPECT_TRUE(outer.isActiveWindow()) << "the inner dialog left the outer one inactive";
           EXPECT_EQ(QApplication::focusWidget(), field);
           outer.reject();
         });
         outer.exec();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    Opener w;
    way.open(&w.main);
    EXPECT_EQ(QApplication::activeWindow(), &w.main);
    EXPECT_EQ(test::focusName(QApplication::focusWidget()).toStdString(), "opener");
  }
}

// What changed while the window was up is kept: the focus goes back to the
// opener even when the program moved the window's focus meanwhile, never to
// an opener that is no longer shown, and a modal window that came up over
// everything meanwhile keeps the activity.
TEST(ModalFocusReturn, WhatChangedWhileTheWindowWasUpIsRespected) {
  const struct {
    const char* what;
    std::function<void(Opener&)> meanwhile;
    const char* active;  // the window active after
    const char* focus;   // and the control focused
  } cases[] = {
      {"the window's focus moved", [](Opener& w) { w.other->setFocus(); }, "main", "opener"},
      {"the opener hidden", [](Opener& w) { w.opener->hide(); }, "main", "other"},
      {"another modal window opened over everything",
       [](Opener& w) {
         auto* later = new PlainDialog(&w.main);
         later->setObjectName(QStringLiteral("later"));
         later->setAttribute(Qt::WA_DeleteOnClose);
         later->open();
         modalUp();
       },
       "later", "field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Opener w;
    PlainDialog d(&w.main);
    QTimer::singleShot(0, [&] {
      modalUp();
      c.meanwhile(w);
      d.reject();
    });
    d.exec();
    QWidget* active = QApplication::activeWindow();
    EXPECT_EQ(test::focusName(active).toStdString(), c.active);
    EXPECT_EQ(test::focusName(QApplication::focusWidget()).toStdString(), c.focus);
    if (active && active != &w.main) active->close();
  }
}
