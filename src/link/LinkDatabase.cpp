#include "link/LinkDatabase.h"

#include <QSqlRecord>

#include "database/DataModule.h"
#include "link/Link.h"

namespace orvane {

void installDatabaseHooks(Link& link) {
  link.hooks.hasCustomer = [] { return DataModule1 && DataModule1->customerCount() > 0; };
  link.hooks.accessCodes = []() -> std::optional<AccessCodes> {
    if (!DataModule1 || DataModule1->currentCustomerId() < 0) return std::nullopt;
    const QList<QSqlRecord> rows = DataModule1->customerRows(QStringLiteral("Downloading"));
    if (rows.isEmpty()) return std::nullopt;
    const QSqlRecord& r = rows.first();
    return AccessCodes{r.value(QStringLiteral("ACCESS_CODE")).toString(),
                       r.value(QStringLiteral("CALLBACK_CODE")).toString(),
                       r.value(QStringLiteral("DEVICE_CODE")).toString()};
  };
  link.hooks.writePanelVersion = [](const QString& version) {
    if (!DataModule1 || DataModule1->currentCustomerId() < 0) return false;
    return DataModule1->editRow(QStringLiteral("Customers"), DataModule1->currentCustomerId(),
                                {{QStringLiteral("PANEL_VERSION"), version}});
  };
}

}  // namespace orvane
