// The zones page's widgets over a real customer database.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QComboBox>
#include <QTest>

#include "pages/ZonePageFixture.h"
#include "pages/ZoneClipboard.h"
#include "pages/ui/UZones.h"
#include "pages/ui/UZonesModel.h"
#include "platform/strings/StringsZones.h"
#include "support/KeypadInput.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::test;

namespace {

class ZonesFrameTest : public ZonePageTest {
 protected:
  void SetUp() override {
    ZonePageTest::SetUp();
    frame = std::make_unique<TfrmZones>();
    frame->InitFrame();
    frame->setLink(&link);
    frame->resize(1200, 600);
    frame->show();
    ZoneClipboard() = ZoneClipboardRecord::defaults();
  }
  void TearDown() override {
    frame.reset();
    ZonePageTest::TearDown();
  }
  QModelIndex cell(int board, int row, ZoneColumn c) { return frame->model(board)->index(row, int(c)); }

  std::unique_ptr<TfrmZones> frame;
};

}  // namespace

TEST_F(ZonesFrameTest, ShowsTheNewCustomersBoards) {
  ZoneBoardModel* m = frame->model(0);
  ASSERT_EQ(m->rowCount(), 16);
  EXPECT_EQ(m->data(cell(0, 8, ZoneColumn::InputNumber)).toString(), QStringLiteral("ΕΙΣΟΔΟΣ 1"));
  EXPECT_EQ(m->data(cell(0, 8, ZoneColumn::ZoneNumber)).toString(), ZoneNames().at(8));
  EXPECT_EQ(frame->model(1)->data(cell(1, 0, ZoneColumn::ZoneNumber)).toString(), ZoneNames().at(16));
  EXPECT_FALSE(m->data(cell(0, 9, ZoneColumn::Pair), Qt::CheckStateRole).isValid());  // no box on second zones
  EXPECT_EQ(frame->ZoneMap(), ZoneNumberingA());
  EXPECT_TRUE(frame->rdbProgrammingA->isChecked());
  EXPECT_EQ(frame->tabZones->tabText(0), str::ZonesTabPanel);
  EXPECT_FALSE(frame->btnGetZonesData->accessibleName().isEmpty());
  EXPECT_FALSE(frame->grbZonesCorrespond->isVisibleTo(frame.get()));
  EXPECT_FALSE(frame->mnuPasteAll->isVisible());
}

TEST_F(ZonesFrameTest, GridEditsRunTheRulesAndReachTheDatabase) {
  ZoneBoardModel* m = frame->model(0);
  // Refused: a fire zone on a second zone of the panel's board; the
  // termination of a second zone cannot even be opened.
  EXPECT_FALSE(m->setData(cell(0, 9, ZoneColumn::Type), zoneTypeText(7)));
  EXPECT_FALSE(m->flags(cell(0, 9, ZoneColumn::Termination)) & Qt::ItemIsEditable);
  EXPECT_EQ(board(0)[9].type, DefaultZoneTypes().at(9));

  frame->view(0)->setCurrentIndex(cell(0, 5, ZoneColumn::Pair));
  ASSERT_TRUE(m->setData(cell(0, 2, ZoneColumn::Pair), Qt::Checked, Qt::CheckStateRole));
  const ZoneBoardRows rows = board(0);
  EXPECT_TRUE(rows[2].paired());
  EXPECT_EQ(rows[2].termination, QStringLiteral("DZONE"));
  EXPECT_EQ(rows[10].delay, 10);
  EXPECT_EQ(frame->view(0)->currentIndex().row(), 0);  // the pair rule leaves the focus on the first row
  EXPECT_TRUE(dm.ostrale().inTransaction());             // kept until Save
}

TEST_F(ZonesFrameTest, SwitchingTheTabStoresThePendingEdit) {
  ZoneTableView* v = frame->view(0);
  const QModelIndex index = cell(0, 3, ZoneColumn::Delay);
  v->setCurrentIndex(index);
  v->edit(index);
  auto* spin = v->findChild<QSpinBox*>();
  ASSERT_NE(spin, nullptr);
  spin->setValue(42);
  frame->tabZones->setCurrentIndex(2);
  EXPECT_EQ(board(0)[3].delay, 42);
  EXPECT_EQ(frame->currentBoard(), 2);
}

TEST_F(ZonesFrameTest, RightClickChoosesTheMenuAndPasteWorksOnTheBoardShown) {
  frame->tabZones->setCurrentIndex(1);
  ZoneTableView* v = frame->view(1);
  frame->showMenuFor(cell(1, 4, ZoneColumn::InputNumber2), v->mapToGlobal(QPoint(5, 5)));
  EXPECT_TRUE(frame->popZones->isVisible());
  frame->popZones->hide();
  frame->showMenuFor(cell(1, 4, ZoneColumn::Delay), v->mapToGlobal(QPoint(5, 5)));
  EXPECT_TRUE(frame->popColumns->isVisible());
  frame->popColumns->hide();
  EXPECT_EQ(frame->FPopupColumn, int(ZoneColumn::Delay));
  frame->mnuPasteColumnClick();  // nothing copied yet: the start value 10
  for (const ZoneRow& z : board(1)) EXPECT_EQ(z.delay, 10);
  for (const ZoneRow& z : board(0)) EXPECT_NE(z.delay, 99);
}

