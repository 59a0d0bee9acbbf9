#include "link/LinkDatabase.h"

#include <QSqlRecord>

#include "database/DataModule.h"
#include "link/Link.h"

namespace orvane {

void installDatabaseHooks(Link& link) {
  link.hooks().hasCustomer = [] { return DataModule1 && DataModule1->customerCount() > 0; };
  link.hooks().accessCodes = []() -> std::optional<AccessCodes> {
    if (!DataModule1 || DataModule1->currentCustomerId() < 0) return std::nullopt;
    const QList<QSqlRecord> rows = DataModule1->customerRows(QStringLiteral("Downloading"));
    if (rows.isEmpty()) return std::nullopt;
    const QSqlRecord& r = rows.first();
    return AccessCodes{r.value(QStringLiteral("ACCESS_CODE")).toString(),
                       r.value(QStringLiteral("CALLBACK_CODE")).toString(),
                       r.value(QStringLiteral("DEVICE_CODE")).toString()};
  };
  link.hooks().writePanelVersion = [](const QString& version) {
    if (!DataModule1 || DataModule1->currentCustomerId() < 0) return false;
    return DataModule1->editRow(QStringLiteral("Customers"), DataModule1->currentCustomerId(),
                                {{QStringLiteral("PANEL_VERSION"), version}});
  };
}

}  // namespace orvane

namespace orvane {

std::optional<CustomerLinkData> currentCustomerLinkData() {
  if (!DataModule1 || DataModule1->currentCustomerId() < 0) return std::nullopt;
  const QSqlRecord r = DataModule1->currentCustomer();
  if (r.isEmpty()) return std::nullopt;
  const auto text = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString(); };
  return CustomerLinkData{text("PANELPHONE"), text("DYNDNS"), text("IP3"), text("IP2"),
                          text("IP1"),        text("IP0"),    text("PORT"), text("CLOUD_ID")};
}

}  // namespace orvane
