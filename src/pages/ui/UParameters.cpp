/*
 * Builds the panel parameters page: a RowBinder ties each widget to a ParametersRow member, in
 * groups for the panel, dialler, mains, bell and siren partitions and the LCD message. Whenever
 * the binder reports a change, FrameEnter enables each delay spin box or dependent check box only
 * while its controlling box is ticked, and cmbDeviceTypeChange enables the events-medium radios
 * according to the device type; ticking a bound check box runs FrameEnter at once. A restore
 * button calls m_core's factory restore, and a reset menu is built with one action per target but
 * left hidden. tabShow repeats both refreshes when the page appears.
 */
#include "pages/ui/UParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>

#include "domain/NameTables.h"
#include "pages/ui/KeypadTextEdit.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
using ui::addField;
using ui::addForm;
// The combo is created without a parent; adding it to a form gives it one.
QComboBox* combo(const QStringList& items) {
  auto* c = new QComboBox;
  c->addItems(items);
  return c;
}
// A row of radio buttons, one an option ("&&" shows as one ampersand).
QWidget* radioGroup(const QStringList& options) {
  auto* group = new QWidget;
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(0, 0, 0, 0);
  for (const QString& text : options) {
    auto* r = new QRadioButton(text, group);
    r->setAccessibleName(captionName(text));
    row->addWidget(r);
  }
  // The stretch keeps the radio buttons packed to the left.
  row->addStretch(1);
  return group;
}
// Two forms side by side in a group box.
std::pair<QFormLayout*, QFormLayout*> twoColumns(QGroupBox* box) {
  auto* row = new QHBoxLayout;
  static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
  auto* left = new QFormLayout;
  auto* right = new QFormLayout;
  // Stretch factors 3 and 2 give the left form three fifths of the spare width.
  row->addLayout(left, 3);
  row->addSpacing(12);
  row->addLayout(right, 2);
  return {left, right};
}
QSpinBox* spin(fields::Span span) {
  auto* s = new QSpinBox;
  // The spin box accepts only the span's lo to hi.
  s->setRange(span.lo, span.hi);
  return s;
}
}  // namespace

