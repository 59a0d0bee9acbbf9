// The person ends a connection attempt (the disconnect button, Abort) on a
// medium that logs in twice or waits between its steps: no later step of
// the attempt logs in, wakes or waits for anything, and the attempt ends off
// line without a connection, its port closed, its balloons withdrawn and no
// box that blames the medium; nothing goes out after the goodbye, and the
// panel's goodbye goes only to the panel. A GSM modem that woke the panel
// is left as it was found.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include "CloudRelaySim.h"
#include "GsmModemSim.h"
#include "MediaFixture.h"
#include "link/CallBackLine.h"
#include "link/CloudTransport.h"
#include "link/CommunicationController.h"
#include "link/PanelSession.h"
#include "link/SerialTransport.h"
#include "link/ServerTransport.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsMedia.h"
#include "support/TestMedia.h"

using namespace orvane;
using namespace orvane::sim;
using namespace orvane::test;

namespace {

// Where in the attempt the person presses.
enum class When {
  ModemSetUp,
  Dialling,
  FirstLogin,
  ModemArmedAgain,
  CallbackWait,
  SecondLogin,
  WakeUp,
  WakeUpSms,
  WakeUpCall
};
// Abort then the disconnect button at once: closing the program during an
// attempt aborts it, and the person may press both.
enum class Press { Disconnect, Abort, AbortThenDisconnect };

bool isLogin(const QByteArray& frame) { return frame.startsWith("(50"); }

// One medium's attempt with the press arranged at its point, and what it
// sent on the way: the frames the panel's side got, and for the dynamic IP
// the wake-up and the wait for the communicator's call.
class Rig {
 public:
  virtual ~Rig() = default;
  virtual Link& link() = 0;
  virtual const ScriptedMessages& boxes() const = 0;
  virtual void connect(When when, const std::function<void()>& press) = 0;
  virtual QList<QByteArray> sent() const = 0;
  // The frames of the medium's goodbye.
  virtual int goodbyeFrames() const = 0;
  // Whatever the attempt's end still has on its way has arrived.
  virtual void settle() {}
  // Something of the medium is still open (a port, a listening server).
  virtual bool lineOpen() const = 0;
  // The medium is left as it was found: a Connect without a press goes as
  // far as it would have gone.
  virtual void expectLeftAsFound() {}
};

// The cloud relay 3 s from the panel: every login's answer comes six polls
// after its request, and the press comes before the next poll.
class RelayRig : public Rig {
 public:
  RelayRig() {
    useTestPanel(sim);
    EXPECT_TRUE(relay.listen(0));
    relay.pacePolls(500);
    CloudRelaySim::Script s;
    s.distanceMs = 3000;
    relay.setScript(s);
    CloudSettings settings;
    settings.port = relay.port();
    cloud.setSettings(settings);
    cloud.setTiming(2000, 50, 10);
    cloud.setCloudId([] { return QStringLiteral("00112233AABBCCDD"); });
    useTestCustomer(m_link);
    useScaledClock(m_link);
    m_link.setTransport(&cloud);
    m_link.setMedium(test::mediumOf(Medium::Cloud));
  }
  ~RelayRig() override { m_link.setTransport(nullptr); }
  Link& link() override { return m_link; }
  const ScriptedMessages& boxes() const override { return m_boxes; }
  void connect(When when, const std::function<void()>& press) override {
    const int pressAt = when == When::SecondLogin ? 2 : 1;
    int logins = 0;
    relay.setLogSink([&](const QString& text) {
      if (text.startsWith(QLatin1String("frame request")) && text.contains(QLatin1String("(50")) && ++logins == pressAt)
        QTimer::singleShot(0, &m_link, press);
    });
    m_link.Connect();
    relay.setLogSink({});
  }
  QList<QByteArray> sent() const override {
    QList<QByteArray> frames;
    for (const QByteArray& json : relay.jsonTexts()) {
      const QByteArray frame = QJsonDocument::fromJson(json).object().value(QStringLiteral("data")).toString().toLatin1();
      if (!frame.isEmpty()) frames << frame;
    }
    return frames;
  }
  int goodbyeFrames() const override { return 1; }
  bool lineOpen() const override { return cloud.isOpen(); }
  void settle() override {
    spinUntil([this] { return !sent().isEmpty() && sent().last() == DisconnectFrame; }, 5000);
  }

