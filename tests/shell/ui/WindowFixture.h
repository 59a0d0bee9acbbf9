#pragma once
// The whole main window with one customer (the current one), its link on an
// in-memory line to a simulated panel that answers every command the pages
// send; not connected yet. The link's clock skips every wait and the status
// timer polls nothing of its own.
#include <QList>
#include <functional>
#include <memory>

#include "PanelSimulator.h"
#include "SimPeripherals.h"
#include "SimSettings.h"
#include "SimStatus.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MemoryTransport.h"
#include "link/PanelSession.h"
#include "pages/ZoneCodec.h"
#include "pages/ZoneMap.h"
#include "platform/Messages.h"
#include "shell/ui/UMain.h"
#include "status/StatusTimer.h"
#include "status/ui/UStatus.h"
#include "support/TestSupport.h"
#include "support/TestMedia.h"

namespace orvane::test {

// An operator holding `rights`.
inline OperatorRights operatorWith(int id, const QString& name, bool administrator, const QList<Right>& rights) {
  OperatorRights r;
  r.setOperator(id, name, administrator);
  for (Right right : rights) r.set(right, true);
  return r;
}

inline QList<Right> everyRight() {
  QList<Right> all;
  for (Right r : allRights()) all << r;
  return all;
}

struct WindowOnPanel {
  TempHome home;
  ScriptedMessages boxes;
  std::unique_ptr<TDataModule1> data;
  std::unique_ptr<TFMain> window;
  sim::PanelSimulator sim;
  sim::PanelSimulator* panel = &sim;  // the far end of the line
  MemoryTransport medium;
  std::shared_ptr<sim::SimStatus> simStatus;  // what the panel's status reads give
  // Runs after the panel answered a frame (the test's hand on the menu).
  std::function<void()> afterFrame;

  explicit WindowOnPanel(const OperatorRights& rights) {
    EXPECT_TRUE(createDatabases(home.file(QStringLiteral("Databases"))));
    data = std::make_unique<TDataModule1>();
    EXPECT_TRUE(data->DataModuleCreate());
    const CustomerResult created = InsertNewCustomer(data->ostrale(), QStringLiteral("1/1/2026"));
    EXPECT_TRUE(created.ok);
    EXPECT_TRUE(data->moveToCustomer(created.custId));
    shell().rights = rights;
    window = std::make_unique<TFMain>();
    window->show();

    sim::installPeripherals(sim);
    sim::installSettingsCommands(sim);
    simStatus = sim::installStatus(sim, sim::SimStatusState::sample());
    sim.setMemory(zoneblock::MapAddress, ZoneNumberingA());
    medium.setResponder([this](const QByteArray& frame) {
      QByteArray out;
      for (const auto& t : panel->receiveFrame(frame)) out += t.bytes;
      if (afterFrame) afterFrame();
      return out;
    });
    link().setTransport(&medium);
    link().setMedium(test::mediumOf(Medium::Interface));
    link().setClock(std::make_unique<ManualClock>());
    window->pageOf<TfrmStatus>()->tmrStatus().poll = [] {};
  }
  ~WindowOnPanel() {
    link().setTransport(nullptr);
    window.reset();
    if (data) data->DataModuleDestroy();
    shell().rights.clear();
  }
  WindowOnPanel(const WindowOnPanel&) = delete;
  WindowOnPanel& operator=(const WindowOnPanel&) = delete;
  Link& link() { return window->session().link(); }
};

}  // namespace orvane::test
