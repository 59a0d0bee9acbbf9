#pragma once
// The settings pages' cores on the shared page fixture (one customer, a link
// whose far end is the simulated panel).
#include "SimSettings.h"
#include "ZonePageFixture.h"
#include "pages/EventRouting.h"
#include "pages/Parameters.h"
#include "pages/Pgm.h"
#include "pages/Phones.h"
#include "pages/Reporting.h"
#include "pages/Times.h"
#include "pages/UserCodes.h"

namespace orvane::test {

class SettingsPageTest : public ZonePageTest {
 protected:
  void SetUp() override {
    ZonePageTest::SetUp();
    commands = sim::installSettingsCommands(sim);
    for (SettingsPageCore* p : std::initializer_list<SettingsPageCore*>{&routingPage, &timesPage, &codesPage,
                                                                         &parametersPage, &pgmPage, &phonesPage,
                                                                         &reportingPage}) {
      p->setLink(&link);
    }
  }
  // Every reply after the first `good` ones is lost (the link gives up).
  void failAfter(int good) {
    sim::Faults faults;
    for (int n = good + 1; n < good + 60; ++n) faults.drop.insert(n);
    sim.setFaults(faults);
  }
  // Writes a value map into a customer's row through the data module.
  void edit(const QString& table, const QVariant& key, const QVariantMap& values) {
    ASSERT_TRUE(dm.editRow(table, key, values)) << table.toStdString();
  }
  int writes() const {
    int n = 0;
    for (const Request& r : requests()) n += (r.command == cmd::WriteMemory || r.command == cmd::WritePage ||
                                              r.command == cmd::WriteNextPart);
    return n;
  }

  std::shared_ptr<sim::SettingsCommands> commands;
  EventRoutingPage routingPage;
  TimesPage timesPage;
  UserCodesPage codesPage;
  ParametersPage parametersPage;
  PgmPage pgmPage;
  PhonesPage phonesPage;
  ReportingPage reportingPage;
};

}  // namespace orvane::test
