/*
 * Builds the card readers page over the current customer's single cards row. Each reader gets a
 * group box with three spin boxes (partition, zone, PGM) and two lists (buzzer, LEDs). Each
 * control's edit writes element n of one of the row's per-reader arrays through OneRowFrame::edit,
 * and showRow fills the controls from cards::shownRow. InitFrame must fill the lists before
 * followCurrentCustomer shows the row, because showRow selects list items by index. The zone
 * spins' maximum, set by applyPanelModel, also serves as the zone count for shownRow and for both
 * transfers.
 */
#include "peripherals/ui/UCardReaders.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
// Object names count readers from 1: pattern "grbCardReader%1" with n = 0 gives grbCardReader1.
QByteArray objName(const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n + 1).toLatin1(); }
}  // namespace

// The cards load and store functions go to OneRowFrame, which keeps the stored row and calls store
// only on a real change.
TfrmCardReaders::TfrmCardReaders(QWidget* parent) : OneRowFrame(parent, cards::loadCurrent, cards::store) {
  setObjectName(QStringLiteral("frmCardReaders"));
  setAccessibleName(str::NavItemCardReaders);
  auto* outer = ui::frameLayout(this);
  ui::addTitle(this, "lblCardReadersTop", str::CardTop);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  for (int n = 0; n < cards::kReaders; ++n) {
    const QString title = str::CardGroup.arg(n + 1);
    auto* box = ui::named(new QGroupBox(title, this), objName("grbCardReader%1", n).constData(), title);
    markCustomerControl(box);
    new QVBoxLayout(box);
    // One reader a row, its numbers beside its two lists, each list wide
    // enough for its longest option.
    grid->addWidget(box, n, 0);
    auto* panel = new QWidget(box);
    panel->setObjectName(QString::fromLatin1(objName("pnlCardReader%1", n)));
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    auto* lists = new QFormLayout;
    lists->setRowWrapPolicy(QFormLayout::WrapAllRows);
    lists->setVerticalSpacing(2);
    columns->addLayout(form);
    columns->addSpacing(24);
    columns->addLayout(lists);
    auto spin = [&](const char* name, const QString& caption, int max) {
      // Every spin in this group starts its range at 0 and takes its accessible name from the
      // group title plus its caption, so the three readers' identical captions still name distinct
      // controls.
      auto* s = ui::named(new QSpinBox(panel), objName(name, n).constData(), groupedName(title, caption));
      s->setRange(0, max);
      ui::addLabelledRow(form, new QLabel(caption, panel), s);
      return s;
    };
    spnCardReaderPart[n] = spin("spnCardReader%1Part", str::CardPart, cards::MaxPart);
    spnCardReaderZone[n] = spin("spnCardReader%1Zone", str::CardZone, cards::MaxZones);
    spnCardReaderPGM[n] = spin("spnCardReader%1PGM", str::CardPgm, cards::MaxPgm);
    cmbCardReaderBuzzer[n] = ui::named(new QComboBox(panel), objName("cmbCardReader%1Buzzer", n).constData(),
                                       groupedName(title, str::CardBuzzer));
    cmbCardReaderLeds[n] = ui::named(new QComboBox(panel), objName("cmbCardReader%1Leds", n).constData(),
                                     groupedName(title, str::CardLeds));
    for (QComboBox* combo : {cmbCardReaderBuzzer[n], cmbCardReaderLeds[n]})
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui::addLabelledRow(lists, new QLabel(str::CardBuzzer, panel), cmbCardReaderBuzzer[n]);
    ui::addLabelledRow(lists, new QLabel(str::CardLeds, panel), cmbCardReaderLeds[n]);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(panel);
    centre->addStretch(1);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(centre);

    // A control stores what the operator changed; a stored value the control
    // cannot show is shown, sent and (at Send) stored as its default.
    using Numbers = std::array<int, cards::kReaders> cards::CardReaderRow::*;
    // Member pointers to the three per-reader arrays, so a single loop binds each spin box to
    // element n of its own array.
    const std::pair<QSpinBox*, Numbers> numbers[] = {{spnCardReaderPart[n], &cards::CardReaderRow::part},
                                                     {spnCardReaderZone[n], &cards::CardReaderRow::zone},
                                                     {spnCardReaderPGM[n], &cards::CardReaderRow::pgm}};
    for (const auto& number : numbers)
      binding::onEdited(number.first, this, [this, n, number] {
        // The value is read when the edit is signalled and copied into the change; edit writes
        // nothing when it equals the stored element.
        const int v = number.first->value();
        edit([&](cards::CardReaderRow& r) { (r.*number.second)[n] = v; });
      });
    // activated fires on the operator's choice, not when showRow sets the index, so showing a row
    // never counts as an edit.
    connect(cmbCardReaderBuzzer[n], &QComboBox::activated, this, [this, n] {
      const QString t = cmbCardReaderBuzzer[n]->currentText();
      edit([&](cards::CardReaderRow& r) { r.buzzer[n] = t; });
    });
    connect(cmbCardReaderLeds[n], &QComboBox::activated, this, [this, n] {
      const QString t = cmbCardReaderLeds[n]->currentText();
      edit([&](cards::CardReaderRow& r) { r.led[n] = t; });
    });
  }
  outer->addStretch(1);
  QWidget* row = ui::buttonRow(this);
  std::tie(btnGetCardReaders, btnSendCardReaders) = addGetSendButtons(row, "btnGetCardReaders", "btnSendCardReaders");
}

