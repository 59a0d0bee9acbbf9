#pragma once
// A customer database with one new customer, a link on an in-memory medium
// whose far end is the simulated panel, and the zones page core on top.
#include <gtest/gtest.h>

#include <QDir>

#include "PanelSimulator.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/Link.h"
#include "link/MemoryTransport.h"
#include "domain/ZoneNames.h"
#include "pages/ZoneTransfer.h"
#include "platform/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "support/TestSupport.h"

namespace orvane::test {

struct TransferShell : ShellServices {
  QStringList statusTexts;
  QList<int> progress;
  QList<bool> locks;
  void setTransferControlsEnabled(QObject*, bool enabled, bool) override { locks << enabled; }
  void showStatusText(const QString& text) override { statusTexts << text; }
  void setProgress(int percent) override { progress << percent; }
};

// One request as the panel saw it.
struct Request {
  quint8 command = 0;
  int address = 0;
  int length = 0;
  QByteArray data;
};

class ZonePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::reset();
    ASSERT_TRUE(QDir().mkpath(home.file("Databases")));
    ASSERT_TRUE(createDatabases(home.file("Databases")));
    m_previousShell = setShell(&shellRec);
    ASSERT_TRUE(dm.DataModuleCreate());
    const CustomerResult created = InsertNewCustomer(dm.ostrale(), QStringLiteral("1/1/2026"));
    ASSERT_TRUE(created.ok) << created.error.toStdString();
    customerId = created.custId;
    ASSERT_TRUE(dm.moveToCustomer(customerId));

    auto clock = std::make_unique<ManualClock>();
    link.setClock(std::move(clock));
    link.setTransport(&medium);
    link.setMedium(Medium::Interface);
    link.FMaxRetries = 2;
    medium.setResponder([this](const QByteArray& frame) {
      QByteArray out;
      for (const auto& t : sim.receiveFrame(frame)) out += t.bytes;
      return out;
    });
    medium.open();
    link.FConnected = true;
    page.setLink(&link);
    shellRec = TransferShell();
  }
  void TearDown() override {
    dm.DataModuleDestroy();
    setShell(m_previousShell);
    paths::reset();
  }

  // The requests written so far.
  QList<Request> requests() const {
    QList<Request> out;
    for (const QByteArray& f : medium.frames()) {
      QByteArray d;
      if (!ParseReply(d, f) || d.size() < 3) continue;
      Request r;
      r.command = quint8(d[0]);
      if (d.size() >= 6) {
        r.address = (quint8(d[1]) << 8) | quint8(d[2]);
        r.length = quint8(d[3]);
        r.data = d.mid(4, d.size() - 6);
      }
      out << r;
    }
    return out;
  }
  ZoneBoardRows board(int b) const { return *ZonePage::loadBoard(customerId, b); }

  TempHome home;
  TransferShell shellRec;  // what the main window was told (cleared after set-up)
  ScriptedMessages boxes;
  TDataModule1 dm;
  qint64 customerId = -1;
  sim::PanelSimulator sim;
  MemoryTransport medium;
  Link link;
  ZonePage page;

 private:
  ShellServices* m_previousShell = nullptr;
};

}  // namespace orvane::test
