/*
 * The modem settings dialog: it builds its controls, reads the call timings, dial mode and
 * initialisation choice from the ini file, and lists the modem templates of DataModule1 so that a
 * template's init string and registers can be edited in place. Keystrokes in the custom edits go
 * straight into the selected template through modemtemplates::edit, Save Modem saves the pending
 * template changes, and closing passes the keep choice to directory::settle and writes the ini
 * values when kept. m_loading stops list rebuilds from showing or writing half-built rows, and
 * m_loaded holds the ini values as last read or written, which hasChanges compares against.
 */
#include "link/ui/UModemSettings.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include "database/DataModule.h"
#include "database/DirectoryTable.h"
#include "database/ModemTemplates.h"
#include "database/ui/UInputName.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsModemSettings.h"
#include "platform/strings/StringsStations.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {

// The delete question's flags; only a No answer cancels the delete, so any other answer removes
// the template.
constexpr unsigned kDeleteQuestion = mb::TopMost | mb::IconQuestion | mb::YesNo;

// Each spin box takes 0 to 100, so a larger ini value is clamped by QSpinBox when LoadSettings
// sets it.
QSpinBox* spin(QWidget* parent, const char* name, const QString& caption) {
  auto* s = ui::named(new QSpinBox(parent), name, caption);
  s->setRange(0, 100);
  // The edit inside reads out the same name.
  if (auto* edit = s->findChild<QLineEdit*>()) edit->setAccessibleName(caption);
  return s;
}

// A label and its control on one row of a form.
QLabel* addRow(QFormLayout* form, const char* labelName, const QString& caption, QWidget* control) {
  // The buddy lets the label's mnemonic focus its control, and wrapping keeps long captions in
  // narrow groups.
  auto* label = ui::named(new QLabel(caption), labelName, caption);
  label->setWordWrap(true);
  label->setBuddy(control);
  form->addRow(label, control);
  return label;
}

}  // namespace

// build must run before LoadCaptions, which sets text on the controls it creates; the handlers are
// connected last so that building fires none of them.
TFModemSettings::TFModemSettings(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FModemSettings"));
  build();
  LoadCaptions();
  FInputName = new TFInputName(this);
  // Both initialisation buttons share one handler, which reads which of them is checked.
  connect(rdbDefaultInitialization, &QRadioButton::clicked, this, &TFModemSettings::rdbDefaultInitializationClick);
  connect(rdbCustomInitialization, &QRadioButton::clicked, this, &TFModemSettings::rdbDefaultInitializationClick);
  // currentRowChanged also fires while reloadTemplates clears and refills the list;
  // showCurrentTemplate ignores those calls through m_loading.
  connect(grdModemTemplates, &QListWidget::currentRowChanged, this, [this](int) { showCurrentTemplate(); });
  // textEdited fires only on user edits, not on setText, so filling the edits in
  // showCurrentTemplate writes nothing back to the template.
  connect(edtCustomCommands, &QLineEdit::textEdited, this,
          [this](const QString& text) { storeTemplateField(modemtemplates::kInitString, text); });
  connect(edtCustomRegisterValues, &QLineEdit::textEdited, this,
          [this](const QString& text) { storeTemplateField(modemtemplates::kRegisters, text); });
  connect(btnNewModem, &QPushButton::clicked, this, &TFModemSettings::btnNewModemClick);
  connect(btnDeleteModem, &QPushButton::clicked, this, &TFModemSettings::btnDeleteModemClick);
  connect(btnSaveModem, &QPushButton::clicked, this, &TFModemSettings::btnSaveModemClick);
  // Exit accepts the dialog, so done() keeps the changes without asking.
  connect(btnExitModem, &QPushButton::clicked, this, &QDialog::accept);
}

