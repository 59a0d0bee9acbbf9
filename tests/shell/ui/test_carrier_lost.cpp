// A PSTN modem call whose carrier is lost in the middle of what the window
// runs over it: the connection ends at once, as a lost line ends it on the
// other media, whatever was running.
#include <QAction>
#include <QCoreApplication>
#include <QMap>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "link/Link.h"
#include "link/PanelSession.h"
#include "link/SerialMedia.h"
#include "peripherals/ui/UDownload.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsShell.h"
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
    // Not a link error box, not a retry: the request the carrier was lost
    // at was the last thing written. Only a whole-panel run, which stopped
    // part-way, says so.
    EXPECT_EQ(w.boxes.count(), QByteArray(c.name) == "Get all" ? 1 : 0);
    EXPECT_EQ(w.medium.frames().size() - framesBefore, c.answered + 1);
    EXPECT_EQ(w.offLine, QStringList{str::NoCarrier});
    EXPECT_FALSE(w.link().busy());
    EXPECT_TRUE(w.window->menuAction(QStringLiteral("mnuConnect"))->isEnabled());
    EXPECT_FALSE(w.window->menuAction(QStringLiteral("mnuGetAll"))->isEnabled());
  }
}

// A call dropped in the middle of Get all: the run says which page it
// stopped at (the one whose step the run's bar showed last), once: the
// status bar alone would leave the pages looking read.
TEST(CarrierLost, GetAllSaysWhichPageItStoppedAt) {
  // The Get percent of each step and its page as the navigation names it.
  const QMap<int, QString> pageAt = {
      {7, str::NavItemParameters}, {14, str::NavItemTimes},        {21, str::NavItemZones},
      {28, str::NavItemZones},     {35, str::NavItemCodes},        {42, str::NavItemPGM},
      {48, str::NavItemPhones},    {54, str::NavItemEncoder},      {61, QStringLiteral("Προγραμματισμός GPRS & TCP/IP")},
      {68, str::NavItemEventsPhones}, {75, str::NavItemWireless}, {82, str::NavItemCardReaders},
      {86, str::NavItemPowerSupply},  {90, str::NavItemDownload}};
  // And what of that page was read before the carrier went.
  const QString zonesRead = QStringLiteral(
      "• Προγραμματισμός ζωνών πίνακα\n• Αντιστοίχιση ζωνών\n• Προγραμματισμός ζωνών επέκτασης Νο1\n"
      "• Προγραμματισμός ζωνών επέκτασης Νο2\n• Προγραμματισμός ζωνών επέκτασης Νο3\n"
      "• Προγραμματισμός ζωνών επέκτασης Νο4\n• Περιγραφές ζωνών πίνακα\n• Περιγραφές ζωνών επέκτασης Νο1\n"
      "• Περιγραφές ζωνών επέκτασης Νο2\n• Περιγραφές ζωνών επέκτασης Νο3");
  const QMap<int, QString> readAt = {
      {40, QStringLiteral("• Προγραμματισμός ζωνών πίνακα\n• Αντιστοίχιση ζωνών\n"
                          "• Προγραμματισμός ζωνών επέκτασης Νο1\n• Προγραμματισμός ζωνών επέκτασης Νο2")},
      {70, zonesRead}};
  for (const int answered : {40, 70, 100}) {
    SCOPED_TRACE(answered);
    WindowOnModem w;
    ASSERT_TRUE(w.link().connected());
    QList<int> bar;
    QObject::connect(w.window->pageOf<TfrmDownload>()->prgSendGetAll, &QProgressBar::valueChanged,
                     [&bar](int v) { bar << v; });
    w.line.dropCarrierAfterNext(answered);
    w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.link().connected());
    ASSERT_GE(bar.size(), 3);
    ASSERT_EQ(bar.mid(bar.size() - 2), (QList<int>{100, 0}));
    const QString page = pageAt.value(bar[bar.size() - 3]);
    ASSERT_FALSE(page.isEmpty());
    ASSERT_EQ(w.boxes.count(), 1);
    const QString read = readAt.value(answered);
    EXPECT_EQ(w.boxes.shown()[0].text, read.isEmpty() ? str::GetAllStopped.arg(page) : str::GetAllStoppedRead.arg(page, read))
        << w.boxes.shown()[0].text.toStdString();
    EXPECT_EQ(w.boxes.shown()[0].caption, str::GetAllStoppedCaption);
    EXPECT_EQ(w.boxes.shown()[0].flags, 0x40010u);
    EXPECT_EQ(w.offLine, QStringList{str::NoCarrier});
  }
}
