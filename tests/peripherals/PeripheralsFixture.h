#pragma once
// A customer database with one new customer and a link on an in-memory
// medium whose far end is the simulated panel (with its wireless commands).
#include <gtest/gtest.h>

#include <QDir>

#include "PanelSimulator.h"
#include "SimPeripherals.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/Link.h"
#include "link/MemoryTransport.h"
#include "platform/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "support/TestSupport.h"

namespace orvane::test {

struct MemoryRequest {
  quint8 command = 0;
  int address = 0;
  int length = 0;
  QByteArray body;  // the whole body, check bytes removed
};

class PeripheralsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::reset();
    ASSERT_TRUE(QDir().mkpath(home.file("Databases")));
    ASSERT_TRUE(createDatabases(home.file("Databases")));
    ASSERT_TRUE(dm.DataModuleCreate());
    const CustomerResult created = InsertNewCustomer(dm.ostrale(), QStringLiteral("1/1/2026"));
    ASSERT_TRUE(created.ok) << created.error.toStdString();
    customerId = created.custId;
    ASSERT_TRUE(dm.moveToCustomer(customerId));
    link.setClock(std::make_unique<ManualClock>());
    link.setTransport(&medium);
    link.FMaxRetries = 2;
    sim::installPeripherals(sim);
    medium.setResponder([this](const QByteArray& frame) {
      if (++m_framesSeen >= m_lineBreaksAt) return QByteArray();  // the panel never hears it
      QByteArray out;
      for (const auto& t : sim.receiveFrame(frame)) out += t.bytes;
      return out;
    });
    medium.open();
    link.FConnected = true;
    shellRec.progress.clear();
    shellRec.locks.clear();
    shellRec.statusTexts.clear();
  }
  void TearDown() override {
    dm.DataModuleDestroy();
    paths::reset();
  }

  QList<MemoryRequest> requests() const {
    QList<MemoryRequest> out;
    for (const QByteArray& f : medium.frames()) {
      QByteArray d;
      if (!ParseReply(d, f) || d.size() < 3) continue;
      MemoryRequest r;
      r.body = d.left(d.size() - 2);
      r.command = quint8(d[0]);
      if (r.body.size() >= 4) {
        r.address = (quint8(d[1]) << 8) | quint8(d[2]);
        r.length = quint8(d[3]);
      }
      out << r;
    }
    return out;
  }
  // Every reply from the n-th on is lost.
  void failFromReply(int n) {
    sim::Faults faults;
    for (int i = n; i < n + 60; ++i) faults.drop.insert(i);
    sim.setFaults(faults);
  }

  // The line breaks before the n-th frame from now: it and every later one
  // never reach the panel.
  void failFromFrame(int n) {
    m_framesSeen = 0;
    m_lineBreaksAt = n;
  }

  TempHome home;
  RecordingShell shellRec;
  ScriptedMessages boxes;
  TDataModule1 dm;
  qint64 customerId = -1;
  sim::PanelSimulator sim;
  MemoryTransport medium;
  Link link;

 private:
  int m_framesSeen = 0;
  int m_lineBreaksAt = 1 << 30;
};

}  // namespace orvane::test
