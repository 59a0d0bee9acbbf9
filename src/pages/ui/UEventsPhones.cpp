/*
 * Builds the event routing page: a tab bar picks a partition, a grid of RoutingRow lists each
 * event with one tick column per phone, and a combo box per phone holds its SMS language.
 * Switching tab first commits any pending edit, then points the one model at that partition's
 * table, so the grid only ever edits one table at a time. A context menu on the phone columns
 * copies, pastes, clears or sets a whole column through setColumn, using a one-flag-per-row
 * clipboard that is kept across tabs. Get and Send call m_core with the scope's partition after a
 * range check.
 */
#include "pages/ui/UEventsPhones.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
// The grid's columns: the event's number and name, then the six phones.
constexpr int kFirstPhoneColumn = 2;

// Two read-only event columns come first, then one check column per phone bound to phone[k]; the
// column order here is what kFirstPhoneColumn and phoneOf rely on.
QList<GridField<RoutingRow>> routingColumns() {
  using R = RoutingRow;
  const QString nl = QStringLiteral("\n");
  const QString phone[] = {str::RoutingBandPhone1, str::RoutingBandPhone2, str::RoutingBandPhone3};
  QList<GridField<R>> c{{&R::eventNumber, {str::RoutingBandEventNumber, GridColumn::ReadOnly}},
                        {&R::event, {str::RoutingBandEvent, GridColumn::ReadOnly}}};
  for (int k = 0; k < routing::Phones; ++k) {
    // Phones 0 to 2 sit under channel 1 and the rest under channel 2, with k % 3 picking the phone
    // caption: k = 4 gives the channel 2 caption over phone[1].
    const QString band = (k < 3 ? str::RoutingBandChannel1 : str::RoutingBandChannel2) + nl + phone[k % 3];
    c.push_back({element(&R::phone, k), {band, GridColumn::Check}});
  }
  return c;
}

// The phone a grid column shows; -1 for the event's columns.
int phoneOf(int column) {
  // Column 3 gives phone 1; columns 0 and 1, and any column past the last phone, give -1.
  const int k = column - kFirstPhoneColumn;
  return k >= 0 && k < routing::Phones ? k : -1;
}
}  // namespace

TfrmEventsPhones::TfrmEventsPhones(QWidget* parent) : SettingsFrame(parent) {
  setObjectName(QStringLiteral("frmEventsPhones"));
  setAccessibleName(str::NavItemEventsPhones);
  ui::addTitle(this, "lblEventsPhonesTop", str::RoutingTop);

  QGroupBox* events = ui::addDataGroupBox(this, "grbEventsPhones", str::RoutingGroup);
  tabEventsPhones = ui::named(new QTabBar(events), "tabEventsPhones", str::RoutingGroup);
  markCustomerControl(tabEventsPhones);
  for (const QString& t : {str::RoutingTab1, str::RoutingTab2, str::RoutingTab3, str::RoutingTab4}) tabEventsPhones->addTab(t);
  // The model starts on partition 0's table, matching the tab bar's first tab.
  m_model = new RowsModel<RoutingRow>(RoutingRow::columns(), routingColumns(), this, routing::table(0));
  // partitionCaption reads the tab text, so the tabs must be added before this call.
  m_grid = new SettingsGrid(m_model, "grdEventsPhonesBandedView", partitionCaption(0), events);
  m_grid->setMinimumHeight(360);
  events->layout()->addWidget(tabEventsPhones);
  events->layout()->addWidget(m_grid);
  // Connecting only after the model and grid exist keeps tab bar signals from reaching
  // tabEventsPhonesChanging while m_model and m_grid are still null.
  connect(tabEventsPhones, &QTabBar::currentChanged, this, [this](int i) { tabEventsPhonesChanging(i); });

  PopupMenu1 = ui::addEditMenu(this, "PopupMenu1",
                               {{str::RoutingMnuCopyColumn, [this] { mnuCopyColumnClick(); }},
                                {str::RoutingMnuPasteColumn, [this] { mnuPasteColumnClick(); }},
                                {str::RoutingMnuClearColumn, [this] { mnuClearColumnClick(); }},
                                {str::RoutingMnuSelectColumn, [this] { mnuSelectColumnClick(); }},
                                {str::RoutingMnuClearColumns, [this] { mnuClearColumnsClick(); }}});
  ui::popupOnCell(m_grid, [this](const QModelIndex& at) -> QMenu* {
    // The clicked column is remembered so the menu actions know which phone to act on; event
    // columns get no menu.
    FPopupColumn = at.column();
    return phoneOf(FPopupColumn) >= 0 ? PopupMenu1 : nullptr;
  });

  QGroupBox* lang = ui::addDataGroupBox(this, "grbSMSLanguage", str::RoutingGroupLanguage);
  auto* grid = new QGridLayout;
  static_cast<QVBoxLayout*>(lang->layout())->addLayout(grid);
  m_languages = new RowBinder<SmsLanguageRow>(SmsLanguageRow::columns(), this);
  const QString labels[] = {str::RoutingChannel1Phone1, str::RoutingChannel1Phone2, str::RoutingChannel1Phone3,
                            str::RoutingChannel2Phone1, str::RoutingChannel2Phone2, str::RoutingChannel2Phone3};
  const char* names[] = {"cmbChannelAPhone1", "cmbChannelAPhone2", "cmbChannelAPhone3",
                         "cmbChannelBPhone1", "cmbChannelBPhone2", "cmbChannelBPhone3"};
  for (int k = 0; k < routing::Phones; ++k) {
    auto* combo = ui::named(new QComboBox(lang), names[k], labels[k]);
    combo->addItems(eventsphones::SmsLanguageNames());
    auto* label = new QLabel(labels[k], lang);
    label->setBuddy(combo);
    // Each channel takes two layout rows, labels above combos: k = 4 puts its label at row 2,
    // column 1 and its combo at row 3, column 1.
    grid->addWidget(label, k / 3 * 2, k % 3);
    grid->addWidget(combo, k / 3 * 2 + 1, k % 3);
    m_languages->bind(combo, element(&SmsLanguageRow::language, k));
  }

  QWidget* row = ui::buttonRow(this);
  addGetSendButtons(row, "btnGetEventsPhones", "btnSendEventsPhones");

  // The first callback commits what is being typed in the grid and the combos; the second reloads
  // both views.
  connectRows([this] { commitPendingEdit(); },
              [this] {
                m_model->reload();
                m_languages->reload();
              });
}

