/*
 * Builds the zones page: a tab bar over a stack of table views, with one view and one
 * ZoneBoardModel per board, all sharing the ZonePage core m_core, plus the Get/Send buttons, a
 * numbering group and two context menus. Transfers go through run, which takes the board from the
 * scope, shows its tab when visible and calls the core's get or send for settings or descriptions.
 * The core calls back into the page through three callbacks set at the end of the constructor:
 * store a pending edit, reload a board when the current customer's rows change, and tick the
 * numbering radio button. Copy and paste work on a copy of the shown board's rows through
 * ZonePaste and store the result through the model, so the edit in progress is committed first.
 * InitFrame must run after construction, since it sets the captions, connects to the data module
 * and builds the zone map.
 */
#include "pages/ui/UZones.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "database/DataModule.h"
#include "link/Link.h"
#include "link/PanelSession.h"
#include "pages/ZoneClipboard.h"
#include "domain/ZoneNames.h"
#include "pages/ui/UZonesModel.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsShell.h"
#include "platform/strings/StringsZones.h"
#include "platform/ui/AccessibleWidgets.h"

namespace orvane {

namespace {
// Creates a push button with only an object name; its caption is set later in InitFrame.
QPushButton* button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QLatin1String(name));
  return b;
}
}  // namespace

TfrmZones::TfrmZones(QWidget* parent) : TransferFrame(parent), m_core(this) {
  setObjectName(QStringLiteral("frmZones"));

  grbZones = new QGroupBox(this);
  markCustomerControl(grbZones);
  grbZones->setObjectName(QStringLiteral("grbZones"));
  lblZonesTop = new QLabel(this);
  lblZonesTop->setObjectName(QStringLiteral("lblZonesTop"));
  QFont f = lblZonesTop->font();
  f.setBold(true);
  lblZonesTop->setFont(f);

  tabZones = new QTabBar(grbZones);
  markCustomerControl(tabZones);
  tabZones->setObjectName(QStringLiteral("tabZones"));
  boards = new QStackedWidget(grbZones);
  // Tab index b, stack index b and m_views[b]/m_models[b] all name the same board, which
  // currentBoard, view and model rely on.
  for (int b = 0; b < kZoneBoards; ++b) {
    tabZones->addTab(QString());
    auto* view = new ZoneTableView(boards);
    view->setObjectName(QStringLiteral("grdZonesBandedView%1").arg(b));
    auto* model = new ZoneBoardModel(&m_core, b, view);
    view->setModel(model);
    boards->addWidget(view);
    m_views << view;
    m_models << model;
    // b is captured so a focus request from a model moves the cursor in that model's own view.
    connect(model, &ZoneBoardModel::focusRowRequested, this, [this, b](int row) { focusRow(b, row); });
    // For a scroll area the menu position is in viewport coordinates, so both indexAt and the
    // viewport's mapToGlobal take it as given.
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
      showMenuFor(view->indexAt(pos), view->viewport()->mapToGlobal(pos));
    });
  }
  connect(tabZones, &QTabBar::currentChanged, this, &TfrmZones::onTabChanged);

  btnGetZonesData = button(grbZones, "btnGetZonesData");
  btnSendZonesData = button(grbZones, "btnSendZonesData");
  btnGetZonesDescriptions = button(grbZones, "btnGetZonesDescriptions");
  btnSendZonesDescriptions = button(grbZones, "btnSendZonesDescriptions");
  for (QPushButton* b : {btnGetZonesData, btnSendZonesData, btnGetZonesDescriptions, btnSendZonesDescriptions})
    markTransferControl(b);
  // Each Get/Send pair is bound to one part: the first pair to the settings, the second to the
  // descriptions.
  connectGetSend(btnGetZonesData, btnSendZonesData, zonepart::Settings);
  connectGetSend(btnGetZonesDescriptions, btnSendZonesDescriptions, zonepart::Descriptions);

  grbZonesCorrespond = new QGroupBox(this);
  markCustomerControl(grbZonesCorrespond);
  grbZonesCorrespond->setObjectName(QStringLiteral("grbZonesCorrespond"));
  rdbProgrammingA = new QRadioButton(grbZonesCorrespond);
  rdbProgrammingA->setObjectName(QStringLiteral("rdbProgrammingA"));
  rdbProgrammingB = new QRadioButton(grbZonesCorrespond);
  rdbProgrammingB->setObjectName(QStringLiteral("rdbProgrammingB"));
  // Programming A stays checked until the core reports another numbering through setNumbering.
  rdbProgrammingA->setChecked(true);
  btnUpdate = button(grbZonesCorrespond, "btnUpdate");
  connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
  auto* corr = new QHBoxLayout(grbZonesCorrespond);
  corr->addStretch();
  corr->addWidget(rdbProgrammingA);
  corr->addWidget(rdbProgrammingB);
  corr->addWidget(btnUpdate);
  corr->addStretch();
  grbZonesCorrespond->setVisible(false);  // created hidden; nothing shows it

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnGetZonesData);
  buttons->addWidget(btnSendZonesData);
  buttons->addSpacing(24);
  buttons->addWidget(btnGetZonesDescriptions);
  buttons->addWidget(btnSendZonesDescriptions);
  buttons->addStretch();
  auto* inner = new QVBoxLayout(grbZones);
  inner->addWidget(tabZones);
  inner->addWidget(boards, 1);
  inner->addLayout(buttons);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(lblZonesTop);
  outer->addWidget(grbZones, 1);
  outer->addWidget(grbZonesCorrespond);

  // Captions come with the others in InitFrame.
  popZones = ui::addEditMenu(this, "popZones",
                             {{QString(), [this] { mnuCopyZonesClick(); }, "mnuCopyZones"},
                              {QString(), [this] { mnuPasteZonesClick(); }, "mnuPasteZones"},
                              {QString(), [this] { mnuPasteAllClick(); }, "mnuPasteAll"}});
  // These indexes assume the actions come back in the order of the entries passed to addEditMenu;
  // reordering the list would swap the handlers.
  mnuCopyZones = popZones->actions().at(0);
  mnuPasteZones = popZones->actions().at(1);
  mnuPasteAll = popZones->actions().at(2);
  mnuPasteAll->setVisible(false);  // created hidden
  popColumns = ui::addEditMenu(this, "popColumns",
                               {{QString(), [this] { mnuCopyColumnClick(); }, "mnuCopyColumn"},
                                {QString(), [this] { mnuPasteColumnClick(); }, "mnuPasteColumn"}});
  mnuCopyColumn = popColumns->actions().at(0);
  mnuPasteColumn = popColumns->actions().at(1);

  // The callbacks are set after every view and model exists, because rowsChanged looks up a model
  // by board and commitPendingEdit reaches the shown view.
  m_core.commitPendingEdit = [this] { commitPendingEdit(); };
  // A change to another customer's rows is ignored, and a board out of range yields no model, so
  // nothing reloads.
  m_core.rowsChanged = [this](qint64 customerId, int board) {
    ZoneBoardModel* m = model(board);
    if (m && DataModule1 && DataModule1->currentCustomerId() == customerId) m->reload();
  };
  m_core.numberingChanged = [this](ZoneNumbering n) { setNumbering(n); };
}