TEST_F(ZonesFrameTest, CopyTakesTheValueStillInTheCellEditor) {
  // Right-click on the cell being edited keeps its editor open: the copy
  // must take the value typed there, not the one stored before.
  ZoneTableView* v = frame->view(0);
  const QModelIndex index = cell(0, 3, ZoneColumn::Delay);
  v->setCurrentIndex(index);
  v->edit(index);
  auto* spin = v->findChild<QSpinBox*>();
  ASSERT_NE(spin, nullptr);
  spin->setValue(37);
  frame->showMenuFor(index, v->mapToGlobal(QPoint(5, 5)));
  frame->popColumns->hide();
  frame->mnuCopyColumnClick();
  EXPECT_EQ(ZoneClipboard().DELAY, 37);
  EXPECT_EQ(board(0)[3].delay, 37);

  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
  v->edit(index);
  spin = v->findChild<QSpinBox*>();
  ASSERT_NE(spin, nullptr);
  spin->setValue(21);
  frame->mnuCopyZonesClick();
  EXPECT_EQ(ZoneClipboard().DELAY, 21);
}

TEST_F(ZonesFrameTest, ADescriptionTakesOnlyWhatTheKeypadCanShow) {
  // The keypad message's rule in the description's cell editor: small
  // letters stay small (they go as their capitals' codes).
  ZoneTableView* v = frame->view(0);
  ZoneBoardModel* m = frame->model(0);
  const int r = 3;
  const QModelIndex index = cell(0, r, ZoneColumn::Description);
  auto sent = [&] { return sim.memory(zoneblock::DescriptionsAddress(0) + 16 * r, 16); };
  auto padded = [](QByteArray b) { return b + QByteArray(16 - b.size(), ' '); };
  auto openEditor = [&]() -> QLineEdit* {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed editor goes
    v->setCurrentIndex(QModelIndex());
    v->setCurrentIndex(index);  // opens the editor (every press edits)
    auto* box = qobject_cast<QComboBox*>(v->indexWidget(index));
    return box ? box->lineEdit() : nullptr;
  };

  const QString old = QStringLiteral("OLD 1");
  const KeypadInputCase cases[] = {
      {QStringLiteral("AB\u0001C"), QStringLiteral("ABC"), QStringLiteral("ABC")},
      {QStringLiteral("A\tB\r\nC\u0007"), QStringLiteral("ABC"), QStringLiteral("ABC")},
      {QStringLiteral("ÄÖ ABC"), QStringLiteral(" ABC"), std::nullopt},
      {QStringLiteral("aÄbγÖδ1ß!"), QStringLiteral("abγδ1!"), std::nullopt},
      {QStringLiteral("αβγ δεζ"), QStringLiteral("αβγ δεζ"), QStringLiteral("αβγ δεζ")},
      {QStringLiteral("ΣΩΨ ΘΛ ΆΣ"), QStringLiteral("ΣΩΨ ΘΛ ΆΣ"), QStringLiteral("ΣΩΨ ΘΛ ΆΣ")},
      {QStringLiteral("0123456789"), QStringLiteral("0123456789"), QStringLiteral("0123456789")},
      {QStringLiteral("Zone 7"), QStringLiteral("Zone 7"), QStringLiteral("Zone 7")},
      // Accents, a diaeresis and the final ς are kept as typed and go as the
      // plain capitals the keypad shows.
      {QStringLiteral("γραφείο κυρίως"), QStringLiteral("γραφείο κυρίως"), QStringLiteral("γραφείο κυρίως")},
      {QStringLiteral("1ος οροφος"), QStringLiteral("1ος οροφος"), QStringLiteral("1ος οροφος")},
      {QStringLiteral("Ϋ ϊ ΰ"), QStringLiteral("Ϋ ϊ ΰ"), QStringLiteral("Ϋ ϊ ΰ")},
  };
  const QMap<QString, QByteArray> bytesOf{
      {old, "OLD 1"},
      {QStringLiteral("ABC"), "ABC"},
      {QStringLiteral(" ABC"), " ABC"},
      {QStringLiteral("abγδ1!"), bytes({'A', 'B', 0x00, 0x01, '1', '!'})},
      {QStringLiteral("αβγ δεζ"), bytes({0x41, 0x42, 0x00, ' ', 0x01, 0x45, 0x5A})},
      {QStringLiteral("ΣΩΨ ΘΛ ΆΣ"), bytes({0xF6, 0x02, 0x07, ' ', 0xF2, 0x03, ' ', 'A', 0xF6})},
      {QStringLiteral("0123456789"), "0123456789"},
      {QStringLiteral("Zone 7"), "ZONE 7"},
      {QStringLiteral("γραφείο κυρίως"),
       bytes({0x00, 'P', 'A', 0x06, 'E', 'I', 'O', ' ', 'K', 'Y', 'P', 'I', 0x02, 0xF6})},
      {QStringLiteral("1ος οροφος"), bytes({'1', 'O', 0xF6, ' ', 'O', 'P', 'O', 0x06, 'O', 0xF6})},
      {QStringLiteral("Ϋ ϊ ΰ"), bytes({'Y', ' ', 'I', ' ', 'Y'})},
  };
  for (const KeypadInputCase& c : cases) {
    for (const KeypadWay way : kKeypadWays) {
      SCOPED_TRACE(std::string(keypadWayName(way)) + ": " + c.input.toStdString());
      ASSERT_TRUE(m->setData(index, old));
      QLineEdit* edit = openEditor();
      ASSERT_NE(edit, nullptr);
      ASSERT_EQ(edit->text(), old);
      putKeypadText(edit, way, c.input);
      const QString field = way == KeypadWay::Typed ? c.typed : c.set.value_or(old);
      EXPECT_EQ(edit->text(), field);
      frame->btnSendZonesDescriptions->click();  // takes the text still in the editor
      EXPECT_EQ(board(0)[r].description, field);
      EXPECT_EQ(m->data(index).toString(), field);
      EXPECT_EQ(sent(), padded(bytesOf.value(field)));
    }
  }

  // A stored text the keypad cannot show (an older file) shows as it goes.
  ASSERT_TRUE(m->setData(index, QStringLiteral("ÄB")));
  EXPECT_EQ(m->data(index).toString(), QStringLiteral("?B"));
  QLineEdit* edit = openEditor();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("?B"));
  frame->btnSendZonesDescriptions->click();
  EXPECT_EQ(sent(), padded("?B"));
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ZonesFrameTest, ADescriptionSetOnItsCellByAScreenReaderFollowsTheKeypadRule) {
  // A reader may set a cell's text with no editor open: it goes in through
  // the editor as the person's edit does, is refused whole for a character
  // the keypad cannot show, and is stored at once.
  ZoneTableView* v = frame->view(0);
  ZoneBoardModel* m = frame->model(0);
  const int r = 4;
  const QModelIndex index = cell(0, r, ZoneColumn::Description);
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(v);
  ASSERT_TRUE(grid && grid->tableInterface());
  const QString old = QStringLiteral("OLD 1");
  const struct {
    QString input;
    QString stored;
  } cases[] = {
      {QStringLiteral("AB\u0001C"), QStringLiteral("ABC")},
      {QStringLiteral("ÄÖ ABC"), old},
      {QStringLiteral("αβγ δεζ"), QStringLiteral("αβγ δεζ")},
      {QStringLiteral("Zone 7"), QStringLiteral("Zone 7")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.toStdString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed editor goes
    v->setCurrentIndex(QModelIndex());
    ASSERT_TRUE(m->setData(index, old));
    QAccessibleInterface* onBus = grid->tableInterface()->cellAt(index.row(), index.column());
    ASSERT_NE(onBus, nullptr);
    onBus->setText(QAccessible::Value, c.input);
    EXPECT_EQ(m->data(index).toString(), c.stored);
    EXPECT_EQ(board(0)[r].description, c.stored);
  }
}

TEST_F(ZonesFrameTest, APresetLongerThanOwnTextIsChosenWhole) {
  // Own text holds 16 characters; a preset may be longer and is sent as its
  // number, so the list's choice is not cut to 16.
  ZoneTableView* v = frame->view(0);
  const int r = 2;
  const QModelIndex index = cell(0, r, ZoneColumn::Description);
  const QString preset = DescriptionPresets().at(1);  // "2. ΕΠΑΦΗ ΠΑΡΑΘΥΡΟΥ"
  ASSERT_GT(preset.size(), 16);
  v->setCurrentIndex(index);  // opens the editor (every press edits)
  auto* box = qobject_cast<QComboBox*>(v->indexWidget(index));
  ASSERT_NE(box, nullptr);
  box->setCurrentIndex(1);
  EXPECT_EQ(box->lineEdit()->text(), preset);
  frame->btnSendZonesDescriptions->click();
  EXPECT_EQ(board(0)[r].description, preset);
  EXPECT_EQ(quint8(sim.memory(zoneblock::PresetsAddress(0) + r, 1)[0]), 2);

  // Own text stops at 16 characters, typed or pasted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  v->setCurrentIndex(QModelIndex());
  v->setCurrentIndex(index);
  box = qobject_cast<QComboBox*>(v->indexWidget(index));
  ASSERT_NE(box, nullptr);
  putKeypadText(box->lineEdit(), KeypadWay::Typed, QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
  EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
  putKeypadText(box->lineEdit(), KeypadWay::Pasted, QStringLiteral("0123456789ABCDEFGH"));
  EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("0123456789ABCDEF"));
  v->commitPendingEdit();
  EXPECT_EQ(board(0)[r].description, QStringLiteral("0123456789ABCDEF"));
}

TEST_F(ZonesFrameTest, PanelModelHidesBoards) {
  frame->tabZones->setCurrentIndex(3);
  frame->applyPanelModel(2);
  EXPECT_TRUE(frame->tabZones->isTabVisible(0));
  EXPECT_TRUE(frame->tabZones->isTabVisible(1));
  EXPECT_FALSE(frame->tabZones->isTabVisible(2));
  EXPECT_LT(frame->currentBoard(), 2);  // the board shown is one the panel has
  EXPECT_EQ(frame->boards->currentIndex(), frame->currentBoard());
  EXPECT_EQ(frame->rdbProgrammingB->text(), str::ZonesProgrammingB32);
  frame->applyPanelModel(3);
  EXPECT_TRUE(frame->tabZones->isTabVisible(4));
}

TEST_F(ZonesFrameTest, LoginReadsAndAppliesTheMap) {
  sim.setMemory(zoneblock::MapAddress, *ZoneNumberingB(0));
  ASSERT_TRUE(frame->GetZoneMap());
  frame->ApplyZoneMap();
  EXPECT_TRUE(frame->rdbProgrammingB->isChecked());
  EXPECT_EQ(frame->model(0)->data(cell(0, 8, ZoneColumn::ZoneNumber)).toString(), ZoneNames().at(40));

  // A blank panel (map all zeros): the operator is told, no zone number
  // changes, and the page keeps the panel's map as read.
  sim.setMemory(zoneblock::MapAddress, QByteArray(80, '\0'));
  boxes.clear();
  ASSERT_TRUE(frame->GetZoneMap());
  frame->ApplyZoneMap();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::ZonesMapDuplicate);
  EXPECT_EQ(boxes.shown()[0].caption, str::ZonesMapDuplicateCaption);
  EXPECT_EQ(board(0)[8].zoneNumber, ZoneNames().at(40));
  EXPECT_EQ(frame->ZoneMap(), QByteArray(80, '\0'));
}

