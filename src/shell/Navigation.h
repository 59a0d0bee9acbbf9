#pragma once
// Which navigation groups, items, pages and menus an operator sees.
#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/ShellServices.h"

namespace orvane {

struct NavItemDef {
  QString item;   // "nvbItemCustomers"
  QString tab;    // "tabCustomers"
  QString frame;  // "frmCustomers", empty when the tab holds no frame
};

struct NavGroupDef {
  QString group;  // "nvbGroupCustomers"
  QList<NavItemDef> items;
};

// The navigation bar's groups and items in order.
const QList<NavGroupDef>& navigationGroups();

// Visibility of every named element: groups, items, frames and the three
// menus that only the administrator sees ("mnuProgramming",
// "mnuComSettings", "mnuDatabase").
class NavigationVisibility {
 public:
  bool visible(const QString& name) const { return m_visible.value(name, true); }
  void set(const QString& name, bool v) { m_visible[name] = v; }
  const QHash<QString, bool>& all() const { return m_visible; }

 private:
  QHash<QString, bool> m_visible;
};

// The administrator keeps the designed state (templates and the service
// group hidden); any other operator sees what the row's rights allow.
NavigationVisibility navigationFor(const OperatorRights& rights);

}  // namespace orvane