void TfrmZones::InitFrame() {
  btnGetZonesData->setText(str::ZonesBtnGet);
  btnGetZonesDescriptions->setText(str::ZonesBtnGetDescriptions);
  btnSendZonesData->setText(str::ZonesBtnSend);
  btnSendZonesDescriptions->setText(str::ZonesBtnSendDescriptions);
  grbZones->setTitle(str::ZonesGroupZones);
  lblZonesTop->setText(str::ZonesLabelTop);
  grbZonesCorrespond->setTitle(str::ZonesGroupCorrespond);
  rdbProgrammingA->setText(str::ZonesProgrammingA80);
  rdbProgrammingB->setText(str::ZonesProgrammingB80);
  btnUpdate->setText(str::ZonesBtnUpdate);
  mnuCopyZones->setText(str::ZonesMnuCopyZones);
  mnuPasteZones->setText(str::ZonesMnuPasteZones);
  mnuPasteAll->setText(str::ZonesMnuPasteAll);
  mnuCopyColumn->setText(str::ZonesMnuCopyColumn);
  mnuPasteColumn->setText(str::ZonesMnuPasteColumn);
  // Tab captions in board order, panel first then the four expansions; tabs.at(b) needs
  // kZoneBoards to be at most five.
  const QStringList tabs{str::ZonesTabPanel, str::ZonesTabExpansion1, str::ZonesTabExpansion2,
                         str::ZonesTabExpansion3, str::ZonesTabExpansion4};
  for (int b = 0; b < kZoneBoards; ++b) {
    tabZones->setTabText(b, tabs.at(b));
    tabZones->setTabToolTip(b, tabs.at(b));
    m_views[b]->setAccessibleName(str::ZonesGroupZones + QStringLiteral(" - ") + tabs.at(b));
  }
  tabZones->setAccessibleName(str::ZonesGroupZones);
  // Accessible names are taken from the captions just set, so this loop must follow the setText
  // calls.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           btnGetZonesData, btnSendZonesData, btnGetZonesDescriptions, btnSendZonesDescriptions, rdbProgrammingA,
           rdbProgrammingB, btnUpdate})
    b->setAccessibleName(captionName(b->text()));
  grbZones->setAccessibleName(grbZones->title());
  grbZonesCorrespond->setAccessibleName(grbZonesCorrespond->title());
  lblZonesTop->setAccessibleName(lblZonesTop->text());
  popZones->setAccessibleName(str::ZonesGroupZones);
  popColumns->setAccessibleName(str::ZonesGroupZones);

  // InitFrame runs once, so the page connects once.
  if (DataModule1) {
    // Both a reopened table and a change of customer reload every board, so the grid never shows
    // rows of the previous customer.
    connect(DataModule1, &TDataModule1::customerTablesReopened, this, [this] { reloadBoards(); });
    connect(DataModule1, &TDataModule1::currentCustomerChanged, this, [this] { reloadBoards(); });
  }
  // Rows are loaded before fitColumns so the widths count the loaded text, and the zone map is
  // built from those rows.
  reloadBoards();
  for (ZoneTableView* v : m_views) v->fitColumns();
  m_core.BuildZoneMap();
}

