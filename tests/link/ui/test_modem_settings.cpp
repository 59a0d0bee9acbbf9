// The modem settings dialog: its keys and their defaults, the templates kept
// in the Modems database, what closing it keeps, and what a modem
// connection reads of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "database/DirectoryTable.h"
#include "database/ModemTemplates.h"
#include "link/ModemSettings.h"
#include "link/ui/UModem.h"
#include "link/ui/UModemSettings.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsModemSettings.h"
#include "platform/strings/StringsStations.h"
#include "support/DatabasePageFixture.h"

using namespace orvane;

namespace {

// Section of the settings file that the fixture's key() reads.
const QString kSection = QStringLiteral("Modem Settings");

struct Program : test::DatabasePage<TFModemSettings> {
  std::unique_ptr<TFModemSettings>& dialog = page;
  void writeIni(const QString& text) {
    QFile f(paths::iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
  QString key(const char* name) {
    IniFile ini(paths::iniPath());
    ini.load();
    return ini.readString(kSection, QString::fromLatin1(name), QStringLiteral("<none>"));
  }
  // Presses New and answers the name dialog (nullptr: Cancel).
  void addNamed(const char* name) {
    // The answer is set up before New is pressed, because the button opens the name dialog.
    test::answerName(dialog->FInputName, name);
    dialog->btnNewModemClick();
  }
  QStringList listed() const { return test::listed(dialog->grdModemTemplates); }
  QList<modemtemplates::ModemTemplate> stored() { return modemtemplates::all(*dm); }
  void seed(const QStringList& names) {
    for (const QString& n : names) ASSERT_GE(modemtemplates::add(*dm, n), 0);
  }
};

}  // namespace

// Defaults with no settings file: waits of 1, 3 rings, a hang-up of 3, tone dialing, the built-in
// commands, and the first template selected.
TEST(ModemSettings, WithoutASettingsFileTheDialogStartsFromItsDefaults) {
  Program p;
  p.seed({QStringLiteral("Πρώτο"), QStringLiteral("Δεύτερο")});
  p.dialog->show();
  EXPECT_EQ(p.dialog->windowTitle(), str::ModemSettingsCaption);
  EXPECT_EQ(p.dialog->spnFirstCallWaitTime->value(), 1);
  EXPECT_EQ(p.dialog->spnSecondCallWaitTime->value(), 1);
  EXPECT_EQ(p.dialog->spnCallBackAnswerDials->value(), 3);
  EXPECT_EQ(p.dialog->spnHangUpTimeout->value(), 3);
  EXPECT_TRUE(p.dialog->rdbToneMode->isChecked());
  EXPECT_TRUE(p.dialog->rdbDefaultInitialization->isChecked());
  EXPECT_EQ(p.dialog->grdModemTemplates->currentRow(), 0);
  EXPECT_EQ(p.dialog->edtDefaultCommands->text(), QStringLiteral("E0&D2V1X0&K3 S7=250 S10=255"));
  // The built-in commands chosen: the templates and their edits are idle.
  EXPECT_FALSE(p.dialog->grbModemTemplates->isEnabled());
  EXPECT_FALSE(p.dialog->edtCustomCommands->isEnabled());
  p.dialog->rdbCustomInitialization->click();
  EXPECT_TRUE(p.dialog->grbModemTemplates->isEnabled());
  EXPECT_TRUE(p.dialog->edtCustomCommands->isEnabled());
  EXPECT_FALSE(p.dialog->edtDefaultCommands->isEnabled());
  // The radio click counts as a change, so closing asks whether to save; No is queued so nothing
  // is stored.
  p.boxes.answer(mb::IdNo);
  p.dialog->reject();
}

// OK writes all nine keys under their own names with no question asked, and showing the dialog
// again reads them back.
TEST(ModemSettings, OkStoresTheNineKeysUnderTheirNames) {
  Program p;
  p.seed({QStringLiteral("Α"), QStringLiteral("Β")});
  p.dialog->show();
  p.dialog->spnFirstCallWaitTime->setValue(7);
  p.dialog->spnSecondCallWaitTime->setValue(8);
  p.dialog->spnHangUpTimeout->setValue(9);
  p.dialog->spnCallBackAnswerDials->setValue(5);
  p.dialog->rdbPulseMode->click();
  p.dialog->rdbCustomInitialization->click();
  // Row 1 is stored as CurrentRecord 2, since the stored number counts from one.
  p.dialog->grdModemTemplates->setCurrentRow(1);
  p.dialog->btnExitModem->click();
  EXPECT_EQ(p.boxes.count(), 0);
  const struct {
    const char* key;
    const char* value;
  } expected[] = {{"FirstCallWaitTime", "7"},     {"SecondCallWaitTime", "8"},    {"CallBackAnswerDials", "5"},
                  {"HangUpTimeout", "9"},         {"DefaultInitialization", "0"}, {"CustomInitialization", "1"},
                  {"ToneMode", "0"},              {"PulseMode", "1"},             {"CurrentRecord", "2"}};
  for (const auto& e : expected) EXPECT_EQ(p.key(e.key), QString::fromLatin1(e.value)) << e.key;

  // Shown again: read back from the file.
  p.dialog->show();
  EXPECT_EQ(p.dialog->spnHangUpTimeout->value(), 9);
  EXPECT_TRUE(p.dialog->rdbPulseMode->isChecked());
  EXPECT_TRUE(p.dialog->rdbCustomInitialization->isChecked());
  EXPECT_EQ(p.dialog->grdModemTemplates->currentRow(), 1);
  p.dialog->accept();
}

// Templates are added through the name dialog, edited, saved with Save, and deleted after a Yes/No
// question.
TEST(ModemSettings, TemplatesAreAddedSavedAndDeleted) {
  Program p;
  p.dialog->show();
  p.dialog->rdbCustomInitialization->click();
  // No template yet: nothing for the custom edits to change.
  EXPECT_FALSE(p.dialog->edtCustomCommands->isEnabled());

  // A name of only spaces is refused with the invalid-name box, and nothing is added.
  p.addNamed("   ");
  ASSERT_EQ(p.boxes.count(), 1);
  EXPECT_EQ(p.boxes.shown()[0].text, str::InvalidName);
  EXPECT_EQ(p.boxes.shown()[0].caption, str::InvalidNameCaption);
  // Cancel on the name dialog adds nothing either, so the table is still empty.
  p.addNamed(nullptr);
  EXPECT_TRUE(p.stored().isEmpty());

  p.addNamed("USRobotics");
  p.addNamed("Hayes");
  EXPECT_EQ(p.listed(), (QStringList{QStringLiteral("USRobotics"), QStringLiteral("Hayes")}));
  // The template added last is the one selected.
  EXPECT_EQ(p.dialog->grdModemTemplates->currentRow(), 1);
  EXPECT_FALSE(directory::pending(p.dm->modems()));  // New commits

  // Typing edits the selected template; Save commits and keeps it selected.
  QTest::keyClicks(p.dialog->edtCustomCommands, QStringLiteral("E0K1M1"));
  QTest::keyClicks(p.dialog->edtCustomRegisterValues, QStringLiteral("S7=10S8=20"));
  EXPECT_TRUE(directory::pending(p.dm->modems()));
  p.dialog->btnSaveModemClick();
  EXPECT_FALSE(directory::pending(p.dm->modems()));
  EXPECT_EQ(p.dialog->grdModemTemplates->currentRow(), 1);
  ASSERT_EQ(p.stored().size(), 2);
  EXPECT_EQ(p.stored()[1].initString, QStringLiteral("E0K1M1"));
  EXPECT_EQ(p.stored()[1].registers, QStringLiteral("S7=10S8=20"));
  // Only the selected template took the typed text; the first one is untouched.
  EXPECT_TRUE(p.stored()[0].initString.isEmpty());

  // Delete asks; No keeps the template, Yes removes it; the last one leaves an empty list.
  p.boxes.clear();
  p.boxes.answer(mb::IdNo);
  p.dialog->btnDeleteModemClick();
  ASSERT_EQ(p.boxes.count(), 1);
  EXPECT_EQ(p.boxes.shown()[0].text, str::DeleteModemQuestion);
  EXPECT_EQ(p.boxes.shown()[0].caption, QStringLiteral("Επιβεβαίωση διαγραφής"));
  // The question is topmost, with a question icon and Yes/No buttons.
  EXPECT_EQ(p.boxes.shown()[0].flags, unsigned(mb::TopMost | mb::IconQuestion | mb::YesNo));
  EXPECT_EQ(p.stored().size(), 2);
  p.boxes.answer(mb::IdYes);
  p.dialog->btnDeleteModemClick();
  EXPECT_EQ(p.listed(), QStringList{QStringLiteral("USRobotics")});
  p.boxes.answer(mb::IdYes);
  p.dialog->btnDeleteModemClick();
  EXPECT_TRUE(p.listed().isEmpty());
  EXPECT_TRUE(p.stored().isEmpty());
  // With the last template gone, the custom command field is empty.
  EXPECT_EQ(p.dialog->edtCustomCommands->text(), QString());
  p.dialog->accept();
}

TEST(ModemSettings, ClosingWithoutOkAsksAndSwitchingWindowsKeepsTheEdits) {
  Program p;
  p.seed({QStringLiteral("Α")});
  // Custom initialization is on, so the custom command field is editable, and the stored hang-up
  // of 4 is the value No must keep.
  p.writeIni(QStringLiteral("[Modem Settings]\nCustomInitialization=1\nDefaultInitialization=0\nHangUpTimeout=4\n"));
  struct Case {
    const char* name;
    int answer;
    QString storedInit;
    QString storedHangUp;
  };
  // Both cases reuse one dialog. No leaves the template's command empty and the hang-up at 4, so
  // typing "X4" on the second pass gives exactly "X4", stored with a hang-up of 12.
  for (const Case& c : {Case{"No drops every change", mb::IdNo, QString(), QStringLiteral("4")},
                        Case{"Yes keeps them", mb::IdYes, QStringLiteral("X4"), QStringLiteral("12")}}) {
    p.dialog->show();
    QTest::keyClicks(p.dialog->edtCustomCommands, QStringLiteral("X4"));
    p.dialog->spnHangUpTimeout->setValue(12);
    // Another window takes the focus and gives it back: nothing is lost.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(p.dialog.get(), &deactivate);
    // A deactivation leaves the template edit pending and keeps the typed hang-up value.
    EXPECT_TRUE(directory::pending(p.dm->modems())) << c.name;
    EXPECT_EQ(p.dialog->spnHangUpTimeout->value(), 12) << c.name;

    p.boxes.clear();
    p.boxes.answer(c.answer);
    p.dialog->reject();
    ASSERT_EQ(p.boxes.count(), 1) << c.name;
    EXPECT_EQ(p.boxes.shown()[0].text, str::SaveChangesQuestion) << c.name;
    EXPECT_FALSE(directory::pending(p.dm->modems())) << c.name;
    EXPECT_EQ(p.stored()[0].initString, c.storedInit) << c.name;
    EXPECT_EQ(p.key("HangUpTimeout"), c.storedHangUp) << c.name;
  }
  // Nothing changed: closing asks nothing.
  p.dialog->show();
  p.boxes.clear();
  p.dialog->reject();
  EXPECT_EQ(p.boxes.count(), 0);
}

// A modem connection takes its setup from the settings file and the templates, and
// storeModemSettings writes the settings back whole.
TEST(ModemSettings, AModemConnectionReadsTheChosenTemplateAndStoresTheSettingsBack) {
  Program p;
  p.seed({QStringLiteral("Α"), QStringLiteral("Β")});
  ASSERT_TRUE(modemtemplates::edit(*p.dm, p.stored()[0].id, modemtemplates::kInitString, QStringLiteral("E0Q0")));
  ASSERT_TRUE(modemtemplates::edit(*p.dm, p.stored()[1].id, modemtemplates::kInitString, QStringLiteral("E0X4")));
  ASSERT_TRUE(modemtemplates::edit(*p.dm, p.stored()[1].id, modemtemplates::kRegisters, QStringLiteral("S7=60")));
  // Both template edits are saved to the database before the page reads them.
  ASSERT_TRUE(directory::save(p.dm->modems()));
  TfrmModem page;
  page.InitFrame();
  struct Case {
    const char* ini;
    bool builtIn;
    QByteArray init;
    QByteArray registers;
    int rings;
  };
  // An empty file uses the built-in commands with 3 rings. CurrentRecord 2 picks the second
  // template, and 9 is past the end and also gives the last one. CallBackAnswerDials=0 comes out
  // as 1 ring. DefaultInitialization=1 uses the built-in commands despite CurrentRecord 2.
  const Case cases[] = {
      {"", true, "", "", 3},
      {"CustomInitialization=1\nCurrentRecord=2\nCallBackAnswerDials=5\n", false, "E0X4", "S7=60", 5},
      {"CustomInitialization=1\nCurrentRecord=9\n", false, "E0X4", "S7=60", 3},  // past the end: the last
      {"CustomInitialization=1\nCurrentRecord=1\nCallBackAnswerDials=0\n", false, "E0Q0", "", 1},
      {"DefaultInitialization=1\nCustomInitialization=0\nCurrentRecord=2\n", true, "", "", 3},
  };
  for (const Case& c : cases) {
    // The whole file is replaced each time, so no key carries over from the previous case.
    p.writeIni(QStringLiteral("[Modem Settings]\n") + QString::fromLatin1(c.ini));
    const ModemSetup setup = page.modemSetup();
    EXPECT_EQ(setup.defaultInitialization, c.builtIn) << c.ini;
    EXPECT_EQ(setup.customInit, c.init) << c.ini;
    EXPECT_EQ(setup.customRegisters, c.registers) << c.ini;
    EXPECT_EQ(setup.ringsToAnswer, c.rings) << c.ini;
  }
  // After the modem commands the settings are written back whole, the
  // template number held within the templates there are.
  p.writeIni(QStringLiteral("[Modem Settings]\nCustomInitialization=1\nCurrentRecord=9\n"));
  // CurrentRecord 9 is stored as 2, the number of templates. Keys missing from the file get
  // defaults: a hang-up of 3, tone dialing, and DefaultInitialization 0 alongside custom
  // initialization.
  page.storeModemSettings();
  EXPECT_EQ(p.key("CurrentRecord"), QStringLiteral("2"));
  EXPECT_EQ(p.key("HangUpTimeout"), QStringLiteral("3"));
  EXPECT_EQ(p.key("ToneMode"), QStringLiteral("1"));
  EXPECT_EQ(p.key("DefaultInitialization"), QStringLiteral("0"));
}
