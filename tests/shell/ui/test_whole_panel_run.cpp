// Get all and Send all in the whole main window against a simulated panel
// that records every block and page part it is asked for, in order.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>

#include "PanelSimulator.h"
#include "SimPeripherals.h"
#include "SimRecorder.h"
#include "SimSettings.h"
#include "SimStatus.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "domain/ZoneNames.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MemoryTransport.h"
#include "link/PanelSession.h"
#include "pages/Phones.h"
#include "pages/Times.h"
#include "pages/UserCodes.h"
#include "pages/ZoneCodec.h"
#include "pages/ZoneMap.h"
#include "pages/ZoneTransfer.h"
#include "peripherals/AccessSettings.h"
#include "pages/ui/UEventsPhones.h"
#include "pages/ui/UTimes.h"
#include "peripherals/ui/UDownload.h"
#include "platform/Messages.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsShell.h"
#include "platform/strings/StringsZones.h"
#include "shell/ui/UMain.h"
#include "status/StatusTimer.h"
#include "status/ui/UStatus.h"
#include "shell/ui/WindowFixture.h"
#include "support/FocusTold.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// One call of a page as the run is expected to make it.
struct Call {
  QString frame;
  TransferScope scope;
};

// The fixed order: every page's Get or Send with the board, partition or
// part it moves. zoneBoards: the board tabs the panel model shows;
// routingPartition: the partition the event routing page shows.
QList<Call> expectedCalls(int zoneBoards, int routingPartition) {
  auto call = [](const char* frame, int board = -1, int partition = -1, int part = -1) {
    return Call{QString::fromLatin1(frame), TransferScope{nullptr, board, partition, part}};
  };
  QList<Call> calls{call("frmParameters"), call("frmTimes")};
  for (int p = 0; p < 4; ++p) calls << call("frmTimes", -1, p);
  for (int part : {zonepart::Settings, zonepart::Descriptions})
    for (int b = 0; b < zoneBoards; ++b) calls << call("frmZones", b, -1, part);
  calls << call("frmCodes") << call("frmPGM") << call("frmPhones") << call("frmEncoder");
  for (int part = 0; part < 3; ++part) calls << call("frmGPRS", -1, -1, part);
  calls << call("frmEventsPhones", -1, routingPartition) << call("frmWireless") << call("frmCardReaders")
        << call("frmPowerSupplies") << call("frmDownload");
  return calls;
}

// The program's main window with one customer, connected through the
// interface medium to a simulated panel.
struct ConnectedWindow : test::WindowOnPanel {
  std::shared_ptr<sim::Recording> rec;
  QList<int> bar;         // every value the whole-panel progress bar took
  QList<qint64> barTimes;  // and when, on the link's clock

  explicit ConnectedWindow(const QList<Right>& rights = test::everyRight(), std::uint8_t model = 0x50)
      : WindowOnPanel(test::operatorWith(2, QStringLiteral("installer"), false, rights)) {
    sim::Identity id = sim.identity();
    id.model = model;
    sim.setIdentity(id);
    rec = sim::installRecorder(sim);
    link().Connect();
    EXPECT_TRUE(link().connected());
    m_barWatch = QObject::connect(window->pageOf<TfrmDownload>()->prgSendGetAll, &QProgressBar::valueChanged, [this](int v) {
      bar << v;
      barTimes << link().clock().nowMs();
    });
    rec->clear();
    boxes.clear();
  }
  ~ConnectedWindow() { QObject::disconnect(m_barWatch); }
  // A panel with the commands the pages use, recorded.
  static std::shared_ptr<sim::Recording> equip(sim::PanelSimulator& p) {
    sim::installPeripherals(p);
    sim::installSettingsCommands(p);
    sim::installStatus(p, sim::SimStatusState::sample());
    return sim::installRecorder(p);
  }
  Link& link() { return window->session().link(); }
  // A new login to the panel now at the far end (the zone map is read again).
  void reconnect() {
    link().Disconnect(0);
    link().Connect();
    EXPECT_TRUE(link().connected());
    rec->clear();
  }
  PageFrame* page(const QString& frame) const { return window->page(frame); }
  QPushButton* button(const char* name) const {
    return window->pageOf<TfrmDownload>()->findChild<QPushButton*>(QString::fromLatin1(name));
  }

  // What each call moves when the page alone makes it.
  QList<QStringList> pageByPage(const QList<Call>& calls, TransferDirection direction) {
    QList<QStringList> out;
    for (const Call& c : calls) {
      rec->clear();
      page(c.frame)->transfer(direction, c.scope);
      out << rec->texts();
    }
    rec->clear();
    return out;
  }

 private:
  QMetaObject::Connection m_barWatch;
};

// Where two copies of a block differ: "0D70+49: 3 bytes (at 4: 12 -> 00, ...)".
QString difference(const QString& block, const QByteArray& want, const QByteArray& got) {
  auto byte = [](const QByteArray& b, int i) { return i < b.size() ? quint8(b[i]) : -1; };
  QStringList at;
  for (int i = 0; i < qMax(want.size(), got.size()); ++i)
    if (byte(want, i) != byte(got, i))
      at << QStringLiteral("%1: %2 -> %3").arg(i).arg(byte(want, i), 2, 16, QLatin1Char('0'))
                .arg(byte(got, i), 2, 16, QLatin1Char('0'));
  if (at.isEmpty()) return {};
  return QStringLiteral("%1: %2 bytes (%3)").arg(block).arg(at.size()).arg(at.mid(0, 6).join(QStringLiteral(", ")));
}