void TfrmZones::linkSet(Link* link) { m_core.setLink(link); }

void TfrmZones::setSession(PanelSession* session) {
  TransferFrame::setSession(session);
  // The session gets three callbacks: read the stored map, get it from the panel, and apply it.
  session->offerZoneMap([this] { return ZoneMap(); }, [this] { return GetZoneMap(); }, [this] { ApplyZoneMap(); });
}

// Model row 1 shows four boards and row 2 shows two; rows 0, 3 and any other value show all boards
// with the 80-zone captions. Example: with row 2 only tabs 0 and 1 stay visible, and if board 3
// was shown the page returns to board 0.
void TfrmZones::applyPanelModel(int modelRow) {
  int boardsShown = kZoneBoards;
  switch (modelRow) {
    case 1:
      boardsShown = 4;
      rdbProgrammingA->setText(str::ZonesProgrammingA64);
      rdbProgrammingB->setText(str::ZonesProgrammingB64);
      break;
    case 2:
      boardsShown = 2;
      rdbProgrammingA->setText(str::ZonesProgrammingA32);
      rdbProgrammingB->setText(str::ZonesProgrammingB32);
      break;
    default:
      rdbProgrammingA->setText(str::ZonesProgrammingA80);
      rdbProgrammingB->setText(str::ZonesProgrammingB80);
      break;
  }
  rdbProgrammingA->setAccessibleName(captionName(rdbProgrammingA->text()));
  rdbProgrammingB->setAccessibleName(captionName(rdbProgrammingB->text()));
  // Tabs are hidden, not removed, so tab indexes keep matching board numbers.
  for (int b = 0; b < kZoneBoards; ++b) tabZones->setTabVisible(b, b < boardsShown);
  if (currentBoard() >= boardsShown) tabZones->setCurrentIndex(0);
}

