// The grids' editors: what a list, spin box or line edit shows of a cell and
// what it writes back.
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "pages/ui/GridCells.h"
#include "platform/ui/GridView.h"

using namespace orvane;

namespace {

// Builds the two-item list the cases use; ownText makes it editable, so text outside its items can
// be left in it. The caller owns the returned box, and each case puts it in a unique_ptr.
QComboBox* list(bool ownText) {
  auto* box = new QComboBox;
  box->addItems({QStringLiteral("Άμεση"), QStringLiteral("Καθυστέρηση")});
  box->setEditable(ownText);
  return box;
}

}  // namespace

// Each case gets a fresh one-cell model holding stored, shows that value in the editor, applies
// typed the way a person would for that widget, and stores back. The results are compared as text,
// so the spin box's int 42 matches the expected 42. In the case "list matching no item", typed is
// invalid, so the editor is left as shown and the cell must keep its old text.
TEST(GridCells, EditorsWriteWhatTheyHoldAndNothingWhenNothingIsChosen) {
  const struct {
    const char* name;
    std::function<QWidget*()> make;
    QVariant stored;    // the cell's value when the editor opens
    QVariant typed;     // what the person leaves in the editor (invalid: nothing)
    QVariant expected;  // the cell afterwards
  } cases[] = {
      {"list choice", [] { return list(false); }, QStringLiteral("Άμεση"), QStringLiteral("Καθυστέρηση"),
       QStringLiteral("Καθυστέρηση")},
      {"list matching no item", [] { return list(false); }, QStringLiteral("παλιό"), {}, QStringLiteral("παλιό")},
      {"list with own text", [] { return list(true); }, QStringLiteral("Άμεση"), QStringLiteral("Πόρτα κήπου"),
       QStringLiteral("Πόρτα κήπου")},
      {"spin box typed", [] { auto* s = new QSpinBox; s->setRange(0, 255); return s; }, 10, QStringLiteral("42"), 42},
      {"line edit", [] { return new QLineEdit; }, QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("7")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStandardItemModel model(1, 1);
    const QModelIndex cell = model.index(0, 0);
    model.setData(cell, c.stored);
    std::unique_ptr<QWidget> editor(c.make());
    ASSERT_TRUE(grid::showInEditor(editor.get(), cell.data(Qt::EditRole)));
    if (c.typed.isValid()) {
      if (auto* box = qobject_cast<QComboBox*>(editor.get())) {
        if (box->isEditable()) box->setEditText(c.typed.toString());
        else box->setCurrentIndex(box->findText(c.typed.toString()));
      } else if (auto* spin = qobject_cast<QSpinBox*>(editor.get())) {
        spin->findChild<QLineEdit*>()->setText(c.typed.toString());  // not yet interpreted
      } else {
        // Any case that is neither a list nor a spin box is treated as a line edit, so a new kind
        // of editor in cases needs its own branch above.
        static_cast<QLineEdit*>(editor.get())->setText(c.typed.toString());
      }
    }
    ASSERT_TRUE(grid::storeFromEditor(editor.get(), &model, cell));
    EXPECT_EQ(cell.data(Qt::EditRole).toString(), c.expected.toString());
  }
}

// With Store::WhenChanged, storing reports success even when the editor still holds the cell's
// value, but then it writes nothing. The dataChanged count shows whether a write happened: none
// for the untouched 5, one after the step to 6.
TEST(GridCells, AnEditorLeftAsItWasWritesNothingWhenAskedOnlyForChanges) {
  QStandardItemModel model(1, 1);
  const QModelIndex cell = model.index(0, 0);
  model.setData(cell, 5);
  int writes = 0;
  QObject::connect(&model, &QAbstractItemModel::dataChanged, [&writes] { ++writes; });
  QSpinBox spin;
  grid::showInEditor(&spin, cell.data(Qt::EditRole));
  EXPECT_TRUE(grid::storeFromEditor(&spin, &model, cell, grid::Store::WhenChanged));
  EXPECT_EQ(writes, 0);
  spin.setValue(6);
  EXPECT_TRUE(grid::storeFromEditor(&spin, &model, cell, grid::Store::WhenChanged));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(cell.data().toInt(), 6);
}

// editedValue takes the new value, the role it came with and whether the column is a check column.
// A check column turns the check state into a bool. A check state in any other column, or a value
// with the display role, gives nullopt. A value with the edit role passes through unchanged.
TEST(GridCells, ACheckColumnTakesItsBoxAndOtherColumnsTheirEdit) {
  EXPECT_EQ(ui::editedValue(int(Qt::Checked), Qt::CheckStateRole, true), QVariant(true));
  EXPECT_EQ(ui::editedValue(int(Qt::Unchecked), Qt::CheckStateRole, true), QVariant(false));
  EXPECT_EQ(ui::editedValue(int(Qt::Checked), Qt::CheckStateRole, false), std::nullopt);
  EXPECT_EQ(ui::editedValue(QStringLiteral("12"), Qt::EditRole, false), QVariant(QStringLiteral("12")));
  EXPECT_EQ(ui::editedValue(QStringLiteral("12"), Qt::DisplayRole, false), std::nullopt);
}