QStringList joined(const QList<QStringList>& parts, int count = -1) {
  QStringList out;
  for (int i = 0; i < parts.size() && (count < 0 || i < count); ++i) out += parts[i];
  return out;
}

}  // namespace

TEST(WholePanelRun, EveryPermittedPageMovesInTheFixedOrder) {
  for (const TransferDirection direction : {TransferDirection::Get, TransferDirection::Send}) {
    const bool get = direction == TransferDirection::Get;
    SCOPED_TRACE(get ? "Get all" : "Send all");
    ConnectedWindow w;
    const QList<Call> calls = expectedCalls(5, 0);
    const QList<QStringList> alone = w.pageByPage(calls, direction);
    for (int i = 0; i < calls.size(); ++i)
      EXPECT_FALSE(alone[i].isEmpty()) << calls[i].frame.toStdString() << " moved nothing";
    ASSERT_EQ(w.boxes.count(), 0) << w.boxes.shown()[0].text.toStdString();

    // From the menu's path: the main window is the sender, nothing is asked.
    if (get) w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
    else w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
    EXPECT_EQ(w.rec->texts(), joined(alone));
    EXPECT_EQ(w.boxes.count(), 0);
    const QList<int> percents = get ? QList<int>{7, 14, 21, 28, 35, 42, 48, 54, 61, 68, 75, 82, 86, 90, 100, 0}
                                    : QList<int>{7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 87, 90, 100, 0};
    EXPECT_EQ(w.bar, percents);
    EXPECT_FALSE(w.link().busy());
  }
}

