/*
 * Builds the bus power supplies page: one group box per supply, two boxes to a grid row, each
 * holding a grid of four outputs (check box, label and current edit) and a form for the power-loss
 * check and delay, the tamper box and the charge current. Every operator change goes straight into
 * the customer's row through edit(). showRow fills the controls from power::shownRow of the stored
 * row and then calls FrameEnter, which enables each current edit by its output box and each delay
 * by its loss box. Get and Send go through transferRow, and Send first stores a current that is
 * still being typed.
 */
#include "peripherals/ui/UPowerSupplies.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <tuple>

#include "database/DataModule.h"
#include "link/Link.h"
#include "link/TransferRunner.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/strings/StringsPeripherals.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
// pattern is filled with p + 1. If a placeholder is still left, the output number o + 1 fills it,
// so "chkPS%1Output%2" with p = 0 and o = 2 gives "chkPS1Output3", while "grbPowerSupply%1" with p
// = 0 gives "grbPowerSupply1".
QByteArray objName(const char* pattern, int p, int o = 0) {
  // Names of a supply's own controls hold one number, those of its outputs two.
  const QString name = QString::fromLatin1(pattern).arg(p + 1);
  return (name.contains(QLatin1Char('%')) ? name.arg(o + 1) : name).toLatin1();
}
}  // namespace

