/*
 * Builds the main window's menu bar and toolbar from actions and menus registered by object name.
 * Every later lookup goes through the two name maps, whether it is wiring, captioning or the
 * window's own action() calls. The constructor runs a fixed order: the menu bar creates the fixed
 * commands and the pages' items, then the connect-via menu adds a checkable item per medium, then
 * the toolbar reuses those same action objects, and the handlers are connected last. Captions come
 * later from loadCaptions, which matches the string tables, the media and the pages' items to the
 * same names.
 */
#include "shell/ui/MainMenus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "link/LinkMedium.h"
#include "link/PanelSession.h"
#include "platform/strings/StringsShell.h"
#include "shell/ui/MenuCommands.h"
#include "shell/ui/UMain.h"

namespace orvane {

// The order is required. The toolbar and the command wiring look up actions that buildMenuBar
// creates, and the toolbar's Connect button receives the connect-via menu built just before it.
MainMenus::MainMenus(TFMain& window, PanelSession& session, const QList<PageFrame*>& pages)
    : m_window(window), m_session(session) {
  buildMenuBar(pages);
  buildToolbar(buildConnectVia());
  connectCommands();
}

// The window is the action's parent, so the action lives as long as the window. Registering it
// under its name lets the toolbar, the wiring and loadCaptions find it; a second action with the
// same name replaces the map entry.
QAction* MainMenus::addAction(const QString& name) {
  auto* a = new QAction(&m_window);
  a->setObjectName(name);
  m_actions.insert(name, a);
  return a;
}

// The menu's own action is registered under the menu's name as well. So action("mnuFile") answers,
// and loadCaptions sets both the menu title and the action text.
QMenu* MainMenus::addMenu(const char* name) {
  auto* m = new QMenu(&m_window);
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  m_menus.insert(m->objectName(), m);
  m_actions.insert(m->objectName(), m->menuAction());
  return m;
}

void MainMenus::buildMenuBar(const QList<PageFrame*>& pages) {
  QMenuBar* bar = m_window.menuBar();
  bar->setObjectName(QStringLiteral("dxBarManager1"));
  QMenu* file = addMenu("mnuFile");
  file->addAction(addAction("mnuSave"));
  file->addSeparator();
  file->addAction(addAction("mnuExit"));
  QMenu* prog = addMenu("mnuProgramming");
  addAction("mnuEvents");  // no command, in no menu
  QMenu* com = addMenu("mnuCommunication");
  // The pages' items open their menus, in the navigation's order.
  for (PageFrame* page : pages) {
    const PagePlacement p = page->placement();
    QMenu* m = m_menus.value(p.menuItem.menu);
    if (p.menuItem.name.isEmpty() || !m) continue;
    QAction* a = addAction(p.menuItem.name);
    m->addAction(a);
    // The tab is captured by value, so each item shows the tab its page reported when the menus
    // were built.
    QObject::connect(a, &QAction::triggered, &m_window, [w = &m_window, tab = p.tab] { w->showTab(tab); });
  }
  // The separator is added only when pages put items into Communication, so the menu never opens
  // with a separator.
  if (!com->isEmpty()) com->addSeparator();
  com->addAction(addAction("mnuConnect"));
  com->addAction(addAction("mnuDisconnect"));
  com->addSeparator();
  com->addAction(addAction("mnuGetAll"));
  com->addAction(addAction("mnuSendAll"));
  com->addSeparator();
  com->addAction(addAction("mnuAbort"));
  QMenu* db = addMenu("mnuDatabase");
  db->addAction(addAction("mnuDatabaseCompact"));
  db->addAction(addAction("mnuDatabaseRepair"));
  db->addSeparator();
  db->addAction(addAction("mnuDatabaseBackup"));
  db->addAction(addAction("mnuDatabaseRestore"));
  QMenu* help = addMenu("mnuHelp");
  help->addAction(addAction("mnuOpenUser"));
  help->addAction(addAction("mnuOpenInstaller"));
  help->addSeparator();
  help->addAction(addAction("mnuAbout"));
  help->addSeparator();
  help->addAction(addAction("mnuUpdate"));
  for (QMenu* m : {file, prog, com, db, help}) bar->addMenu(m);
  // Hidden and disabled actions stay in the map, so loadCaptions still captions them and the
  // window can show or enable them later by name.
  m_actions[QStringLiteral("mnuDatabaseBackup")]->setVisible(false);
  m_actions[QStringLiteral("mnuDatabaseRestore")]->setVisible(false);
  m_actions[QStringLiteral("mnuUpdate")]->setVisible(false);
  m_actions[QStringLiteral("mnuGetAll")]->setEnabled(false);
  m_actions[QStringLiteral("mnuSendAll")]->setEnabled(false);
}

// Returns the connect-via menu unattached; buildToolbar hangs it on the Connect button, so this
// must run first.
QMenu* MainMenus::buildConnectVia() {
  // The connect-via choices: at most one down.
  auto* via = new QMenu(&m_window);
  via->setObjectName(QStringLiteral("mnuConnectVia"));
  auto* group = new QActionGroup(&m_window);
  // One item per medium the session offers (its caption set with the
  // others'); each asks the communication page for its medium, and the
  // page's choice, however it is made, presses the item and gives Connect
  // its hint. The first is down until the page says.
  for (const auto& medium : m_session.media().all()) {
    QAction* a = addAction(medium->connectVia().action);
    a->setCheckable(true);
    // The group is still empty for the first medium only, so only the first item starts checked.
    // The group is exclusive by default, so checking another item later unchecks it.
    a->setChecked(group->actions().isEmpty());
    group->addAction(a);
    via->addAction(a);
    QObject::connect(a, &QAction::triggered, &m_window,
                     [session = &m_session, kind = medium->kind()] { session->requestMedium(kind); });
  }
  // The lambda holds a copy of the action map taken here, after every medium's item and mnuConnect
  // exist; actions registered later are not in that copy. A kind that the session's media do not
  // find changes nothing.
  QObject::connect(&m_session, &PanelSession::mediumChosen, &m_window,
                   [session = &m_session, actions = m_actions](Medium kind) {
                     if (const LinkMedium* medium = session->media().find(kind)) {
                       const ConnectViaItem item = medium->connectVia();
                       actions[item.action]->setChecked(true);
                       actions[QStringLiteral("mnuConnect")]->setToolTip(item.connectHint);
                     }
                   });
  return via;
}

// The toolbar shows the same action objects as the menus, so enabling, hiding or captioning an
// action changes both places at once.
void MainMenus::buildToolbar(QMenu* connectVia) {
  m_toolbar = m_window.addToolBar(QString());
  m_toolbar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
  m_toolbar->setMovable(false);
  m_toolbar->setIconSize(QSize(24, 24));
  m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  m_toolbar->addAction(m_actions[QStringLiteral("mnuSave")]);
  m_toolbar->addSeparator();
  m_toolbar->addAction(m_actions[QStringLiteral("mnuAbort")]);
  m_toolbar->addSeparator();
  m_toolbar->addAction(m_actions[QStringLiteral("mnuGetAll")]);
  m_toolbar->addAction(m_actions[QStringLiteral("mnuSendAll")]);
  m_toolbar->addSeparator();
  m_toolbar->addAction(m_actions[QStringLiteral("mnuDisconnect")]);
  m_toolbar->addAction(m_actions[QStringLiteral("mnuConnect")]);
  // The Connect button is the tool button the toolbar made for the action. With MenuButtonPopup
  // its main part triggers Connect and its arrow opens the connect-via menu. If the widget is not
  // a QToolButton, Connect stays a plain button and connectButton() returns null.
  m_connectButton = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(m_actions[QStringLiteral("mnuConnect")]));
  if (m_connectButton) {
    m_connectButton->setMenu(connectVia);
    m_connectButton->setPopupMode(QToolButton::MenuButtonPopup);
  }
}

