#pragma once
// The settings pages' cores on the shared page fixture (one customer, a link
// whose far end is the simulated panel).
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
    for (SettingsPageCore* p : std::initializer_list<SettingsPageCore*>{&routingPage, &timesPage, &codesPage,
                                                                         &parametersPage, &pgmPage, &phonesPage,
                                                                         &reportingPage}) {
      p->setLink(&link);
    }
  }
  EventRoutingPage routingPage;
  TimesPage timesPage;
  UserCodesPage codesPage;
  ParametersPage parametersPage;
  PgmPage pgmPage;
  PhonesPage phonesPage;
  ReportingPage reportingPage;
};

}  // namespace orvane::test
