#include "shell/Navigation.h"

namespace orvane {

namespace {
NavItemDef item(const char* i, const char* t, const char* f) {
  return {QString::fromLatin1(i), QString::fromLatin1(t), QString::fromLatin1(f)};
}

struct RightShows {
  Right right;
  const char* group;  // "" when the right shows no group
  const char* item;
  const char* frame;  // "" when none
};

const RightShows kRightShows[] = {
    {Right::Customers, "nvbGroupCustomers", "nvbItemCustomers", "frmCustomers"},
    {Right::Status, "", "nvbItemStatus", "frmStatus"},
    {Right::Parameters, "", "nvbItemParameters", "frmParameters"},
    {Right::Times, "", "nvbItemTimes", "frmTimes"},
    {Right::Zones, "", "nvbItemZones", "frmZones"},
    {Right::Codes, "", "nvbItemCodes", "frmCodes"},
    {Right::PGM, "", "nvbItemPGM", "frmPGM"},
    {Right::Phones, "", "nvbItemPhones", "frmPhones"},
    {Right::Encoder, "", "nvbItemEncoder", "frmEncoder"},
    {Right::Download, "", "nvbItemDownload", "frmDownload"},
    {Right::Events, "", "nvbItemEvents", "frmEvents"},
    {Right::Users, "nvbGroupAccess", "nvbItemUsers", "frmUsers"},
    {Right::Communication, "nvbGroupModem", "nvbItemCommunication", "frmModem"},
    {Right::Stations, "nvbGroupStations", "nvbItemStations", "frmStations"},
    {Right::Templates, "nvbGroupTemplates", "nvbItemTemplates", ""},
    {Right::GPRS, "", "nvbItemGPRS", "frmGPRS"},
    {Right::EventsPhones, "", "nvbItemEventsPhones", "frmEventsPhones"},
    {Right::CardReaders, "", "nvbItemCardReaders", "frmCardReaders"},
    {Right::Wireless, "", "nvbItemWireless", "frmWireless"},
    {Right::PowerSupplies, "", "nvbItemPowerSupply", "frmPowerSupplies"},
};
}  // namespace

const QList<NavGroupDef>& navigationGroups() {
  static const QList<NavGroupDef> groups = {
      {QStringLiteral("nvbGroupCustomers"), {item("nvbItemCustomers", "tabCustomers", "frmCustomers")}},
      {QStringLiteral("nvbGroupStatus"),
       {item("nvbItemStatus", "tabStatus", "frmStatus"), item("nvbItemEvents", "tabEvents", "frmEvents"),
        item("nvbItemSystemInfo", "tabSystemInfo", "")}},
      {QStringLiteral("nvbGroupSettings"),
       {item("nvbItemParameters", "tabParameters", "frmParameters"), item("nvbItemTimes", "tabTimes", "frmTimes"),
        item("nvbItemZones", "tabZones", "frmZones"), item("nvbItemCodes", "tabCodes", "frmCodes"),
        item("nvbItemPGM", "tabPGM", "frmPGM"), item("nvbItemPhones", "tabPhones", "frmPhones"),
        item("nvbItemEncoder", "tabEncoder", "frmEncoder"), item("nvbItemGPRS", "tabGPRS", "frmGPRS"),
        item("nvbItemEventsPhones", "tabEventsPhones", "frmEventsPhones"),
        item("nvbItemDownload", "tabDownload", "frmDownload")}},
      {QStringLiteral("nvbGroupPeripherals"),
       {item("nvbItemCardReaders", "tabCardReaders", "frmCardReaders"),
        item("nvbItemWireless", "tabWireless", "frmWireless"),
        item("nvbItemPowerSupply", "tabPowerSupplies", "frmPowerSupplies")}},
      {QStringLiteral("nvbGroupModem"), {item("nvbItemCommunication", "tabCommunication", "frmModem")}},
      {QStringLiteral("nvbGroupAccess"), {item("nvbItemUsers", "tabUsers", "frmUsers")}},
      {QStringLiteral("nvbGroupStations"), {item("nvbItemStations", "tabStations", "frmStations")}},
      {QStringLiteral("nvbGroupTemplates"), {item("nvbItemTemplates", "tabTemplates", "")}},
      {QStringLiteral("nvbGroupTalvo"), {item("nvbItemTalvo", "tabTalvo", "frmTalvo")}},
  };
  return groups;
}

NavigationVisibility navigationFor(const OperatorRights& rights) {
  NavigationVisibility v;
  // The designed state.
  for (const NavGroupDef& g : navigationGroups()) {
    v.set(g.group, true);
    for (const NavItemDef& i : g.items) {
      v.set(i.item, true);
      if (!i.frame.isEmpty()) v.set(i.frame, true);
    }
  }
  v.set(QStringLiteral("nvbGroupTemplates"), false);
  v.set(QStringLiteral("nvbGroupTalvo"), false);
  for (const char* menu : {"mnuProgramming", "mnuComSettings", "mnuDatabase"}) v.set(QString::fromLatin1(menu), true);
  if (rights.isAdministrator()) return v;

  for (const RightShows& r : kRightShows) {
    const bool on = rights.has(r.right);
    if (*r.group) v.set(QString::fromLatin1(r.group), on);
    v.set(QString::fromLatin1(r.item), on);
    if (*r.frame) v.set(QString::fromLatin1(r.frame), on);
  }
  // Without the status right the whole status group goes, events and system
  // information with it.
  if (!rights.has(Right::Status)) v.set(QStringLiteral("nvbGroupStatus"), false);
  // A group with no visible item goes too.
  for (const char* name : {"nvbGroupSettings", "nvbGroupPeripherals"}) {
    const QString group = QString::fromLatin1(name);
    bool any = false;
    for (const NavGroupDef& g : navigationGroups())
      if (g.group == group)
        for (const NavItemDef& i : g.items) any = any || v.visible(i.item);
    v.set(group, any);
  }
  for (const char* menu : {"mnuProgramming", "mnuComSettings", "mnuDatabase"}) v.set(QString::fromLatin1(menu), false);
  return v;
}

}  // namespace orvane
