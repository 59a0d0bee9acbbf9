// The settings pages' frames over a real customer database and the simulator.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "domain/NameTables.h"
#include "pages/SettingsPageFixture.h"
#include "support/KeypadInput.h"
#include "pages/ui/SettingsBinding.h"
#include "pages/ui/UCodes.h"
#include "pages/ui/UEncoder.h"
#include "pages/ui/UEventsPhones.h"
#include "pages/ui/UParameters.h"
#include "pages/ui/UPGM.h"
#include "pages/ui/UPhones.h"
#include "pages/ui/UTalvo.h"
#include "pages/ui/UTimes.h"
#include "platform/Keypad.h"
#include "platform/ui/DateEdit.h"
#include "platform/strings/StringsSettings.h"

using namespace orvane;
using namespace orvane::test;

namespace {
// Frames are built over the fixture's customer database dm and its customerId, the simulator sim
// and the link, whose traffic the tests read through medium and requests(). boxes holds the boxes
// a frame showed, and most tests end by checking how many there were.
class SettingsFramesTest : public SettingsPageTest {
 protected:
  // Every frame in these tests goes through this order: InitFrame, then setLink, then a fixed size
  // and show. This way clicks at computed positions, visualRect and focus checks act on a visible,
  // laid-out widget.
  template <class F>
  std::unique_ptr<F> make() {
    auto f = std::make_unique<F>();
    f->InitFrame();
    f->setLink(&link);
    f->resize(1200, 800);
    f->show();
    return f;
  }
};
}  // namespace

// Partition tabs count from 0, so index 2 is partition 3 and its schedule is at page Schedule1 +
// 2. The responder runs inside the exchange that getClicked starts, and on the first frame only it
// moves the tab to index 3. The answer must still land in parts[2], and parts[3] must stay off.
TEST_F(SettingsFramesTest, ATabClickDuringAScheduleGetDoesNotRedirectItsData) {
  auto frame = make<TfrmTimes>();
  frame->pagTimes->setCurrentIndex(1);
  frame->tabAutoArmDisarmParts->setCurrentIndex(2);
  QByteArray schedule(56, char(0xFF));
  schedule[0] = char(0x07);  // function on, perimeter, 07:00
  schedule[1] = 0;
  sim.setPage(quint8(page::Schedule1 + 2), schedule);
  bool clicked = false;
  // Each frame sent goes to the simulator, and the bytes of all its answers, joined, are returned
  // as the reply.
  medium.setResponder([&](const QByteArray& f) {
    if (!clicked) {  // the operator clicks partition 4 while the panel answers
      clicked = true;
      frame->tabAutoArmDisarmParts->setCurrentIndex(3);
    }
    QByteArray out;
    for (const auto& t : sim.receiveFrame(f)) out += t.bytes;
    return out;
  });
  frame->getClicked();
  ASSERT_TRUE(clicked);
  const TimesParts parts = *TimesPage::loadParts(customerId);
  EXPECT_TRUE(parts[2].functionEnabled);
  EXPECT_EQ(parts[2].period[0].armTime, "07:00:00");
  EXPECT_FALSE(parts[3].functionEnabled);
  EXPECT_FALSE(parts[3].period[0].armEnable);
  // The controls show partition 4, as the tab says.
  EXPECT_EQ(frame->partition(), 3);
  EXPECT_FALSE(frame->findChild<QCheckBox*>(QStringLiteral("chkEnableAutoArmDisarm"))->isChecked());
}

// dm.save() runs first, so any transaction seen after the switch is the one the switch opened. The
// switch writes one row, counted by rowEdited. Loading the parts again still gives what was there
// before, and switching back leaves the transaction open.
TEST_F(SettingsFramesTest, SwitchingThePartitionTabOpensTheCustomerTransaction) {
  auto frame = make<TfrmTimes>();
  frame->pagTimes->setCurrentIndex(1);
  ASSERT_TRUE(dm.save());
  ASSERT_FALSE(dm.ostrale().inTransaction());
  const TimesParts before = *TimesPage::loadParts(customerId);
  QSignalSpy edited(&dm, &TDataModule1::rowEdited);
  frame->tabAutoArmDisarmParts->setCurrentIndex(1);
  EXPECT_TRUE(dm.ostrale().inTransaction());
  EXPECT_EQ(edited.count(), 1) << "one switch writes one row";
  frame->tabAutoArmDisarmParts->setCurrentIndex(0);
  EXPECT_TRUE(dm.ostrale().inTransaction());  // leaving the customer asks
  EXPECT_EQ(*TimesPage::loadParts(customerId), before);
}

// On the general page (pagTimes index 0), Get makes exactly two requests, a memory read and then a
// page read, even though partition tab 1 is current. Send on the partition page then makes one
// request, and afterwards the simulator holds a 56-byte page at Schedule1 + 1, the current tab's
// index.
TEST_F(SettingsFramesTest, TheGetButtonMovesTheTabShown) {
  auto frame = make<TfrmTimes>();
  frame->pagTimes->setCurrentIndex(0);
  frame->tabAutoArmDisarmParts->setCurrentIndex(1);
  frame->getClicked();  // general tab: cross times and page 2 only
  QList<Request> reqs = requests();
  ASSERT_EQ(reqs.size(), 2);
  EXPECT_EQ(reqs[0].command, cmd::ReadMemory);
  EXPECT_EQ(reqs[1].command, cmd::ReadPage);
  // The log is cleared so that requests() after Send counts only that button's requests.
  medium.clearLog();
  frame->pagTimes->setCurrentIndex(1);
  frame->sendClicked();
  ASSERT_EQ(requests().size(), 1);
  EXPECT_EQ(sim.page(quint8(page::Schedule1 + 1)).size(), 56);
}

