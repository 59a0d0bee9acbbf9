#pragma once
// The main window's menu bar and toolbar: the fixed commands, the pages'
// menu items in the navigation's order, and the toolbar's Connect split
// button with its connect-via choices. The window keeps the commands'
// handlers and asks the builder for an action by name.
#include <QList>
#include <QMap>
#include <QString>

#include "platform/ui/PageFrame.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace orvane {

class PanelSession;
class TFMain;

class MainMenus {
 public:
  // Builds the menus and the toolbar into window; a page's item shows its
  // tab. pages: in the navigation's order.
  MainMenus(TFMain& window, PanelSession& session, const QList<PageFrame*>& pages);

  // A menu's action ("mnuDatabase") or a command ("mnuSave"); null when unknown.
  QAction* action(const QString& name) const { return m_actions.value(name); }
  QToolButton* connectButton() const { return m_connectButton; }

  // Captions and hints of the menus, the commands and the pages' items, and
  // the toolbar's names on the accessibility bus.
  void loadCaptions(const QList<PageMenuItem>& pageItems);

 private:
  QAction* addAction(const QString& name);
  QAction* addAction(const char* name) { return addAction(QString::fromLatin1(name)); }
  QMenu* addMenu(const char* name);
  void buildMenuBar(const QList<PageFrame*>& pages);
  QMenu* buildConnectVia();
  void buildToolbar(QMenu* connectVia);
  void connectCommands();

  TFMain& m_window;
  PanelSession& m_session;
  QMap<QString, QAction*> m_actions;
  QMap<QString, QMenu*> m_menus;
  QToolBar* m_toolbar = nullptr;
  QToolButton* m_connectButton = nullptr;
};

}  // namespace orvane
