// The access-settings page's table: the panel's codes and its answering.
#include "database/CustomerDefaults.h"
#include "database/CustomerTable.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// The one default row: the default panel and access codes, an empty callback code (no callback
// bypass), bypass off and 8 rings, which lies within the page's 0 to 99.
DefaultTable CreateDefaultDownloading() {
  using namespace cols::downloading;
  TableBuilder b(Table.text());
  b.row()
      .set(DeviceCode, kDefaultDeviceCode)
      .set(AccessCode, kDefaultAccessCode)
      .set(CallbackCode, kEmptyText)
      .set(AutoanswerBypass, false)
      .set(Rings, 8);
  return b.take();
}

// One row per customer; the access-settings load and store depend on this because they read only
// the first record.
CustomerTable downloadingTable() {
  using namespace cols::downloading;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 20,
          .columns = columnList(DeviceCode, AccessCode, CallbackCode, AutoanswerBypass, Rings),
          .rowsPerCustomer = 1,
          .newCustomer = {12, str::CustCreateDownloadingPage},
          .newRows = CreateDefaultDownloading,
          .deletionPercent = 8};
}

// The table is registered when this namespace-scope object is constructed.
const CustomerTableRegistration registered([] { return QList<CustomerTable>{downloadingTable()}; });

}  // namespace

}  // namespace orvane