// Each edit here is committed by emitting editingFinished and checked in the database row.
// number[10] is where edtStationBPhone2 is stored.
TEST_F(SettingsFramesTest, EditsReachTheRowsThroughTheBindings) {
  auto phones = make<TfrmPhones>();
  auto* edit = phones->findChild<QLineEdit*>(QStringLiteral("edtStationBPhone2"));
  ASSERT_TRUE(edit);
  edit->setText(QStringLiteral("2101234567"));
  Q_EMIT edit->editingFinished();
  EXPECT_EQ(PhonesPage::loadRow(customerId)->number[10], "2101234567");
  // An 18-digit number loses its 18th digit when slow dialling is ticked.
  edit->setText(QStringLiteral("123456789012345678"));
  Q_EMIT edit->editingFinished();
  // Ticking slow dialling after the 18-digit number is stored cuts it to its first 17 digits and
  // stores the tick. The single box counted is the only one this test expects.
  phones->findChild<QCheckBox*>(QStringLiteral("chkSlowDialStationBPhone2"))->click();
  EXPECT_EQ(PhonesPage::loadRow(customerId)->number[10], "12345678901234567");
  EXPECT_TRUE(PhonesPage::loadRow(customerId)->slow[10]);
  EXPECT_EQ(boxes.count(), 1);

  auto params = make<TfrmParameters>();
  auto* mains = params->findChild<QCheckBox*>(QStringLiteral("chkEnableMainPowerCheck"));
  auto* delay = params->findChild<QSpinBox*>(QStringLiteral("spnMainPowerFailInterval"));
  ASSERT_TRUE(mains && delay);
  // The delay spin box follows the mains check: it is enabled while the check is ticked. A click
  // that unticks the check disables the box and stores mainsCheck as false.
  EXPECT_TRUE(delay->isEnabled());
  mains->click();
  EXPECT_FALSE(delay->isEnabled());
  EXPECT_FALSE(ParametersPage::loadRow(customerId)->mainsCheck);
  // The events medium is a radio group whose column holds the button's index.
  auto* eventsMedium = params->findChild<QWidget*>(QStringLiteral("rdbEventsSendMedium"));
  ASSERT_TRUE(eventsMedium);
  const QList<QRadioButton*> radios = eventsMedium->findChildren<QRadioButton*>();
  ASSERT_EQ(radios.size(), 2);
  EXPECT_TRUE(radios[0]->isChecked());
  EXPECT_EQ(radios[0]->accessibleName(), "GPRS/TCPIP & PSTN");
  radios[1]->click();
  EXPECT_EQ(ParametersPage::loadRow(customerId)->eventsMedium, 1);
}

TEST_F(SettingsFramesTest, TheServiceDateIsTypedSteppedClearedStoredAndSent) {
  auto params = make<TfrmParameters>();
  auto* date = params->findChild<DateEdit*>(QStringLiteral("dtServiceDate"));
  ASSERT_TRUE(date);
  // stored() reloads the row on every call, so each check sees what reached the database, whether
  // or not Return was pressed.
  auto stored = [&] { return ParametersPage::loadRow(customerId)->serviceDate; };
  ASSERT_EQ(stored(), fields::noDate());
  EXPECT_TRUE(date->text().remove(QLatin1Char('/')).trimmed().isEmpty());

  auto* text = date->findChild<QLineEdit*>();
  // A click near the right edge of the date's own line edit gives it focus before the digits are
  // typed.
  QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 4, text->height() / 2));
  QTest::keyClicks(date, QStringLiteral("15062030"));  // the slashes are in place
  QTest::keyClick(date, Qt::Key_Return);
  EXPECT_EQ(date->text(), "15/06/2030");
  EXPECT_EQ(stored(), QDate(2030, 6, 15));
  // A Send with an empty TransferScope writes the service date as three bytes at 0x00AA of the
  // simulator's memory.
  ASSERT_TRUE(params->transfer(TransferDirection::Send, TransferScope{}));
  EXPECT_EQ(sim.memory(0x00AA, 3), QByteArray::fromHex("0F061E"));

  // Each arrow step is stored at once, with no Return: Home then Up moves the day from 15 to 16,
  // and End then Down moves the year from 2030 to 2029.
  QTest::keyClick(date, Qt::Key_Home);
  QTest::keyClick(date, Qt::Key_Up);  // the day under the caret
  EXPECT_EQ(stored(), QDate(2030, 6, 16));
  QTest::keyClick(date, Qt::Key_End);
  QTest::keyClick(date, Qt::Key_Down);  // the year
  EXPECT_EQ(stored(), QDate(2029, 6, 16));

  // No date at all: dropped, the date stays.
  QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
  // 31 February is no date, so the text falls back to 16/06/2029 and the stored date stays. A real
  // date outside the accepted years behaves differently: it clears both, as the next test shows.
  QTest::keyClicks(date, QStringLiteral("31022030"));
  QTest::keyClick(date, Qt::Key_Return);
  EXPECT_EQ(date->text(), "16/06/2029");
  EXPECT_EQ(stored(), QDate(2029, 6, 16));

  // Cleared: no date, sent as FF FF FF.
  QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A, Delete and Return empty the field, and the stored value becomes fields::noDate().
  QTest::keyClick(date, Qt::Key_Delete);
  QTest::keyClick(date, Qt::Key_Return);
  EXPECT_EQ(stored(), fields::noDate());
  ASSERT_TRUE(params->transfer(TransferDirection::Send, TransferScope{}));
  EXPECT_EQ(sim.memory(0x00AA, 3), QByteArray::fromHex("FFFFFF"));

  // From no date the first step gives today.
  QTest::keyClick(date, Qt::Key_Up);
  EXPECT_EQ(stored(), QDate::currentDate());
}

// Each round first stores and sends 31/12/2099, which is accepted. The checks after it then show
// that a date one day past either end, 01/01/2100 or 31/12/1999, clears the field and the row
// instead of keeping the last date. Send then writes FF FF FF, and neither date raises a box.
TEST_F(SettingsFramesTest, ATypedDateThePanelCannotHoldLeavesNoDate) {
  auto params = make<TfrmParameters>();
  auto* date = params->findChild<DateEdit*>(QStringLiteral("dtServiceDate"));
  ASSERT_TRUE(date);
  auto stored = [&] { return ParametersPage::loadRow(customerId)->serviceDate; };
  auto type = [&](const char* digits) {
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QString::fromLatin1(digits));
    QTest::keyClick(date, Qt::Key_Return);
  };
  for (const char* outside : {"01012100", "31121999"}) {
    SCOPED_TRACE(outside);
    // Focus is set each round so that the keys typed reach the date edit.
    date->setFocus();
    type("31122099");
    ASSERT_EQ(stored(), QDate(2099, 12, 31));
    ASSERT_TRUE(params->transfer(TransferDirection::Send, TransferScope{}));
    ASSERT_EQ(sim.memory(0x00AA, 3), QByteArray::fromHex("1F0C63"));

    type(outside);
    EXPECT_TRUE(date->text().remove(QLatin1Char('/')).trimmed().isEmpty()) << date->text().toStdString();
    EXPECT_EQ(stored(), fields::noDate());
    ASSERT_TRUE(params->transfer(TransferDirection::Send, TransferScope{}));
    EXPECT_EQ(sim.memory(0x00AA, 3), QByteArray::fromHex("FFFFFF"));
  }
  EXPECT_EQ(boxes.count(), 0);
}

