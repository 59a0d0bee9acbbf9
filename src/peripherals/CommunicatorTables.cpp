// The communicator page's tables: the module's parameters, its two
// call-back addresses and the PGM switching by phone.
#include "database/CustomerDefaults.h"
#include "database/CustomerTable.h"
#include "domain/PeripheralNames.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// Both station keys start as the setting's key, read for every new customer.
DefaultTable CreateDefaultGPRS() {
  using namespace cols::gprs;
  const QString key = defaultStationKey();
  TableBuilder b(Table.text());
  b.row();
  for (int s = 0; s < 2; ++s) {
    // The index a runs 0, 1 for station 1 and 2, 3 for station 2, following the block's address
    // order. Each address starts unset, unencrypted, on protocol 0 (TCP) and with only the TCP/IP
    // channel checked.
    for (int a = 2 * s; a < 2 * s + 2; ++a) {
      const Address& at = addresses()[a];
      b.setAll(at.at.octet, kEmptyText)
          .set(at.at.port, kEmptyText)
          .set(at.encryption, false)
          .set(at.protocol, 0)
          .set(at.channelGprs, false)
          .set(at.channelTcpip, true);
    }
    // The test period starts at 5 minutes and 0 hours, the same values CommunicatorParams starts
    // with.
    b.set(TestMinutes[s], 5).set(TestHours[s], 0);
  }
  // Both key columns take the setting's key, and the three SIM texts start empty.
  b.setAll(EncryptionKey, key).set(SimPassword, kEmptyText).set(SimUserName, kEmptyText).set(SimApn, kEmptyText);
  return b.take();
}

DefaultTable CreateDefaultGPRSCallback() {
  using namespace cols::gprsCallback;
  TableBuilder b(Table.text());
  b.row();
  for (const Entry& e : entries())
    b.setAll(e.at.octet, kEmptyText).set(e.at.port, kEmptyText).setAll(e.phone, kEmptyText);
  return b.take();
}

DefaultTable CreateDefaultPGMPhones() {
  using namespace cols::pgmPhones;
  TableBuilder b(Table.text());
  // Every phone starts with the DefPgmPhoneNone text and confirmation 0 (missed call), with
  // switching from any phone off. The language is the first SmsLanguageNames entry.
  b.row()
      .setAll(Pgm, str::DefPgmPhoneNone)
      .setAll(Confirm, 0)
      .set(AnyPhone, false)
      .set(SmsLanguage, gprs::SmsLanguageNames().at(0));
  return b.take();
}

CustomerTable gprsTable() {
  using namespace cols::gprs;
  std::vector<Column> columns;
  // Station 1's two addresses and its test period, then station 2's.
  for (int s = 0; s < 2; ++s) {
    for (int a = 2 * s; a < 2 * s + 2; ++a) {
      const Address& at = addresses()[a];
      // Columns are added in the same station-by-station order that CreateDefaultGPRS fills them:
      // both addresses of a station, then its two test spins.
      addColumns(columns, at.at, at.encryption, at.protocol, at.channelGprs, at.channelTcpip);
    }
    addColumns(columns, TestMinutes[s], TestHours[s]);
  }
  addColumns(columns, EncryptionKey, SimPassword, SimUserName, SimApn);
  // Of the three tables, only this one sets rowsReadSettings, and only its default rows read the
  // settings file.
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 110,
          .columns = columns,
          .rowsPerCustomer = 1,
          .newCustomer = {68, str::CustCreateGprsPage},
          .newRows = CreateDefaultGPRS,
          .rowsReadSettings = true,
          .deletionPercent = 70,
          .upgrade = {UpgradeAddition::table(3)}};
}

CustomerTable gprsCallbackTable() {
  using namespace cols::gprsCallback;
  std::vector<Column> columns;
  // Entry 1's columns come first, then entry 2's, with each entry's address columns before its
  // phone columns.
  for (const Entry& e : entries()) addColumns(columns, e.at, e.phone);
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 120,
          .columns = columns,
          .rowsPerCustomer = 1,
          .newCustomer = {68, str::CustCreateGprsPage},
          .newRows = CreateDefaultGPRSCallback,
          .deletionPercent = 70,
          .upgrade = {UpgradeAddition::table(4)}};
}

CustomerTable pgmPhonesTable() {
  using namespace cols::pgmPhones;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 150,
          .columns = columnList(Pgm, Confirm, AnyPhone, SmsLanguage),
          .rowsPerCustomer = 1,
          .newCustomer = {68, str::CustCreateGprsPage},
          .newRows = CreateDefaultPGMPhones,
          .deletionPercent = 70,
          .upgrade = {UpgradeAddition::table(7)}};
}

// The registration object is built during static initialisation and holds a lambda that returns
// the three tables, at places 110, 120 and 150.
const CustomerTableRegistration registered([] {
  return QList<CustomerTable>{gprsTable(), gprsCallbackTable(), pgmPhonesTable()};
});

}  // namespace

}  // namespace orvane
