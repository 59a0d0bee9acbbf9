// The times page's tables: the common alarm times and the weekly schedule
// of each partition ("TimesPart1".."TimesPart4", one shape).
#include "database/CustomerTable.h"
#include "domain/NameTables.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// The defaults are 3, 30 and 0, each inside the ranges the times page clamps to: 1-99, 1-255 and
// 0-99.
DefaultTable CreateDefaultTimes() {
  using namespace cols::timesCommon;
  TableBuilder b(Table.text());
  b.row().set(GeneralAlarm, 3).set(Zones24Alarm, 30).set(FireAlarm, 0);
  return b.take();
}

DefaultTable CreateDefaultTimesPart(int part) {
  using namespace cols::timesPart;
  TableBuilder b(tableName(part));
  // Each partition starts with exit time 20 and reduction on at 4. Every period starts unused,
  // with "00:00" in both time texts and the first arm type name.
  b.row().set(ExitInterval, 20).set(AutoEndEnable, true).set(AutoEnd, 4);
  const QString noTime = QStringLiteral("00:00");
  for (const Period& p : periods()) {
    b.set(p.armEnable, false)
        .set(p.disarmEnable, false)
        .set(p.armTime, noTime)
        .set(p.disarmTime, noTime)
        .set(p.armType, times::ArmTypeNames().at(0));
  }
  b.set(FunctionEnabled, false).set(CrossInterval, 0);
  return b.take();
}

CustomerTable timesCommonTable() {
  using namespace cols::timesCommon;
  // Place 90 puts the common table just before the part tables, which take 91 to 94 through 90 +
  // part.
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 90,
          .columns = columnList(GeneralAlarm, Zones24Alarm, FireAlarm),
          .rowsPerCustomer = 1,
          .newCustomer = {56, str::CustCreateTimesPage},
          .newRows = CreateDefaultTimes,
          .deletionPercent = 36};
}

// Partition 1 to 4.
CustomerTable timesPartTable(int part) {
  using namespace cols::timesPart;
  std::vector<Column> columns = columnList(ExitInterval, AutoEndEnable, AutoEnd);
  for (const Period& p : periods()) addColumns(columns, p.armEnable, p.disarmEnable, p.armTime, p.disarmTime, p.armType);
  addColumns(columns, FunctionEnabled, CrossInterval);
  return {.name = tableName(part),
          .key = keyName(part),
          .place = 90 + part,
          .columns = columns,
          .rowsPerCustomer = 1,
          .newCustomer = {56, str::CustCreateTimesPage},
          .newRows = [part] { return CreateDefaultTimesPart(part); },
          .deletionPercent = 36,
          .upgrade = {UpgradeAddition::each(13, {CrossInterval})}};
}

// Registers the common table and one part table per partition, numbered from 1, when the program's
// statics are initialised.
const CustomerTableRegistration registered([] {
  QList<CustomerTable> tables{timesCommonTable()};
  for (int part = 1; part <= cols::timesPart::Parts; ++part) tables << timesPartTable(part);
  return tables;
});

}  // namespace

}  // namespace orvane