// The codes grid has 97 rows; column 1 holds the code, column 2 the level and column 8 the
// partition the code belongs to. setData returns true even when the page refuses the value. Row 0
// keeps 3861 after an empty string, row 6 stays empty after the two-digit 12, and each refusal
// raises one box, two in all.
TEST_F(SettingsFramesTest, GridRulesOfCodesAndPgm) {
  auto codes = make<TfrmCodes>();
  auto* model = codes->findChild<SettingsGrid*>(QStringLiteral("grdCodesBandedView"))->rowsModel();
  ASSERT_EQ(model->rowCount(), 97);
  // Duress from the grid ticks only CHANGE_PART; partition 3 ticks its control.
  const int level = 2, belong = 8;
  EXPECT_TRUE(model->setData(model->index(4, level), codes::LevelNames().at(6)));
  EXPECT_TRUE(model->setData(model->index(4, belong), 3));
  const CodeRow row = UserCodesPage::loadCodes(customerId)->at(4);
  EXPECT_EQ(row.rights, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_TRUE(row.control[2]);
  // The master code cannot be emptied; a two-digit code is refused.
  EXPECT_TRUE(model->setData(model->index(0, 1), QString()));
  EXPECT_TRUE(model->setData(model->index(6, 1), QStringLiteral("12")));
  EXPECT_EQ(UserCodesPage::loadCodes(customerId)->at(0).code, "3861");
  EXPECT_EQ(UserCodesPage::loadCodes(customerId)->at(6).code, "");
  EXPECT_EQ(boxes.count(), 2);
  // Row 0's level cannot be edited at all, because its flags lack Qt::ItemIsEditable.
  EXPECT_FALSE(model->flags(model->index(0, level)) & Qt::ItemIsEditable);

  auto pgmFrame = make<TfrmPGM>();
  auto* pgmModel = pgmFrame->findChild<SettingsGrid*>(QStringLiteral("grdPGMBandedView"))->rowsModel();
  // The panel model is 1 only around the two PGM edits and is set back to 0 afterwards. With model
  // 1, the type chosen at index 12 stores str::PgmReasonZone, and the reason number 70 is stored
  // as 64.
  shell().panel.model = 1;
  EXPECT_TRUE(pgmModel->setData(pgmModel->index(3, 1), pgm::PgmTypeNames().at(12)));
  EXPECT_TRUE(pgmModel->setData(pgmModel->index(3, 4), 70));
  shell().panel.model = 0;
  const PgmRow pgmRow = PgmPage::loadRows(customerId)->at(3);
  EXPECT_EQ(pgmRow.reason, str::PgmReasonZone);
  EXPECT_EQ(pgmRow.reasonNumber, 64);
}

// Rows 0 and 6 go through the same steps. The editor opens on column 1 and must echo as a
// password. It is cleared and given 12a4b56, which keeps only the digits 12456, and
// commitPendingEdit stores them. The editor is then closed and the current cell moved to column 3,
// so the next row starts with no editor open.
TEST_F(SettingsFramesTest, TheCodeEditorTakesDigitsOnlyAndEchoesAsAPassword) {
  auto codes = make<TfrmCodes>();
  auto* grid = codes->findChild<SettingsGrid*>(QStringLiteral("grdCodesBandedView"));
  auto* model = grid->rowsModel();
  for (int row : {0, 6}) {  // the master code, then an empty code: both hidden while typed
    SCOPED_TRACE(row);
    grid->setCurrentIndex(model->index(row, 1));
    grid->edit(model->index(row, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(model->index(row, 1)));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("12a4b56"));
    EXPECT_EQ(editor->text(), "12456");
    grid->commitPendingEdit();
    EXPECT_EQ(UserCodesPage::loadCodes(customerId)->at(row).code, "12456");
    grid->closePersistentEditor(model->index(row, 1));
    grid->setCurrentIndex(model->index(row, 3));
  }
  EXPECT_EQ(boxes.count(), 0);
}

// The events-routing grid has 57 rows, and row 3 is event 4. The copy is taken at column 3 with
// partition tab 0 current. The paste goes into column 5 after switching to tab 1, and column 5 is
// phone[3] in the loaded rows. So only p2[3].phone[3] becomes true, while row 2 and phone[1] stay
// false.
TEST_F(SettingsFramesTest, RoutingColumnMenuCopiesAcrossPartitions) {
  auto frame = make<TfrmEventsPhones>();
  auto* model = frame->findChild<SettingsGrid*>(QStringLiteral("grdEventsPhonesBandedView"))->rowsModel();
  ASSERT_EQ(model->rowCount(), 57);
  model->setData(model->index(3, 3), Qt::Checked, Qt::CheckStateRole);  // PHONE_CHANNEL_A_2 of event 4
  // Copy column A_2 of partition 1, paste into B_1 of partition 2.
  // A right-click on a cell picks the column the menu acts on.
  auto popupAt = [&](int column) {
    // This emits the context-menu request at the centre of row 0's cell in the given column, as a
    // right-click would. The copy or paste that follows then acts on that column.
    auto* grid = frame->findChild<SettingsGrid*>();
    const QRect r = grid->visualRect(model->index(0, column));
    Q_EMIT grid->customContextMenuRequested(r.center());
  };
  popupAt(3);
  frame->mnuCopyColumnClick();
  frame->tabEventsPhones->setCurrentIndex(1);
  popupAt(5);
  frame->mnuPasteColumnClick();
  const RoutingRows p2 = *EventRoutingPage::loadRows(customerId, 1);
  EXPECT_TRUE(p2[3].phone[3]);
  EXPECT_FALSE(p2[2].phone[3]);
  EXPECT_FALSE(p2[3].phone[1]);
  // Send then writes 60 bytes at 0x023C, and every byte is zero except byte 3, the one for row 3.
  frame->sendClicked();
  QByteArray expected(60, '\0');
  expected[3] = char(0x08);
  EXPECT_EQ(sim.memory(0x023C, 60), expected);
}

// Values outside the controls' ranges are written straight into the rows with storeRowValues, and
// the frames read them when make() runs InitFrame. Each control shows its value held to its range:
// 42 shows 9, 150 shows 99, 0 shows 1, and the year 2100 shows no date. Send puts the shown values
// on the panel, stores them back in the rows and raises no box.
TEST_F(SettingsFramesTest, ControlsShowTheRowAsItIsSentAndSendStoresIt) {
  // Values outside the controls' ranges, as an older file or another program may hold them.
  const ParametersRow params = *ParametersPage::loadRow(customerId);
  ParametersRow odd = params;
  odd.zoneDeactivate = 42;
  odd.mainsCheck = true;
  odd.mainsDelay = 150;
  odd.serviceDate = QDate(2100, 1, 1);
  // storeRowValues takes the table, the row's key, the values the row holds now and the values to
  // write.
  ASSERT_TRUE(storeRowValues(ParametersRow::columns().table(), params.key, params.values(), odd.values()));
  const TimesCommonRow common = *TimesPage::loadCommon(customerId);
  TimesCommonRow oddCommon = common;
  oddCommon.generalAlarm = 0;
  ASSERT_TRUE(storeRowValues(TimesCommonRow::columns().table(), common.key, common.values(), oddCommon.values()));
  const TimesPartRow part = TimesPage::loadParts(customerId)->at(1);
  TimesPartRow oddPart = part;
  oddPart.autoEndEnable = true;
  oddPart.autoEnd = 0;
  ASSERT_TRUE(storeRowValues(times::partTable(1), part.key, part.values(), oddPart.values()));

  auto params1 = make<TfrmParameters>();
  EXPECT_EQ(params1->findChild<QSpinBox*>(QStringLiteral("spnDeactivateZoneAlarmNumber"))->value(), 9);
  EXPECT_EQ(params1->findChild<QSpinBox*>(QStringLiteral("spnMainPowerFailInterval"))->value(), 99);
  EXPECT_TRUE(params1->findChild<DateEdit*>(QStringLiteral("dtServiceDate"))->text().remove(QLatin1Char('/')).trimmed().isEmpty());
  params1->sendClicked();
  const QByteArray page1 = sim.page(parameters::PageNumber);
  ASSERT_EQ(page1.size(), parameters::PageSize);
  // Byte 1 of the parameters page carries zoneDeactivate and byte 3 carries mainsDelay, each as
  // the control showed it.
  EXPECT_EQ(quint8(page1[1]), 9);
  EXPECT_EQ(quint8(page1[3]), 99);
  EXPECT_EQ(sim.memory(parameters::ServiceDateAddress, 3), QByteArray::fromHex("FFFFFF"));
  const ParametersRow sent = *ParametersPage::loadRow(customerId);
  EXPECT_EQ(sent.zoneDeactivate, 9);
  EXPECT_EQ(sent.mainsDelay, 99);
  EXPECT_EQ(sent.serviceDate, fields::noDate());

  auto timesFrame = make<TfrmTimes>();
  timesFrame->pagTimes->setCurrentIndex(0);
  EXPECT_EQ(timesFrame->findChild<QSpinBox*>(QStringLiteral("spnGeneralAlarmDuration"))->value(), 1);
  EXPECT_EQ(timesFrame->findChild<QSpinBox*>(QStringLiteral("spnAutoEndInterval2"))->value(), 1);
  timesFrame->sendClicked();
  const QByteArray page2 = sim.page(times::TimesPageNumber);
  ASSERT_EQ(page2.size(), times::TimesPageSize);
  EXPECT_EQ(quint8(page2[4]), 1);
  EXPECT_EQ(quint8(page2[8]), 1);
  EXPECT_EQ(TimesPage::loadCommon(customerId)->generalAlarm, 1);
  EXPECT_EQ(TimesPage::loadParts(customerId)->at(1).autoEnd, 1);
  EXPECT_EQ(boxes.count(), 0);
}

// Seven frames are opened and the database saved. Every line edit and combo box then ends an edit
// with the value it already shows, and rowEdited must stay silent while no transaction starts.
// left counts the controls touched, so a frame with none fails instead of passing unseen.
// TfrmTalvo is built without make(), so it gets no InitFrame, link or show here.
TEST_F(SettingsFramesTest, LeavingAControlAsItShowsItsRowWritesNothing) {
  std::vector<std::unique_ptr<QWidget>> frames;
  frames.push_back(make<TfrmParameters>());
  frames.push_back(make<TfrmTimes>());
  frames.push_back(make<TfrmCodes>());
  frames.push_back(make<TfrmEncoder>());
  frames.push_back(make<TfrmEventsPhones>());
  frames.push_back(make<TfrmPhones>());
  frames.push_back(std::make_unique<TfrmTalvo>());
  ASSERT_TRUE(dm.save());
  QSignalSpy edited(&dm, &TDataModule1::rowEdited);
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame->objectName().toStdString());
    int left = 0;
    for (QLineEdit* edit : frame->findChildren<QLineEdit*>()) {
      if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;  // a spin box's or date's own text
      Q_EMIT edit->editingFinished();
      ++left;
    }
    for (QComboBox* combo : frame->findChildren<QComboBox*>()) {
      // activated with the current index is what choosing the item already shown sends.
      Q_EMIT combo->activated(combo->currentIndex());
      ++left;
    }
    EXPECT_GT(left, 0);
    EXPECT_EQ(edited.count(), 0);
  }
  EXPECT_FALSE(dm.ostrale().inTransaction());
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SettingsFramesTest, ANumberTypedIsOneEditWhenItEnds) {
  auto params = make<TfrmParameters>();
  auto* delay = params->findChild<QSpinBox*>(QStringLiteral("spnMainPowerFailInterval"));
  ASSERT_TRUE(delay && delay->isEnabled());
  auto stored = [&] { return ParametersPage::loadRow(customerId)->mainsDelay; };
  ParametersRow row = *ParametersPage::loadRow(customerId);
  ASSERT_TRUE(row.mainsCheck);
  const ParametersRow before = row;
  row.mainsDelay = 42;
  // The delay is set to 42 straight in the row and saved, and InitFrame reads it again. The window
  // is then made active so that focus moves are real, and leaving the box ends the typing as it
  // would for a person.
  ASSERT_TRUE(storeRowValues(ParametersRow::columns().table(), row.key, before.values(), row.values()));
  ASSERT_TRUE(dm.save());
  params->InitFrame();
  ASSERT_EQ(delay->value(), 42);
  params->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(params.get()));
  // retype puts focus in the box, selects all with Ctrl+A and types over it. The value is not
  // stored until something ends the typing.
  auto retype = [&](const char* digits) {
    delay->setFocus();
    ASSERT_TRUE(delay->hasFocus());
    QTest::keyClick(delay, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(delay, QString::fromLatin1(digits));
  };
  QSignalSpy edited(&dm, &TDataModule1::rowEdited);

  // The value it holds, typed again: no edit, whether the typing ends with
  // Enter, by leaving the box or by a Send.
  retype("42");
  QTest::keyClick(delay, Qt::Key_Return);
  retype("42");
  // Moving focus to chkQuickArm is what ends this second retyping.
  params->findChild<QCheckBox*>(QStringLiteral("chkQuickArm"))->setFocus();
  retype("42");
  params->sendClicked();
  EXPECT_EQ(edited.count(), 0);
  EXPECT_FALSE(dm.ostrale().inTransaction());
  EXPECT_TRUE(dm.beforeScroll());
  EXPECT_EQ(boxes.count(), 0) << "leaving the customer asks nothing";
  EXPECT_EQ(quint8(sim.page(parameters::PageNumber)[3]), 42);

  // A change: nothing on the way, then stored and sent as typed when the
  // operator goes straight to Send.
  retype("57");
  // Typing 57 stores nothing by itself. Send, pressed while focus is still in the box, ends the
  // typing first, so 57 is stored, shown and sent in the same click. This counts as one edit, and
  // it opens the customer transaction.
  EXPECT_EQ(stored(), 42);
  EXPECT_EQ(edited.count(), 0);
  ASSERT_TRUE(delay->hasFocus());
  params->sendClicked();
  EXPECT_EQ(stored(), 57);
  EXPECT_EQ(delay->value(), 57);
  EXPECT_EQ(quint8(sim.page(parameters::PageNumber)[3]), 57);
  EXPECT_TRUE(dm.ostrale().inTransaction());
  EXPECT_EQ(edited.count(), 1);

  // Typing ended by the page going (another page, another customer): stored.
  retype("33");
  params->hide();
  EXPECT_EQ(stored(), 33);
  // A step is an edit at once.
  params->show();
  // From 33, a single step stores 34 straight away, with no Return or focus change.
  delay->stepUp();
  EXPECT_EQ(stored(), 34);
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SettingsFramesTest, TheKeypadMessageTakesOnlyWhatTheKeypadCanShow) {
  auto params = make<TfrmParameters>();
  auto* message = params->findChild<QLineEdit*>(QStringLiteral("edtDisplayMessage"));
  ASSERT_TRUE(message);
  auto stored = [&] { return ParametersPage::loadRow(customerId)->displayMessage; };
  // storeMessage writes the message straight into the row and re-reads the frame, so every case
  // starts from OLD 1 both shown and stored.
  auto storeMessage = [&](const QString& text) {
    ParametersRow row = *ParametersPage::loadRow(customerId);
    const ParametersRow before = row;
    row.displayMessage = text;
    ASSERT_TRUE(storeRowValues(ParametersRow::columns().table(), row.key, before.values(), row.values()));
    params->InitFrame();
  };
  // sent() reads MessageLength bytes from offset 11 of the parameters page. padded() fills a byte
  // string with spaces up to that length, which is the form the page is compared in.
  auto sent = [&] { return sim.page(parameters::PageNumber).mid(11, parameters::MessageLength); };
  auto padded = [](QByteArray b) { return b + QByteArray(parameters::MessageLength - b.size(), ' '); };

  const QString old = QStringLiteral("OLD 1");
  // Letters as capitals; a paste or a screen reader's text drops its control
  // characters and is refused whole for a character the code page lacks.
  const KeypadInputCase cases[] = {
      {QStringLiteral("AB\u0001C"), QStringLiteral("ABC"), QStringLiteral("ABC")},
      {QStringLiteral("A\tB\r\nC\u0007"), QStringLiteral("ABC"), QStringLiteral("ABC")},
      {QStringLiteral("ÄÖ ABC"), QStringLiteral(" ABC"), std::nullopt},
      {QStringLiteral("aÄbγÖδ1ß!"), QStringLiteral("ABΓΔ1!"), std::nullopt},
      {QStringLiteral("αβγ δεζ"), QStringLiteral("ΑΒΓ ΔΕΖ"), QStringLiteral("ΑΒΓ ΔΕΖ")},
      // Capitals as Greek capitals are written: no accent, no diaeresis, Σ
      // for the final ς.
      {QStringLiteral("ΣΩΨ ΘΛ ΆΣ"), QStringLiteral("ΣΩΨ ΘΛ ΑΣ"), QStringLiteral("ΣΩΨ ΘΛ ΑΣ")},
      {QStringLiteral("0123456789"), QStringLiteral("0123456789"), QStringLiteral("0123456789")},
      {QStringLiteral("Zone 7"), QStringLiteral("ZONE 7"), QStringLiteral("ZONE 7")},
      {QStringLiteral("γραφείο κυρίως"), QStringLiteral("ΓΡΑΦΕΙΟ ΚΥΡΙΩΣ"), QStringLiteral("ΓΡΑΦΕΙΟ ΚΥΡΙΩΣ")},
      {QStringLiteral("Ά Έ Ώ ϊϋΐΰ"), QStringLiteral("Α Ε Ω ΙΥΙΥ"), QStringLiteral("Α Ε Ω ΙΥΙΥ")},
      {QStringLiteral("1ος οροφος"), QStringLiteral("1ΟΣ ΟΡΟΦΟΣ"), QStringLiteral("1ΟΣ ΟΡΟΦΟΣ")},
  };
  // The keypad's bytes of each text the field may end with.
  const QMap<QString, QByteArray> bytesOf{
      {old, "OLD 1"},
      {QStringLiteral("ABC"), "ABC"},
      {QStringLiteral(" ABC"), " ABC"},
      {QStringLiteral("ABΓΔ1!"), bytes({'A', 'B', 0x00, 0x01, '1', '!'})},
      {QStringLiteral("ΑΒΓ ΔΕΖ"), bytes({0x41, 0x42, 0x00, ' ', 0x01, 0x45, 0x5A})},
      {QStringLiteral("ΣΩΨ ΘΛ ΑΣ"), bytes({0xF6, 0x02, 0x07, ' ', 0xF2, 0x03, ' ', 'A', 0xF6})},
      {QStringLiteral("0123456789"), "0123456789"},
      {QStringLiteral("ZONE 7"), "ZONE 7"},
      {QStringLiteral("ΓΡΑΦΕΙΟ ΚΥΡΙΩΣ"),
       bytes({0x00, 'P', 'A', 0x06, 'E', 'I', 'O', ' ', 'K', 'Y', 'P', 'I', 0x02, 0xF6})},
      {QStringLiteral("Α Ε Ω ΙΥΙΥ"), bytes({'A', ' ', 'E', ' ', 0x02, ' ', 'I', 'Y', 'I', 'Y'})},
      {QStringLiteral("1ΟΣ ΟΡΟΦΟΣ"), bytes({'1', 'O', 0xF6, ' ', 'O', 'P', 'O', 0x06, 'O', 0xF6})},
  };
  // Each case runs through every way in kKeypadWays. Typing keeps, one by one, the characters the
  // field can take, which gives typed. Every other way gives set, or keeps OLD 1 when set is
  // nullopt because the whole input is refused. For example, ÄÖ ABC typed leaves a space and ABC,
  // but pasted it is refused, and OLD 1 is both shown and sent.
  for (const KeypadInputCase& c : cases) {
    for (const KeypadWay way : kKeypadWays) {
      SCOPED_TRACE(std::string(keypadWayName(way)) + ": " + c.input.toStdString());
      storeMessage(old);
      QSignalSpy rejected(message, &QLineEdit::inputRejected);
      putKeypadText(message, way, c.input);
      const QString field = way == KeypadWay::Typed ? c.typed : c.set.value_or(old);
      EXPECT_EQ(message->text(), field);
      EXPECT_EQ(stored(), field);
      params->sendClicked();
      // bytesOf maps each text the field can end with to the bytes expected on the panel, so this
      // one check covers both the field and what Send put there.
      EXPECT_EQ(sent(), padded(bytesOf.value(field)));
      // A paste or a replaced text that is refused is not refused in silence.
      if (!c.set && (way == KeypadWay::Pasted || way == KeypadWay::ReaderReplace)) {
        EXPECT_EQ(rejected.count(), 1);
      }
    }
  }

  // What was sent comes back from a Get as the field showed it (look-alike
  // Latin capitals as Greek ones), with no letter the field did not show.
  storeMessage(old);
  // The pasted text loses its control character before it is sent. Read back by Get, it fills the
  // whole field: three letters and 13 spaces, stored and shown alike.
  putKeypadText(message, KeypadWay::Pasted, QStringLiteral("AB\u0001C"));
  params->sendClicked();
  params->getClicked();
  EXPECT_EQ(stored(), QStringLiteral("ΑΒC") + QString(13, QLatin1Char(' ')));
  EXPECT_EQ(message->text(), stored());

  // What the panel holds shows as it is and goes back unchanged, a byte
  // that reads as a control character too.
  QByteArray panel = sim.page(parameters::PageNumber);
  // The message bytes are replaced in the simulator's page itself, so Get reads them as the panel
  // holds them. They are not filtered on the way in, unlike a paste.
  panel.replace(11, parameters::MessageLength, padded(bytes({'A', 0x1B, 'B', 0xFF})));
  sim.setPage(parameters::PageNumber, panel);
  params->getClicked();
  EXPECT_EQ(message->text(), stored());
  EXPECT_TRUE(message->text().contains(QChar(0x1B)));
  params->sendClicked();
  EXPECT_EQ(sent(), padded(bytes({'A', 0x1B, 'B', 0xFF})));

  // A stored text the keypad cannot show (an older file) shows as it goes:
  // the character it lacks as '?'.
  storeMessage(QStringLiteral("ÄB"));
  // The lacking character shows as a question mark, and the next Send stores that shown text, so
  // the row no longer holds Ä.
  EXPECT_EQ(message->text(), QStringLiteral("?B"));
  params->sendClicked();
  EXPECT_EQ(sent(), padded("?B"));
  EXPECT_EQ(stored(), QStringLiteral("?B"));
  // One an older build stored with accents and a final ς shows the
  // capitals it goes as.
  storeMessage(QStringLiteral("ΓΡΑΦΕΊΟ ς"));
  EXPECT_EQ(message->text(), QStringLiteral("ΓΡΑΦΕΙΟ Σ"));
  params->sendClicked();
  EXPECT_EQ(sent(), padded(bytes({0x00, 'P', 'A', 0x06, 'E', 'I', 'O', ' ', 0xF6})));
  EXPECT_EQ(stored(), QStringLiteral("ΓΡΑΦΕΙΟ Σ"));
  EXPECT_EQ(boxes.count(), 0);
}

