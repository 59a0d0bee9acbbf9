#pragma once
// The one test fixture for a settings page: a private home with the five
// databases, one new customer (the current one), the manual clock, and a link
// on an in-memory medium whose far end is the simulated panel. Tests that use
// it link orvane_panelsim (see tests/CMakeLists.txt).
//
// A page's test derives from PageTest and adds its page object:
//
//   class TimesPageTest : public orvane::test::PageTest {
//    protected:
//     void SetUp() override { PageTest::SetUp(); timesPage.setLink(&link); }
//     TimesPage timesPage;
//   };
//   TEST_F(TimesPageTest, GetStoresThePanelBytes) {
//     sim.setMemory(0x12FC, bytes);                     // the panel's image
//     ASSERT_EQ(timesPage.getGeneralTimes(), TransferResult::Completed);
//     EXPECT_EQ(rowsOf(...), expectedRows);             // rows out
//     EXPECT_EQ(requests()[0].address, 0x12FC);         // what the panel saw
//   }
//
// `shellRec` holds what the main window was told during the test (locks,
// progress, status texts); `boxes` the message boxes (answers scripted with
// boxes.answer()); `sim.log()` the panel's side. The simulator answers every
// command a page sends, the wireless and settings commands included
// (`commands` records the resets and factory restores); failAfter() and
// failFromFrame() break the line part-way.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "PanelSimulator.h"
#include "SimPeripherals.h"
#include "SimSettings.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MemoryTransport.h"
#include "platform/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "support/TestSupport.h"
#include "support/TestMedia.h"
#include "support/StandInMedium.h"

namespace orvane::test {

// Stands in for the main window: what a transfer locks and shows.
struct TransferShell : ShellServices {
  QStringList statusTexts;
  QList<int> progress;
  QList<bool> locks;
  void setTransferControlsEnabled(QObject*, bool enabled, bool) override { locks << enabled; }
  void showStatusText(const QString& text) override { statusTexts << text; }
  void setProgress(int percent) override { progress << percent; }
};

// One request as the panel saw it (memory commands: address, length, data).
struct Request {
  quint8 command = 0;
  int address = 0;
  int length = 0;
  QByteArray data;
  QByteArray body;  // the whole body, check bytes removed
};

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::reset();
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("Databases"))));
    ASSERT_TRUE(createDatabases(home.file(QStringLiteral("Databases"))));
    m_previousShell = setShell(&shellRec);
    ASSERT_TRUE(dm.DataModuleCreate());
    const CustomerResult created = InsertNewCustomer(dm.ostrale(), QStringLiteral("1/1/2026"));
    ASSERT_TRUE(created.ok) << created.error.toStdString();
    customerId = created.custId;
    ASSERT_TRUE(dm.moveToCustomer(customerId));

    auto manual = std::make_unique<ManualClock>();
    clock = manual.get();
    link.setClock(std::move(manual));
    link.setTransport(&medium);
    link.setMedium(test::mediumOf(Medium::Interface));
    link.setMaxRetries(2);
    sim::installPeripherals(sim);
    commands = sim::installSettingsCommands(sim);
    medium.setResponder([this](const QByteArray& frame) {
      if (++m_framesSeen >= m_lineBreaksAt) return QByteArray();  // the panel never hears it
      return simAnswer(frame);
    });
    medium.open();
    test::StandInMedium::markConnected(link, true);
    shellRec = TransferShell();  // creating the customer drove the progress too
  }
  void TearDown() override {
    dm.DataModuleDestroy();
    setShell(m_previousShell);
    paths::reset();
  }

  // The simulator's answer to one frame (for responders that wrap it).
  QByteArray simAnswer(const QByteArray& frame) {
    QByteArray out;
    for (const auto& t : sim.receiveFrame(frame)) out += t.bytes;
    return out;
  }

  // The requests written so far.
  QList<Request> requests() const {
    QList<Request> out;
    for (const QByteArray& f : medium.frames()) {
      QByteArray d;
      if (!ParseReply(d, f) || d.size() < 3) continue;
      Request r;
      r.command = quint8(d[0]);
      r.body = d.left(d.size() - 2);
      if (d.size() >= 6) {
        r.address = (quint8(d[1]) << 8) | quint8(d[2]);
        r.length = quint8(d[3]);
        r.data = d.mid(4, d.size() - 6);
      }
      out << r;
    }
    return out;
  }
  // How many of the requests wrote to the panel.
  int writes() const {
    int n = 0;
    for (const Request& r : requests()) n += (r.command == cmd::WriteMemory || r.command == cmd::WritePage ||
                                              r.command == cmd::WriteNextPart);
    return n;
  }

  // Every reply after the first `good` ones is lost (the link gives up).
  void failAfter(int good) {
    sim::Faults faults;
    for (int n = good + 1; n <= good + 60; ++n) faults.drop.insert(n);
    sim.setFaults(faults);
  }
  // The line breaks before the n-th frame from now: it and every later one
  // never reach the panel.
  void failFromFrame(int n) {
    m_framesSeen = 0;
    m_lineBreaksAt = n;
  }

  // Writes a value map into a customer's row through the data module.
  void edit(const QString& table, const QVariant& key, const QVariantMap& values) {
    ASSERT_TRUE(dm.editRow(table, key, values)) << table.toStdString();
  }

  TempHome home;
  TransferShell shellRec;
  ScriptedMessages boxes;
  TDataModule1 dm;
  qint64 customerId = -1;
  sim::PanelSimulator sim;
  MemoryTransport medium;
  Link link;
  ManualClock* clock = nullptr;  // owned by the link
  std::shared_ptr<sim::SettingsCommands> commands;

 private:
  ShellServices* m_previousShell = nullptr;
  int m_framesSeen = 0;
  int m_lineBreaksAt = 1 << 30;
};

}  // namespace orvane::test
