// The user-codes page's tables: the 97 user codes and the technician's row.
#include "database/CustomerDefaults.h"
#include "database/CustomerTable.h"
#include "domain/NameTables.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// Builds the 97 default code rows. Row 1 is the master: it gets the default master code,
// LevelNames entry 0, all four rights, BELONG_PART 0 and all four control partitions. Rows 2 to 97
// get no code, LevelNames entry 2, only Rights[2] and Rights[3], BELONG_PART 1 and control of
// partition 1 alone.
DefaultTable CreateDefaultCodes() {
  using namespace cols::codes;
  TableBuilder b(Table.text());
  for (int n = 1; n <= 97; ++n) {
    const bool master = n == 1;
    b.row()
        .set(Number, n)
        .set(Code, master ? kDefaultMasterCode : kEmptyText)
        .set(Level, codes::LevelNames().at(master ? 0 : 2))
        .set(Rights[0], master)
        .set(Rights[1], master)
        .set(Rights[2], true)
        .set(Rights[3], true)
        .set(BelongPart, master ? 0 : 1)
        .set(ControlPart[0], true)
        .set(ControlPart[1], master)
        .set(ControlPart[2], master)
        .set(ControlPart[3], master)
        .set(Description, kEmptyText);
  }
  return b.take();
}

// Builds the single technician row. The default technician code fills both TECHNICIAN_CODE and
// DEFAULT_CODE, the quick-arm digit is left empty and every RTM partition column is set true.
DefaultTable CreateDefaultTechnician() {
  using namespace cols::technician;
  TableBuilder b(Table.text());
  b.row()
      .set(TechnicianCode, kDefaultTechnicianCode)
      .set(QuickArmDigit, kEmptyText)
      .set(DefaultCode, kDefaultTechnicianCode)
      .setAll(RtmPart, true);
  return b.take();
}

// Describes the codes table. rowsPerCustomer must stay equal to the 97 rows CreateDefaultCodes
// produces, which is also usercodes::Codes, the number of codes in the panel block.
CustomerTable codesTable() {
  using namespace cols::codes;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 10,
          .columns = columnList(Number, Code, Level, Rights, BelongPart, ControlPart, Description),
          .rowsPerCustomer = 97,
          .newCustomer = {6, str::CustCreateCodesPage},
          .newRows = CreateDefaultCodes,
          .deletionPercent = 4,
          .upgrade = {UpgradeAddition::each(16, {Description})}};
}

CustomerTable technicianTable() {
  using namespace cols::technician;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 80,
          .columns = columnList(TechnicianCode, QuickArmDigit, DefaultCode, RtmPart),
          .rowsPerCustomer = 1,
          .newCustomer = {50, str::CustCreateCodesPage},
          .newRows = CreateDefaultTechnician,
          .deletionPercent = 32,
          .upgrade = {UpgradeAddition::together(10, columnList(RtmPart))}};
}

// This is a namespace-scope object, so it is built during static initialization; its lambda
// supplies both table descriptions.
const CustomerTableRegistration registered([] { return QList<CustomerTable>{codesTable(), technicianTable()}; });

}  // namespace

}  // namespace orvane