// codes and talvo both show the technician row. The technician code and rtm[2] are edited through
// codes, and the default code through talvo. Each write leaves the other page's columns as the row
// holds them.
TEST_F(SettingsFramesTest, TwoPagesOverOneRowEachWriteOnlyTheirOwnColumns) {
  // The user-codes page and the service page both show the technician row.
  auto codes = make<TfrmCodes>();
  TfrmTalvo talvo;
  // rtm[2] is remembered so that the click's toggle can be checked whichever way it started.
  const bool rtm3 = UserCodesPage::loadTechnician(customerId)->rtm[2];
  talvo.setDefaultCode(QStringLiteral("1234"));
  auto* technician = codes->findChild<QLineEdit*>(QStringLiteral("edtTechnicianCode"));
  technician->setText(QStringLiteral("5678"));
  Q_EMIT technician->editingFinished();
  codes->findChild<QCheckBox*>(QStringLiteral("chkRTMPart3"))->click();
  TechnicianRow row = *UserCodesPage::loadTechnician(customerId);
  EXPECT_EQ(row.technicianCode, "5678");
  EXPECT_EQ(row.rtm[2], !rtm3);
  EXPECT_EQ(row.defaultCode, "1234");

  talvo.edtDefaultCode->setText(QStringLiteral("4321"));
  Q_EMIT talvo.edtDefaultCode->editingFinished();
  row = *UserCodesPage::loadTechnician(customerId);
  EXPECT_EQ(row.defaultCode, "4321");
  EXPECT_EQ(row.technicianCode, "5678");
  EXPECT_EQ(row.rtm[2], !rtm3);

  // The other page (its Get) writes the row meanwhile: typing the value this
  // page last showed is still a change of what is stored, and is stored.
  TechnicianRow fromPanel = row;
  fromPanel.defaultCode = QStringLiteral("2222");
  // defaultCode is changed to 2222 straight in the row while talvo still shows 4321. Typing 4321
  // again is then compared with the stored 2222, not with the text last shown, so it is stored.
  ASSERT_TRUE(storeRowValues(TechnicianRow::columns().table(), row.key, TechnicianRow::columns().values(row),
                             TechnicianRow::columns().values(fromPanel)));
  talvo.edtDefaultCode->setText(QStringLiteral("4321"));
  Q_EMIT talvo.edtDefaultCode->editingFinished();
  EXPECT_EQ(UserCodesPage::loadTechnician(customerId)->defaultCode, "4321");
  EXPECT_EQ(talvo.edtDefaultCode->text(), "4321");
}

