// The phones page's table: the receiving centres', the channels' and the
// callback numbers with their slow-dial flags.
#include "database/CustomerTable.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

DefaultTable CreateDefaultPhones() {
  using namespace cols::phones;
  TableBuilder b(Table.text());
  b.row().setAll(Number, kEmptyText).setAll(Slow, false);
  return b.take();
}

CustomerTable phonesTable() {
  using namespace cols::phones;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 70,
          .columns = columnList(Number, Slow),
          .rowsPerCustomer = 1,
          .newCustomer = {42, str::CustCreatePhonesPage},
          .newRows = CreateDefaultPhones,
          .deletionPercent = 28};
}

const CustomerTableRegistration registered([] { return QList<CustomerTable>{phonesTable()}; });

}  // namespace

}  // namespace orvane
