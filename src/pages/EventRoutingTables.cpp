// The event-routing page's tables: which SMS phones hear of each event, per
// partition ("EventsPhones1".."EventsPhones4", one shape), and the language
// of each phone.
#include "database/CustomerTable.h"
#include "domain/EventNames.h"
#include "domain/NameTables.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

constexpr int kEvents = 57;

// Partition 1 to 4: event number k names panel event code k - 1.
DefaultTable CreateDefaultEventsPhones(int part) {
  using namespace cols::eventsPhones;
  TableBuilder b(tableName(part));
  for (int i = 1; i <= kEvents; ++i)
    b.row().set(EventNumber, i).set(Event, events::EventNames().at(i - 1)).setAll(Phone, false);
  return b.take();
}

DefaultTable CreateDefaultSMSLanguage() {
  using namespace cols::smsLanguage;
  TableBuilder b(Table.text());
  b.row().setAll(Language, eventsphones::SmsLanguageNames().at(0));
  return b.take();
}

CustomerTable eventsPhonesTable(int part) {
  using namespace cols::eventsPhones;
  auto rows = [part] { return CreateDefaultEventsPhones(part); };
  return {.name = tableName(part),
          .key = keyName(part),
          .place = 130 + part,
          .columns = columnList(EventNumber, Event, Phone),
          .rowsPerCustomer = kEvents,
          .newCustomer = {74, str::CustCreateEventsPhonesPage},
          .newRows = rows,
          .deletionPercent = 90,
          // An existing customer gets the rows a new one gets.
          .upgrade = {UpgradeAddition::table(5, rows)}};
}

CustomerTable smsLanguageTable() {
  using namespace cols::smsLanguage;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 140,
          .columns = columnList(Language),
          .rowsPerCustomer = 1,
          .newCustomer = {74, str::CustCreateEventsPhonesPage},
          .newRows = CreateDefaultSMSLanguage,
          .deletionPercent = 90,
          .upgrade = {UpgradeAddition::table(6)}};
}

const CustomerTableRegistration registered([] {
  QList<CustomerTable> tables;
  for (int part = 1; part <= cols::eventsPhones::Parts; ++part) tables << eventsPhonesTable(part);
  tables << smsLanguageTable();
  return tables;
});

}  // namespace

}  // namespace orvane