QList<QWidget*> TfrmEventsPhones::tallBoxes() const {
  return {findChild<QWidget*>(QStringLiteral("grbEventsPhones"))};
}

void TfrmEventsPhones::InitFrame() {
  m_model->reload();
  m_languages->reload();
  // The event's name must stay readable beside the twelve tick columns; the
  // grid scrolls sideways rather than squeezing it.
  m_grid->resizeColumnsToContents();
  // The autosized width is held between 180 and 300: a 150-pixel column grows to 180 and a
  // 400-pixel one shrinks to 300.
  m_grid->setColumnWidth(1, std::clamp(m_grid->columnWidth(1), 180, 300));
}

void TfrmEventsPhones::commitPendingEdit() {
  m_grid->commitPendingEdit();
  m_languages->commitPending();
}

void TfrmEventsPhones::tabEventsPhonesChanging(int index) {
  // Committing before the table changes makes a half-typed cell land in the partition it was typed
  // for, not the next one.
  commitPendingEdit();
  m_model->setTable(routing::table(index));
  // The grid's accessible name follows the tab, so it always names the partition shown.
  m_grid->setAccessibleName(captionName(partitionCaption(index)));
}

QString TfrmEventsPhones::partitionCaption(int index) const {
  return groupedName(str::RoutingGroup, tabEventsPhones->tabText(index));
}

void TfrmEventsPhones::setColumn(int column, const std::function<bool(int)>& value) {
  const int k = phoneOf(column);
  // Event columns are ignored; value is called once per row index.
  if (k < 0) return;
  for (int r = 0; r < m_model->rowCount(); ++r) m_model->editRow(r, [&](RoutingRow& row) { row.phone[k] = value(r); });
}

void TfrmEventsPhones::mnuCopyColumnClick() {
  commitPendingEdit();
  // The clipboard is cleared first, so rows past the model's count, or a copy from an event
  // column, leave false.
  FColumnClipboard.fill(false);
  const int k = phoneOf(FPopupColumn);
  if (k < 0) return;
  // Rows are capped at routing::Rows, the clipboard's size.
  for (int r = 0; r < qMin(m_model->rowCount(), routing::Rows); ++r) FColumnClipboard[r] = m_model->rows()[r].phone[k];
}

void TfrmEventsPhones::mnuPasteColumnClick() {
  // Rows beyond the clipboard paste as false rather than reading past the array.
  setColumn(FPopupColumn, [this](int r) { return r < routing::Rows && FColumnClipboard[r]; });
}
void TfrmEventsPhones::mnuClearColumnClick() {
  setColumn(FPopupColumn, [](int) { return false; });
}
void TfrmEventsPhones::mnuSelectColumnClick() {
  setColumn(FPopupColumn, [](int) { return true; });
}
void TfrmEventsPhones::mnuClearColumnsClick() {
  // Clears each phone column by its grid column, kFirstPhoneColumn + k.
  for (int k = 0; k < routing::Phones; ++k) setColumn(kFirstPhoneColumn + k, [](int) { return false; });
}

// Only the partition shown moves, with the languages.
QList<TransferScope> TfrmEventsPhones::wholePanelCalls(TransferDirection) const { return {shownScope()}; }

TransferScope TfrmEventsPhones::shownScope() const {
  // Only the partition is set; the other fields keep their defaults.
  TransferScope scope;
  scope.partition = partition();
  return scope;
}

TransferResult TfrmEventsPhones::run(TransferDirection direction, const TransferScope& scope) {
  // An out-of-range partition, such as -1 when no tab is current, fails without reaching m_core.
  if (scope.partition < 0 || scope.partition >= routing::Partitions) return TransferResult::Failed;
  return direction == TransferDirection::Get ? m_core.get(scope.partition) : m_core.send(scope.partition);
}

PagePlacement TfrmEventsPhones::placement() const {
  return {.frame = QStringLiteral("frmEventsPhones"),
          .tab = QStringLiteral("tabEventsPhones"),
          .navItem = QStringLiteral("nvbItemEventsPhones"),
          .navCaption = str::NavItemEventsPhones,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::EventsPhones,
          .initOrder = 16,
          .menuItem = {QStringLiteral("mnuEventsPhones"), QStringLiteral("mnuProgramming"), str::MnuEventsPhones, str::MnuEventsPhonesHint},
          .wholePanel = {{68, 70}}};
}

}  // namespace orvane
