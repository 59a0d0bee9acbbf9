#include "shell/ui/UMain.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/MenuCommands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>

#include "database/DataModule.h"
#include "database/ui/UCustomers.h"
#include "database/ui/UStations.h"
#include "database/ui/UUsers.h"
#include "link/PanelSession.h"
#include "link/ui/UModem.h"
#include "shell/AfterLogin.h"
#include "pages/ZoneClipboard.h"
#include "pages/ui/UCodes.h"
#include "pages/ui/UEncoder.h"
#include "pages/ui/UEventsPhones.h"
#include "pages/ui/UPGM.h"
#include "pages/ui/UParameters.h"
#include "pages/ui/UPhones.h"
#include "pages/ui/UTalvo.h"
#include "pages/ui/UTimes.h"
#include "pages/ui/UZones.h"
#include "peripherals/ui/UCardReaders.h"
#include "peripherals/ui/UDownload.h"
#include "peripherals/ui/UGPRS.h"
#include "peripherals/ui/UPowerSupplies.h"
#include "peripherals/ui/UWireless.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsMenus.h"
#include "platform/strings/StringsShell.h"
#include "platform/Version.h"
#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/LockFocus.h"
#include "shell/CloseQuery.h"
#include "shell/Navigation.h"
#include "shell/Placement.h"
#include "shell/ui/UPreview.h"
#include "status/ui/UEvents.h"
#include "status/ui/UStatus.h"
#include "status/ui/USystemInfo.h"

namespace orvane {

TFMain* FMain = nullptr;

namespace {

// Menu and toolbar commands do not take the focus, so text still being
// typed (an open grid cell, a field that stores itself when left) has not
// reached its row yet. Stores it before Save or the close question look at
// the customer transaction; the focus stays where it was.
void storeTypedEdit() {
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return;
  for (QWidget* w = focused; w; w = w->parentWidget()) {
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view) continue;
    // The cell's open editor is the focused widget or holds it.
    QWidget* editor = view->indexWidget(view->currentIndex());
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
    if (!editor || !delegate || !(editor == focused || editor->isAncestorOf(focused))) break;
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    view->setFocus();
    return;
  }
  QPointer<QWidget> keep(focused);
  focused->clearFocus();
  if (keep && keep->isVisible()) keep->setFocus();
}

// The seven-segment font shipped beside the program.
const QString kDisplayFontFile = QStringLiteral("DSEG7Classic-Regular.ttf");

struct NavCaption {
  const char* name;
  const QString* caption;
};

}  // namespace

// ---------------------------------------------------------------------------
// Creation

TFMain::TFMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FMain"));
  // The panel identity and the operator live on in the services the program
  // used before the window existed.
  panel = shell().panel;
  rights = shell().rights;
  m_previousShell = setShell(this);
  FMain = this;

  m_session = new PanelSession(this);
  hooks.connected = [this] { return m_session->connected(); };
  hooks.busy = [this] { return m_session->busy(); };
  hooks.abort = [this] { m_session->abort(); };
  hooks.disconnect = [this](int code) { m_session->disconnect(code); };
  hooks.closePort = [this] { m_session->closePort(); };
  hooks.saveSettings = [this] {
    for (PageFrame* p : m_pages) p->saveSettings();
  };

  FormCreate();
}

TFMain::~TFMain() {
  FormDestroy();
  if (FMain == this) FMain = nullptr;
  // Hand the identity and the operator back to the services installed before.
  ShellServices* previous = m_previousShell;
  setShell(previous);
  shell().panel = panel;
  shell().rights = rights;
}

