// The PGM page's table: one row per programmable output.
#include "database/CustomerTable.h"
#include "domain/NameTables.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// Builds 18 rows: output 1 gets type 27 and output 2 type 35, both at +12V; the rest get type 0 at
// 0V. Every row has partition parameter 1, time 0, not in minutes and an empty description.
DefaultTable CreateDefaultPGM() {
  using namespace cols::pgm;
  TableBuilder b(Table.text());
  for (int n = 1; n <= 18; ++n) {
    const int type = n == 1 ? 27 : n == 2 ? 35 : 0;
    b.row()
        .set(Number, n)
        .set(Type, pgm::PgmTypeNames().at(type))
        .set(Output, n <= 2 ? QStringLiteral("+12V") : QStringLiteral("0V"))
        .set(Reason, str::DefPgmReasonPartition)
        .set(ReasonNumber, 1)
        .set(Interval, 0)
        .set(InMinutes, false)
        .set(Description, kEmptyText);
  }
  return b.take();
}

// 18 rows per customer, matching the rows built above and the count PgmPage::loadRows asks for.
CustomerTable pgmTable() {
  using namespace cols::pgm;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 60,
          .columns = columnList(Number, Type, Output, Reason, ReasonNumber, Interval, Description, InMinutes),
          .rowsPerCustomer = 18,
          .newCustomer = {36, str::CustCreatePgmPage},
          .newRows = CreateDefaultPGM,
          .deletionPercent = 24,
          .upgrade = {UpgradeAddition::each(15, {Description, InMinutes})}};
}

// Registered at static initialisation, like the other customer tables.
const CustomerTableRegistration registered([] { return QList<CustomerTable>{pgmTable()}; });

}  // namespace

}  // namespace orvane
