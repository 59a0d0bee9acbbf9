// The login reads the current customer's codes from the data module and
// writes the panel's version into that customer.
#include "LinkFixture.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/LinkDatabase.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::test;

TEST_F(LinkTest, LoginUsesTheCurrentCustomersCodesAndRecordsTheVersion) {
  TempHome home;
  ASSERT_TRUE(createDatabases(home.file("Databases")));
  {
    SqlDatabase db(QStringLiteral("link-fixture"));
    ASSERT_TRUE(db.open(home.file("Databases/") + databaseFileName(Db::Ostrale)));
    // Customer 3 is the only customer row, so it becomes the data module's current customer, and
    // the Downloading row with the same id supplies its access code 1A2B and device code 1234.
    ASSERT_EQ(db.insertRow("Customers", {{"CUST_ID", 3}, {"LASTNAME", QStringLiteral("Πελάτης")}}), 3);
    ASSERT_GT(db.insertRow("Downloading", {{"CUSTOMER_ID", 3}, {"ACCESS_CODE", "1A2B"}, {"CALLBACK_CODE", ""},
                                           {"DEVICE_CODE", "1234"}}), 0);
  }
  TDataModule1 dm;
  ASSERT_TRUE(dm.DataModuleCreate());
  installDatabaseHooks(link);
  ASSERT_TRUE(link.hooks().hasCustomer());

  // The reply repeats panel code 1234, which matches the device code, so the login is granted, and
  // its date and firmware bytes become the version text stored on the customer.
  medium.queueReply(frame("5212340000030B179540"));
  ASSERT_TRUE(link.Login());
  // The login request is 50 followed by the access code read from the Downloading row.
  EXPECT_EQ(medium.frames()[0], frame("501A2B"));
  EXPECT_EQ(dm.currentCustomer().value("PANEL_VERSION").toString(), "9.5 - 03/11/23");
  EXPECT_TRUE(dm.ostrale().inTransaction());  // kept until the Save command
  dm.DataModuleDestroy();
}