// Part is the outer loop, so for model row 2 the order is settings of boards 0 and 1, then
// descriptions of boards 0 and 1; the direction does not change the list.
QList<TransferScope> TfrmZones::wholePanelCalls(TransferDirection) const {
  QList<TransferScope> calls;
  for (const int part : {zonepart::Settings, zonepart::Descriptions})
    for (int b = 0; b < kZoneBoards; ++b)
      if (tabZones->isTabVisible(b))
        calls.append(TransferScope{nullptr, b, -1, part,
                                   part == zonepart::Settings ? zoneDataShares(b) : zoneDescriptionsShares(b)});
  return calls;
}

TransferResult TfrmZones::run(TransferDirection direction, const TransferScope& scope) {
  // A board out of range fails before any transfer starts.
  if (scope.board < 0 || scope.board >= kZoneBoards) return TransferResult::Failed;
  // A hidden board is still transferred, but the shown tab stays as it was.
  if (tabZones->isTabVisible(scope.board)) tabZones->setCurrentIndex(scope.board);
  const bool get = direction == TransferDirection::Get;
  // Any part other than Descriptions goes to the settings transfer.
  if (scope.part == zonepart::Descriptions)
    return get ? m_core.getZonesDescriptions(scope.board) : m_core.sendZonesDescriptions(scope.board);
  return get ? m_core.getZonesData(scope.board) : m_core.sendZonesData(scope.board);
}

// Only the board is set; every other field keeps its default.
TransferScope TfrmZones::shownScope() const {
  TransferScope scope;
  scope.board = currentBoard();
  return scope;
}

// The tab bar reports -1 when it has no current tab; that is read as board 0.
int TfrmZones::currentBoard() const { return qMax(0, tabZones->currentIndex()); }
ZoneTableView* TfrmZones::view(int board) const { return board >= 0 && board < m_views.size() ? m_views[board] : nullptr; }
ZoneBoardModel* TfrmZones::model(int board) const {
  return board >= 0 && board < m_models.size() ? m_models[board] : nullptr;
}

void TfrmZones::reloadBoards() {
  for (ZoneBoardModel* m : m_models) m->reload();
}

// m_shownBoard is used rather than currentBoard because during a tab change the bar already
// reports the new tab while the old view still holds the editor.
void TfrmZones::commitPendingEdit() {
  if (ZoneTableView* v = view(m_shownBoard)) v->commitPendingEdit();
}

void TfrmZones::onTabChanged(int index) {
  // The row being edited on the board left behind is stored first.
  if (ZoneTableView* old = view(m_shownBoard)) old->commitPendingEdit();
  // An index of -1 (no tab left) keeps m_shownBoard at the last board.
  if (index < 0) return;
  m_shownBoard = index;
  boards->setCurrentIndex(index);
}

void TfrmZones::setNumbering(ZoneNumbering numbering) {
  rdbProgrammingA->setChecked(numbering == ZoneNumbering::A);
  rdbProgrammingB->setChecked(numbering == ZoneNumbering::B);
}

// Rows out of range are ignored; the cursor keeps its current column, or column 0 when there is no
// current cell.
void TfrmZones::focusRow(int board, int row) {
  ZoneTableView* v = view(board);
  ZoneBoardModel* m = model(board);
  if (!v || !m || row < 0 || row >= m->rowCount()) return;
  const int column = v->currentIndex().isValid() ? v->currentIndex().column() : 0;
  v->setCurrentIndex(m->index(row, column));
}

// --- transfers ------------------------------------------------------------------


void TfrmZones::btnUpdateClick() {
  // Cancelling the warning leaves both the numbering and the panel unchanged.
  if (messageBox(str::ZonesMapChangeQuestion, str::ZonesMapChangeCaption, mb::WarningOkCancel) != mb::IdOk) return;
  const ZoneNumbering numbering = rdbProgrammingA->isChecked() ? ZoneNumbering::A : ZoneNumbering::B;
  // If the core refuses the numbering for this panel model, nothing is sent; while not connected
  // only the core's change is made.
  if (!m_core.setNumbering(numbering, shell().panel.model)) return;
  if (link() && link()->connected()) m_core.SendZoneMap();
}

