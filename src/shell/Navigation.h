#pragma once
// Which navigation groups, items, pages and menus an operator sees.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ShellServices.h"

namespace orvane {

struct NavItemDef {
  QString item;   // "nvbItemCustomers"
  QString tab;    // "tabCustomers"
  QString frame;  // "frmCustomers", empty when the tab holds no frame
  // The right that shows the item and its page; none: always shown.
  std::optional<Right> right = std::nullopt;
  // Stays when a bus power supply answered the login on its own.
  bool keptForPowerSupplyAlone = true;
};

struct NavGroupDef {
  QString group;  // "nvbGroupCustomers"
  QList<NavItemDef> items;
  // The right without which the whole group goes, whatever its items.
  std::optional<Right> right = std::nullopt;
  // Shown in the administrator's designed state.
  bool designed = true;
  // Never shown to an operator (the service group).
  bool service = false;
};

// A page's item and the group it joins ("nvbGroupSettings").
struct NavPageItem {
  QString group;
  NavItemDef item;
};

// The navigation bar in order: its groups, each with the items of the
// pages that join it in the order given, then the window's own items (the
// tabs without a page).
QList<NavGroupDef> navigationLayout(const QList<NavPageItem>& pages);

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
// group hidden); any other operator sees what the row's rights allow: an
// item and its page by the item's right, a group while its own right holds
// and one of its items shows.
NavigationVisibility navigationFor(const OperatorRights& rights, const QList<NavGroupDef>& layout);

// What goes when a bus power supply answered the login on its own: the
// items not kept for it, and every group all of whose items go.
QStringList goneForPowerSupplyAlone(const QList<NavGroupDef>& layout);

}  // namespace orvane