void MainMenus::connectCommands() {
  TFMain* w = &m_window;
  // Each handler is connected with the window as context, so the connection ends when the window
  // is destroyed.
  auto on = [this, w](const char* name, auto handler) {
    QObject::connect(m_actions[QString::fromLatin1(name)], &QAction::triggered, w, handler);
  };
  on("mnuSave", [w] { w->mnuSaveClick(); });
  on("mnuExit", [w] { w->mnuExitClick(); });
  on("mnuConnect", [w] { w->mnuConnectClick(); });
  on("mnuDisconnect", [w] { w->mnuDisconnectClick(); });
  on("mnuAbort", [w] { w->mnuAbortClick(); });
  on("mnuGetAll", [w] { w->mnuGetAllClick(); });
  on("mnuSendAll", [w] { w->mnuSendAllClick(); });
  on("mnuOpenUser", [w] { w->mnuOpenUserClick(); });
  on("mnuOpenInstaller", [w] { w->mnuOpenInstallerClick(); });
  on("mnuDatabaseCompact", [w] { menu::databaseCommand(*w, MaintenanceOp::Compact); });
  on("mnuDatabaseRepair", [w] { menu::databaseCommand(*w, MaintenanceOp::Repair); });
  on("mnuAbout", [w] { menu::showAbout(w); });
  on("mnuUpdate", [w] { menu::showUpdate(*w); });
  // Backup and restore have no command.
}

