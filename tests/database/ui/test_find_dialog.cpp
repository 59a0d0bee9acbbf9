// The find dialog by the keyboard alone.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "database/ui/UFind.h"

using namespace orvane;

// Tab goes from the list of customers on to the search columns, the search
// text and "Έξοδος" and round again; in the list the arrows move and Tab
// leaves at once, from whichever row.
TEST(FindDialog, TabReachesEveryControlAndLeavesTheList) {
  TFFind dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTableWidget* list = dialog.grid();
  list->setRowCount(3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) list->setItem(r, c, new QTableWidgetItem(QStringLiteral("Πελάτης %1").arg(r)));
  ASSERT_EQ(QApplication::focusWidget(), dialog.searchEdit());

  QList<QWidget*> reached;
  for (int k = 0; k < 40 && (reached.isEmpty() || reached.last() != dialog.searchEdit()); ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached << QApplication::focusWidget();
  }
  ASSERT_EQ(reached.last(), dialog.searchEdit()) << "Tab comes round to the search text";
  const auto exit = dialog.findChild<QPushButton*>(QStringLiteral("btnFindExit"));
  EXPECT_TRUE(reached.contains(exit));
  EXPECT_EQ(reached.count(list), 1);
  EXPECT_TRUE(reached.contains(dialog.radio(0)));

  for (const int row : {0, 2}) {
    SCOPED_TRACE(row);
    list->setFocus();
    list->setCurrentCell(row, 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), qMin(row + 1, 2)) << "the arrows move in the list";
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), list);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), list);
  }
}

// Only the control that holds the focus says so on the accessibility bus: a
// row clicked in the list stays the list's current row, but once Tab has
// gone on to the search columns, the search text and "Έξοδος" its cell
// says nothing of a focus.
TEST(FindDialog, TheListsRowIsNotFocusedOnceTheFocusHasLeftTheList) {
  TFFind dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTableWidget* list = dialog.grid();
  list->setRowCount(2);
  for (int r = 0; r < 2; ++r) {
    list->setItem(r, 0, new QTableWidgetItem(QStringLiteral("ΠΑΠΑΣ%1").arg(r + 1)));
    list->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Γιώργος")));
  }
  QAccessibleInterface* onBus = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(onBus, nullptr);
  const auto focusedOnBus = [&] {
    QStringList focused;
    for (int i = 0; i < onBus->childCount(); ++i)
      if (QAccessibleInterface* cell = onBus->child(i); cell && cell->state().focused)
        focused << cell->text(QAccessible::Name);
    QWidget* holder = QApplication::focusWidget();
    if (holder != list && QAccessible::queryAccessibleInterface(holder)->state().focused)
      focused << QAccessible::queryAccessibleInterface(holder)->text(QAccessible::Name);
    return focused.join(u',').toStdString();
  };

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  ASSERT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(focusedOnBus(), "ΠΑΠΑΣ1");
  const auto exit = dialog.findChild<QPushButton*>(QStringLiteral("btnFindExit"));
  for (int k = 0; k < 20 && QApplication::focusWidget() != exit; ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* holder = QApplication::focusWidget();
    EXPECT_EQ(focusedOnBus(), QAccessible::queryAccessibleInterface(holder)->text(QAccessible::Name).toStdString())
        << holder->objectName().toStdString();
  }
  EXPECT_EQ(QApplication::focusWidget(), exit);
  EXPECT_EQ(list->currentRow(), 0);
}