// --- menus -------------------------------------------------------------------------

void TfrmZones::showMenuFor(const QModelIndex& index, const QPoint& globalPos) {
  // A click outside a cell shows no menu and leaves FPopupColumn unchanged.
  if (!index.isValid()) return;
  FPopupColumn = index.column();
  // The cursor moves to the clicked cell so that copying or pasting a zone acts on that row.
  if (ZoneTableView* v = view(currentBoard())) v->setCurrentIndex(index);
  const ZoneColumn c = ZoneColumn(FPopupColumn);
  // The input number and zone number columns get the whole-zone menu; every other column gets the
  // column menu.
  QMenu* menu = isInputNumberColumn(c) || c == ZoneColumn::ZoneNumber ? popZones : popColumns;
  menu->popup(globalPos);
}

// f edits a copy of the rows and returns false to abandon with no write; commitRows reloads from
// the database on failure, and focus moves only after a successful store.
template <class F>
void TfrmZones::editBoard(F&& f) {
  // Committing first makes the copy include the value still being typed.
  commitPendingEdit();
  const int board = currentBoard();
  ZoneBoardModel* m = model(board);
  if (!m || m->rows().isEmpty()) return;
  ZoneBoardRows rows = m->rows();
  ZonePaste paste(rows, board);
  if (!f(paste)) return;
  if (m->commitRows(rows))
    if (auto focus = paste.takeFocusRequest()) focusRow(board, *focus);
}

namespace {
// With no view or no current cell, row 0 is used.
int focusedRow(ZoneTableView* v) { return v && v->currentIndex().isValid() ? v->currentIndex().row() : 0; }
}  // namespace

void TfrmZones::mnuCopyColumnClick() {
  commitPendingEdit();  // the value still in the cell's editor is the one copied
  ZoneBoardModel* m = model(currentBoard());
  // FPopupColumn is -1 until a menu has been opened on a cell.
  if (!m || m->rows().isEmpty() || FPopupColumn < 0) return;
  ZoneBoardRows rows = m->rows();
  // Copying works on a local copy of the rows and never stores them, so the board is left
  // unchanged.
  ZonePaste(rows, currentBoard()).copyColumn(focusedRow(view(currentBoard())), ZoneColumn(FPopupColumn));
}

void TfrmZones::mnuCopyZonesClick() {
  commitPendingEdit();
  ZoneBoardModel* m = model(currentBoard());
  if (!m || m->rows().isEmpty()) return;
  ZoneBoardRows rows = m->rows();
  ZonePaste(rows, currentBoard()).copyZone(focusedRow(view(currentBoard())));
}

void TfrmZones::mnuPasteColumnClick() {
  // Pasting a column needs a column picked by a right click; before that nothing happens.
  if (FPopupColumn < 0) return;
  editBoard([this](ZonePaste& p) { return p.pasteColumn(ZoneColumn(FPopupColumn)); });
}

void TfrmZones::mnuPasteZonesClick() {
  // The row is read before editBoard commits the pending edit and is captured by value for the
  // paste.
  const int row = focusedRow(view(currentBoard()));
  editBoard([row](ZonePaste& p) { return p.pasteZone(row); });
}

void TfrmZones::mnuPasteAllClick() {
  // Its action is created hidden, so this runs only if something makes mnuPasteAll visible.
  editBoard([](ZonePaste& p) { return p.pasteAll(); });
}

// Where the page sits and what it needs: frame, tab, navigation item and group, menu entry,
// required right and init order.
PagePlacement TfrmZones::placement() const {
  return {.frame = QStringLiteral("frmZones"),
          .tab = QStringLiteral("tabZones"),
          .navItem = QStringLiteral("nvbItemZones"),
          .navCaption = str::NavItemZones,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::Zones,
          .initOrder = 13,
          .menuItem = {QStringLiteral("mnuZones"), QStringLiteral("mnuProgramming"), str::MnuZones, str::MnuZones},
          .wholePanel = {{21, 21, zonepart::Settings}, {28, 28, zonepart::Descriptions}}};
}

}  // namespace orvane