// voipB is set to true in the row before the frame opens, so the ticked box comes from the row.
// The Send below still leaves bit 0 of the VoIP byte clear.
TEST_F(SettingsFramesTest, EncoderControlsAndReportCodesReachTheReportingRows) {
  const ReportingRow stored = *ReportingPage::loadRow(customerId);
  ReportingRow hiddenVoip = stored;
  hiddenVoip.voipB = true;
  ASSERT_TRUE(storeRowValues(ReportingRow::columns().table(), stored.key, stored.values(), hiddenVoip.values()));
  auto frame = make<TfrmEncoder>();
  EXPECT_TRUE(frame->findChild<QCheckBox*>(QStringLiteral("chkContactIDOverVoipB"))->isChecked());
  EXPECT_FALSE(frame->findChild<QCheckBox*>(QStringLiteral("chkContactIDOverVoipA"))->isChecked());

  auto* testCode = frame->findChild<QLineEdit*>(QStringLiteral("edtTestCodeStationA"));
  // The test code column is read back through toInt, so the 603 typed as text is checked as a
  // number.
  EXPECT_EQ(testCode->text(), "602");
  testCode->setText(QStringLiteral("603"));
  Q_EMIT testCode->editingFinished();
  EXPECT_EQ(ReportingPage::loadRow(customerId)->testCode[0].toInt(), 603);
  auto* account = frame->findChild<QLineEdit*>(QStringLiteral("edtStationBPart2Code"));
  account->setText(QStringLiteral("12AB"));
  Q_EMIT account->editingFinished();
  EXPECT_EQ(ReportingPage::loadRow(customerId)->accountB[1], "12AB");

  // A one-character report code gets its 0; a code that is no hexadecimal stays out.
  auto* model = frame->findChild<SettingsGrid*>(QStringLiteral("grdReportCodesBandedView"))->rowsModel();
  ASSERT_EQ(model->rowCount(), reporting::Events);
  EXPECT_TRUE(model->setData(model->index(0, 2), QStringLiteral("a")));
  // Unlike the codes grid, a refused value here makes setData return false. A lowercase a comes in
  // as A0, while G1 is refused and row 1 keeps an empty code.
  EXPECT_FALSE(model->setData(model->index(1, 2), QStringLiteral("G1")));
  EXPECT_EQ(model->index(0, 2).data().toString(), "A0");
  const ReportCodeRows codes = *ReportingPage::loadCodes(customerId);
  EXPECT_EQ(codes[0].code, "A0");
  EXPECT_EQ(codes[1].code, "");

  frame->sendClicked();
  EXPECT_EQ(sim.memory(reporting::TestCodesAddress, reporting::TestCodesSize), QByteArray::fromHex("060003060002"));
  EXPECT_EQ(quint8(sim.memory(reporting::VoipAddress, 1)[0]) & 1, 0);  // centre 2's box is never sent
  EXPECT_EQ(boxes.count(), 0);
}