 private:
  RecordingShell m_shell;
  ScriptedMessages m_boxes;
  PanelSimulator sim;
  CloudRelaySim relay{sim};
  CloudTransport cloud;
  Link m_link;
};

// The PSTN modem whose panel calls back: a login, the modem armed again
// while the panel hangs up, its call answered, the second login.
class ModemRig : public Rig {
 public:
  ModemRig() { line.modem.ringsAtMs = {3000, 6000, 9000}; }
  Link& link() override { return line.link; }
  const ScriptedMessages& boxes() const override { return line.boxes; }
  void connect(When when, const std::function<void()>& press) override {
    int logins = 0;
    bool pressed = false;
    // At the time the frame or command goes out (or this long after),
    // before anything answers it.
    const auto pressNow = [&](int afterMs = 0) {
      pressed = true;
      line.clock->at(line.clock->nowMs() + afterMs, press);
    };
    // The panel calls once the modem waits for it, after the press.
    if (when == When::CallbackWait) line.modem.ringsAtMs = {6000, 9000, 12000};
    line.modem.onPanelFrame = [&](const QByteArray& frame) {
      if (!isLogin(frame)) return;
      ++logins;
      if ((when == When::FirstLogin && logins == 1) || (when == When::SecondLogin && logins == 2)) pressNow();
    };
    line.modem.onCommand = [&](const QByteArray& command) {
      if (pressed) return;
      if (when == When::ModemSetUp && logins == 0 && command == "ATE0V1X0&K3") pressNow();
      if (when == When::Dialling && command.startsWith("ATDT")) pressNow();
      if (when == When::ModemArmedAgain && logins == 1 && command == "ATE0") pressNow();
      // The last of the modem's commands armed again: then the wait for the call.
      if (when == When::CallbackWait && logins == 1 && command == "ATS7=250S10=255") pressNow(500);
    };
    line.link.Connect();
    line.modem.onPanelFrame = {};
    line.modem.onCommand = {};
  }
  QList<QByteArray> sent() const override { return line.medium.frames(); }
  int goodbyeFrames() const override { return 2; }
  bool lineOpen() const override { return line.medium.isOpen(); }

 private:
  ModemLine line;
};

// TCP/IP with the dynamic IP: the communicator is woken this way and never
// calls in; the steps of the wake-up are recorded.
class DynamicIpRigBase : public Rig {
 public:
  explicit DynamicIpRigBase(WakeUp wakeUp) {
    controller.addressServices().urls.clear();  // no public address
    values.medium = Medium::Tcp;
    values.dynamicIp = true;
    values.wakeUp = wakeUp;
    values.dynamicIpPhone = QStringLiteral("6900000001");
    values.dynamicIpPort = QStringLiteral("0");
    controller.pageValues = [this] { return values; };
    controller.dialogs.waitForCall = [this] {
      steps << "the wait for the call";
      return false;
    };
    useTestCustomer(link());
    useScaledClock(link());
  }
  Link& link() override { return controller.session().link(); }
  const ScriptedMessages& boxes() const override { return m_boxes; }
  int goodbyeFrames() const override { return 0; }

