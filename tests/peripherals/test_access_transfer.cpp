// Get and Send of the access settings against the simulated panel.
#include <gtest/gtest.h>

#include <QDir>

#include "PanelSimulator.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/Link.h"
#include "link/MemoryTransport.h"
#include "link/TransferRunner.h"
#include "peripherals/AccessSettings.h"
#include "platform/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/Strings.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

struct Shell : ShellServices {
  QList<int> progress;
  QList<bool> locks;
  void setTransferControlsEnabled(QObject*, bool enabled, bool) override { locks << enabled; }
  void setProgress(int percent) override { progress << percent; }
};

class AccessTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(home.file("Databases")));
    ASSERT_TRUE(createDatabases(home.file("Databases")));
    previous = setShell(&shellRec);
    ASSERT_TRUE(dm.DataModuleCreate());
    const CustomerResult created = InsertNewCustomer(dm.ostrale(), QStringLiteral("1/1/2026"));
    ASSERT_TRUE(created.ok) << created.error.toStdString();
    ASSERT_TRUE(dm.moveToCustomer(created.custId));
    link.setClock(std::make_unique<ManualClock>());
    link.setTransport(&medium);
    link.FMaxRetries = 2;
    medium.setResponder([this](const QByteArray& frame) {
      QByteArray out;
      for (const auto& t : sim.receiveFrame(frame)) out += t.bytes;
      return out;
    });
    medium.open();
    link.FConnected = true;
    shellRec.progress.clear();  // creating the customer drove the progress too
    shellRec.locks.clear();
  }
  void TearDown() override {
    dm.DataModuleDestroy();
    setShell(previous);
  }
  int writesOfPage8() const {
    int n = 0;
    for (const auto& e : sim.log()) n += e.text.startsWith(QLatin1String("WritePage 8")) ? 1 : 0;
    return n;
  }

  test::TempHome home;
  Shell shellRec;
  ScriptedMessages boxes;
  TDataModule1 dm;
  sim::PanelSimulator sim;
  MemoryTransport medium;
  Link link;
  ShellServices* previous = nullptr;
};

}  // namespace

TEST_F(AccessTransferTest, NewCustomerRowMatchesTheFactoryPanel) {
  const auto row = access::loadCurrent();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->panelCode, QStringLiteral("4730"));
  EXPECT_EQ(row->accessCode, QStringLiteral("8152"));
  EXPECT_TRUE(row->callbackCode.isEmpty());
  EXPECT_EQ(row->rings, 8);
}

TEST_F(AccessTransferTest, GetStoresThePanelPageInTheRow) {
  sim.setPanelCode(0x12AB);
  sim.setAccessCode(0x0001);
  sim.setCallbackCode(0xFFFF);
  EXPECT_EQ(access::getFromPanel(link, nullptr), TransferResult::Completed);
  const auto row = access::loadCurrent();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->panelCode, QStringLiteral("12AB"));
  EXPECT_EQ(row->accessCode, QStringLiteral("0001"));
  EXPECT_EQ(row->callbackCode, QStringLiteral("FFFF"));
  EXPECT_TRUE(dm.ostrale().inTransaction()) << "a Get never saves";
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AccessTransferTest, ShortReplyIsRetriedAndNeverDecoded) {
  sim::Faults f;
  f.shortAll = true;
  f.shortBy = 2;
  sim.setFaults(f);
  sim.setAccessCode(0x9999);
  EXPECT_EQ(access::getFromPanel(link, nullptr), TransferResult::Failed);
  EXPECT_EQ(access::loadCurrent()->accessCode, QStringLiteral("8152"));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
}

TEST_F(AccessTransferTest, SendWritesWhatThePageShows) {
  access::AccessValues shown{QStringLiteral("4730"), QStringLiteral("ABCD"), QString(), true, 3};
  EXPECT_EQ(access::sendToPanel(link, nullptr, [&] { return shown; }), TransferResult::Completed);
  EXPECT_EQ(sim.page(page::Access).toHex(' '), QByteArray("47 30 00 ab cd 00 ff ff ff 01 03"));
  EXPECT_EQ(sim.accessCode(), 0xABCD);
}

TEST_F(AccessTransferTest, RefusedCodesSendNothingButTheRunStillEnds) {
  access::AccessValues shown{QStringLiteral("4730"), QStringLiteral("815"), QString(), false, 8};
  EXPECT_EQ(access::sendToPanel(link, nullptr, [&] { return shown; }), TransferResult::Failed);
  EXPECT_EQ(writesOfPage8(), 0);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::AccessEncodeAccessCode);
  EXPECT_EQ(boxes.shown()[0].caption, str::AccessErrorCaption);
  ASSERT_FALSE(shellRec.progress.isEmpty());
  EXPECT_EQ(shellRec.progress.last(), 0);
  EXPECT_TRUE(shellRec.progress.contains(100));
  ASSERT_FALSE(shellRec.locks.isEmpty());
  EXPECT_TRUE(shellRec.locks.last()) << "unlocked again while connected";
  EXPECT_FALSE(link.FBusy);
}

TEST_F(AccessTransferTest, BusyLinkDoesNothingAtAll) {
  link.FBusy = true;
  EXPECT_EQ(access::getFromPanel(link, nullptr), TransferResult::Busy);
  EXPECT_TRUE(sim.log().isEmpty());
  EXPECT_TRUE(shellRec.progress.isEmpty());
  EXPECT_TRUE(shellRec.locks.isEmpty());
}