// A report code takes only its characters however it comes in: typed, a
// character it cannot take is refused alone; pasted or set by a screen
// reader, such an input is refused whole. Account codes take capitals.
TEST_F(SettingsFramesTest, ReportCodesTakeOnlyTheirCharactersHoweverTheyComeIn) {
  auto frame = make<TfrmEncoder>();
  auto* account = frame->findChild<QLineEdit*>(QStringLiteral("edtStationBPart2Code"));
  auto* test = frame->findChild<QLineEdit*>(QStringLiteral("edtTestCodeStationA"));
  ASSERT_TRUE(account && test);
  // Each case gives the field, the text it holds first, the input, what typing leaves, and what
  // any other way leaves. A set of nullopt means the input is refused whole and old stays.
  const struct {
    QLineEdit* edit;
    QString old;
    QString input;
    QString typed;
    std::optional<QString> set;
  } cases[] = {
      {account, QStringLiteral("0001"), QStringLiteral("1a2b"), QStringLiteral("1A2B"), QStringLiteral("1A2B")},
      {account, QStringLiteral("0001"), QStringLiteral("ab-1"), QStringLiteral("AB1"), std::nullopt},
      {test, QStringLiteral("602"), QStringLiteral("12x"), QStringLiteral("12"), std::nullopt},
      {test, QStringLiteral("602"), QStringLiteral("123"), QStringLiteral("123"), QStringLiteral("123")},
  };
  // Each field maps to its column in the reporting row: the account edit to accountB[1], and the
  // test code to testCode[0] read as text.
  const auto stored = [&](QLineEdit* edit) {
    const ReportingRow row = *ReportingPage::loadRow(customerId);
    return edit == account ? row.accountB[1] : row.testCode[0].toString();
  };
  for (const auto& c : cases) {
    for (const KeypadWay way : kKeypadWays) {
      SCOPED_TRACE(std::string(keypadWayName(way)) + ": " + c.input.toStdString());
      // Every round puts old back through setText and editingFinished and checks that it is
      // stored, so each way starts from the same field and row.
      c.edit->setText(c.old);
      Q_EMIT c.edit->editingFinished();
      ASSERT_EQ(stored(c.edit), c.old);
      putKeypadText(c.edit, way, c.input);
      const QString field = way == KeypadWay::Typed ? c.typed : c.set.value_or(c.old);
      EXPECT_EQ(c.edit->text(), field);
      EXPECT_EQ(stored(c.edit), field);
    }
  }
}