 protected:
  TempHome home;
  RecordingShell m_shell;
  ScriptedMessages m_boxes;
  mutable CommunicationController controller;
  CommunicationSettings values;
  QList<QByteArray> steps;
};

// Woken by an SMS the operator sends: the press comes while the public
// address is looked up.
class DynamicIpRig : public DynamicIpRigBase {
 public:
  DynamicIpRig() : DynamicIpRigBase(WakeUp::SmsByPhone) {
    controller.dialogs.smsByPhone = [this](const std::optional<QString>&, const QString&, const QString&) {
      steps << "the SMS to send";
    };
  }
  void connect(When, const std::function<void()>& press) override {
    const auto c = QObject::connect(&controller, &CommunicationController::waitCursor, [&](bool on) {
      if (on) press();
    });
    controller.connectPanel(values);
    QObject::disconnect(c);
  }
  QList<QByteArray> sent() const override { return steps; }
  bool lineOpen() const override { return controller.session().tcpServer().isListening(); }
};

// Woken by an SMS or a missed call through the GSM modem peer on the page's
// serial port: the press comes once AT+CMGS has gone out (the modem at its
// text prompt), or the call rings.
class GsmWakeUpRig : public DynamicIpRigBase {
 public:
  explicit GsmWakeUpRig(WakeUp wakeUp) : DynamicIpRigBase(wakeUp) {
    QString error;
    EXPECT_TRUE(modem.start(&error)) << error.toStdString();
    values.comPortName = modem.devicePath();
    values.baudIndex = 5;
    controller.dialogs.typedAddress = [] { return std::optional(QStringLiteral("10.0.0.1")); };
    // The box runs the sequence; its Cancel is the Abort.
    controller.dialogs.progress = [](const QString&, std::function<bool()> work, std::function<void()>) {
      return work();
    };
  }
  void connect(When, const std::function<void()>& press) override {
    bool pressed = false;
    const auto c = QObject::connect(&modem, &GsmModemSim::commandReceived, [&](const QByteArray& command) {
      if (pressed || !(command.startsWith("AT+CMGS=") || command.startsWith("ATD"))) return;
      pressed = true;
      press();
    });
    controller.connectPanel(values);
    QObject::disconnect(c);
  }
  // The steps of the wake-up, and any panel frame the modem's line got.
  QList<QByteArray> sent() const override {
    QList<QByteArray> what = steps;
    for (const QByteArray& line : modem.heard().split('\n'))
      if (line.contains(DisconnectFrame)) what << line.trimmed();
    return what;
  }
  bool lineOpen() const override {
    return controller.session().tcpServer().isListening() || controller.session().serial().isOpen();
  }
  void expectLeftAsFound() override {
    const auto box = [this] { return m_boxes.count() ? m_boxes.shown().last().text.toStdString() : "no box"; };
    if (values.wakeUp == WakeUp::MissedCall) {
      EXPECT_FALSE(modem.callActive()) << "the call still rings";
      controller.connectPanel(values);
      EXPECT_EQ(modem.calls().size(), 2) << box();
    } else {
      ASSERT_TRUE(modem.sent().isEmpty()) << "the stopped message went";
      controller.connectPanel(values);
      ASSERT_EQ(modem.sent().size(), 1) << box();
      EXPECT_EQ(modem.sent()[0].text, "IP:10.0.0.1:0");
    }
    EXPECT_EQ(m_boxes.count(), 0) << box();
  }

 private:
  GsmModemSim modem;
};

}  // namespace

