#include "link/LinkDatabase.h"

#include <QSqlRecord>

#include "database/Columns.h"
#include "database/DataModule.h"
#include "link/Link.h"

namespace orvane {

void installDatabaseHooks(Link& link) {
  link.hooks().hasCustomer = [] { return DataModule1 && DataModule1->customerCount() > 0; };
  link.hooks().accessCodes = []() -> std::optional<AccessCodes> {
    if (!DataModule1 || DataModule1->currentCustomerId() < 0) return std::nullopt;
    namespace c = cols::downloading;
    const QList<QSqlRecord> rows = DataModule1->customerRows(c::Table.text());
    if (rows.isEmpty()) return std::nullopt;
    const QSqlRecord& r = rows.first();
    return AccessCodes{r.value(c::AccessCode.text()).toString(), r.value(c::CallbackCode.text()).toString(),
                       r.value(c::DeviceCode.text()).toString()};
  };
  link.hooks().writePanelVersion = [](const QString& version) {
    if (!DataModule1 || DataModule1->currentCustomerId() < 0) return false;
    namespace c = cols::customers;
    return DataModule1->editRow(c::Table.text(), DataModule1->currentCustomerId(), {{c::PanelVersion.text(), version}});
  };
  // The customer a transfer works on stays current until it ends. The
  // program's link comes first; a stand-in session that a page makes until
  // it is given the program's does not take its place.
  if (DataModule1 && !DataModule1->hasCustomerHold()) DataModule1->setCustomerHold(&link.customerHold());
}

}  // namespace orvane

namespace orvane {

std::optional<CustomerLinkData> currentCustomerLinkData() {
  if (!DataModule1 || DataModule1->currentCustomerId() < 0) return std::nullopt;
  const QSqlRecord r = DataModule1->currentCustomer();
  if (r.isEmpty()) return std::nullopt;
  namespace c = cols::customers;
  const auto text = [&r](const Column& column) { return r.value(column.text()).toString(); };
  return CustomerLinkData{text(c::PanelPhone), text(c::DynDns), text(c::Ip[0]), text(c::Ip[1]),
                          text(c::Ip[2]),      text(c::Ip[3]),  text(c::Port),  text(c::CloudId)};
}

}  // namespace orvane