// A code of the wrong length comes back to the field's own stored text
// however it came in: typed and left with Tab, or set from outside (a
// screen reader's set-text, which ends the edit without a focus change).
// The box is the same; after a set from outside it shows once the reader's
// call has returned, and the focus stays where it was.
TEST_F(SettingsFramesTest, ACodeOfTheWrongLengthComesBackHoweverItCameIn) {
  // own is the field's valid text, wrong is what gets put in (empty means the field is cleared),
  // and box is the text of the expected box. Every encoder account field takes the two characters
  // 27. The test codes and the first technician case are cleared, and only the second technician
  // case is put back with no box.
  struct Field {
    QString name;
    QString own;
    QString wrong;
    QString box;  // empty: put back without one
  };
  QList<Field> encoderFields;
  // For centre A and partition 1, own is 1, then A, then the partition padded to two digits: 1A01.
  for (const QString& centre : {QStringLiteral("A"), QStringLiteral("B")})
    for (int p = 1; p <= 4; ++p)
      encoderFields.push_back({QStringLiteral("edtStation%1Part%2Code").arg(centre).arg(p),
                               QStringLiteral("1%1%2").arg(centre).arg(p, 2, 10, QLatin1Char('0')),
                               QStringLiteral("27"), str::EncoderAccountLength});
  encoderFields.push_back({QStringLiteral("edtTestCodeStationA"), QStringLiteral("601"), QString(), str::EncoderTestCodeBad});
  encoderFields.push_back({QStringLiteral("edtTestCodeStationB"), QStringLiteral("603"), QString(), str::EncoderTestCodeBad});
  const QList<Field> codesFields = {
      {QStringLiteral("edtTechnicianCode"), QStringLiteral("1357"), QString(), str::CodesTechnicianDelete},
      {QStringLiteral("edtTechnicianCode"), QStringLiteral("2468"), QStringLiteral("12"), QString()}};
  const auto stored = [this](const QString& name) -> QString {
    const ReportingRow r = *ReportingPage::loadRow(customerId);
    if (name == QLatin1String("edtTechnicianCode")) return UserCodesPage::loadTechnician(customerId)->technicianCode;
    if (name.startsWith(QLatin1String("edtTestCodeStation")))
      return r.testCode[name.endsWith(QLatin1Char('A')) ? 0 : 1].toString();
    const auto& account = name.startsWith(QLatin1String("edtStationA")) ? r.accountA : r.accountB;
    // The partition digit is the fifth character from the end. In edtStationAPart3Code that is 3,
    // so the account index is 2.
    return account[name.at(name.size() - 5).digitValue() - 1];
  };
  enum class Way { TypedAndLeft, ReaderValue, ReaderReplace };
  const auto walk = [&](QWidget* frame, const QList<Field>& fields) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // elsewhere is the frame's grid. It holds focus during the screen-reader ways, so the test can
    // check that putting the field back does not take the focus.
    QWidget* elsewhere = frame->findChild<SettingsGrid*>();
    for (const Field& f : fields) {
      auto* edit = frame->findChild<QLineEdit*>(f.name);
      ASSERT_TRUE(edit) << f.name.toStdString();
      for (const Way way : {Way::TypedAndLeft, Way::ReaderValue, Way::ReaderReplace}) {
        SCOPED_TRACE(f.name.toStdString() + " '" + f.wrong.toStdString() + "' way " + std::to_string(int(way)));
        // Each way starts by setting own as a screen reader would and checking that it is stored.
        // boxes is then cleared so that its count covers only this attempt.
        putKeypadText(edit, KeypadWay::ReaderValue, f.own);
        ASSERT_EQ(stored(f.name), f.own);
        boxes.clear();
        if (way == Way::TypedAndLeft) {
          edit->setFocus();
          edit->selectAll();
          // When wrong is empty, Backspace erases the selected text.
          if (f.wrong.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
          else QTest::keyClicks(edit, f.wrong);
          QTest::keyClick(edit, Qt::Key_Tab);
        } else {
          elsewhere->setFocus();
          putKeypadText(edit, way == Way::ReaderValue ? KeypadWay::ReaderValue : KeypadWay::ReaderReplace, f.wrong);
          EXPECT_EQ(boxes.count(), 0) << "a box inside the reader's call";
          // This lets the events queued during the reader's call run, which is where the box is
          // expected to show.
          QCoreApplication::processEvents();
        }
        ASSERT_EQ(boxes.count(), f.box.isEmpty() ? 0 : 1);
        if (!f.box.isEmpty()) {
          EXPECT_EQ(boxes.shown()[0].text, f.box);
        }
        EXPECT_EQ(edit->text(), f.own);
        EXPECT_EQ(stored(f.name), f.own);
        if (way == Way::TypedAndLeft) {
          // QTRY_VERIFY processes events and retries until its timeout, so it still sees focus
          // that comes back to the field after the box.
          QTRY_VERIFY(edit->hasFocus());
        } else {
          EXPECT_TRUE(elsewhere->hasFocus());
        }
      }
    }
  };
  // The unique_ptr returned by make() lives until the end of the full expression, so the frame
  // exists for the whole walk and is destroyed right after it.
  walk(make<TfrmEncoder>().get(), encoderFields);
  walk(make<TfrmCodes>().get(), codesFields);
}

