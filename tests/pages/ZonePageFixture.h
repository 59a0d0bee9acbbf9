#pragma once
// The shared page fixture with the zones page core on top.
#include "domain/ZoneNames.h"
#include "pages/ZoneTransfer.h"
#include "support/PageFixture.h"

namespace orvane::test {

class ZonePageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    page.setLink(&link);
  }

  ZoneBoardRows board(int b) const { return *ZonePage::loadBoard(customerId, b); }

  ZonePage page;
};

}  // namespace orvane::test
