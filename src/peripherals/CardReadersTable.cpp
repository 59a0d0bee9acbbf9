// The card readers page's table: one row for readers 1 to 4.
#include "database/CustomerTable.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// Every reader starts with partition 1, zone 0, PGM 0, and buzzer and LED off; the first three are
// also the values shownRow falls back to.
DefaultTable CreateDefaultCardReaders() {
  using namespace cols::cardReaders;
  TableBuilder b(Table.text());
  b.row()
      .setAll(Part, 1)
      .setAll(Zone, 0)
      .setAll(Pgm, 0)
      .setAll(Buzzer, str::DefCardBuzzerOff)
      .setAll(Led, str::DefCardLedOff);
  return b.take();
}

// One row per customer, matching the single row that the card-reader page loads and stores.
CustomerTable cardReadersTable() {
  using namespace cols::cardReaders;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 160,
          .columns = columnList(Part, Zone, Pgm, Buzzer, Led),
          .rowsPerCustomer = 1,
          .newCustomer = {80, str::CustCreateCardReadersPage},
          .newRows = CreateDefaultCardReaders,
          .deletionPercent = 95,
          .upgrade = {UpgradeAddition::table(2), UpgradeAddition::together(17, columnList(Buzzer, Led))}};
}

const CustomerTableRegistration registered([] { return QList<CustomerTable>{cardReadersTable()}; });

}  // namespace

}  // namespace orvane