// Two columns: timings and dial mode on the left, initialisation and templates on the right,
// taking spare width, with Exit below both.
void TFModemSettings::build() {
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);

  auto* left = new QVBoxLayout;
  columns->addLayout(left);
  grbBypassAnswerMachine = ui::named(new QGroupBox(this), "grbBypassAnswerMachine", str::BypassAnswerMachine);
  auto* bypass = new QFormLayout(grbBypassAnswerMachine);
  spnFirstCallWaitTime = spin(grbBypassAnswerMachine, "spnFirstCallWaitTime", str::FirstCallWaitTime);
  spnSecondCallWaitTime = spin(grbBypassAnswerMachine, "spnSecondCallWaitTime", str::SecondCallWaitTime);
  lblFirstCallWaitTime = addRow(bypass, "lblFirstCallWaitTime", str::FirstCallWaitTime, spnFirstCallWaitTime);
  lblSecondCallWaitTime = addRow(bypass, "lblSecondCallWaitTime", str::SecondCallWaitTime, spnSecondCallWaitTime);
  left->addWidget(grbBypassAnswerMachine);

  grbDialSettings = ui::named(new QGroupBox(this), "grbDialSettings", str::DialSettings);
  auto* dial = new QFormLayout(grbDialSettings);
  spnHangUpTimeout = spin(grbDialSettings, "spnHangUpTimeout", str::HangUpTimeout);
  lblHangUpTimeout = addRow(dial, "lblHangUpTimeout", str::HangUpTimeout, spnHangUpTimeout);
  rdbToneMode = ui::named(new QRadioButton(grbDialSettings), "rdbToneMode", str::ToneMode);
  rdbPulseMode = ui::named(new QRadioButton(grbDialSettings), "rdbPulseMode", str::PulseMode);
  // Tone stays checked until LoadSettings applies the stored dial mode.
  rdbToneMode->setChecked(true);
  dial->addRow(rdbToneMode);
  dial->addRow(rdbPulseMode);
  left->addWidget(grbDialSettings);

  grbCallBackSettings = ui::named(new QGroupBox(this), "grbCallBackSettings", str::CallBackSettings);
  auto* callBack = new QFormLayout(grbCallBackSettings);
  spnCallBackAnswerDials = spin(grbCallBackSettings, "spnCallBackAnswerDials", str::CallBackAnswerDials);
  lblCallBackAnswerDials = addRow(callBack, "lblCallBackAnswerDials", str::CallBackAnswerDials, spnCallBackAnswerDials);
  left->addWidget(grbCallBackSettings);
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  columns->addLayout(right, 1);
  grbModemTemplates = ui::named(new QGroupBox(this), "grbModemTemplates", str::ModemTemplates);
  auto* templates = new QVBoxLayout(grbModemTemplates);
  grdModemTemplates = ui::named(new QListWidget(grbModemTemplates), "grdModemTemplates", str::ModemTemplates);
  grdModemTemplates->setMinimumHeight(120);
  templates->addWidget(grdModemTemplates);
  auto* templateButtons = new QHBoxLayout;
  btnNewModem = ui::named(new QPushButton(grbModemTemplates), "btnNewModem", str::NewModem);
  btnDeleteModem = ui::named(new QPushButton(grbModemTemplates), "btnDeleteModem", str::DeleteModem);
  btnSaveModem = ui::named(new QPushButton(grbModemTemplates), "btnSaveModem", str::SaveModem);
  // Without auto-default these buttons never take the Enter key when focused, so Enter always
  // reaches btnExitModem.
  for (QPushButton* b : {btnNewModem, btnDeleteModem, btnSaveModem}) {
    b->setAutoDefault(false);
    templateButtons->addWidget(b);
  }
  templates->addLayout(templateButtons);

  grbInitializeModem = ui::named(new QGroupBox(this), "grbInitializeModem", str::InitializeModem);
  auto* init = new QVBoxLayout(grbInitializeModem);
  rdbDefaultInitialization = ui::named(new QRadioButton(grbInitializeModem), "rdbDefaultInitialization", str::DefaultInitialization);
  rdbCustomInitialization = ui::named(new QRadioButton(grbInitializeModem), "rdbCustomInitialization", str::CustomInitialization);
  rdbDefaultInitialization->setChecked(true);
  // The command edits sit under their labels, wide enough for the built-in line.
  auto* commands = new QFormLayout;
  commands->setRowWrapPolicy(QFormLayout::WrapAllRows);
  edtDefaultCommands = ui::named(new QLineEdit(grbInitializeModem), "edtDefaultCommands", str::DefaultCommands);
  edtDefaultCommands->setReadOnly(true);
  edtCustomCommands = ui::named(new QLineEdit(grbInitializeModem), "edtCustomCommands", str::CustomCommands);
  edtCustomRegisterValues =
      ui::named(new QLineEdit(grbInitializeModem), "edtCustomRegisterValues", str::CustomRegisterValues);
  // The custom command and register edits hold at most 64 characters each.
  for (QLineEdit* e : {edtCustomCommands, edtCustomRegisterValues}) e->setMaxLength(64);
  // The built-in command line's text width plus a 24 pixel margin, so all three edits show that
  // line whole.
  const int commandWidth = edtDefaultCommands->fontMetrics().horizontalAdvance(str::DefaultCommandsText) + 24;
  for (QLineEdit* e : {edtDefaultCommands, edtCustomCommands, edtCustomRegisterValues}) e->setMinimumWidth(commandWidth);
  init->addWidget(rdbDefaultInitialization);
  init->addLayout(commands);
  lblDefaultCommands = addRow(commands, "lblDefaultCommands", str::DefaultCommands, edtDefaultCommands);
  init->addWidget(rdbCustomInitialization);
  auto* custom = new QFormLayout;
  custom->setRowWrapPolicy(QFormLayout::WrapAllRows);
  init->addLayout(custom);
  lblCustomCommands = addRow(custom, "lblCustomCommands", str::CustomCommands, edtCustomCommands);
  lblCustomRegisterValues = addRow(custom, "lblCustomRegisterValues", str::CustomRegisterValues, edtCustomRegisterValues);
  // Labels over their edits need no wrapping.
  for (QLabel* l : {lblDefaultCommands, lblCustomCommands, lblCustomRegisterValues}) l->setWordWrap(false);
  right->addWidget(grbInitializeModem);
  // The template group takes the right column's spare height.
  right->addWidget(grbModemTemplates, 1);

  auto* bottom = new QHBoxLayout;
  btnExitModem = ui::named(new QPushButton(this), "btnExitModem", str::ExitModem);
  btnExitModem->setDefault(true);
  bottom->addStretch(1);
  bottom->addWidget(btnExitModem);
  layout->addLayout(bottom);
}

