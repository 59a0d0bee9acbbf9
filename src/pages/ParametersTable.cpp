// The parameters page's table: one row of the panel's general settings.
#include "database/CustomerDefaults.h"
#include "database/CustomerTable.h"
#include "domain/NameTables.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// Default row for a new customer. Names are picked by index, so each table must hold at least as
// many entries as the .at() used here. Mains check on with 30, line check off with 5, every siren
// on, every bell off, events medium 0.
DefaultTable CreateDefaultParameters() {
  using namespace cols::parameters;
  TableBuilder b(Table.text());
  // Each set names one column, and setAll fills every part column of BellPart or SirenPart.
  b.row()
      .set(DeviceType, parameters::DeviceTypeNames().at(3))
      .set(AlarmType, parameters::AlarmTypeNames().at(1))
      .set(OpenZonesAction, parameters::OpenZonesActionNames().at(0))
      .set(ZoneDeactivate, 0)
      .set(AutoHome, false)
      .set(DialMode, parameters::DialModeNames().at(1))
      .set(WaitDialTone, true)
      .set(LineCheck, false)
      .set(LineFaultDelay, 5)
      .set(LineAlarmType, parameters::LineAlarmTypeNames().at(1))
      .set(MainsCheck, true)
      .set(MainsFaultDelay, 30)
      .set(DisplayMessage, QStringLiteral("TALVO TECHNOLOGY"))
      .setAll(BellPart, false)
      .set(QuickArm, true)
      .set(AutoDaylight, true)
      .set(StayArm, true)
      .set(AutoHomeDelay, true)
      .set(StayArmDisarm, false)
      .setAll(SirenPart, true)
      .set(EventsMedium, 0)
      .set(ServiceDate, zeroServiceDate());
  return b.take();
}

// One row per customer. The upgrade list adds AutoHomeDelay, StayArmDisarm, the siren parts,
// EventsMedium and ServiceDate in the listed groups, so the columns read by ParametersRow exist.
CustomerTable parametersTable() {
  using namespace cols::parameters;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 50,
          .columns = columnList(DeviceType, AlarmType, OpenZonesAction, ZoneDeactivate, AutoHome, DialMode,
                                WaitDialTone, LineCheck, LineFaultDelay, LineAlarmType, MainsCheck, MainsFaultDelay,
                                DisplayMessage, BellPart, QuickArm, AutoDaylight, StayArm, AutoHomeDelay, StayArmDisarm,
                                SirenPart, EventsMedium, ServiceDate),
          .rowsPerCustomer = 1,
          .newCustomer = {30, str::CustCreateParametersPage},
          .newRows = CreateDefaultParameters,
          .deletionPercent = 20,
          .upgrade = {UpgradeAddition::each(11, {AutoHomeDelay, StayArmDisarm}),
                      UpgradeAddition::together(11, columnList(SirenPart)), UpgradeAddition::each(11, {EventsMedium}),
                      UpgradeAddition::each(18, {ServiceDate})}};
}

// A namespace-scope object built at static initialisation; its lambda hands the table description
// to the registry.
const CustomerTableRegistration registered([] { return QList<CustomerTable>{parametersTable()}; });

}  // namespace

}  // namespace orvane