// CorrectToNearestValue makes typed text outside the range snap to the nearer bound when editing
// ends, instead of the old value coming back.
CurrentSpinBox::CurrentSpinBox(int blankValue, QWidget* parent) : QSpinBox(parent), m_blank(blankValue) {
  setGroupSeparatorShown(true);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

// An empty or all-space edit becomes m_blank written in the box's locale, so clearing the edit
// stores the blank value rather than keeping the previous one. Any other text goes to the normal
// spin-box correction.
void CurrentSpinBox::fixup(QString& input) const {
  if (input.trimmed().isEmpty()) {
    input = locale().toString(m_blank);
    return;
  }
  QSpinBox::fixup(input);
}

TfrmPowerSupplies::TfrmPowerSupplies(QWidget* parent)
    : OneRowFrame(parent, power::loadCurrent, power::store) {
  setObjectName(QStringLiteral("frmPowerSupplies"));
  setAccessibleName(str::NavItemPowerSupply);
  auto* outer = ui::frameLayout(this);
  ui::addTitle(this, "lblPowerSuppliesTop", str::PowerTop);

  auto* gridPanel = new QWidget(this);
  auto* grid = new QGridLayout(gridPanel);
  // Each pass builds one supply's box. The captions and object names use p + 1, so supply 0 shows
  // and is named as number 1.
  for (int p = 0; p < power::kSupplies; ++p) {
    const QString title = str::PowerGroup.arg(p + 1);
    auto* box = ui::named(new QGroupBox(title, gridPanel), objName("grbPowerSupply%1", p).constData(), title);
    markCustomerControl(box);
    auto* outputs = new QWidget(box);
    outputs->setObjectName(QString::fromLatin1(objName("pnlPS%1Outputs", p)));
    auto* outForm = new QGridLayout(outputs);
    for (int o = 0; o < 4; ++o) {
      const QString caption = str::PowerOutput.arg(o + 1);
      auto* chk = ui::named(new QCheckBox(caption, outputs), objName("chkPS%1Output%2", p, o).constData(),
                            groupedName(title, caption));
      auto* edt = ui::named(new CurrentSpinBox(power::BlankCurrent, outputs), objName("edtPS%1Current%2", p, o).constData(),
                            groupedName(groupedName(title, caption), str::PowerMaxCurrent));
      edt->setRange(0, power::MaxCurrent);
      auto* lbl = ui::named(new QLabel(str::PowerMaxCurrent, outputs), objName("lblPS%1Current%2", p, o).constData(),
                            str::PowerMaxCurrent);
      lbl->setBuddy(edt);
      outForm->addWidget(chk, o, 0);
      outForm->addWidget(lbl, o, 1);
      outForm->addWidget(edt, o, 2);
      chkPSOutput[p][o] = chk;
      edtPSCurrent[p][o] = edt;
      lblPSCurrent[p][o] = lbl;
      // clicked fires only on operator action, not on showRow's setChecked, so showing a row never
      // writes it back. FrameEnter then enables or disables this output's current edit to match.
      connect(chk, &QCheckBox::clicked, this, [this, p, o](bool on) {
        edit([&](power::PowerSupplyRow& r) { r.output[p][o] = on; });
        FrameResize(this);
        FrameEnter(this);
      });
      // The current is stored when editing finishes (Enter or losing focus), not on every
      // keystroke. While the operator types, the row keeps the old value until commitPendingEdit
      // or this signal runs.
      connect(edt, &QSpinBox::editingFinished, this, [this, p, o] { storeCurrent(p, o); });
    }
    auto* params = new QWidget(box);
    params->setObjectName(QString::fromLatin1(objName("pnlPS%1Parameters", p)));
    auto* form = new QFormLayout(params);
    chkPSPowerLoss[p] = ui::named(new QCheckBox(str::PowerLossCheck, params), objName("chkPS%1PowerLoss", p).constData(),
                                  groupedName(title, str::PowerLossCheck));
    spnPSPowerLossInterval[p] = ui::named(new QSpinBox(params), objName("spnPS%1PowerLossInterval", p).constData(),
                                          groupedName(title, str::PowerLossDelay));
    spnPSPowerLossInterval[p]->setRange(power::MinLossInterval, power::MaxLossInterval);
    lblPSPowerLossInterval[p] = ui::named(new QLabel(str::PowerLossDelay, params),
                                          objName("lblPS%1PowerLossInterval", p).constData(), str::PowerLossDelay);
    chkPSTamper[p] = ui::named(new QCheckBox(str::PowerTamper, params), objName("chkPS%1Tamper", p).constData(),
                               groupedName(title, str::PowerTamper));
    cmbPSChargeCurrent[p] = ui::named(new QComboBox(params), objName("cmbPS%1ChargeCurrent", p).constData(),
                                      groupedName(title, str::PowerChargeCurrent));
    auto* lblCharge = ui::named(new QLabel(str::PowerChargeCurrent, params), objName("lblPS%1ChargeCurrent", p).constData(),
                                str::PowerChargeCurrent);
    form->addRow(chkPSPowerLoss[p]);
    ui::addLabelledRow(form, lblPSPowerLossInterval[p], spnPSPowerLossInterval[p]);
    form->addRow(chkPSTamper[p]);
    ui::addLabelledRow(form, lblCharge, cmbPSChargeCurrent[p]);
    connect(chkPSPowerLoss[p], &QCheckBox::clicked, this, [this, p](bool on) {
      edit([&](power::PowerSupplyRow& r) { r.powerLoss[p] = on; });
      FrameResize(this);
      FrameEnter(this);
    });
    binding::onEdited(spnPSPowerLossInterval[p], this, [this, p] {
      const int v = spnPSPowerLossInterval[p]->value();
      edit([&](power::PowerSupplyRow& r) { r.lossInterval[p] = v; });
    });
    connect(chkPSTamper[p], &QCheckBox::clicked, this,
            [this, p](bool on) { edit([&](power::PowerSupplyRow& r) { r.tamper[p] = on; }); });
    // activated, unlike currentIndexChanged, fires only on an operator choice, so showRow's
    // setCurrentIndex does not store the shown text.
    connect(cmbPSChargeCurrent[p], &QComboBox::activated, this, [this, p] {
      const QString text = cmbPSChargeCurrent[p]->currentText();
      edit([&](power::PowerSupplyRow& r) { r.chargeCurrent[p] = text; });
    });
    auto* boxLayout = new QVBoxLayout(box);
    for (QWidget* panel : {outputs, params}) {
      auto* centre = new QHBoxLayout;
      centre->addStretch(1);
      centre->addWidget(panel);
      centre->addStretch(1);
      boxLayout->addLayout(centre);
    }
    // The boxes fill a two-column grid: supply index 2 goes to row 1, column 0, and index 3 to row
    // 1, column 1.
    grid->addWidget(box, p / 2, p % 2);
  }
  outer->addWidget(gridPanel);
  outer->addStretch(1);
  QWidget* row = ui::buttonRow(this);
  std::tie(btnGetPowerSupplies, btnSendPowerSupplies) = addGetSendButtons(row, "btnGetPowerSupplies", "btnSendPowerSupplies");
}

void TfrmPowerSupplies::InitFrame() {
  // Each call appends both charge-current items to every list, so this must run only once.
  // followCurrentCustomer comes after the lists are filled so that showRow's findText can match
  // the stored text.
  for (QComboBox* box : cmbPSChargeCurrent) box->addItems({str::PowerCharge400, str::PowerCharge800});
  followCurrentCustomer();
}

void TfrmPowerSupplies::showRow(const power::PowerSupplyRow& stored) {
  const power::PowerSupplyRow row = power::shownRow(stored);
  for (int p = 0; p < power::kSupplies; ++p) {
    for (int o = 0; o < 4; ++o) {
      chkPSOutput[p][o]->setChecked(row.output[p][o]);
      // The stored maximum current is rounded for the integer edit, so a stored 1500.6 shows as
      // 1501.
      edtPSCurrent[p][o]->setValue(qRound(row.maxCurrent[p][o]));
    }
    chkPSPowerLoss[p]->setChecked(row.powerLoss[p]);
    spnPSPowerLossInterval[p]->setValue(row.lossInterval[p]);
    chkPSTamper[p]->setChecked(row.tamper[p]);
    // findText returns -1 when the stored text is neither list item, and the combo then shows no
    // selection.
    cmbPSChargeCurrent[p]->setCurrentIndex(cmbPSChargeCurrent[p]->findText(row.chargeCurrent[p]));
  }
  FrameEnter(this);
}

void TfrmPowerSupplies::FrameEnter(QObject*) {
  for (int p = 0; p < power::kSupplies; ++p) {
    for (int o = 0; o < 4; ++o) {
      const bool on = chkPSOutput[p][o]->isChecked();
      edtPSCurrent[p][o]->setEnabled(on);
      lblPSCurrent[p][o]->setEnabled(on);
    }
    const bool loss = chkPSPowerLoss[p]->isChecked();
    spnPSPowerLossInterval[p]->setEnabled(loss);
    lblPSPowerLossInterval[p]->setEnabled(loss);
  }
}

// The layouts keep the panels centred in their boxes.
void TfrmPowerSupplies::FrameResize(QObject*) {}

// Enabled states are refreshed on every show, because showRow may have run while the tab was
// hidden.
void TfrmPowerSupplies::tabShow() {
  ui::relayout(this);
  FrameEnter(this);
  FrameResize(this);
}

void TfrmPowerSupplies::applyPowerSupplyOnly() {
  for (QCheckBox* c : chkPSTamper) c->setEnabled(false);
}

void TfrmPowerSupplies::applyPanelLogin() {
  for (QCheckBox* c : chkPSTamper) c->setEnabled(true);
}

// interpretText makes value() reflect the typed text. Without it, storeCurrent would read the
// value from before the typing. Only the edit that has the focus can hold unfinished text.
void TfrmPowerSupplies::commitPendingEdit() {
  // A current being typed is stored as the edit would store it on leaving.
  for (int p = 0; p < power::kSupplies; ++p)
    for (int o = 0; o < power::kOutputs - 1; ++o) {
      CurrentSpinBox* edt = edtPSCurrent[p][o];
      if (!edt->hasFocus()) continue;
      edt->interpretText();
      storeCurrent(p, o);
    }
}

// The write happens only when the rounded stored value differs from the edit. A stored 1500.4 with
// the edit showing 1500 is therefore kept as 1500.4, and leaving an untouched edit does not change
// the row.
void TfrmPowerSupplies::storeCurrent(int p, int o) {
  const int v = edtPSCurrent[p][o]->value();
  edit([&](power::PowerSupplyRow& r) {
    if (qRound(r.maxCurrent[p][o]) != v) r.maxCurrent[p][o] = v;
  });
}

TransferResult TfrmPowerSupplies::transferRow(Link& link, TransferDirection direction) {
  if (direction == TransferDirection::Get) return power::getFromPanel(link, this);
  // Send passes commitPendingEdit so that a current still being typed reaches the row before it is
  // sent. Get needs no such step.
  return power::sendToPanel(link, this, [this] { commitPendingEdit(); });
}

PagePlacement TfrmPowerSupplies::placement() const {
  return {.frame = QStringLiteral("frmPowerSupplies"),
          .tab = QStringLiteral("tabPowerSupplies"),
          .navItem = QStringLiteral("nvbItemPowerSupply"),
          .navCaption = str::NavItemPowerSupply,
          .navGroup = QStringLiteral("nvbGroupPeripherals"),
          .right = Right::PowerSupplies,
          .initOrder = 19,
          .wholePanel = {{86, 87}},
          .keptForPowerSupplyAlone = true};
}

}  // namespace orvane