// Also the only place the read-only built-in edit gets its command line.
void TFModemSettings::LoadCaptions() {
  setWindowTitle(str::ModemSettingsCaption);
  grbBypassAnswerMachine->setTitle(str::BypassAnswerMachine);
  grbDialSettings->setTitle(str::DialSettings);
  grbCallBackSettings->setTitle(str::CallBackSettings);
  grbModemTemplates->setTitle(str::ModemTemplates);
  grbInitializeModem->setTitle(str::InitializeModem);
  rdbToneMode->setText(str::ToneMode);
  rdbPulseMode->setText(str::PulseMode);
  btnNewModem->setText(str::NewModem);
  btnDeleteModem->setText(str::DeleteModem);
  btnSaveModem->setText(str::SaveModem);
  rdbDefaultInitialization->setText(str::DefaultInitialization);
  rdbCustomInitialization->setText(str::CustomInitialization);
  // The built-in initialisation line shown for reference; the user cannot edit it.
  edtDefaultCommands->setText(str::DefaultCommandsText);
  edtCustomCommands->setToolTip(str::CustomCommandsHint);
  edtCustomRegisterValues->setToolTip(str::CustomRegisterValuesHint);
  btnExitModem->setText(str::ExitModem);
}

void TFModemSettings::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show is the window coming back from being minimised or
  // covered: it keeps what is being edited.
  if (!event->spontaneous()) FormActivate();
}

// Called on each non-spontaneous show, so every opening drops unsaved dialog values and rereads
// the file.
void TFModemSettings::FormActivate() {
  // Reading the templates again applies the initialisation choice too.
  LoadSettings();
}