// The keyboard alone leaves a settings grid: Tab walks the last row's cells
// and then goes on to the next control, Shift+Tab walks the first row's back
// and goes on to the one before; neither comes round to the other end.
TEST_F(SettingsFramesTest, TheKeyboardAloneLeavesASettingsGrid) {
  // The window is made active and the test waits for it, so that key presses go to the real focus
  // widget.
  auto codes = make<TfrmCodes>();
  QApplication::setActiveWindow(codes.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(codes.get()));
  auto* grid = codes->findChild<SettingsGrid*>(QStringLiteral("grdCodesBandedView"));
  ASSERT_TRUE(grid);
  const QAbstractItemModel* model = grid->model();
  // inGrid treats the grid itself, or any widget inside it such as an open cell editor, as being
  // in the grid.
  const auto inGrid = [grid] {
    QWidget* f = QApplication::focusWidget();
    return f && (f == grid || grid->isAncestorOf(f));
  };
  // The forward case starts at column 0 of the last row, and the backward case at the last column
  // of the first row. So each must cross a whole row before it can leave.
  const struct {
    const char* what;
    int row;
    int column;
    bool forward;
  } cases[] = {{"Tab from the last row", model->rowCount() - 1, 0, true},
               {"Shift+Tab from the first row", 0, model->columnCount() - 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    grid->setFocus();
    grid->setCurrentIndex(model->index(c.row, c.column));
    int presses = 0;
    // The loop allows at most columnCount + 1 presses, enough to cross the row and one more. A
    // grid that never lets go ends the loop and fails the check after it, instead of looping
    // forever. The row is checked before each press, so wrapping to the other end fails at once.
    for (; presses <= model->columnCount() && inGrid(); ++presses) {
      EXPECT_EQ(grid->currentIndex().row(), c.row) << "never round to the other end";
      // Each key goes to whatever has focus, either the grid or the cell editor open in it.
      if (c.forward) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_FALSE(inGrid()) << "still in the grid after " << presses << " presses";
    EXPECT_EQ(grid->currentIndex().row(), c.row);
  }
  EXPECT_EQ(boxes.count(), 0);
}