TfrmParameters::TfrmParameters(QWidget* parent) : OneCallSettingsFrame(parent) {
  using R = ParametersRow;
  setObjectName(QStringLiteral("frmParameters"));
  setAccessibleName(str::NavItemParameters);
  ui::addTitle(this, "lblParametersTop", str::ParamsTop);
  m_binder = new RowBinder<R>(R::columns(), this);
  m_binder->showAs(shownRow);
  auto& b = *m_binder;

  // Lists and numbers on the left of each group, check boxes on the right:
  // the page fits the window without scrolling.
  auto [p, pr] = twoColumns(ui::addDataGroupBox(this, "grbPanelParameters", str::ParamsGroupPanel));
  QLabel* deviceLabel = nullptr;
  // The combo and its label are hidden but stay bound, so the loaded device type still drives
  // cmbDeviceTypeChange.
  cmbDeviceType = addField(p, combo(parameters::DeviceTypeNames()), "cmbDeviceType", str::ParamsDeviceType, &deviceLabel);
  cmbDeviceType->setVisible(false);  // the device type comes from the defaults or the panel
  deviceLabel->setVisible(false);
  b.bind(cmbDeviceType, &R::deviceType);
  rdbEventsSendMedium = addField(p, radioGroup({str::ParamsMediumBoth, str::ParamsMediumGprs}), "rdbEventsSendMedium",
                                 str::ParamsEventsMedium, &lblEventsMedium);
  b.bindIndex(rdbEventsSendMedium, &R::eventsMedium);
  b.bind(addField(p, combo(parameters::AlarmTypeNames()), "cmbAlarmType", str::ParamsAlarmType), &R::alarmType);
  b.bind(addField(p, combo(parameters::OpenZonesActionNames()), "cmbOpenZonesAction", str::ParamsOpenZones),
         &R::openZonesAction);
  b.bind(addField(p, spin(parameters::ZoneDeactivateSpan), "spnDeactivateZoneAlarmNumber", str::ParamsZoneDeactivate),
         &R::zoneDeactivate);
  // Each check box goes on a form row of its own, is bound to its member, and re-runs FrameEnter
  // on every click so its dependent control follows without waiting for the binder.
  auto check = [&](QFormLayout* f, const char* name, const QString& caption, bool R::*member) {
    auto* c = ui::named(new QCheckBox(caption), name, caption);
    f->addRow(c);
    b.bind(c, member);
    connect(c, &QCheckBox::clicked, this, [this] { FrameEnter(nullptr); });
    return c;
  };
  chkAutoHome = check(pr, "chkAutoHome", str::ParamsAutoHome, &R::autoHome);
  chkAutoHomeDelay = check(pr, "chkAutoHomeDelay", str::ParamsAutoHomeDelay, &R::autoHomeDelay);
  chkStayArm = check(pr, "chkStayArm", str::ParamsStayArm, &R::stayArm);
  chkStayArmDisarm = check(pr, "chkStayArmDisarm", str::ParamsStayArmDisarm, &R::stayArmDisarm);
  check(pr, "chkQuickArm", str::ParamsQuickArm, &R::quickArm);
  check(pr, "chkAutoDaylight", str::ParamsAutoDaylight, &R::autoDaylight);
  auto* date = addField(p, new DateEdit, "dtServiceDate", str::ParamsServiceDate);
  date->setRange(QDate(2000, 1, 1), QDate(2099, 12, 31));  // what the panel holds
  b.bind(date, &R::serviceDate);

  auto [d, dr] = twoColumns(ui::addDataGroupBox(this, "grbDiallerParameters", str::ParamsGroupDialler));
  b.bind(addField(d, combo(parameters::DialModeNames()), "cmbDialMode", str::ParamsDialMode), &R::dialMode);
  b.bind(addField(d, combo(parameters::LineAlarmTypeNames()), "cmbPhoneLineAlarmType", str::ParamsLineAlarmType),
         &R::lineAlarmType);
  check(dr, "chkWaitDialTone", str::ParamsWaitDialTone, &R::waitDialTone);
  chkEnablePhoneLineCheck = check(dr, "chkEnablePhoneLineCheck", str::ParamsLineCheck, &R::lineCheck);
  spnPhoneLineFailInterval = addField(dr, spin(parameters::FaultDelaySpan), "spnPhoneLineFailInterval",
                                   QString(str::ParamsLineDelay).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
  b.bind(spnPhoneLineFailInterval, &R::lineDelay);

  QFormLayout* m = addForm(ui::addDataGroupBox(this, "grbMainsCheck", str::ParamsGroupPower));
  chkEnableMainPowerCheck = check(m, "chkEnableMainPowerCheck", str::ParamsMainsCheck, &R::mainsCheck);
  spnMainPowerFailInterval = addField(m, spin(parameters::FaultDelaySpan), "spnMainPowerFailInterval", str::ParamsMainsDelay);
  b.bind(spnMainPowerFailInterval, &R::mainsDelay);

  const QString parts[] = {str::ParamsPart1, str::ParamsPart2, str::ParamsPart3, str::ParamsPart4};
  auto* partRows = new QWidget(this);  // bells and siren side by side
  auto* partSplit = new QHBoxLayout(partRows);
  partSplit->setContentsMargins(0, 0, 0, 0);
  ui::frameLayout(this)->addWidget(partRows);
  // Builds one group with four partition check boxes: k = 2 gives the object name prefix plus "3",
  // the accessible name "title - third part caption", and a binding to member[k].
  auto partRow = [&](const char* box, const QString& title, const char* prefix, std::array<bool, 4> R::*member) {
    auto* holder = new QWidget(partRows);
    ui::frameLayout(holder)->setContentsMargins(0, 0, 0, 0);
    partSplit->addWidget(holder);
    QGroupBox* g = ui::addDataGroupBox(holder, box, title);
    auto* h = new QHBoxLayout;
    static_cast<QVBoxLayout*>(g->layout())->addLayout(h);
    for (int k = 0; k < 4; ++k) {
      auto* c = new QCheckBox(parts[k], g);
      c->setObjectName(QString::fromLatin1(prefix) + QString::number(k + 1));
      c->setAccessibleName(title + QStringLiteral(" - ") + parts[k]);
      h->addWidget(c);
      b.bind(c, element(member, k));
    }
    h->addStretch(1);
  };
  partRow("grbPartitionsBells", str::ParamsGroupBells, "chkBellsPart", &R::bell);
  partRow("grbPartitionsSiren", str::ParamsGroupSiren, "chkSirenPart", &R::siren);

  QGroupBox* lcd = ui::addDataGroupBox(this, "grbLCDMessage", str::ParamsGroupLcd);
  auto* message =
      ui::named(new KeypadLineEdit(keypad::Letters::Capitals, lcd), "edtDisplayMessage", str::ParamsGroupLcd);
  // The field stops typing at the panel's message length.
  message->setMaxLength(parameters::MessageLength);
  message->setToolTip(str::ParamsMessageHint);
  message->setFont(QFont(QStringLiteral("Monospace")));
  message->setStyleSheet(QStringLiteral("background-color: #5BAA04;"));  // 305755 as BGR
  lcd->layout()->addWidget(message);
  b.bind(message, &R::displayMessage);

  QWidget* row = ui::buttonRow(this);
  addGetSendButtons(row, "btnGetParameters", "btnSendParameters");
  auto* restore = ui::addTransferButton(row, "btnRestoreSettings", str::ParamsBtnRestore);
  auto* reset = ui::addTransferButton(row, "btnReset", str::ParamsBtnReset);
  auto* menu = new QMenu(reset);
  menu->setObjectName(QStringLiteral("mnuReset"));
  // Each action captures its own target by value, so each menu entry resets only its target.
  const std::pair<QString, parameters::ResetTarget> resets[] = {
      {str::ParamsResetPanel, parameters::ResetTarget::Panel}, {str::ParamsResetGprs, parameters::ResetTarget::Gprs},
      {str::ParamsResetLan, parameters::ResetTarget::Lan}, {str::ParamsResetKeypads, parameters::ResetTarget::Keypads}};
  for (const auto& r : resets) {
    const parameters::ResetTarget target = r.second;
    menu->addAction(r.first, this, [this, target] {
          m_core.reset(target);
    });
  }
  reset->setMenu(menu);
  reset->setVisible(false);  // the reset menu is not offered to the operator
  connect(restore, &QPushButton::clicked, this, [this] { btnRestoreSettingsClick(); });
  ui::frameLayout(this)->addStretch(1);

  // Loading or editing any bound field refreshes both kinds of enabling, so loaded values show
  // with the right controls enabled.
  connect(m_binder, &RowBinderBase::changed, this, [this] {
    FrameEnter(nullptr);
    cmbDeviceTypeChange(nullptr);
  });
  connectRows([this] { m_binder->commitPending(); }, [this] { m_binder->reload(); });
}

void TfrmParameters::InitFrame() { m_binder->reload(); }

void TfrmParameters::tabShow() {
  // Focus moves only into an enabled group.
  if (auto* g = findChild<QWidget*>(QStringLiteral("grbPanelParameters")); g && g->isEnabled()) g->setFocus();
  FrameEnter(this);
  cmbDeviceTypeChange(this);
}

void TfrmParameters::FrameEnter(QObject*) {
  // Besides the widget, any label among its parent's descendants whose buddy is that widget is
  // switched too; a widget without a parent changes alone.
  auto enable = [](QWidget* w, bool on) {
    w->setEnabled(on);
    if (!w->parentWidget()) return;
    for (QLabel* l : w->parentWidget()->findChildren<QLabel*>()) {
      if (l->buddy() == w) l->setEnabled(on);
    }
  };
  // Each delay spin box is usable only while its fault check is ticked, and each dependent check
  // box only while the box it follows is ticked.
  enable(spnMainPowerFailInterval, chkEnableMainPowerCheck->isChecked());
  enable(spnPhoneLineFailInterval, chkEnablePhoneLineCheck->isChecked());
  enable(chkStayArmDisarm, chkStayArm->isChecked());
  enable(chkAutoHomeDelay, chkAutoHome->isChecked());
}

void TfrmParameters::cmbDeviceTypeChange(QObject*) {
  // The decision reads the hidden device-type combo's current text.
  const bool on = eventsMediumEnabled(cmbDeviceType->currentText());
  rdbEventsSendMedium->setEnabled(on);
  lblEventsMedium->setEnabled(on);
}

void TfrmParameters::btnRestoreSettingsClick() {
  m_core.restoreFactorySettings();
}

PagePlacement TfrmParameters::placement() const {
  return {.frame = QStringLiteral("frmParameters"),
          .tab = QStringLiteral("tabParameters"),
          .navItem = QStringLiteral("nvbItemParameters"),
          .navCaption = str::NavItemParameters,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::Parameters,
          .initOrder = 6,
          .menuItem = {QStringLiteral("mnuParameters"), QStringLiteral("mnuProgramming"), str::MnuParameters, str::MnuParameters},
          .wholePanel = {{7, 7}}};
}

}  // namespace orvane
