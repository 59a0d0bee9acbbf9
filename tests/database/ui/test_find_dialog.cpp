// The find dialog by the keyboard alone.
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