// The ini file is read afresh each time, so values written elsewhere since the last show are
// picked up.
void TFModemSettings::LoadSettings() {
  IniFile ini(paths::iniPath());
  ini.load();
  m_loaded = ModemDialogSettings::load(ini);
  spnFirstCallWaitTime->setValue(m_loaded.firstCallWaitTime);
  spnSecondCallWaitTime->setValue(m_loaded.secondCallWaitTime);
  spnCallBackAnswerDials->setValue(m_loaded.callBackAnswerDials);
  spnHangUpTimeout->setValue(m_loaded.hangUpTimeout);
  (m_loaded.defaultInitialization ? rdbDefaultInitialization : rdbCustomInitialization)->setChecked(true);
  (m_loaded.toneMode ? rdbToneMode : rdbPulseMode)->setChecked(true);
  // The radio buttons are set first because reloadTemplates ends in rdbDefaultInitializationClick,
  // which reads them.
  reloadTemplates(m_loaded.currentRecord);
  // What is shown now is what the file holds (a record number past the end
  // shows the last template).
  m_loaded.currentRecord = currentSettings().currentRecord;
}

// The template list's current row as a 1-based record number; with no row selected, currentRow is
// -1 and qMax gives 1.
ModemDialogSettings TFModemSettings::currentSettings() const {
  ModemDialogSettings s;
  s.firstCallWaitTime = spnFirstCallWaitTime->value();
  s.secondCallWaitTime = spnSecondCallWaitTime->value();
  s.callBackAnswerDials = spnCallBackAnswerDials->value();
  s.hangUpTimeout = spnHangUpTimeout->value();
  s.defaultInitialization = rdbDefaultInitialization->isChecked();
  s.toneMode = rdbToneMode->isChecked();
  s.currentRecord = qMax(1, grdModemTemplates->currentRow() + 1);
  return s;
}

// The file is loaded before storing so its other sections survive; m_loaded takes the shown values
// even when the write fails.
void TFModemSettings::SaveSettings() {
  IniFile ini(paths::iniPath());
  ini.load();
  m_loaded = currentSettings();
  m_loaded.store(ini);
  if (!ini.save()) messageBox(str::ModemSettingsWriteFailed.arg(ini.path()), str::ModemSettingsCaption, mb::Error);
}

// True when templates have pending edits or any dialog value differs from m_loaded.
bool TFModemSettings::hasChanges() const {
  return (DataModule1 && directory::pending(DataModule1->modems())) || currentSettings() != m_loaded;
}

// keep writes the ini values, then goes to directory::settle for the pending template edits; the
// list is rebuilt at m_loaded's record either way.
void TFModemSettings::FormDeactivate(bool keep) {
  if (keep) SaveSettings();
  if (DataModule1 && DataModule1->isOpen() && !directory::settle(DataModule1->modems(), keep))
    messageBox(DataModule1->modems().lastError(), str::ModemSettingsCaption, mb::Error);
  reloadTemplates(m_loaded.currentRecord);
}

// Accept keeps everything; any other result asks only when hasChanges finds a change, and only Yes
// keeps. The result reaches QDialog::done unchanged.
void TFModemSettings::done(int result) {
  bool keep = result == QDialog::Accepted;
  if (!keep && hasChanges())
    keep = messageBox(str::SaveChangesQuestion, str::ModemSettingsCaption, mb::WarningYesNo) == mb::IdYes;
  FormDeactivate(keep);
  QDialog::done(result);
}

// Built-in initialisation enables only the read-only line; custom enables the custom edits and the
// template group.
void TFModemSettings::rdbDefaultInitializationClick() {
  const bool builtIn = rdbDefaultInitialization->isChecked();
  lblDefaultCommands->setEnabled(builtIn);
  edtDefaultCommands->setEnabled(builtIn);
  for (QWidget* w : std::initializer_list<QWidget*>{lblCustomCommands, lblCustomRegisterValues, edtCustomCommands,
                                                     edtCustomRegisterValues, grbModemTemplates})
    w->setEnabled(!builtIn);
  // Without a template there is no row for the custom edits to change.
  if (!builtIn && m_ids.isEmpty()) {
    edtCustomCommands->setEnabled(false);
    edtCustomRegisterValues->setEnabled(false);
  }
}

