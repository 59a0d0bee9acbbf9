// What the keyboard does in a page's grid.
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/GridView.h"

using namespace orvane;

namespace {

class Cells : public ui::GridModel {
 public:
  static constexpr int kRows = 2;
  static constexpr int kColumns = 3;
  QString value[kRows][kColumns];

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return value[index.row()][index.column()];
  }

 protected:
  int gridRows() const override { return kRows; }
  int gridColumns() const override { return kColumns; }
  bool hasCheckBox(int) const override { return false; }
  bool editable(int, int) const override { return true; }
  bool storeCell(int row, int column, const QVariant& v) override {
    value[row][column] = v.toString();
    return true;
  }
};

// A grid between two fields, as on a page.
struct Form {
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  ui::GridView* grid = new ui::GridView(new QStyledItemDelegate, &window);
  QLineEdit* after = new QLineEdit(&window);
  Cells cells;

  explicit Form(QAbstractItemView::EditTriggers triggers) {
    auto* layout = new QHBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after)})
      layout->addWidget(w);
    grid->setModel(&cells);
    grid->setEditTriggers(triggers);
    window.show();
    QApplication::setActiveWindow(&window);
  }
  QWidget* focused() const { return QApplication::focusWidget(); }
  bool inGrid() const { return focused() == grid || grid->isAncestorOf(focused()); }
  void press(bool forward) {
    // As the keyboard sends them: Shift+Tab arrives as Backtab.
    if (forward) QTest::keyClick(focused(), Qt::Key_Tab);
    else QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
  }
  QPair<int, int> cell() const { return {grid->currentIndex().row(), grid->currentIndex().column()}; }
};

}  // namespace

// Tab walks the cells in reading order and leaves the grid after the last
// one; Shift+Tab walks back and leaves it before the first: the keyboard
// alone always reaches the controls beside a grid. An editor open in the
// last cell keeps what was typed when Tab leaves.
TEST(GridView, TabWalksTheCellsAndLeavesTheGridAtEitherEnd) {
  const struct {
    const char* what;
    QAbstractItemView::EditTriggers triggers;
  } cases[] = {{"every cell edited as it is reached", QAbstractItemView::AllEditTriggers},
               {"no editor open", QAbstractItemView::NoEditTriggers}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form f(c.triggers);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    f.before->setFocus();
    f.press(true);
    ASSERT_TRUE(f.inGrid());
    EXPECT_EQ(f.cell(), qMakePair(0, 0));
    for (int k = 1; k < Cells::kRows * Cells::kColumns; ++k) {
      f.press(true);
      ASSERT_TRUE(f.inGrid()) << k;
      EXPECT_EQ(f.cell(), qMakePair(k / Cells::kColumns, k % Cells::kColumns));
    }
    const bool editing = f.focused() != f.grid;
    if (editing) QTest::keyClicks(f.focused(), "12");
    f.press(true);
    EXPECT_EQ(f.focused(), f.after);
    if (editing) {
      EXPECT_EQ(f.cells.value[1][2], QStringLiteral("12"));
    }

    f.press(false);
    ASSERT_TRUE(f.inGrid());
    EXPECT_EQ(f.cell(), qMakePair(1, 2));
    for (int k = Cells::kRows * Cells::kColumns - 2; k >= 0; --k) {
      f.press(false);
      ASSERT_TRUE(f.inGrid()) << k;
      EXPECT_EQ(f.cell(), qMakePair(k / Cells::kColumns, k % Cells::kColumns));
    }
    f.press(false);
    EXPECT_EQ(f.focused(), f.before);
  }
}