// Entries whose hint repeats the caption get that caption as their tool tip; these are the menus
// and several commands. All entries are gathered into one list first and applied by name in a
// single pass.
void MainMenus::loadCaptions(const QList<PageMenuItem>& pageItems) {
  struct M {
    const char* name;
    const QString* caption;
    const QString* hint;
  };
  const M items[] = {
      {"mnuFile", &str::MnuFile, &str::MnuFile},
      {"mnuSave", &str::MnuSave, &str::MnuSaveHint},
      {"mnuExit", &str::MnuExit, &str::MnuExitHint},
      {"mnuProgramming", &str::MnuProgramming, &str::MnuProgramming},
      {"mnuEvents", &str::MnuEvents, &str::MnuEvents},
      {"mnuCommunication", &str::MnuCommunication, &str::MnuCommunication},
      {"mnuConnect", &str::MnuConnect, &str::MnuConnectHint},
      {"mnuDisconnect", &str::MnuDisconnect, &str::MnuDisconnectHint},
      {"mnuGetAll", &str::MnuGetAll, &str::MnuGetAllHint},
      {"mnuSendAll", &str::MnuSendAll, &str::MnuSendAllHint},
      {"mnuAbort", &str::MnuAbort, &str::MnuAbortHint},
      {"mnuDatabase", &str::MnuDatabase, &str::MnuDatabase},
      {"mnuDatabaseCompact", &str::MnuDatabaseCompact, &str::MnuDatabaseCompactHint},
      {"mnuDatabaseRepair", &str::MnuDatabaseRepair, &str::MnuDatabaseRepairHint},
      {"mnuDatabaseBackup", &str::MnuDatabaseBackup, &str::MnuDatabaseBackup},
      {"mnuDatabaseRestore", &str::MnuDatabaseRestore, &str::MnuDatabaseRestore},
      {"mnuHelp", &str::MnuHelp, &str::MnuHelp},
      {"mnuOpenUser", &str::MnuOpenUser, &str::MnuOpenUser},
      {"mnuOpenInstaller", &str::MnuOpenInstaller, &str::MnuOpenInstaller},
      {"mnuAbout", &str::MnuAbout, &str::MnuAboutHint},
      {"mnuUpdate", &str::MnuUpdate, &str::MnuUpdate},
  };
  QList<PageMenuItem> captions;
  for (const M& m : items) captions.append({QString::fromLatin1(m.name), QString(), *m.caption, *m.hint});
  for (const auto& medium : m_session.media().all()) {
    const ConnectViaItem item = medium->connectVia();
    captions.append({item.action, QString(), item.caption, item.hint});
  }
  // Page items come last. So when a page item shares a name with a fixed entry, its caption and
  // hint are applied last and stay.
  captions += pageItems;
  for (const PageMenuItem& m : captions) {
    // A name may match a menu, an action, or both (a menu's own action), and each match is
    // captioned; a name matching nothing is passed over.
    if (QMenu* menu = m_menus.value(m.name)) {
      menu->setTitle(m.caption);
      menu->setAccessibleName(m.caption);
      menu->setToolTip(m.hint);
    }
    if (QAction* a = m_actions.value(m.name)) {
      a->setText(m.caption);
      // The hint is the tool tip only: a status tip would hide the
      // progress and text panes of the status bar while it shows.
      a->setToolTip(m.hint);
    }
  }
  m_toolbar->setWindowTitle(str::MnuToolbar);
  m_toolbar->setAccessibleName(str::MnuToolbar);
  // This runs after the texts are set, so each toolbar button's accessible name is the caption
  // just loaded.
  for (QAction* a : m_toolbar->actions())
    if (QWidget* w = m_toolbar->widgetForAction(a)) w->setAccessibleName(a->text());
}

}  // namespace orvane