TEST(WholePanelRun, RightsModelAndWirelessItemChooseThePages) {
  struct Case {
    const char* name;
    QList<Right> rights;
    std::uint8_t model;
    bool wirelessItemShown;
    int routingPartition;  // the partition the event routing and times pages show
    QStringList frames;    // the pages expected, in order
    QList<int> bar;
  };
  const QList<Case> cases = {
      {"only the access settings", {Right::Download}, 0x50, true, 0, {"frmDownload"}, {90, 100, 0}},
      {"a 32-zone panel", {Right::Zones}, 0x20, true, 0, {"frmZones"}, {21, 28, 100, 0}},
      {"wireless item hidden", {Right::Wireless, Right::PowerSupplies}, 0x50, false, 0, {"frmPowerSupplies"},
       {86, 100, 0}},
      {"wireless item shown", {Right::Wireless, Right::PowerSupplies}, 0x50, true, 0,
       {"frmWireless", "frmPowerSupplies"}, {75, 86, 100, 0}},
      {"routing of the third partition", {Right::EventsPhones}, 0x50, true, 2, {"frmEventsPhones"}, {68, 100, 0}},
      {"every schedule whichever is shown", {Right::Times}, 0x50, true, 2, {"frmTimes"}, {14, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectedWindow w(c.rights, c.model);
    w.window->navigationElement(QStringLiteral("nvbItemWireless"))->setVisible(c.wirelessItemShown);
    w.window->pageOf<TfrmEventsPhones>()->tabEventsPhones->setCurrentIndex(c.routingPartition);
    w.window->pageOf<TfrmTimes>()->tabAutoArmDisarmParts->setCurrentIndex(c.routingPartition);
    const int boards = c.model == 0x20 ? 2 : 5;
    QList<Call> calls;
    for (const Call& call : expectedCalls(boards, c.routingPartition))
      if (c.frames.contains(call.frame)) calls << call;
    const QList<QStringList> alone = w.pageByPage(calls, TransferDirection::Get);
    w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
    EXPECT_EQ(w.rec->texts(), joined(alone));
    EXPECT_EQ(w.bar, c.bar);
    // The pages still show the partition they showed.
    EXPECT_EQ(w.window->pageOf<TfrmTimes>()->partition(), c.routingPartition);
    EXPECT_EQ(w.window->pageOf<TfrmEventsPhones>()->partition(), c.routingPartition);
    // The zones page stays on the last board it moved.
    if (c.frames.contains(QStringLiteral("frmZones"))) {
      EXPECT_EQ(w.page(QStringLiteral("frmZones"))->findChild<QTabBar*>(QStringLiteral("tabZones"))->currentIndex(),
                boards - 1);
    }
  }
}

TEST(WholePanelRun, AnAbortDuringTheCodesLeavesTheLaterPagesUntouched) {
  ConnectedWindow w;
  const QList<Call> calls = expectedCalls(5, 0);
  const QList<QStringList> alone = w.pageByPage(calls, TransferDirection::Send);
  int codes = 0;
  while (calls[codes].frame != QLatin1String("frmCodes")) ++codes;
  ASSERT_FALSE(alone[codes].isEmpty());
  const QString codesFirst = alone[codes].first();
  const QByteArray pgmBefore = w.sim.page(page::Pgm);
  w.afterFrame = [&] {
    const QStringList seen = w.rec->texts();
    if (!seen.isEmpty() && seen.last() == codesFirst) w.window->hooks.abort();
  };
  w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
  w.afterFrame = nullptr;
  const QStringList seen = w.rec->texts();
  const QStringList before = joined(alone, codes);
  ASSERT_GT(seen.size(), before.size());
  EXPECT_EQ(seen.mid(0, before.size()), before);
  for (const QString& a : seen.mid(before.size())) EXPECT_TRUE(alone[codes].contains(a)) << a.toStdString();
  EXPECT_EQ(w.sim.page(page::Pgm), pgmBefore);
  EXPECT_EQ(w.bar, (QList<int>{7, 14, 21, 28, 35, 100, 0}));
  // The abort broke into the codes' exchange: the run says it stopped
  // there, and that the codes' first write, gone out without its answer,
  // may have been taken (the panel took it).
  ASSERT_EQ(w.boxes.count(), 1);
  EXPECT_EQ(w.boxes.shown()[0].text,
            str::SendAllStoppedTaken.arg(str::NavItemCodes, QStringLiteral("• Προγραμματισμός κωδικών (ίσως ένα μέρος)")))
      << w.boxes.shown()[0].text.toStdString();
  EXPECT_EQ(w.boxes.shown()[0].caption, str::SendAllStoppedCaption);
  // 100 stays for the whole pause, abort or not.
  EXPECT_GE(w.barTimes.last() - w.barTimes[w.barTimes.size() - 2], 500);
  EXPECT_FALSE(w.link().busy());
}

TEST(WholePanelRun, AnAccessCodeTheEncoderRefusesStopsOnlyTheAccessPage) {
  ConnectedWindow w;
  const QList<Call> calls = expectedCalls(5, 0);
  const QList<QStringList> alone = w.pageByPage(calls, TransferDirection::Send);
  const QByteArray accessBefore = w.sim.page(page::Access);
  access::AccessValues v = *access::loadCurrent();
  v.accessCode = QStringLiteral("81");
  ASSERT_TRUE(access::storeCurrent(v));
  w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
  EXPECT_EQ(w.rec->texts(), joined(alone, calls.size() - 1));
  ASSERT_EQ(w.boxes.count(), 1);
  EXPECT_EQ(w.boxes.shown()[0].text, access::encodeErrorText(access::EncodeError::AccessCode));
  EXPECT_EQ(w.sim.page(page::Access), accessBefore);
  EXPECT_EQ(w.bar.mid(w.bar.size() - 3), (QList<int>{90, 100, 0}));
}

TEST(WholePanelRun, AScheduleTimeThatIsNoTimeEndsSendAll) {
  const struct {
    int partition;
    bool arm;  // the arm time, else the disarm time
    const char* text;
  } cases[] = {{0, true, ""}, {1, false, "7:3x"}, {3, true, "24:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partition);
    ConnectedWindow w;
    // Parameters, the general times and the schedules before the bad one.
    const QList<QStringList> alone = w.pageByPage(expectedCalls(5, 0).mid(0, 2 + c.partition), TransferDirection::Send);
    const QByteArray pgmBefore = w.sim.page(page::Pgm);
    const QByteArray accessBefore = w.sim.page(page::Access);
    const QString table = times::partTable(c.partition);
    TimesPartRow row = TimesPage::loadParts(w.data->currentCustomerId())->at(c.partition);
    const TimesPartRow before = row;
    SchedulePeriod& period = row.period[4];
    (c.arm ? period.armEnable : period.disarmEnable) = true;
    (c.arm ? period.armTime : period.disarmTime) = QString::fromLatin1(c.text);
    ASSERT_TRUE(storeRowValues(table, row.key, before.values(), row.values()));

    w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
    EXPECT_EQ(w.rec->texts(), joined(alone));
    // The page's refusal, then the run's word that it stopped there.
    ASSERT_EQ(w.boxes.count(), 2);
    EXPECT_EQ(w.boxes.shown()[0].text, str::TimesBadTime.arg(QString::fromLatin1(c.text)));
    EXPECT_EQ(w.boxes.shown()[0].caption, str::TimesErrorCaption);
    // What of the times went before the refusal: the general times and the
    // schedules before the bad one.
    QStringList sent{QStringLiteral("• Γενικοί χρόνοι")};
    for (int p = 1; p <= c.partition; ++p) sent << QStringLiteral("• Αυτόματη όπλιση-αφόπλιση %1ου τμήματος").arg(p);
    EXPECT_EQ(w.boxes.shown()[1].text, str::SendAllStoppedTaken.arg(str::NavItemTimes, sent.join(u'\n')))
        << w.boxes.shown()[1].text.toStdString();
    EXPECT_EQ(w.sim.page(page::Pgm), pgmBefore);
    EXPECT_EQ(w.sim.page(page::Access), accessBefore);
    EXPECT_EQ(w.bar, (QList<int>{7, 14, 100, 0}));
    EXPECT_FALSE(w.link().busy());
    EXPECT_FALSE(w.link().wholePanelRun());
    EXPECT_TRUE(w.button("btnSendAll")->isEnabled());
  }
}

TEST(WholePanelRun, WhileAPageShowsItsBoxNothingElseStarts) {
  ConnectedWindow w;
  access::AccessValues v = *access::loadCurrent();
  v.accessCode = QStringLiteral("81");  // the access page refuses it with a box
  ASSERT_TRUE(access::storeCurrent(v));
  int framesAtTheBox = -1;
  QStringList sentDuringTheBox;
  const MessageHandler previous = setMessageHandler([&](const MessageRequest&) {
    framesAtTheBox = w.rec->texts().size();
    QMetaObject::invokeMethod(w.page(QStringLiteral("frmStatus")), "tmrStatusTimer");
    w.button("btnGetAll")->click();
    if (auto* get = w.page(QStringLiteral("frmParameters"))->findChild<QPushButton*>(QStringLiteral("btnGetParameters")))
      get->click();
    sentDuringTheBox = w.rec->texts().mid(framesAtTheBox);
    return int(mb::IdOk);
  });
  w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
  setMessageHandler(previous);
  ASSERT_GE(framesAtTheBox, 0);
  EXPECT_TRUE(sentDuringTheBox.isEmpty()) << sentDuringTheBox.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(w.link().wholePanelRun());
  EXPECT_TRUE(w.button("btnGetAll")->isEnabled());
}

TEST(WholePanelRun, TheButtonsAndTheMenuAskOnceAndCancelChangesNothing) {
  struct Case {
    const char* control;
    bool menu;
    int answer;
  };
  for (const Case& c : {Case{"btnGetAll", false, mb::IdCancel}, Case{"btnSendAll", false, mb::IdCancel},
                        Case{"mnuGetAll", true, mb::IdCancel}, Case{"mnuSendAll", true, mb::IdCancel},
                        Case{"btnSendAll", false, mb::IdOk}, Case{"mnuGetAll", true, mb::IdOk}}) {
    SCOPED_TRACE(std::string(c.control) + (c.answer == mb::IdOk ? " OK" : " Cancel"));
    ConnectedWindow w;
    const QString before = c.menu ? QStringLiteral("tabZones") : QStringLiteral("tabDownload");
    w.window->showTab(before);
    QStringList tabsSeen;
    w.afterFrame = [&] { tabsSeen << w.window->pagAllPages->currentWidget()->objectName(); };
    w.boxes.answer(c.answer);
    if (c.menu) w.window->menuAction(QString::fromLatin1(c.control))->trigger();
    else w.button(c.control)->click();
    ASSERT_EQ(w.boxes.count(), 1);
    const bool get = QByteArray(c.control).contains("Get");
    EXPECT_EQ(w.boxes.shown()[0].text, get ? str::GetAllQuestion : str::SendAllQuestion);
    EXPECT_EQ(w.boxes.shown()[0].caption, get ? str::GetAllCaption : str::SendAllCaption);
    EXPECT_EQ(w.boxes.shown()[0].flags, 0x40031u);
    if (c.answer == mb::IdCancel) {
      EXPECT_TRUE(w.rec->accesses().isEmpty());
      EXPECT_TRUE(w.bar.isEmpty());
      EXPECT_EQ(w.window->pagAllPages->currentWidget()->objectName(), before);
    } else {
      EXPECT_FALSE(w.rec->accesses().isEmpty());
      EXPECT_EQ(w.bar.last(), 0);
      // The menu brings the access page to the front for the run.
      EXPECT_EQ(tabsSeen.count(QStringLiteral("tabDownload")), tabsSeen.size());
    }
  }
}

TEST(WholePanelRun, NothingStartsDuringTheClosingPause) {
  ConnectedWindow w({Right::Download});
  // Clicks that arrive while the bar stands at 100.
  QObject::connect(w.window->pageOf<TfrmDownload>()->prgSendGetAll, &QProgressBar::valueChanged, [&](int v) {
    if (v != 100) return;
    QMetaObject::invokeMethod(w.button("btnGetAll"), "click", Qt::QueuedConnection);
    QMetaObject::invokeMethod(w.window->menuAction(QStringLiteral("mnuSendAll")), "trigger", Qt::QueuedConnection);
    TfrmDownload* page = w.window->pageOf<TfrmDownload>();
    QMetaObject::invokeMethod(page, [page] { page->sendClicked(); }, Qt::QueuedConnection);
  });
  w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
  QApplication::processEvents();
  EXPECT_EQ(w.boxes.count(), 0);
  EXPECT_EQ(w.rec->texts(), (QStringList{"RP 8.0"}));
  EXPECT_EQ(w.bar, (QList<int>{90, 100, 0}));
  // And afterwards the controls are back.
  EXPECT_TRUE(w.button("btnGetAll")->isEnabled());
  EXPECT_TRUE(w.window->menuAction(QStringLiteral("mnuSendAll"))->isEnabled());
}

TEST(WholePanelRun, AfterTheLineIsLostOnlyConnectIsUsable) {
  ConnectedWindow w;
  const QList<Call> calls = expectedCalls(5, 0);
  const QList<QStringList> alone = w.pageByPage(calls, TransferDirection::Get);
  int frames = 0;
  w.afterFrame = [&] {
    if (++frames == 20) Q_EMIT w.medium.connectionLost();
  };
  w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
  EXPECT_FALSE(w.link().connected());
  // Nothing went out after the frame the loss came with, not even the rest
  // of that page's blocks.
  EXPECT_EQ(w.rec->texts(), joined(alone).mid(0, 20));
  EXPECT_EQ(w.bar.mid(w.bar.size() - 2), (QList<int>{100, 0}));
  // The 20th frame is one of expansion 1's settings blocks: the main
  // board's settings, and the map with them, were read.
  ASSERT_EQ(w.boxes.count(), 1);
  EXPECT_EQ(w.boxes.shown()[0].text,
            str::GetAllStoppedRead.arg(str::NavItemZones,
                                       QStringLiteral("• Προγραμματισμός ζωνών πίνακα\n• Αντιστοίχιση ζωνών")))
      << w.boxes.shown()[0].text.toStdString();
  EXPECT_TRUE(w.window->menuAction(QStringLiteral("mnuConnect"))->isEnabled());
  EXPECT_FALSE(w.window->menuAction(QStringLiteral("mnuGetAll"))->isEnabled());
  EXPECT_FALSE(w.button("btnGetAll")->isEnabled());
}

TEST(WholePanelRun, TheLineLostWhileTheQuestionIsOpenLeavesConnectUsable) {
  ConnectedWindow w;
  // The communicator goes away while the operator reads the question.
  const MessageHandler previous = setMessageHandler([&w](const MessageRequest&) {
    Q_EMIT w.medium.connectionLost();
    return int(mb::IdOk);
  });
  w.button("btnGetAll")->click();
  setMessageHandler(previous);
  EXPECT_FALSE(w.link().connected());
  EXPECT_TRUE(w.rec->texts().isEmpty());
  EXPECT_TRUE(w.window->menuAction(QStringLiteral("mnuConnect"))->isEnabled());
  EXPECT_FALSE(w.button("btnGetAll")->isEnabled());
}

// Noise shaped where the pages refuse what no panel holds: the zone map is
// a permutation, user codes have 4 to 6 digits, phone numbers are digits.
void shapedNoise(sim::PanelSimulator& panel, QRandomGenerator& random) {
  auto noise = [&random](int size) {
    QByteArray b(size, '\0');
    for (char& c : b) c = char(random.bounded(256));
    return b;
  };
  // Nibbles, high first, `digits` digits then F up to `nibbles`.
  auto digits = [&random](int count, int nibbles) {
    QByteArray b(nibbles / 2, char(0xFF));
    for (int i = 0; i < count; ++i) {
      const int d = random.bounded(10);
      b[i / 2] = char(i % 2 ? (quint8(b[i / 2]) & 0xF0) | d : (quint8(b[i / 2]) & 0x0F) | (d << 4));
    }
    return b;
  };
  const std::uint16_t panelCode = panel.panelCode(), accessCode = panel.accessCode();
  panel.setMemory(0, noise(sim::PanelSimulator::MemorySize));
  for (std::uint8_t p = 1; p < 0x10; ++p)
    if (!panel.pageParts(p).isEmpty()) panel.setPage(p, noise(panel.page(p).size()));
  panel.setPanelCode(panelCode);  // the customer still logs in
  panel.setAccessCode(accessCode);
  QByteArray map = ZoneNumberingA();
  std::shuffle(map.begin(), map.end(), random);
  panel.setMemory(zoneblock::MapAddress, map);
  for (int code = 0; code < usercodes::Codes; ++code)
    panel.setMemory(usercodes::Address + 3 * code, digits(random.bounded(3) ? 4 + random.bounded(3) : 0, 6));
  panel.setMemory(usercodes::Address + 485, QByteArray(1, char(random.bounded(11) == 10 ? 0x0F : random.bounded(10))));
  QByteArray phones;
  for (int n = 0; n < phones::Numbers; ++n) phones += digits(random.bounded(phones::MaxSlowLength + 1), 18);
  panel.setPage(phones::PageNumber, phones);
}

// A panel image goes out through Get all and into a blank panel through
// Send all: every block and page the pages read comes back byte for byte.
// The image is one the program wrote itself from rows decoded out of noise,
// so every value in it is one the pages can hold.
TEST(WholePanelRun, GetAllThenSendAllCopiesAPanel) {
  ConnectedWindow w;
  QRandomGenerator random(17);
  shapedNoise(w.sim, random);
  sim::PanelSimulator written;
  ConnectedWindow::equip(written);
  w.reconnect();
  w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
  w.panel = &written;
  w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
  for (const MessageRequest& box : w.boxes.shown()) ADD_FAILURE() << "noise: " << box.text.toStdString();
  w.boxes.clear();

  // The round trip proper.
  sim::PanelSimulator source;
  const auto read = ConnectedWindow::equip(source);
  source.setMemory(0, written.memory(0, sim::PanelSimulator::MemorySize));
  for (std::uint8_t p = 1; p < 0x10; ++p)
    if (!written.pageParts(p).isEmpty()) source.setPage(p, written.page(p));
  w.panel = &source;
  w.reconnect();
  read->clear();
  w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
  sim::PanelSimulator blank;
  const auto sent = ConnectedWindow::equip(blank);
  w.panel = &blank;
  w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
  for (const MessageRequest& box : w.boxes.shown()) ADD_FAILURE() << box.text.toStdString();

  QStringList differences;
  for (const auto& [address, length] : read->memoryBlocks())
    differences << difference(QStringLiteral("%1+%2").arg(address, 4, 16, QLatin1Char('0')).arg(length),
                              source.memory(address, length), blank.memory(address, length));
  for (int p : read->pages())
    differences << difference(QStringLiteral("page %1").arg(p), source.page(std::uint8_t(p)), blank.page(std::uint8_t(p)));
  differences.removeAll(QString());
  EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
  // Send all writes exactly the bytes and pages Get all reads.
  EXPECT_EQ(sent->coveredBytes(sim::Access::WriteMemory), read->coveredBytes(sim::Access::ReadMemory));
  EXPECT_EQ(sent->pages(), read->pages());
}


namespace {

// Answers the next box with its default button once it is up: a real box,
// after which the main window is not active until the platform says so.
void answerRealBoxWithDefault() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) {
    QTimer::singleShot(1, [] { answerRealBoxWithDefault(); });
    return;
  }
  box->defaultButton()->click();
}

}  // namespace

// Get all from the access page's own button: the run greys the button with
// the focus left on it, from its first page to its last (a page's end does
// not free the controls), so nothing is told of the focus; the button is
// usable again when the run ends. When the line is lost the button stays
// greyed: the focus moves on then, once, to the page's first field (not out
// to the navigation). A real question box gives the window its activity
// and the button its focus back as it closes, before the run locks: that
// alone is told.
TEST(WholePanelRun, TheFocusStaysOnTheButtonThatStartedTheRun) {
  const struct {
    const char* name;
    bool realBox;
    bool loseLine;  // after the 20th frame
    const char* endsOn;
    QStringList during;  // the window's focus at each frame
    QStringList told;    // what got the focus in the window from the press on
  } cases[] = {
      {"scripted box", false, false, "btnGetAll", {"btnGetAll"}, {}},
      {"real box", true, false, "btnGetAll", {"btnGetAll"}, {"btnGetAll"}},
      {"line lost", false, true, "edtPanelCode", {"btnGetAll"}, {"edtPanelCode"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectedWindow w;
    QApplication::setActiveWindow(w.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    w.window->showTab(QStringLiteral("tabDownload"));
    QPushButton* getAll = w.button("btnGetAll");
    getAll->setFocus();
    ASSERT_EQ(w.window->focusWidget(), getAll);
    QStringList during;  // the window's focus at each frame
    int frames = 0;
    w.afterFrame = [&] {
      const QString now = test::focusName(w.window->focusWidget());
      if (during.isEmpty() || during.last() != now) during << now;
      if (c.loseLine && ++frames == 20) Q_EMIT w.medium.connectionLost();
    };
    MessageHandler previous;
    if (c.realBox) {
      previous = setMessageHandler({});
      installMessageBoxes();
      QTimer::singleShot(0, [] { answerRealBoxWithDefault(); });
    }
    test::FocusTold reader(w.window.get());
    QTest::keyClick(getAll, Qt::Key_Space);
    if (c.realBox) setMessageHandler(previous);
    w.afterFrame = nullptr;
    ASSERT_FALSE(w.rec->texts().isEmpty());
    EXPECT_EQ(during, c.during) << during.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(reader.told, c.told) << reader.told.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(test::focusName(w.window->focusWidget()), QString::fromLatin1(c.endsOn));
    if (c.loseLine) {  // the question, then the run's word that it stopped
      ASSERT_EQ(w.boxes.count(), 2);
      EXPECT_EQ(w.boxes.shown()[1].caption, str::GetAllStoppedCaption);
    }
  }
}

// Get all from the menu or the toolbar: the access page is shown and the
// focus goes to its first field, whether it was on a page now hidden or the
// access page kept a button of its own as its focus from before; the field
// is never greyed, so the focus stays there.
TEST(WholePanelRun, FromTheMenuOrTheToolbarTheFocusGoesToTheAccessPagesFirstField) {
  const struct {
    const char* name;
    bool toolbar;
    const char* keptOnAccessPage;  // the access page's focus from an earlier visit
  } cases[] = {{"menu", false, nullptr}, {"toolbar", true, nullptr}, {"menu, Send all kept", false, "btnSendAll"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectedWindow w;
    QApplication::setActiveWindow(w.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    TfrmDownload* access = w.window->pageOf<TfrmDownload>();
    if (c.keptOnAccessPage) {
      w.window->showTab(QStringLiteral("tabDownload"));
      w.button(c.keptOnAccessPage)->setFocus();
    }
    w.window->showTab(QStringLiteral("tabCustomers"));
    QWidget* town = w.window->page(QStringLiteral("frmCustomers"))->findChild<QWidget*>(QStringLiteral("edtTown"));
    ASSERT_NE(town, nullptr);
    town->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), town);
    QStringList during;  // where the window's focus was at each frame
    w.afterFrame = [&] {
      const QString now = test::focusName(w.window->focusWidget());
      if (during.isEmpty() || during.last() != now) during << now;
    };
    test::FocusTold reader(w.window.get());
    QAction* getAll = w.window->menuAction(QStringLiteral("mnuGetAll"));
    if (c.toolbar) {
      auto* bar = w.window->findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
      ASSERT_NE(bar, nullptr);
      auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(getAll));
      ASSERT_NE(button, nullptr);
      button->click();
    } else {
      getAll->trigger();
    }
    w.afterFrame = nullptr;
    ASSERT_FALSE(w.rec->texts().isEmpty());
    EXPECT_EQ(w.window->pagAllPages->currentWidget()->objectName(), QStringLiteral("tabDownload"));
    EXPECT_EQ(during, QStringList{QStringLiteral("edtPanelCode")});
    EXPECT_EQ(reader.told, QStringList{QStringLiteral("edtPanelCode")});
    EXPECT_EQ(w.window->focusWidget(), static_cast<QWidget*>(access->edtPanelCode)) << test::focusName(w.window->focusWidget()).toStdString();
  }
}

namespace {

// The shares of the zones page a stopped whole-panel run names, and where
// each lives in the panel.
struct ZoneShare {
  QString name;
  QList<QPair<int, int>> blocks;  // panel memory: address, length
};

QList<ZoneShare> zoneShares() {
  using namespace zoneblock;
  QList<ZoneShare> shares;
  for (int b = 0; b < kZoneBoards; ++b)
    shares << ZoneShare{zoneDataShares(b).first(),
                        {{FlagsAddress(b), 16}, {OptionsAddress(b), 16}, {PartitionsAddress(b), 16},
                         {DelaysAddress(b), 16}, {CodesAddress(b), CodesSize}, {FollowingAddress + 2 * b, 2}}};
  shares << ZoneShare{str::ZonesShareMap, {{MapAddress, MapSize}}};
  for (int b = 0; b < kZoneBoards; ++b)
    shares << ZoneShare{zoneDescriptionsShares(b).first(), {{DescriptionsAddress(b), 256}, {PresetsAddress(b), 16}}};
  return shares;
}

// What of a customer's zone rows a share holds: a board's settings, every
// row's zone number, or a board's descriptions.
QList<ZoneBoardRows> loadZones(qint64 customerId) {
  QList<ZoneBoardRows> boards;
  for (int b = 0; b < kZoneBoards; ++b) boards << ZonePage::loadBoard(customerId, b).value_or(ZoneBoardRows{});
  return boards;
}

QStringList shareOf(const QList<ZoneBoardRows>& boards, int share) {
  QStringList out;
  const int board = share % (kZoneBoards + 1);
  const bool map = share == kZoneBoards;
  const bool descriptions = share > kZoneBoards;
  for (int b = 0; b < kZoneBoards; ++b) {
    if (!map && b != board) continue;
    for (ZoneRow row : boards.value(b)) {
      if (map) {
        out << row.zoneNumber;
      } else if (descriptions) {
        out << row.description;
      } else {
        row.description.clear();
        row.zoneNumber.clear();
        const QVariantMap values = zoneRowChanges(ZoneRow{}, row);
        for (auto it = values.begin(); it != values.end(); ++it) out << it.key() + u'=' + it.value().toString();
      }
    }
  }
  return out;
}

QByteArray shareBytes(const sim::PanelSimulator& panel, const ZoneShare& share, int block) {
  return panel.memory(share.blocks[block].first, share.blocks[block].second);
}

// How much of a share the panel holds, next to a panel that got all of it
// and one that got none of it: "whole", "part" or "none".
QString heldBy(const sim::PanelSimulator& panel, const sim::PanelSimulator& full, const sim::PanelSimulator& blank,
               const ZoneShare& share) {
  int fromFull = 0, fromBlank = 0;
  for (int i = 0; i < share.blocks.size(); ++i) {
    fromFull += shareBytes(panel, share, i) == shareBytes(full, share, i);
    fromBlank += shareBytes(panel, share, i) == shareBytes(blank, share, i);
  }
  if (fromFull == share.blocks.size()) return QStringLiteral("whole");
  if (fromBlank == share.blocks.size()) return QStringLiteral("none");
  return QStringLiteral("part");
}

}  // namespace

// Get all and Send all stopped inside the zones page, by a lost line or by
// Abort: the box names what of the page was read (sent) and nothing else,
// and that is what the rows (the panel) hold: the shares it names whole,
// the one it names in part, and of the rest nothing.
TEST(WholePanelRun, StoppedInsideTheZonesTheBoxSaysWhatWasReadOrSent) {
  const QString main = zoneDataShares(0).first(), map = str::ZonesShareMap;
  const struct {
    const char* name;
    bool get;
    bool abort;         // else the line is lost
    const char* at;     // the frame the stop comes with, as the panel records it
    QStringList lines;  // what the box names (none: the box of a page not moved at all)
    QStringList part;   // the shares named in part (a Send's)
    // Of those, the ones whose last write went out and lost its answer: the
    // panel holds them whole.
    QStringList lastUnanswered = {};
  } cases[] = {
      {"Get, line lost in expansion 2's settings", true, false, "R 01C0+16",
       {main, map, zoneDataShares(1).first()}, {}},
      {"Send, line lost in expansion 2's settings", false, false, "W 01C0+16",
       {main, map, zoneDataShares(1).first(), zoneDataShares(2).first() + QStringLiteral(" (ένα μέρος)")},
       {zoneDataShares(2).first()}},
      {"Get, Abort in expansion 1's descriptions", true, true, "R 0950+64",
       {main, map, zoneDataShares(1).first(), zoneDataShares(2).first(), zoneDataShares(3).first(),
        zoneDataShares(4).first(), zoneDescriptionsShares(0).first()},
       {}},
      {"Send, Abort in expansion 1's descriptions", false, true, "W 0950+64",
       {main, map, zoneDataShares(1).first(), zoneDataShares(2).first(), zoneDataShares(3).first(),
        zoneDataShares(4).first(), zoneDescriptionsShares(0).first(),
        zoneDescriptionsShares(1).first() + QStringLiteral(" (ένα μέρος)")},
       {zoneDescriptionsShares(1).first()}},
      {"Get, line lost in the main board's settings", true, false, "R 0100+16", {}, {}},
      {"Send, line lost in the main board's settings", false, false, "W 0100+16",
       {main + QStringLiteral(" και αντιστοίχιση ζωνών (ένα μέρος)")}, {main}},
      {"Send, line lost at the main board's first block", false, false, "W 00B0+16",
       {main + QStringLiteral(" και αντιστοίχιση ζωνών (ίσως ένα μέρος)")}, {main}},
      {"Send, line lost at expansion 2's last write", false, false, "W 0084+2",
       {main, map, zoneDataShares(1).first(), zoneDataShares(2).first() + QStringLiteral(" (ένα μέρος, ίσως όλο)")},
       {zoneDataShares(2).first()}, {zoneDataShares(2).first()}},
      {"Send, line lost at the main board's last write", false, false, "W 0080+2",
       {main + QStringLiteral(" και αντιστοίχιση ζωνών (ένα μέρος, ίσως όλο)")}, {main, map}, {main, map}},
      {"Send, Abort at expansion 1's last description", false, true, "W 0D20+16",
       {main, map, zoneDataShares(1).first(), zoneDataShares(2).first(), zoneDataShares(3).first(),
        zoneDataShares(4).first(), zoneDescriptionsShares(0).first(),
        zoneDescriptionsShares(1).first() + QStringLiteral(" (ένα μέρος, ίσως όλο)")},
       {zoneDescriptionsShares(1).first()}, {zoneDescriptionsShares(1).first()}},
  };
  const QList<ZoneShare> shares = zoneShares();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList whole = c.lines;  // the shares named whole
    whole.removeIf([](const QString& line) { return line.endsWith(u')'); });
    auto stopAt = [&c](ConnectedWindow& w, const sim::Recording& rec) {
      w.afterFrame = [&w, &rec, &c] {
        if (rec.texts().isEmpty() || rec.texts().last() != QLatin1String(c.at)) return;
        if (c.abort) w.window->hooks.abort();
        else Q_EMIT w.medium.connectionLost();
      };
    };
    QString box;
    if (c.get) {
      // What a Get all that is not stopped reads from the same panel.
      QList<ZoneBoardRows> panelRows;
      {
        ConnectedWindow ref;
        QRandomGenerator random(23);
        shapedNoise(ref.sim, random);
        ref.window->pageOf<TfrmDownload>()->btnGetAllClick(ref.window.get());
        ASSERT_EQ(ref.boxes.count(), 0) << ref.boxes.shown()[0].text.toStdString();
        panelRows = loadZones(ref.data->currentCustomerId());
      }
      ConnectedWindow w;
      QRandomGenerator random(23);
      shapedNoise(w.sim, random);
      const QList<ZoneBoardRows> before = loadZones(w.data->currentCustomerId());
      stopAt(w, *w.rec);
      w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
      const QList<ZoneBoardRows> after = loadZones(w.data->currentCustomerId());
      ASSERT_EQ(w.boxes.count(), 1);
      box = w.boxes.shown()[0].text;
      for (int s = 0; s < shares.size(); ++s) {
        SCOPED_TRACE(shares[s].name.toStdString());
        ASSERT_NE(shareOf(panelRows, s), shareOf(before, s));
        EXPECT_EQ(shareOf(after, s), whole.contains(shares[s].name) ? shareOf(panelRows, s) : shareOf(before, s));
      }
    } else {
      // Rows that differ from a blank panel everywhere, sent whole to one
      // panel and stopped on the way to another.
      ConnectedWindow w;
      QRandomGenerator random(23);
      shapedNoise(w.sim, random);
      w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
      sim::PanelSimulator full, blank, pristine;
      ConnectedWindow::equip(full);
      ConnectedWindow::equip(pristine);
      const auto rec = ConnectedWindow::equip(blank);
      w.panel = &full;
      w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
      ASSERT_EQ(w.boxes.count(), 0) << w.boxes.shown()[0].text.toStdString();
      w.panel = &blank;
      stopAt(w, *rec);
      w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
      ASSERT_EQ(w.boxes.count(), 1);
      box = w.boxes.shown()[0].text;
      for (const ZoneShare& share : shares) {
        SCOPED_TRACE(share.name.toStdString());
        for (int i = 0; i < share.blocks.size(); ++i)
          ASSERT_NE(shareBytes(full, share, i), shareBytes(pristine, share, i)) << i;
        const QString held = whole.contains(share.name) || c.lastUnanswered.contains(share.name)
                                 ? QStringLiteral("whole")
                             : c.part.contains(share.name) ? QStringLiteral("part")
                                                           : QStringLiteral("none");
        EXPECT_EQ(heldBy(blank, full, pristine, share), held);
      }
    }
    QStringList items;
    for (const QString& line : c.lines) items << QStringLiteral("• ") + line;
    const QString page = str::NavItemZones;
    const QString text = c.lines.isEmpty() ? (c.get ? str::GetAllStopped : str::SendAllStopped).arg(page)
                         : c.get           ? str::GetAllStoppedRead.arg(page, items.join(u'\n'))
                                           : str::SendAllStoppedTaken.arg(page, items.join(u'\n'));
    EXPECT_EQ(box, text);
  }
}

// A page moved in one write, Send all stopped as that write lost its
// answer: the panel holds the page whole, and the box says it may.
TEST(WholePanelRun, StoppedAtAPagesOneWriteTheBoxSaysItMayBeWhole) {
  ConnectedWindow w;
  QRandomGenerator random(23);
  shapedNoise(w.sim, random);
  w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get());
  ASSERT_EQ(w.boxes.count(), 0) << w.boxes.shown()[0].text.toStdString();
  // What a Send all that is not stopped writes there.
  sim::PanelSimulator full, blank;
  ConnectedWindow::equip(full);
  const auto rec = ConnectedWindow::equip(blank);
  w.panel = &full;
  w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
  ASSERT_EQ(w.boxes.count(), 0) << w.boxes.shown()[0].text.toStdString();
  ASSERT_NE(full.memory(0x0090, 20), blank.memory(0x0090, 20));
  w.panel = &blank;
  w.afterFrame = [&] {
    if (!rec->texts().isEmpty() && rec->texts().last() == QLatin1String("W 0090+20")) Q_EMIT w.medium.connectionLost();
  };
  w.window->pageOf<TfrmDownload>()->btnSendAllClick(w.window.get());
  w.afterFrame = nullptr;
  EXPECT_EQ(rec->texts().filter(QStringLiteral("W 0090")).size(), 1);
  EXPECT_EQ(blank.memory(0x0090, 20), full.memory(0x0090, 20));
  ASSERT_EQ(w.boxes.count(), 1);
  EXPECT_EQ(w.boxes.shown()[0].text,
            str::SendAllStoppedTaken.arg(str::NavItemCardReaders,
                                         QStringLiteral("• Προγραμματισμός καρταναγνωστών (ίσως όλο)")));
}