void TFMain::FormCreate() {
  resize(1016, 734);
  QFont f = font();
  f.setFamily(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);

  // 1. No panel seen yet.
  panel.model = 0;
  cxStyleRepository1 = GridStyles::make(QApplication::palette());

  buildStatusBar();
  // 2. The frames; their menu and navigation items and their tabs.
  registerPages();
  m_menus = std::make_unique<MainMenus>(*this, *m_session, pagesInNavigationOrder());

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("RzSizePanel1"));
  splitter->setHandleWidth(7);
  splitter->addWidget(buildNavigation());
  pagAllPages = new QStackedWidget(splitter);
  pagAllPages->setObjectName(QStringLiteral("pagAllPages"));
  pagAllPages->setAccessibleName(str::NavBarName);
  splitter->addWidget(pagAllPages);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({244, 772});
  setCentralWidget(splitter);
  connect(splitter, &QSplitter::splitterMoved, this,
          [this, splitter] { prgActionProgress->setFixedWidth(splitter->sizes().value(0, 244)); });

  createTabs();
  // 3. Their one-time set-up, in the fixed order.
  initFrames();
  // 4. Captions, menu captions and the zone clipboard (the keypad tables
  // are constants, platform/Keypad.h).
  LoadCaptions();
  // 5. The record label and the data pages' enabling.
  if (DataModule1) DataModule1->UpdateRecordLabel();
  // 6. The service group stays out of the navigation.
  if (QWidget* g = m_nav.value(QStringLiteral("nvbGroupTalvo"))) g->setVisible(false);
  // 7. The operator's rights.
  applyRights();
  // 8. No panel yet: transfers locked, Connect usable.
  collectTransferControls();
  SetTransferControlsEnabled(nullptr, false, true);
  // 9. Tall screens give three long boxes the whole page.
  alignTallBoxes();
  // 10. The seven-segment font of the status page.
  registerDisplayFont();

  connect(pagAllPages, &QStackedWidget::currentChanged, this, &TFMain::onTabShown);
  pagAllPages->setCurrentWidget(m_tabs.value(QStringLiteral("tabCustomers")));
  onTabShown(pagAllPages->currentIndex());
}

void TFMain::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("stbInfo"));
  bar->setSizeGripEnabled(false);
  prgActionProgress = new QProgressBar(bar);
  prgActionProgress->setObjectName(QStringLiteral("prgActionProgress"));
  prgActionProgress->setRange(0, 100);
  prgActionProgress->setValue(0);
  prgActionProgress->setTextVisible(true);
  prgActionProgress->setFixedWidth(244);
  prgActionProgress->setMaximumHeight(19);
  stpInfo = new QLabel(bar);
  stpInfo->setObjectName(QStringLiteral("stpInfo"));
  stpInfo->setMinimumWidth(382);
  gphOnLineStatus = new QLabel(bar);
  gphOnLineStatus->setObjectName(QStringLiteral("gphOnLineStatus"));
  gphOnLineStatus->setFixedWidth(58);
  gphOnLineStatus->setAlignment(Qt::AlignCenter);
  gphRXD = new QLabel(bar);
  gphRXD->setObjectName(QStringLiteral("gphRXD"));
  gphRXD->setFixedWidth(49);
  gphRXD->setEnabled(false);
  gphTXD = new QLabel(bar);
  gphTXD->setObjectName(QStringLiteral("gphTXD"));
  gphTXD->setFixedWidth(49);
  gphTXD->setEnabled(false);
  bar->addWidget(prgActionProgress);
  bar->addWidget(stpInfo, 1);
  bar->addPermanentWidget(gphOnLineStatus);
  bar->addPermanentWidget(gphRXD);
  bar->addPermanentWidget(gphTXD);
  // "OFF LINE" stands still in the regular font; only "ON LINE" blinks
  // (the link page drives it).
}

