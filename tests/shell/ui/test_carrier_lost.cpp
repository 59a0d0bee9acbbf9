// A PSTN modem call whose carrier is lost in the middle of what the window
// runs over it: the connection ends at once, as a lost line ends it on the
// other media, whatever was running.
#include <QAction>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "link/Link.h"
#include "link/PanelSession.h"
#include "link/SerialMedia.h"
#include "peripherals/ui/UDownload.h"
#include "platform/strings/StringsLink.h"
#include "shell/ui/UMain.h"
#include "shell/ui/WindowFixture.h"
#include "status/ui/UEvents.h"
#include "support/ModemOnLine.h"

using namespace orvane;

namespace {

// The whole window, connected to the simulated panel through the modem peer.
struct WindowOnModem : test::WindowOnPanel {
  WindowOnModem() : WindowOnPanel(test::operatorWith(1, QStringLiteral("admin"), true, test::everyRight())) {
    modemMedium.setSetup([] {
      ModemSetup s;
      s.phone = QStringLiteral("2101234567");
      return s;
    });
    link().setMedium(&modemMedium);
    QObject::connect(&window->session(), &PanelSession::lineStatusChanged, [this](bool online, const QString& text) {
      if (!online) offLine << text;
    });
    link().Connect();
    EXPECT_TRUE(link().connected()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
    boxes.clear();
    offLine.clear();
  }
  ~WindowOnModem() {
    link().Disconnect();
    link().setMedium(nullptr);  // the modem medium goes before the window
  }
  WindowOnModem(const WindowOnModem&) = delete;
  WindowOnModem& operator=(const WindowOnModem&) = delete;

  ModemMedium modemMedium;
  test::ModemOnLine line{medium, sim};
  QStringList offLine;  // the texts of the line going off line
};

}  // namespace

TEST(CarrierLost, WhateverRunsEndsWithTheConnectionAndSaysSoOnce) {
  const struct {
    const char* name;
    int answered;  // requests the panel answers before the carrier is lost
    std::function<void(WindowOnModem&)> run;
  } cases[] = {
      {"a page Get", 1,
       [](WindowOnModem& w) { w.window->page(QStringLiteral("frmCodes"))->transfer(TransferDirection::Get, {}); }},
      {"Get all", 6, [](WindowOnModem& w) { w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get()); }},
      {"the status poll", 1, [](WindowOnModem& w) { w.window->session().pollStatus(); }},
      {"the event download", 2, [](WindowOnModem& w) { w.window->pageOf<TfrmEvents>()->btnGetEventsClick(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowOnModem w;
    ASSERT_TRUE(w.link().connected());
    w.line.dropCarrierAfterNext(c.answered);
    const qsizetype framesBefore = w.medium.frames().size();
    c.run(w);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.line.modem.carrierDrops(), 1);
    EXPECT_FALSE(w.link().connected());
    // Not a box, not a retry: the request the carrier was lost at was the
    // last thing written.
    EXPECT_EQ(w.boxes.count(), 0);
    EXPECT_EQ(w.medium.frames().size() - framesBefore, c.answered + 1);
    EXPECT_EQ(w.offLine, QStringList{str::NoCarrier});
    EXPECT_FALSE(w.link().busy());
    EXPECT_TRUE(w.window->menuAction(QStringLiteral("mnuConnect"))->isEnabled());
    EXPECT_FALSE(w.window->menuAction(QStringLiteral("mnuGetAll"))->isEnabled());
  }
}