TEST(ConnectStop, TheOperatorsEndOfAnAttemptHoldsForEveryLaterStep) {
  enum class Way { Relay, ModemCallingBack, DynamicIp, GsmWakeUp, GsmMissedCall };
  const struct {
    const char* name;
    Way way;
    When when;
    // What the line says at the end after an Abort; after the disconnect
    // button, "the panel is disconnected". An Abort before the panel
    // answered leaves nothing to disconnect.
    QString endTextAfterAbort;
    // The box an Abort alone is answered with (none: empty).
    QString abortBox;
    // The disconnect button alone is a step of the attempt there (the
    // modem is armed again and the call awaited: PSTN tests).
    bool disconnectIsStep = false;
  } cases[] = {
      {"the modem's set-up", Way::ModemCallingBack, When::ModemSetUp, QString(), {}, false},
      {"the dial", Way::ModemCallingBack, When::Dialling, QString(), {}, false},
      {"the relay's first login", Way::Relay, When::FirstLogin, str::PanelDisconnected, {}, false},
      {"the relay's second login", Way::Relay, When::SecondLogin, str::PanelDisconnected, {}, false},
      {"the modem's first login", Way::ModemCallingBack, When::FirstLogin, str::PanelDisconnected, {}, false},
      {"the modem armed again for the call", Way::ModemCallingBack, When::ModemArmedAgain, str::PanelDisconnected, {}, false},
      {"the wait for the panel's call", Way::ModemCallingBack, When::CallbackWait, QString(), str::UserAbortBox, true},
      {"the login on the panel's call", Way::ModemCallingBack, When::SecondLogin, str::PanelDisconnected, {}, false},
      {"the dynamic IP's wake-up", Way::DynamicIp, When::WakeUp, QString(), {}, false},
      {"the wake-up SMS at the GSM modem's prompt", Way::GsmWakeUp, When::WakeUpSms, QString(), {}, false},
      {"the wake-up's missed call", Way::GsmMissedCall, When::WakeUpCall, QString(), {}, false},
  };
  for (const auto& c : cases) {
    for (const Press press : {Press::Disconnect, Press::Abort, Press::AbortThenDisconnect}) {
      if (press == Press::Disconnect && c.disconnectIsStep) continue;
      const char* how = press == Press::Disconnect ? "disconnect during "
                        : press == Press::Abort    ? "abort during "
                                                   : "abort, then disconnect, during ";
      SCOPED_TRACE(std::string(how) + c.name);
      std::unique_ptr<Rig> rig;
      switch (c.way) {
        case Way::Relay: rig = std::make_unique<RelayRig>(); break;
        case Way::ModemCallingBack: rig = std::make_unique<ModemRig>(); break;
        case Way::DynamicIp: rig = std::make_unique<DynamicIpRig>(); break;
        case Way::GsmWakeUp: rig = std::make_unique<GsmWakeUpRig>(WakeUp::SmsByModem); break;
        case Way::GsmMissedCall: rig = std::make_unique<GsmWakeUpRig>(WakeUp::MissedCall); break;
      }
      Link& link = rig->link();
      QSignalSpy line(&link, &Link::lineStatusChanged);
      QSignalSpy balloons(&link, &Link::balloon);
      // Every balloon shown is withdrawn by the attempt's end.
      QStringList balloonsUp;
      QObject::connect(&link, &Link::balloon, &link, [&](const QString& title) { balloonsUp << title; });
      QObject::connect(&link, &Link::balloonsWithdrawn, &link, [&] { balloonsUp.clear(); });
      QSignalSpy loggedIn(&link, &Link::loggedIn);
      qsizetype linesAtPress = -1, balloonsAtPress = -1, sentAtPress = -1;
      rig->connect(c.when, [&] {
        linesAtPress = line.size();
        balloonsAtPress = balloons.size();
        sentAtPress = rig->sent().size();
        if (press != Press::Disconnect) link.Abort();
        if (press != Press::Abort) link.DisconnectClick();
      });
      rig->settle();
      ASSERT_GE(sentAtPress, 0) << "never pressed";
      EXPECT_FALSE(link.connected());
      EXPECT_FALSE(link.busy());
      EXPECT_TRUE(loggedIn.isEmpty());
      for (qsizetype i = linesAtPress; i < line.size(); ++i) EXPECT_FALSE(line[i][0].toBool()) << "on line again";
      ASSERT_FALSE(line.isEmpty());
      EXPECT_EQ(line.last()[1].toString(), press == Press::Abort ? c.endTextAfterAbort : str::PanelDisconnected);
      EXPECT_EQ(balloons.size(), balloonsAtPress);
      EXPECT_TRUE(balloonsUp.isEmpty()) << "still up: " << balloonsUp.join(QStringLiteral(", ")).toStdString();
      if (press == Press::Abort && !c.abortBox.isEmpty()) {
        ASSERT_EQ(rig->boxes().count(), 1);
        EXPECT_EQ(rig->boxes().shown()[0].text, c.abortBox);
      } else {
        EXPECT_EQ(rig->boxes().count(), 0) << rig->boxes().shown()[0].text.toStdString();
      }
      EXPECT_FALSE(rig->lineOpen());
      EXPECT_EQ(link.replyMode(), rmFrame) << "the modem left waiting for the call";
      // After the press only the goodbye goes out, once.
      const QList<QByteArray> after = rig->sent().mid(sentAtPress);
      for (const QByteArray& what : after) EXPECT_EQ(what, DisconnectFrame);
      EXPECT_LE(after.size(), rig->goodbyeFrames());
      rig->expectLeftAsFound();
    }
  }
}