QWidget* TFMain::buildNavigation() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("nvbPages"));
  // Only a frame around the items: a click between them leaves the focus
  // where it was, never on a control a reader cannot name.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  scroll->setMinimumWidth(150);
  auto* inner = new QWidget(scroll);
  auto* v = new QVBoxLayout(inner);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(6);
  for (const NavGroupDef& g : m_navigation) {
    auto* group = new QWidget(inner);
    group->setObjectName(g.group);
    auto* gl = new QVBoxLayout(group);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(0);
    auto* header = new QToolButton(group);
    header->setObjectName(g.group + QStringLiteral("Header"));
    header->setCheckable(true);
    header->setChecked(g.group == QLatin1String("nvbGroupCustomers"));
    header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left; padding: 4px; }"));
    gl->addWidget(header);
    auto* body = new QWidget(group);
    body->setObjectName(g.group + QStringLiteral("Items"));
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(12, 2, 0, 2);
    bl->setSpacing(0);
    for (const NavItemDef& i : g.items) {
      auto* item = new QToolButton(body);
      item->setObjectName(i.item);
      item->setAutoRaise(true);
      item->setToolButtonStyle(Qt::ToolButtonTextOnly);
      item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      // Pressed while its page is the one shown, however it came to be shown.
      item->setCheckable(true);
      connect(item, &QToolButton::clicked, this, [this, tabName = i.tab] {
        showTab(tabName);
        markShownNavigationItem();
      });
      bl->addWidget(item);
      m_nav.insert(i.item, item);
    }
    gl->addWidget(body);
    body->setVisible(header->isChecked());
    connect(header, &QToolButton::toggled, body, &QWidget::setVisible);
    v->addWidget(group);
    m_nav.insert(g.group, group);
    m_nav.insert(g.group + QStringLiteral("Header"), header);
  }
  v->addStretch(1);
  scroll->setWidget(inner);
  return scroll;
}

void TFMain::registerPages() {
  // Creation order, which is also the order of the items in their
  // navigation groups and menus; InitFrame runs in each placement's initOrder.
  addPage(new TfrmCustomers);
  addPage(new TfrmStatus);
  addPage(new TfrmEvents);
  addPage(new TfrmSystemInfo);
  addPage(new TfrmParameters);
  addPage(new TfrmTimes);
  addPage(new TfrmZones);
  addPage(new TfrmCodes);
  addPage(new TfrmPGM);
  addPage(new TfrmPhones);
  addPage(new TfrmEncoder);
  addPage(new TfrmGPRS);
  addPage(new TfrmEventsPhones);
  addPage(new TfrmDownload);
  addPage(new TfrmCardReaders);
  addPage(new TfrmWireless);
  addPage(new TfrmPowerSupplies);
  addPage(new TfrmModem);
  addPage(new TfrmUsers);
  addPage(new TfrmStations);
  addPage(new TfrmTalvo);
  QList<NavPageItem> items;
  for (const PageFrame* page : m_pages) {
    const PagePlacement p = page->placement();
    if (!p.navItem.isEmpty())
      items.append({p.navGroup, {p.navItem, p.tab, p.frame, p.right.required(), p.keptForPowerSupplyAlone}});
  }
  m_navigation = navigationLayout(items);
}

void TFMain::addPage(PageFrame* frame) {
  const PagePlacement p = frame->placement();
  applyPageRules(frame);
  frame->setDirectory(this);
  frame->setSession(m_session);
  m_pages.append(frame);
  m_frames.insert(p.frame, frame);
  // A command that needs the page seen shows its tab.
  connect(frame, &PageFrame::showRequested, this, [this, tab = p.tab] { showTab(tab); });
}

QList<PageFrame*> TFMain::pagesInNavigationOrder() const {
  QList<PageFrame*> order;
  for (const NavGroupDef& g : m_navigation)
    for (const NavItemDef& i : g.items)
      if (PageFrame* p = m_frames.value(i.frame)) order << p;
  for (PageFrame* p : m_pages)
    if (!order.contains(p)) order << p;
  return order;
}

bool TFMain::navigationShown(const QString& frameName) const {
  const PageFrame* frame = m_frames.value(frameName);
  return frame && navigationGroupShown(frame->placement().navItem);
}