// -1 when no row is selected or the row lies outside m_ids.
qint64 TFModemSettings::currentTemplate() const {
  const int row = grdModemTemplates->currentRow();
  return row >= 0 && row < m_ids.size() ? m_ids[row] : -1;
}

// recordNumber is 1-based and clamped to the list: with four templates, 0 selects row 0 and 9
// selects row 3; an empty list selects nothing.
void TFModemSettings::reloadTemplates(int recordNumber) {
  // Held while the list changes so currentRowChanged does not show fields mid-rebuild; the current
  // template is shown once below instead.
  m_loading = true;
  m_ids.clear();
  grdModemTemplates->clear();
  const QList<modemtemplates::ModemTemplate> rows =
      DataModule1 && DataModule1->isOpen() ? modemtemplates::all(*DataModule1) : QList<modemtemplates::ModemTemplate>();
  for (const auto& t : rows) {
    m_ids << t.id;
    grdModemTemplates->addItem(t.name);
  }
  grdModemTemplates->setCurrentRow(rows.isEmpty() ? -1 : qBound(1, recordNumber, int(rows.size())) - 1);
  m_loading = false;
  showCurrentTemplate();
  rdbDefaultInitializationClick();
}

// Rereads every template and keeps the one whose id matches, the last one if several do; with no
// match the edits get a default-constructed ModemTemplate's fields.
void TFModemSettings::showCurrentTemplate() {
  if (m_loading) return;
  const qint64 id = currentTemplate();
  modemtemplates::ModemTemplate shown;
  if (id >= 0 && DataModule1)
    for (const auto& t : modemtemplates::all(*DataModule1))
      if (t.id == id) shown = t;
  edtCustomCommands->setText(shown.initString);
  edtCustomRegisterValues->setText(shown.registers);
}

// Runs on every keystroke, writing the whole edit text into the template's column; nothing is
// written with no row selected.
void TFModemSettings::storeTemplateField(const QString& column, const QString& value) {
  if (m_loading || !DataModule1) return;
  const qint64 id = currentTemplate();
  if (id < 0) return;
  if (!modemtemplates::edit(*DataModule1, id, column, value))
    messageBox(DataModule1->lastError(), str::ModemSettingsCaption, mb::Error);
}

// A cancelled name prompt returns no value and adds nothing; add returns a negative id on failure.
void TFModemSettings::btnNewModemClick() {
  const std::optional<QString> name = FInputName->askName();
  if (!name || !DataModule1) return;
  const qint64 id = modemtemplates::add(*DataModule1, *name);
  if (id < 0) {
    messageBox(DataModule1->modems().lastError(), str::ModemSettingsCaption, mb::Error);
    return;
  }
  // The list is rebuilt and the new id's row selected; if the id is not listed, indexOf gives -1
  // and the selection clears.
  reloadTemplates(1);
  grdModemTemplates->setCurrentRow(int(m_ids.indexOf(id)));
  grdModemTemplates->setFocus();
}

void TFModemSettings::btnDeleteModemClick() {
  if (m_ids.isEmpty() || !DataModule1) return;
  // Taken before deleting so the rebuilt list stays at the same record: the next template moves up
  // into it, or the new last one is chosen when the last was deleted.
  const int record = grdModemTemplates->currentRow() + 1;
  if (messageBox(str::DeleteModemQuestion, str::DeleteConfirmCaption, kDeleteQuestion) != mb::IdNo) {
    if (!modemtemplates::remove(*DataModule1, currentTemplate()))
      messageBox(DataModule1->modems().lastError(), str::DeleteConfirmCaption, mb::Error);
    reloadTemplates(record);
  }
  grdModemTemplates->setFocus();
}

void TFModemSettings::btnSaveModemClick() {
  if (!DataModule1) return;
  // Taken before the rebuild so the same record stays selected after saving.
  const int record = grdModemTemplates->currentRow() + 1;
  if (!directory::save(DataModule1->modems()))
    messageBox(DataModule1->modems().lastError(), str::ModemSettingsCaption, mb::Error);
  reloadTemplates(record);
}

}  // namespace orvane