TEST_F(ZonesFrameTest, GetFollowsTheTabShownWhenItStarts) {
  sim.setMemory(zoneblock::DelaysAddress(2), QByteArray(16, char(77)));
  sim.setMemory(zoneblock::MapAddress, ZoneNumberingA());
  frame->tabZones->setCurrentIndex(2);
  frame->getClicked(zonepart::Settings);
  EXPECT_EQ(board(2)[0].delay, 77);
  EXPECT_EQ(frame->model(2)->data(cell(2, 0, ZoneColumn::Delay)).toInt(), 77);
  EXPECT_EQ(board(0)[1].delay, 0);
}

namespace {

// The objects under `root` that say they are focused, found child by child.
void focusedUnder(QAccessibleInterface* root, QList<QObject*>& found, int depth = 0) {
  if (!root || depth > 12) return;
  if (root->state().focused) found << root->object();
  for (int i = 0; i < root->childCount(); ++i) focusedUnder(root->child(i), found, depth + 1);
}

}  // namespace

// A reader keeps the caret while a description is typed: the description's
// editor is the focused object, the grid's focus, and a walk from the page
// reaches it and nothing else focused.
TEST_F(ZonesFrameTest, TheOpenDescriptionEditorIsTheFocusedObjectOnTheBus) {
  QApplication::setActiveWindow(frame.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  ZoneTableView* v = frame->view(0);
  v->setFocus();
  const QModelIndex index = cell(0, 2, ZoneColumn::Description);
  v->setCurrentIndex(index);  // every press edits
  QWidget* editor = v->indexWidget(index);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(focused, nullptr);
  ASSERT_TRUE(focused == editor || editor->isAncestorOf(focused));

  QAccessibleInterface* onBus = QAccessible::queryAccessibleInterface(focused);
  ASSERT_NE(onBus, nullptr);
  EXPECT_TRUE(onBus->state().focused);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(v)->focusChild(), onBus);
  QList<QObject*> found;
  focusedUnder(QAccessible::queryAccessibleInterface(frame.get()), found);
  EXPECT_TRUE(found.contains(focused));
  for (QObject* o : found)
    EXPECT_TRUE(o == editor || editor->isAncestorOf(qobject_cast<QWidget*>(o))) << o->objectName().toStdString();
}
