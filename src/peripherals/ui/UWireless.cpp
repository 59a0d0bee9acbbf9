/*
 * Builds the wireless peripherals page: one tab per WirelessView, each with a table view over a
 * WirelessViewModel, plus a last tab of receiver settings. All the models share one WirelessStore,
 * which reloads the current customer's rows. Its reset and receiverChanged signals redisplay the
 * receiver controls, and storeReceiver writes back only the control the operator changed.
 * Transfers, deleting marked rows, restoring defaults and the delete marks go through m_core. The
 * constructor hands m_core callbacks that commit pending edits, reload when the current customer's
 * rows change, set the interval edits' enabled state from decoded receiver data and ask for
 * confirmation of a full transfer.
 */
#include "peripherals/ui/UWireless.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "database/DataModule.h"
#include "link/Link.h"
#include "domain/PeripheralNames.h"
#include "pages/ui/SettingsBinding.h"
#include "peripherals/ui/UWirelessModel.h"
#include "platform/strings/StringsPeripherals.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

using namespace wireless;

namespace {

// The object names of a view's tab, group box and table, plus the captions shown for the tab and
// the box.
struct ViewInfo {
  const char* tab;
  const char* group;
  const char* grid;
  QString tabCaption;
  QString groupCaption;
};

// In the order of the tabs.
const QList<std::pair<WirelessView, ViewInfo>>& viewInfos() {
  // Built once on first use. The list order is the tab order, and the receiver tab is added after
  // all of these.
  static const QList<std::pair<WirelessView, ViewInfo>> t{
      {WirelessView::VariousDetectors,
       {"tabVariousDetectors", "grbVariousDetectors", "grdVariousDetectorsBandedView", str::WirelessTabVarious,
        str::WirelessGroupVarious}},
      {WirelessView::Remotes,
       {"tabRemotes", "grbRemotes", "grdRemotesBandedView", str::WirelessTabRemotes, str::WirelessGroupRemotes}},
      {WirelessView::Sirens,
       {"tabSirens", "grbWirelessSirens", "grdWirelessSirensBandedView", str::WirelessTabSirens,
        str::WirelessGroupSirens}},
      {WirelessView::SmartSockets,
       {"tabSmartSockets", "grbSmartSockets", "grdSmartSocketsBandedView", str::WirelessTabSmartSockets,
        str::WirelessGroupSmartSockets}},
      {WirelessView::PanicButtons,
       {"tabPanicButtons", "grbPanicButtons", "grdPanicButtonsBandedView", str::WirelessTabPanicButtons,
        str::WirelessGroupPanicButtons}},
      {WirelessView::Repeaters,
       {"tabRepeater", "grbRepeater", "cxGridDBBandedTableView1", str::WirelessTabRepeaters,
        str::WirelessGroupRepeaters}},
  };
  return t;
}

// Fills a list with its names; a stored text that is none of them (a code
// the panel sent that has no name) is shown as one more item.
void showChoice(QComboBox* box, const QStringList& names, const QString& text) {
  // With names {A, B}: text B selects index 1; text C adds C as a third item and selects index 2;
  // an empty text selects index -1, leaving the box blank.
  box->clear();
  box->addItems(names);
  int i = names.indexOf(text);
  if (i < 0 && !text.isEmpty()) {
    box->addItem(text);
    i = box->count() - 1;
  }
  box->setCurrentIndex(i);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
  auto* l = ui::named(new QLabel(text, parent), name, text);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

// m_core is built with this page before the body runs, so the store created here can be given its
// address.
TfrmWireless::TfrmWireless(QWidget* parent) : TransferFrame(parent), m_core(this) {
  setObjectName(QStringLiteral("frmWireless"));
  setAccessibleName(str::NavItemWireless);
  m_store = new WirelessStore(&m_core, this);

  auto* outer = ui::frameLayout(this);
  lblWirelessTop = ui::named(new QLabel(str::WirelessTop, this), "lblWirelessTop", str::WirelessTop);
  QFont f = lblWirelessTop->font();
  f.setBold(true);
  lblWirelessTop->setFont(f);
  outer->addWidget(lblWirelessTop);

  grbRepeaters = ui::named(new QTabWidget(this), "grbRepeaters", str::WirelessTop);
  // Each view's table, model and group box are kept at index int(v), so later code reaches a view
  // by its enum value. Only the Repeaters box is left out of markCustomerControl.
  for (const auto& [v, info] : viewInfos()) {
    auto* tab = new QWidget(grbRepeaters);
    tab->setObjectName(QString::fromLatin1(info.tab));
    auto* box = ui::named(new QGroupBox(info.groupCaption, tab), info.group, info.groupCaption);
    auto* view = ui::named(new WirelessTableView(box), info.grid, info.groupCaption);
    auto* model = new WirelessViewModel(v, m_store, view);
    view->setModel(model);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(view);
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->addWidget(box);
    grbRepeaters->addTab(tab, info.tabCaption);
    m_views[int(v)] = view;
    m_models[int(v)] = model;
    m_groups[int(v)] = box;
    if (v != WirelessView::Repeaters) markCustomerControl(box);
  }
  auto* receiverTab = new QWidget(grbRepeaters);
  receiverTab->setObjectName(QStringLiteral("tabReceiver"));
  buildReceiverTab(receiverTab);
  grbRepeaters->addTab(receiverTab, str::WirelessTabReceiver);
  outer->addWidget(grbRepeaters, 1);

  // Restore and delete on the left, Get and Send on the right.
  auto* row = new QWidget(this);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addStretch(1);
  btnRestoreWireless = ui::addTransferButton(row, "btnRestoreWireless", str::WirelessBtnRestore);
  btnDeletePeripherals = ui::addTransferButton(row, "btnDeletePeripherals", str::WirelessBtnDelete);
  h->addSpacing(0);  // Get and Send go after the stretch, before this
  btnGetWireless = ui::addTransferButton(row, "btnGetWireless", str::WirelessBtnGet);
  btnSendWireless = ui::addTransferButton(row, "btnSendWireless", str::WirelessBtnSend);
  outer->addWidget(row);
  for (QPushButton* b : {btnRestoreWireless, btnDeletePeripherals, btnGetWireless, btnSendWireless})
    b->setEnabled(false);  // switched with the other transfer controls
  connectGetSend(btnGetWireless, btnSendWireless);
  connect(btnDeletePeripherals, &QPushButton::clicked, this, [this] { btnDeletePeripheralsClick(); });
  connect(btnRestoreWireless, &QPushButton::clicked, this, [this] { btnRestoreWirelessClick(); });

  popDeleteColumn = ui::addEditMenu(this, "popDeleteColumn",
                                    {{str::WirelessSelectAll, [this] { mnuSelectAllClick(this); }},
                                     {str::WirelessDeselectAll, [this] { mnuDeselectAllClick(this); }}});
  // The menu actions come in the order given above: Select All first, then Deselect All.
  mnuSelectAll = popDeleteColumn->actions().at(0);
  mnuDeselectAll = popDeleteColumn->actions().at(1);

  connect(m_store, &WirelessStore::reset, this, [this] { showReceiver(); });
  connect(m_store, &WirelessStore::receiverChanged, this, [this] { showReceiver(); });
  m_core.commitPendingEdit = [this] { commitPendingEdit(); };
  // A change to another customer's rows is ignored. Only the customer on screen causes a reload.
  m_core.rowsChanged = [this](qint64 customerId) {
    if (DataModule1 && DataModule1->currentCustomerId() == customerId) m_store->reload();
  };
  m_core.receiverDecoded = [this](const ReceiverEdits& edits) {
    // The decoder's word on the interval edits holds until the next change.
    lblJammingInterval->setEnabled(edits.jammingIntervalEnabled);
    spnJammingInterval->setEnabled(edits.jammingIntervalEnabled);
    lblPeripheralLossInterval->setEnabled(edits.lossIntervalEnabled);
    spnPeripheralLossInterval->setEnabled(edits.lossIntervalEnabled);
  };
  m_core.confirmFullTransfer = [this](ConfirmRecord& record) { return ConfirmFullTransfer(this, record); };
}

void TfrmWireless::buildReceiverTab(QWidget* tab) {
  grbWirelessReceiver = ui::named(new QGroupBox(str::WirelessGroupReceiver, tab), "grbWirelessReceiver",
                                  str::WirelessGroupReceiver);
  markCustomerControl(grbWirelessReceiver);
  auto* panel = new QWidget(grbWirelessReceiver);
  panel->setObjectName(QStringLiteral("pnlWirelessReceiver"));
  auto* form = new QFormLayout(panel);
  cmbPeripheralLossOptions = ui::named(new QComboBox(panel), "cmbPeripheralLossOptions", str::WirelessLossOptions);
  cmbJammingOptions = ui::named(new QComboBox(panel), "cmbJammingOptions", str::WirelessJammingOptions);
  spnJammingInterval = ui::named(new QSpinBox(panel), "spnJammingInterval", str::WirelessJammingInterval);
  // The range only limits typing. A stored value outside it is not rewritten, because only an
  // operator edit stores.
  spnJammingInterval->setRange(JammingIntervalSpan.lo, JammingIntervalSpan.hi);
  cmbPeripheralLowBatttery = ui::named(new QComboBox(panel), "cmbPeripheralLowBatttery", str::WirelessLowBattery);
  spnPeripheralLossInterval =
      ui::named(new QSpinBox(panel), "spnPeripheralLossInterval", str::WirelessLossInterval);
  spnPeripheralLossInterval->setRange(LossIntervalSpan.lo, LossIntervalSpan.hi);
  chkReceiverTamper = ui::named(new QCheckBox(str::WirelessReceiverTamper, panel), "chkReceiverTamper",
                                str::WirelessReceiverTamper);
  lblJammingInterval = label(panel, "lblJammingInterval", str::WirelessJammingInterval, spnJammingInterval);
  lblPeripheralLossInterval =
      label(panel, "lblPeripheralLossInterval", str::WirelessLossInterval, spnPeripheralLossInterval);
  form->addRow(label(panel, "lblPeripheralLossOptions", str::WirelessLossOptions, cmbPeripheralLossOptions),
               cmbPeripheralLossOptions);
  form->addRow(label(panel, "lblJammingOptions", str::WirelessJammingOptions, cmbJammingOptions), cmbJammingOptions);
  form->addRow(lblJammingInterval, spnJammingInterval);
  form->addRow(label(panel, "lblPeripheralLowBattery", str::WirelessLowBattery, cmbPeripheralLowBatttery),
               cmbPeripheralLowBatttery);
  form->addRow(lblPeripheralLossInterval, spnPeripheralLossInterval);
  form->addRow(chkReceiverTamper);
  // Hidden in the form and never shown.
  form->setRowVisible(spnPeripheralLossInterval, false);
  form->setRowVisible(chkReceiverTamper, false);
  auto* centre = new QHBoxLayout(grbWirelessReceiver);
  centre->addStretch(1);
  centre->addWidget(panel);
  centre->addStretch(1);
  auto* l = new QVBoxLayout(tab);
  l->addWidget(grbWirelessReceiver);
  l->addStretch(1);

  // Data-aware: a choice is stored at once; the controls never write a
  // value back on their own (a stored value outside an edit's range stays).
  for (QComboBox* box : {cmbPeripheralLossOptions, cmbJammingOptions, cmbPeripheralLowBatttery})
    connect(box, &QComboBox::activated, this, [this, box] { storeReceiver(box); });
  for (QSpinBox* spin : {spnJammingInterval, spnPeripheralLossInterval})
    binding::onEdited(spin, this, [this, spin] { storeReceiver(spin); });
  // toggled also fires on setChecked in showReceiver. storeReceiver's m_loading check keeps such
  // display changes from being stored.
  connect(chkReceiverTamper, &QCheckBox::toggled, this, [this] { storeReceiver(chkReceiverTamper); });
  // These are connected after the storing connections, and Qt calls slots in connection order, so
  // the choice is stored before the enable rule runs. The low-battery choice also reapplies the
  // jamming rule, which reads only the jamming list.
  connect(cmbJammingOptions, &QComboBox::activated, this, [this] { applyJammingRule(); });
  connect(cmbPeripheralLowBatttery, &QComboBox::activated, this, [this] { applyJammingRule(); });
  connect(cmbPeripheralLossOptions, &QComboBox::activated, this, [this] { applyLossRule(); });
}

void TfrmWireless::InitFrame() {
  // MaxPeripherals is sampled here and again in applyPanelModel; in between, FPeripheralCount
  // keeps the value taken last.
  FPeripheralCount = MaxPeripherals();
  if (DataModule1) {
    connect(DataModule1, &TDataModule1::customerTablesReopened, this, [this] { m_store->reload(); });
    connect(DataModule1, &TDataModule1::currentCustomerChanged, this, [this] { m_store->reload(); });
  }
  // Columns are fitted after the first reload so that their widths follow the loaded contents.
  m_store->reload();
  for (WirelessTableView* v : m_views) v->fitColumns();
}

void TfrmWireless::linkSet(Link* link) { m_core.setLink(link); }

// The inner block limits the guard built on m_loading to the programmatic updates, so their
// signals are not stored. FrameEnter then sets the interval edits' enabled state from the texts
// just shown.
void TfrmWireless::showReceiver() {
  {
    const ui::ShowingValues showing(m_loading);
    const WirelessReceiver& r = m_store->receiver();
    showChoice(cmbPeripheralLossOptions, LossOptionNames(), r.lossOptions);
    showChoice(cmbJammingOptions, JammingOptionNames(), r.jammingOptions);
    showChoice(cmbPeripheralLowBatttery, LowBatteryOptionNames(), r.lowBatteryOptions);
    spnJammingInterval->setValue(r.jammingInterval);
    spnPeripheralLossInterval->setValue(r.lossInterval);
    chkReceiverTamper->setChecked(r.tamper);
  }
  FrameEnter(this);
}

void TfrmWireless::storeReceiver(QObject* changed) {
  // Nothing is stored while values are being shown, or when the store has no customer (id below
  // 0).
  if (m_loading || m_store->customerId() < 0) return;
  WirelessReceiver r = m_store->receiver();
  // Only the control the operator changed: a control never rewrites a
  // stored value on its own (one outside its range, or without a name).
  auto choice = [](QComboBox* box, QString& stored) {
    // A box with no selection (index -1) leaves the stored text as it is, so a blank box never
    // clears it.
    if (box->currentIndex() >= 0) stored = box->currentText();
  };
  if (changed == cmbPeripheralLossOptions) choice(cmbPeripheralLossOptions, r.lossOptions);
  if (changed == cmbJammingOptions) choice(cmbJammingOptions, r.jammingOptions);
  if (changed == cmbPeripheralLowBatttery) choice(cmbPeripheralLowBatttery, r.lowBatteryOptions);
  if (changed == spnJammingInterval) r.jammingInterval = spnJammingInterval->value();
  if (changed == spnPeripheralLossInterval) r.lossInterval = spnPeripheralLossInterval->value();
  if (changed == chkReceiverTamper) r.tamper = chkReceiverTamper->isChecked();
  // editReceiver is called only when the copy differs, so re-choosing the shown item does not
  // raise a change.
  if (r != m_store->receiver()) m_store->editReceiver(r);
}

void TfrmWireless::applyJammingRule() {
  const bool on = jammingIntervalEnabled(cmbJammingOptions->currentText());
  lblJammingInterval->setEnabled(on);
  spnJammingInterval->setEnabled(on);
}

void TfrmWireless::applyLossRule() {
  const bool on = lossIntervalEnabled(cmbPeripheralLossOptions->currentText());
  lblPeripheralLossInterval->setEnabled(on);
  spnPeripheralLossInterval->setEnabled(on);
}

void TfrmWireless::FrameEnter(QObject*) {
  applyJammingRule();
  applyLossRule();
}

void TfrmWireless::reopenPeripherals() { m_store->reload(); }

// Only model rows 0 to 2 refresh the peripheral count; any other row leaves it unchanged.
void TfrmWireless::applyPanelModel(int modelRow) {
  if (modelRow >= 0 && modelRow <= 2) FPeripheralCount = MaxPeripherals();
}

bool TfrmWireless::mnuDeselectAllClick(QObject*) {
  // Returns false without touching any marks when there is no data module or no current customer.
  if (!DataModule1 || DataModule1->currentCustomerId() < 0) return false;
  return m_core.setDeleteMarks(DataModule1->currentCustomerId(), false);
}

bool TfrmWireless::mnuSelectAllClick(QObject*) {
  if (!DataModule1 || DataModule1->currentCustomerId() < 0) return false;
  return m_core.setDeleteMarks(DataModule1->currentCustomerId(), true);
}

void TfrmWireless::commitPendingEdit() {
  // Typing in the receiver edits is finished first, then each table's open cell edit is committed.
  binding::finishTypingWithin(this);
  for (WirelessTableView* v : m_views) v->commitPendingEdit();
}

TransferResult TfrmWireless::btnDeletePeripheralsClick() { return m_core.deleteMarked(); }
TransferResult TfrmWireless::btnRestoreWirelessClick() { return m_core.restoreDefaults(); }

bool TfrmWireless::ConfirmFullTransfer(QWidget* parent, ConfirmRecord& record) {
  QMessageBox box(QMessageBox::Warning, str::WirelessConfirmTitle, str::WirelessConfirmInstruction,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setInformativeText(record.content);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* verify = new QCheckBox(str::WirelessConfirmVerification, &box);
  verify->setAccessibleName(str::WirelessConfirmVerification);
  box.setCheckBox(verify);
  box.button(QMessageBox::Yes)->setText(str::MsgButtonYes);
  box.button(QMessageBox::Yes)->setAccessibleName(str::MsgButtonYes);
  box.button(QMessageBox::No)->setText(str::MsgButtonNo);
  box.button(QMessageBox::No)->setAccessibleName(str::MsgButtonNo);
  // verified is cleared before the box opens and set from the check box afterwards, whatever the
  // answer. Only Yes returns true; No or closing the box returns false.
  record.verified = false;
  const int answer = box.exec();
  record.verified = verify->isChecked();
  return answer == QMessageBox::Yes;
}

TransferResult TfrmWireless::run(TransferDirection direction, const TransferScope& scope) {
  // A transfer started from the page's own buttons carries a sender. One without a sender counts
  // as part of a whole-panel transfer.
  const Origin origin = scope.sender ? Origin::Page : Origin::WholePanel;
  return direction == TransferDirection::Get ? m_core.get(origin) : m_core.send(origin);
}

PagePlacement TfrmWireless::placement() const {
  return {.frame = QStringLiteral("frmWireless"),
          .tab = QStringLiteral("tabWireless"),
          .navItem = QStringLiteral("nvbItemWireless"),
          .navCaption = str::NavItemWireless,
          .navGroup = QStringLiteral("nvbGroupPeripherals"),
          .right = Right::Wireless,
          .initOrder = 18,
          .wholePanel = {{75, 77}},
          .wholePanelNeedsNavItem = true};
}

}  // namespace orvane
