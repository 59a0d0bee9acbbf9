// The bus power supplies page's table: one row for supplies 1 to 4.
#include "database/CustomerTable.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// The single default row: every output used at 1100 mA, power-loss reporting on after 30 minutes,
// tamper on and 400 mA charging, set for every supply by setAll.
DefaultTable CreateDefaultPowerSupplies() {
  using namespace cols::powerSupplies;
  TableBuilder b(Table.text());
  b.row();
  for (const auto& supply : output()) b.setAll(supply, true);
  for (const auto& supply : maxCurrent()) b.setAll(supply, 1100.0);
  b.setAll(PowerLoss, true).setAll(LossInterval, 30).setAll(Tamper, true).setAll(ChargeCurrent, QStringLiteral("400 mA"));
  return b.take();
}

CustomerTable powerSuppliesTable() {
  using namespace cols::powerSupplies;
  std::vector<Column> columns;
  // The columns follow the same order as the defaults: the outputs of every supply, then their
  // currents, then the per-supply settings.
  for (const auto& supply : output()) addColumns(columns, supply);
  for (const auto& supply : maxCurrent()) addColumns(columns, supply);
  addColumns(columns, PowerLoss, LossInterval, Tamper, ChargeCurrent);
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 190,
          .columns = columns,
          .rowsPerCustomer = 1,
          .newCustomer = {92, str::CustCreatePowerSuppliesPage},
          .newRows = CreateDefaultPowerSupplies,
          .deletionPercent = 100,
          .upgrade = {UpgradeAddition::table(9), UpgradeAddition::each(20, columnList(ChargeCurrent))}};
}

// A namespace-scope object, constructed with the library's other statics; it holds the lambda that
// yields this page's one table.
const CustomerTableRegistration registered([] { return QList<CustomerTable>{powerSuppliesTable()}; });

}  // namespace

}  // namespace orvane