void TFMain::createTabs() {
  auto addTab = [this](const QString& name) {
    auto* t = new QWidget(pagAllPages);
    t->setObjectName(name);
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    pagAllPages->addWidget(t);
    m_tabs.insert(name, t);
    return t;
  };
  // The navigation's order; the pages' tabs hold their frames.
  for (const NavGroupDef& g : m_navigation)
    for (const NavItemDef& i : g.items)
      if (!m_tabs.contains(i.tab)) addTab(i.tab);
  // Each frame fills its tab; a page taller or wider than the window
  // scrolls instead of forcing the window's size.
  for (PageFrame* frame : m_pages) {
    const QString tabName = frame->placement().tab;
    QWidget* t = m_tabs.value(tabName);
    if (!t) t = addTab(tabName);
    auto* scroll = new QScrollArea(t);
    scroll->setObjectName(t->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The same for a click on a page's background; the page still scrolls
    // to the control that takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(frame);
    t->layout()->addWidget(scroll);
  }
}

void TFMain::initFrames() {
  Link& link = m_session->link();
  installReportPreview(this);
  // Before any customer row can be created: the new-customer defaults read
  // the option-name tables these fill.
  QList<PageFrame*> order = m_pages;
  std::stable_sort(order.begin(), order.end(), [](PageFrame* a, PageFrame* b) {
    return a->placement().initOrder < b->placement().initOrder;
  });
  for (PageFrame* p : order) p->InitFrame();
  connect(&link, &Link::panelModelApplied, this, [this](PanelModelRow row) {
    for (PageFrame* p : m_pages) p->applyPanelModel(int(row));
  });
  connect(m_session, &PanelSession::powerSupplyDetected, this, [this] { applyPowerSupplyOnly(); });
  connect(m_session, &PanelSession::wirelessReceiverReported, this, &TFMain::applyWirelessReceiver);
  connect(m_session, &PanelSession::loggedIn, this, &TFMain::afterLogin);
  connect(&link, &Link::closeAllowed, this, [this](bool allowed) {
    m_waitRunning = !allowed;
    showExitAllowed();
  });
  connect(&link.customerHold(), &CustomerHold::heldChanged, this, &TFMain::showExitAllowed);
}

void TFMain::showExitAllowed() {
  // A close is held back while the link waits for the panel (closeEvent)
  // and runs once the wait has ended. During a transfer that works on the
  // customer's rows Exit is greyed meanwhile; the status poll and the status
  // commands write nothing, so Exit stays usable and ends them first.
  const Link& link = m_session->link();
  const bool workLeavesCustomerFree = link.busy() && !link.customerHeld();
  m_menus->action(QStringLiteral("mnuExit"))->setEnabled(!m_waitRunning || workLeavesCustomerFree);
}

void TFMain::afterLogin() {
  runAfterLogin(
      m_session->powerSupplyOnly(), [this] { return m_session->readZoneMap(); }, [this] { m_session->applyZoneMap(); },
      [this] {
        if (m_session->connected()) m_session->pollStatus();
      });
}

void TFMain::applyPowerSupplyOnly() {
  // Each page says whether it serves a bus power supply on its own; what
  // goes, nothing shows again.
  for (const QString& name : goneForPowerSupplyAlone(m_navigation))
    if (QWidget* nav = m_nav.value(name)) nav->setVisible(false);
  // The pages' menu items go with them, and a menu of pages left with none.
  QSet<QString> pageMenus, keptMenus;
  for (const PageFrame* page : m_pages) {
    const PagePlacement p = page->placement();
    if (p.menuItem.name.isEmpty()) continue;
    pageMenus << p.menuItem.menu;
    if (p.keptForPowerSupplyAlone) keptMenus << p.menuItem.menu;
    else if (QAction* a = m_menus->action(p.menuItem.name)) a->setVisible(false);
  }
  for (const QString& menu : pageMenus - keptMenus)
    if (QAction* a = m_menus->action(menu)) a->setVisible(false);
  // The window's own commands for a panel: its menu and the whole-panel run.
  for (const char* name : {"mnuCommunication", "mnuSendAll", "mnuGetAll"})
    if (QAction* a = m_menus->action(QString::fromLatin1(name))) a->setVisible(false);
  for (PageFrame* p : m_pages) p->applyPowerSupplyOnly();
}

void TFMain::applyWirelessReceiver(bool present) {
  // The item also keeps to the operator's right to the wireless page.
  if (QWidget* item = m_nav.value(QStringLiteral("nvbItemWireless")))
    item->setVisible(present && navigationFor(rights, m_navigation).visible(QStringLiteral("nvbItemWireless")));
  // The page reporting the receiver moves the window off the wireless page.
  if (present || !pageShown(QStringLiteral("frmWireless"))) return;
  if (auto* header = qobject_cast<QAbstractButton*>(m_nav.value(QStringLiteral("nvbGroupSettingsHeader"))))
    header->setChecked(true);
}

QAction* TFMain::menuAction(const QString& name) const { return m_menus->action(name); }

bool TFMain::navigationGroupShown(const QString& group) const {
  const QWidget* item = m_nav.value(group);
  return item && !item->isHidden();
}

bool TFMain::pageShown(const QString& frameName) const {
  const PageFrame* frame = m_frames.value(frameName);
  return frame && pagAllPages->currentWidget() == m_tabs.value(frame->placement().tab);
}

// ---------------------------------------------------------------------------
// Captions

void TFMain::LoadCaptions() {
  // 1. Title with the version.
  setWindowTitle(str::MainTitle + str::MainTitleVersion + GetFileVersionString());
  // 2. Navigation.
  const NavCaption nav[] = {
      {"nvbGroupCustomers", &str::NavGroupCustomers},     {"nvbGroupStatus", &str::NavGroupStatus},
      {"nvbGroupSettings", &str::NavGroupSettings},
      {"nvbGroupPeripherals", &str::NavGroupPeripherals}, {"nvbGroupModem", &str::NavGroupModem},
      {"nvbGroupAccess", &str::NavGroupAccess},           {"nvbGroupStations", &str::NavGroupStations},
      {"nvbGroupTemplates", &str::NavGroupTemplates},     {"nvbItemTemplates", &str::NavItemTemplates},
      {"nvbGroupTalvo", &str::NavGroupTalvo},
  };
  QList<std::pair<QString, QString>> navCaptions;
  for (const NavCaption& c : nav) navCaptions.append({QString::fromLatin1(c.name), *c.caption});
  for (PageFrame* p : m_pages) navCaptions.append({p->placement().navItem, p->placement().navCaption});
  for (const auto& [name, caption] : navCaptions) {
    const bool isGroup = name.startsWith(QLatin1String("nvbGroup"));
    auto* button = qobject_cast<QToolButton*>(m_nav.value(isGroup ? name + QStringLiteral("Header") : name));
    if (!button) continue;
    button->setText(caption);
    button->setAccessibleName(captionName(caption));
    if (isGroup) m_nav.value(name)->setAccessibleName(captionName(caption));
  }
  // 3. The zone clipboard starts from the zones page's defaults.
  ZoneClipboard() = ZoneClipboardRecord::defaults();
  // 4. Menus.
  LoadMenuCaptions();

  prgActionProgress->setAccessibleName(str::StatusProgress);
  prgActionProgress->setFormat(QStringLiteral("%p%"));
  stpInfo->setAccessibleName(str::StatusText);
  gphOnLineStatus->setText(str::StatusOffLine);
  gphOnLineStatus->setAccessibleName(str::StatusOffLine);
  gphRXD->setText(str::StatusRXD);
  gphRXD->setAccessibleName(str::StatusRXD);
  gphTXD->setText(str::StatusTXD);
  gphTXD->setAccessibleName(str::StatusTXD);
}

void TFMain::LoadMenuCaptions() {
  QList<PageMenuItem> items;
  for (PageFrame* p : m_pages) items.append(p->placement().menuItem);
  m_menus->loadCaptions(items);
}

// ---------------------------------------------------------------------------
// Rights, the transfer lock and the other services

void TFMain::applyRights() {
  const NavigationVisibility v = navigationFor(rights, m_navigation);
  for (auto it = v.all().cbegin(); it != v.all().cend(); ++it) {
    if (QWidget* w = m_nav.value(it.key())) w->setVisible(it.value());
    else if (QWidget* f = m_frames.value(it.key())) f->setVisible(it.value());
    else if (QAction* a = m_menus->action(it.key())) a->setVisible(it.value());
  }
}

void TFMain::collectTransferControls() {
  m_transfer.clear();
  for (PageFrame* p : m_pages)
    for (const LockedControl& c : p->transferControls()) m_transfer.append({c.control, c.role, p});
}

QList<QObject*> TFMain::transferControls() const {
  QList<QObject*> out;
  for (const Control& c : m_transfer)
    if (c.object) out << c.object;
  return out;
}

void TFMain::SetTransferControlsEnabled(QObject* sender, bool enabled, bool connectEnabled) {
  // Greying the control with the focus moves the focus on; the lock's focus
  // rule gives it back once the lock lifts.
  ui::switchUnderLock(transferSwitches(sender, enabled, connectEnabled));
}

void TFMain::lockTransferControlsInPlace(QObject* sender, PressUnderLock press) {
  ui::switchUnderLock(transferSwitches(sender, false, false), ui::FocusUnderLock::StaysPut, press);
}

bool TFMain::focusNextPrevChild(bool next) {
  // Qt moves the focus off a control being greyed; greyed in place, the
  // focus stays where the operator put it.
  if (ui::greyingInPlace()) return true;
  return QMainWindow::focusNextPrevChild(next);
}

QList<ui::LockSwitch> TFMain::transferSwitches(QObject* sender, bool enabled, bool connectEnabled) const {
  QList<ui::LockSwitch> out;
  bool fromDownload = false;
  for (const Control& c : m_transfer) {
    if (!c.object) continue;
    // A press that waits for the lock belongs to the share its page shows
    // when it is made, whichever control and page it is.
    const auto aim = [page = c.page] { return page ? page->shownScope().share() : QVariant(); };
    switch (c.role) {
      case TransferRole::Transfer: out.append({c.object, enabled, aim}); break;
      case TransferRole::Connect: out.append({c.object, connectEnabled, aim}); break;
      case TransferRole::EventsDownload:
        out.append({c.object, enabled, aim});
        fromDownload = fromDownload || (sender && sender == c.object);
        break;
      case TransferRole::EventsCancel: break;
      // Usable off line (ConnectEnabled) and between transfers (Enabled):
      // greyed only while a transfer or a connection attempt holds the link.
      case TransferRole::EventsDelete: out.append({c.object, enabled || connectEnabled, aim}); break;
    }
  }
  out.append({m_menus->action(QStringLiteral("mnuConnect")), connectEnabled});
  out.append({m_menus->connectButton(), connectEnabled});
  const bool connected = hooks.connected && hooks.connected();
  out.append({m_menus->action(QStringLiteral("mnuGetAll")), connected && enabled});
  out.append({m_menus->action(QStringLiteral("mnuSendAll")), connected && enabled});
  out.append({m_menus->action(QStringLiteral("mnuDatabase")), !connected});
  // The event-log cancel button is usable only while its own download runs.
  if (fromDownload)
    for (const Control& c : m_transfer)
      if (c.object && c.role == TransferRole::EventsCancel) out.append({c.object, !enabled});
  return out;
}

void TFMain::SetCustomerControlsEnabled(bool enabled) {
  for (PageFrame* p : m_pages)
    for (QWidget* w : p->customerControls()) w->setEnabled(enabled);
}

void TFMain::ShowStatusText(const QString& text) {
  stpInfo->setText(text);
  stpInfo->repaint();
}

void TFMain::setProgress(int percent) {
  prgActionProgress->setValue(qBound(0, percent, 100));
  prgActionProgress->repaint();
}

void TFMain::setRecordLabel(const QString& text) {
  for (PageFrame* p : m_pages) p->setRecordLabel(text);
}

void TFMain::raiseAbort() {
  if (hooks.abort) hooks.abort();
}

quint64 TFMain::customerGeneration() const { return DataModule1 ? DataModule1->customerGeneration() : 0; }

void TFMain::SetChildrenEnabled(QWidget* control, bool enabled) {
  if (!control) return;
  for (QObject* o : control->children()) {
    auto* child = qobject_cast<QWidget*>(o);
    if (!child || child->isWindow()) continue;
    child->setEnabled(enabled);
    bool hasChildWidget = false;
    for (QObject* g : child->children()) hasChildWidget = hasChildWidget || qobject_cast<QWidget*>(g);
    if (hasChildWidget) SetChildrenEnabled(child, enabled);
  }
  control->setEnabled(enabled);
}

QString TFMain::GetFileVersionString() { return programVersion(); }

void TFMain::alignTallBoxes() {
  QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  const bool tall = screen && screen->geometry().height() >= 1024;
  QList<QWidget*> boxes;
  for (PageFrame* p : m_pages) boxes << p->tallBoxes();
  for (QWidget* w : boxes) {
    if (!w) continue;
    QSizePolicy p = w->sizePolicy();
    p.setVerticalPolicy(tall ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    w->setSizePolicy(p);
    if (auto* box = qobject_cast<QBoxLayout*>(w->parentWidget() ? w->parentWidget()->layout() : nullptr))
      box->setStretchFactor(w, tall ? 1 : 0);
  }
}

void TFMain::registerDisplayFont() {
  const QString file = QFileInfo(paths::programDir() + QLatin1Char('/') + kDisplayFontFile).absoluteFilePath();
  if (!QFileInfo::exists(file)) return;  // the status panels keep their font
  m_fontId = QFontDatabase::addApplicationFont(file);
  if (m_fontId < 0) return;
  m_fontFamily = QFontDatabase::applicationFontFamilies(m_fontId).value(0);
  if (m_fontFamily.isEmpty()) return;
  for (PageFrame* p : m_pages) p->applyDisplayFont(m_fontFamily);
}

// ---------------------------------------------------------------------------
// Navigation

void TFMain::showTab(const QString& name) {
  QWidget* t = m_tabs.value(name);
  if (!t) return;
  // Only a tab that becomes the active page runs its show handler.
  if (pagAllPages->currentWidget() == t) return;
  pagAllPages->setCurrentWidget(t);
}

void TFMain::markShownNavigationItem() {
  const QString shown = m_shownTab ? m_shownTab->objectName() : QString();
  for (const NavGroupDef& g : m_navigation) {
    for (const NavItemDef& i : g.items) {
      auto* item = qobject_cast<QAbstractButton*>(m_nav.value(i.item));
      if (!item) continue;
      item->setChecked(i.tab == shown);
      // A collapsed group hides its items: the mark would be seen by nobody.
      if (i.tab == shown)
        if (auto* header = qobject_cast<QAbstractButton*>(m_nav.value(g.group + QStringLiteral("Header"))))
          header->setChecked(true);
    }
  }
}

void TFMain::onTabShown(int index) {
  QWidget* t = pagAllPages->widget(index);
  if (m_shownTab && m_shownTab != t)
    for (PageFrame* p : m_pages)
      if (p->placement().tab == m_shownTab->objectName()) p->tabHide();
  m_shownTab = t;
  markShownNavigationItem();
  if (!t) return;
  for (PageFrame* p : m_pages)
    if (p->placement().tab == t->objectName()) p->tabShow();
}

// ---------------------------------------------------------------------------
// Menu commands the window answers itself: Save, the connection and
// whole-panel commands it hands to the panel session, and the manuals
// (compact, repair, the about box and the update dialog are in
// MenuCommands.cpp; Exit and Abort are in the header)

void TFMain::mnuSaveClick() {
  if (!DataModule1) return;
  storeTypedEdit();
  // The customers page refuses a malformed cloud ID before anything is stored.
  for (PageFrame* p : m_pages)
    if (!p->checkBeforeSave()) return;
  DataModule1->save();
}

void TFMain::mnuConnectClick() {
  if (DataModule1 && DataModule1->customerCount() == 0) {
    messageBox(str::ConnectNoCustomer, str::ConnectNoCustomerCaption, mb::Warning);
    return;
  }
  m_session->requestConnect();
}

void TFMain::mnuDisconnectClick() { m_session->requestDisconnect(); }

void TFMain::mnuGetAllClick() {
  if (messageBox(str::GetAllQuestion, str::GetAllCaption, mb::WarningOkCancel) == mb::IdCancel) return;
  m_session->requestWholePanel(true);
}

void TFMain::mnuSendAllClick() {
  if (messageBox(str::SendAllQuestion, str::SendAllCaption, mb::WarningOkCancel) == mb::IdCancel) return;
  m_session->requestWholePanel(false);
}

void TFMain::mnuOpenUserClick() { menu::openManual(str::ManualUserFile); }

void TFMain::mnuOpenInstallerClick() { menu::openManual(str::ManualInstallerFile); }

// ---------------------------------------------------------------------------
// Placement, close and destroy

void TFMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!m_activated) {
    m_activated = true;
    FormActivate();
    focusShownPage();
  }
}

