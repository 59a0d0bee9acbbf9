/*
 * Builds the navigation bar and decides what each operator sees of it. navigationLayout merges the
 * page items into the window's fixed groups, and its result feeds both navigationFor and
 * goneForPowerSupplyAlone. Visibility is a map from element name to a flag. It first holds the
 * administrator's designed state; for any other operator it is then overwritten item by item and
 * group by group.
 */
#include "shell/Navigation.h"

namespace orvane {

namespace {
// The bar's groups in order, with the items of tabs that hold no page.
QList<NavGroupDef> windowGroups() {
  // An item for a tab with no page: its frame is empty, so navigationFor sets no frame for it, and
  // it is kept for a lone power supply by default.
  auto own = [](const char* item, const char* tab, std::optional<Right> right = std::nullopt) {
    return NavItemDef{QString::fromLatin1(item), QString::fromLatin1(tab), QString(), right};
  };
  // After the items, the fields are right, designed and service in that order. So the templates
  // group is hidden in the designed state, and the last group is hidden there and is also never
  // shown to an operator.
  return {
      {QStringLiteral("nvbGroupCustomers"), {}},
      {QStringLiteral("nvbGroupStatus"), {}, Right::Status},
      {QStringLiteral("nvbGroupSettings"), {}},
      {QStringLiteral("nvbGroupPeripherals"), {}},
      {QStringLiteral("nvbGroupModem"), {}},
      {QStringLiteral("nvbGroupAccess"), {}},
      {QStringLiteral("nvbGroupStations"), {}},
      {QStringLiteral("nvbGroupTemplates"),
       {own("nvbItemTemplates", "tabTemplates", Right::Templates)},
       std::nullopt,
       false},
      {QStringLiteral("nvbGroupTalvo"), {}, std::nullopt, false, true},
  };
}
}  // namespace

QList<NavGroupDef> navigationLayout(const QList<NavPageItem>& pages) {
  QList<NavGroupDef> groups = windowGroups();
  for (NavGroupDef& g : groups) {
    QList<NavItemDef> items;
    for (const NavPageItem& p : pages)
      if (p.group == g.group) items.append(p.item);
    // Page items come first, in the order the pages were given, then the window's own items. A
    // page naming a group that is not listed here is dropped.
    g.items = items + g.items;
  }
  return groups;
}

NavigationVisibility navigationFor(const OperatorRights& rights, const QList<NavGroupDef>& layout) {
  NavigationVisibility v;
  // The designed state.
  for (const NavGroupDef& g : layout) {
    v.set(g.group, g.designed);
    for (const NavItemDef& i : g.items) {
      v.set(i.item, true);
      if (!i.frame.isEmpty()) v.set(i.frame, true);
    }
  }
  for (const char* menu : {"mnuProgramming", "mnuComSettings", "mnuDatabase"}) v.set(QString::fromLatin1(menu), true);
  // The administrator returns here, keeping the designed state with the three menus on.
  if (rights.isAdministrator()) return v;

  for (const NavGroupDef& g : layout) {
    bool any = false;
    for (const NavItemDef& i : g.items) {
      // An item with no right is always on; a group counts as shown only if at least one of its
      // items is on.
      const bool on = !i.right || rights.has(*i.right);
      v.set(i.item, on);
      if (!i.frame.isEmpty()) v.set(i.frame, on);
      any = any || on;
    }
    // Without the status right the whole status group goes, events and
    // system information with it; a group with no visible item goes too.
    v.set(g.group, !g.service && (!g.right || rights.has(*g.right)) && any);
  }
  // Overwrites the menus set on above, so only the administrator keeps them.
  for (const char* menu : {"mnuProgramming", "mnuComSettings", "mnuDatabase"}) v.set(QString::fromLatin1(menu), false);
  return v;
}

QStringList goneForPowerSupplyAlone(const QList<NavGroupDef>& layout) {
  QStringList gone;
  for (const NavGroupDef& g : layout) {
    bool anyKept = false;
    for (const NavItemDef& i : g.items) {
      if (i.keptForPowerSupplyAlone) anyKept = true;
      else gone << i.item;
    }
    // A group with no items never goes here, although none of its items is kept.
    if (!g.items.isEmpty() && !anyKept) gone << g.group;
  }
  return gone;
}

}  // namespace orvane
