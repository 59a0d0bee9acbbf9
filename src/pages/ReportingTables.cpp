// The reporting page's tables: the report code of each reported event and
// the reporting parameters.
#include "database/CustomerTable.h"
#include "domain/NameTables.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// One row per event, serials 1 to 41 with their fixed names. Each code starts empty, which the
// encoder sends as FF FF.
DefaultTable CreateDefaultEncoder() {
  using namespace cols::encoder;
  TableBuilder b(Table.text());
  for (int s = 1; s <= 41; ++s)
    b.row().set(Serial, s).set(Description, encoder::ReportEventNames().at(s - 1)).set(Code, kEmptyText);
  return b.take();
}

// A new customer reports with 10 attempts to each centre, the first format and event class, a
// daily test at noon every hour and no account codes. Each test code is 602, the same as
// reporting::DefaultTestCode, and reporting over VoIP is off.
DefaultTable CreateDefaultEncoderParameters() {
  using namespace cols::encoderParameters;
  const QString noon = QStringLiteral("12:00");
  TableBuilder b(Table.text());
  b.row()
      .setAll(Attempts, 10)
      .setAll(Format, encoder::ReportingFormatNames().at(0))
      .set(TestDays, 1)
      .set(PerHours, 1)
      .set(TestTime, noon);
  for (int p = 0; p < 4; ++p) b.set(AccountA[p], kEmptyText).set(AccountB[p], kEmptyText);
  b.set(DelayArm, noon)
      .set(EarlyDisarm, noon)
      .set(EnableDelayArm, false)
      .set(EnableEarlyDisarm, false)
      .setAll(EventsToSend, encoder::EventClassNames().at(0))
      .setAll(TestCode, 602)
      .setAll(OverVoip, false);
  return b.take();
}

CustomerTable encoderTable() {
  using namespace cols::encoder;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 30,
          .columns = columnList(Serial, Description, Code),
          .rowsPerCustomer = 41,
          .newCustomer = {18, str::CustCreateEncoderCodes},
          .newRows = CreateDefaultEncoder,
          .deletionPercent = 12};
}

CustomerTable encoderParametersTable() {
  using namespace cols::encoderParameters;
  // Column order: the counts and test time, then the account pairs A1 B1 to A4 B4, then the
  // arming, class, test-code and VoIP columns.
  std::vector<Column> columns = columnList(Attempts, Format, TestDays, PerHours, TestTime);
  for (int p = 0; p < 4; ++p) addColumns(columns, AccountA[p], AccountB[p]);
  addColumns(columns, DelayArm, EarlyDisarm, EnableDelayArm, EnableEarlyDisarm, EventsToSend, TestCode, OverVoip);
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 40,
          .columns = columns,
          .rowsPerCustomer = 1,
          .newCustomer = {24, str::CustCreateEncoderParameters},
          .newRows = CreateDefaultEncoderParameters,
          .deletionPercent = 16,
          .upgrade = {UpgradeAddition::each(19, columnList(TestCode, OverVoip))}};
}

// Both tables are registered together, the codes table first.
const CustomerTableRegistration registered([] {
  return QList<CustomerTable>{encoderTable(), encoderParametersTable()};
});

}  // namespace

}  // namespace orvane