void TFMain::focusShownPage() {
  QWidget* tab = pagAllPages->currentWidget();
  if (!tab) return;
  // The focus chain runs in Tab order over the whole window.
  QWidget* w = this;
  do {
    w = w->nextInFocusChain();
    if (tab->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  } while (w && w != this);
}

void TFMain::FormActivate() {
  IniFile ini(paths::iniPath());
  ini.load();
  QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  QList<QRect> screens;
  if (QScreen* primary = QApplication::primaryScreen()) screens << primary->availableGeometry();
  for (QScreen* s : QApplication::screens())
    if (s != QApplication::primaryScreen()) screens << s->availableGeometry();
  const FormPlacement p = keepOnScreen(readFormPlacement(ini, screenSize, size()), screens);
  setGeometry(p.left, p.top, p.width, p.height);
  if (p.state == 1) {
    setWindowState(windowState() | Qt::WindowMinimized);
  } else if (p.state == 2) {
    setWindowState(windowState() | Qt::WindowMaximized);
  }
}

void TFMain::closeEvent(QCloseEvent* event) {
  // A press that waits for the status poll is refused from now on: the
  // person asked for the program to end.
  m_closeBegun = true;
  // A transfer still waits for the panel: stop it, let its wait end, and
  // close once it has (never under a running wait).
  if (m_waitRunning || (hooks.busy && hooks.busy())) {
    raiseAbort();
    event->ignore();
    if (!m_closing) {
      m_closing = true;
      QTimer::singleShot(50, this, [this] {
        m_closing = false;
        close();
      });
    }
    return;
  }
  if (!FormCloseQuery()) {
    m_closeBegun = false;
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TFMain::FormCloseQuery() {
  raiseAbort();
  storeTypedEdit();
  SqlDatabase* ostrale = DataModule1 ? &DataModule1->ostrale() : nullptr;
  const bool inTransaction = ostrale && ostrale->isOpen() && ostrale->inTransaction();
  const ClosePlan plan = planClose(
      inTransaction, [] { return messageBox(str::SaveChangesQuestion, str::SaveChangesCaption, mb::WarningYesNoCancel); },
      hooks.connected && hooks.connected());
  if (!plan.canClose) return false;
  if (plan.commit) {
    // Yes saves as the Save command does; edits that cannot be stored (a
    // malformed cloud ID, a refused commit) keep the program open rather than
    // being lost. Both cases have shown their own message.
    for (PageFrame* p : m_pages)
      if (!p->checkBeforeSave()) return false;
    if (!DataModule1->save()) return false;
  }
  if (plan.rollback) ostrale->rollback();
  if (plan.settlePages)
    for (PageFrame* p : m_pages) p->settleBeforeClose();
  if (plan.disconnect && hooks.disconnect) hooks.disconnect(17);
  if (plan.closePort && hooks.closePort) hooks.closePort();
  return true;
}

void TFMain::FormClose() {
  if (hooks.saveSettings) hooks.saveSettings();
  if (m_fontId >= 0) {
    QFontDatabase::removeApplicationFont(m_fontId);
    m_fontId = -1;
  }
}

void TFMain::FormDestroy() {
  if (!m_activated) return;  // never shown: nothing to remember
  IniFile ini(paths::iniPath());
  ini.load();
  const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
  writeFormPlacement(ini, normalGeometry().isValid() ? normalGeometry() : geometry(), state);
  ini.save();
}

}  // namespace orvane