void TfrmCardReaders::InitFrame() {
  for (int n = 0; n < cards::kReaders; ++n) {
    // The items must exist before followCurrentCustomer, since showRow picks each list's selection
    // by index.
    cmbCardReaderBuzzer[n]->addItems(cards::BuzzerModeNames());
    cmbCardReaderLeds[n]->addItems(cards::LedModeNames());
  }
  followCurrentCustomer();
}

void TfrmCardReaders::showRow(const cards::CardReaderRow& stored) {
  // shownRow receives the current zone count, so a stored zone the model lacks shows as none.
  const cards::CardReaderRow row = cards::shownRow(stored, zoneCount());
  for (int n = 0; n < cards::kReaders; ++n) {
    spnCardReaderPart[n]->setValue(row.part[n]);
    spnCardReaderZone[n]->setValue(row.zone[n]);
    spnCardReaderPGM[n]->setValue(row.pgm[n]);
    // Letter case is ignored; a text that matches no item leaves no selection.
    cmbCardReaderBuzzer[n]->setCurrentIndex(cards::optionIndex(cards::BuzzerModeNames(), row.buzzer[n]));
    cmbCardReaderLeds[n]->setCurrentIndex(cards::optionIndex(cards::LedModeNames(), row.led[n]));
  }
}

void TfrmCardReaders::applyPanelModel(int modelRow) {
  // Model row 1 gives 64 zones, row 2 gives 32, and any other row gives 80.
  const int zones = modelRow == 1 ? 64 : modelRow == 2 ? 32 : 80;
  {
    // A narrower range clips the shown value: not an edit.
    const ui::ShowingValues showing(m_loading);
    for (QSpinBox* spin : spnCardReaderZone)
      if (spin) spin->setMaximum(zones);
  }
  loadRow();  // a zone the model does not have now shows as none
}

// Before the controls exist this falls back to cards::MaxZones; afterwards it is whatever
// applyPanelModel last set.
int TfrmCardReaders::zoneCount() const { return spnCardReaderZone[0] ? spnCardReaderZone[0]->maximum() : cards::MaxZones; }

TransferResult TfrmCardReaders::transferRow(Link& link, TransferDirection direction) {
  // Both directions pass the current zone count, so the model in effect also bounds the zones a
  // transfer handles.
  return direction == TransferDirection::Get ? cards::getFromPanel(link, this, zoneCount())
                                             : cards::sendToPanel(link, this, zoneCount());
}

PagePlacement TfrmCardReaders::placement() const {
  return {.frame = QStringLiteral("frmCardReaders"),
          .tab = QStringLiteral("tabCardReaders"),
          .navItem = QStringLiteral("nvbItemCardReaders"),
          .navCaption = str::NavItemCardReaders,
          .navGroup = QStringLiteral("nvbGroupPeripherals"),
          .right = Right::CardReaders,
          .initOrder = 17,
          .wholePanel = {{82, 84}}};
}

}  // namespace orvane
