// What a screen reader gets from a value label and from a split button.
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/ui/AccessibleWidgets.h"

using namespace orvane;

TEST(AccessibleWidgets, AValueLabelIsNamedByItsCaptionAndReadsItsValue) {
  for (const bool queriedBefore : {false, true}) {
    QLabel clock(QStringLiteral("--"));
    if (queriedBefore) {
      ASSERT_TRUE(QAccessible::queryAccessibleInterface(&clock));
    }
    markValueLabel(&clock, QStringLiteral("Ώρα-ημερομηνία"));
    clock.setText(QStringLiteral("ΤΡΙ 03 ΔΕΚ 2024  14:05"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&clock);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Ώρα-ημερομηνία")) << queriedBefore;
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("ΤΡΙ 03 ΔΕΚ 2024  14:05")) << queriedBefore;
    clock.setText(QStringLiteral("<b>ΤΕΤ</b> 04 ΔΕΚ 2024"));  // always the text shown now, as plain text
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("ΤΕΤ 04 ΔΕΚ 2024"));
  }
}

TEST(AccessibleWidgets, ASplitButtonPressesFirstAndOpensItsMenuSecond) {
  QToolButton connect;
  connect.setText(QStringLiteral("Σύνδεση"));
  QMenu via;
  via.addAction(QStringLiteral("Σύνδεση μέσω modem"));
  connect.setMenu(&via);
  connect.setPopupMode(QToolButton::MenuButtonPopup);
  markSplitButton(&connect);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&connect);
  ASSERT_TRUE(iface && iface->actionInterface());
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Σύνδεση"));
  EXPECT_EQ(iface->actionInterface()->actionNames(),
            (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()}));
  QSignalSpy clicked(&connect, &QToolButton::clicked);
  iface->actionInterface()->doAction(iface->actionInterface()->actionNames().first());
  EXPECT_EQ(clicked.size(), 1);
  connect.setEnabled(false);
  EXPECT_TRUE(iface->actionInterface()->actionNames().isEmpty());
}
