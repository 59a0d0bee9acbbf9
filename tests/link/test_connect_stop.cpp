// The person ends a connection attempt (the disconnect button, Abort) on a
// medium that logs in twice or waits between its steps: no later step of
// the attempt logs in, wakes or waits for anything, and the attempt ends off
// line without a connection; nothing goes out after the goodbye.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include "CloudRelaySim.h"
#include "MediaFixture.h"
#include "link/CallBackLine.h"
#include "link/CloudTransport.h"
#include "link/CommunicationController.h"
#include "link/PanelSession.h"
#include "platform/strings/StringsLink.h"
#include "support/TestMedia.h"

using namespace orvane;
using namespace orvane::sim;
using namespace orvane::test;

namespace {

// Where in the attempt the person presses.
enum class When { FirstLogin, ModemArmedAgain, SecondLogin, WakeUp };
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
    // At the time the frame or command goes out, before anything answers it.
    const auto pressNow = [&] {
      pressed = true;
      line.clock->at(line.clock->nowMs(), press);
    };
    line.modem.onPanelFrame = [&](const QByteArray& frame) {
      if (!isLogin(frame)) return;
      ++logins;
      if ((when == When::FirstLogin && logins == 1) || (when == When::SecondLogin && logins == 2)) pressNow();
    };
    line.modem.onCommand = [&](const QByteArray& command) {
      if (when == When::ModemArmedAgain && logins == 1 && !pressed && command == "ATE0") pressNow();
    };
    line.link.Connect();
    line.modem.onPanelFrame = {};
    line.modem.onCommand = {};
  }
  QList<QByteArray> sent() const override { return line.medium.frames(); }
  int goodbyeFrames() const override { return 2; }

 private:
  ModemLine line;
};

// TCP/IP with the dynamic IP, woken by an SMS the operator sends: the press
// comes while the public address is looked up.
class DynamicIpRig : public Rig {
 public:
  DynamicIpRig() {
    controller.addressServices().urls.clear();
    values.medium = Medium::Tcp;
    values.dynamicIp = true;
    values.wakeUp = WakeUp::SmsByPhone;
    values.dynamicIpPhone = QStringLiteral("6900000001");
    values.dynamicIpPort = QStringLiteral("0");
    controller.pageValues = [this] { return values; };
    controller.dialogs.smsByPhone = [this](const std::optional<QString>&, const QString&, const QString&) {
      steps << "the SMS to send";
    };
    controller.dialogs.waitForCall = [this] {
      steps << "the wait for the call";
      return false;
    };
    useTestCustomer(link());
    useScaledClock(link());
  }
  Link& link() override { return controller.session().link(); }
  const ScriptedMessages& boxes() const override { return m_boxes; }
  void connect(When, const std::function<void()>& press) override {
    const auto c = QObject::connect(&controller, &CommunicationController::waitCursor, [&](bool on) {
      if (on) press();
    });
    controller.connectPanel(values);
    QObject::disconnect(c);
  }
  QList<QByteArray> sent() const override { return steps; }
  int goodbyeFrames() const override { return 0; }

 private:
  TempHome home;
  RecordingShell m_shell;
  ScriptedMessages m_boxes;
  CommunicationController controller;
  CommunicationSettings values;
  QList<QByteArray> steps;
};

}  // namespace

TEST(ConnectStop, TheOperatorsEndOfAnAttemptHoldsForEveryLaterStep) {
  enum class Way { Relay, ModemCallingBack, DynamicIp };
  const struct {
    const char* name;
    Way way;
    When when;
    // What the line says at the end after an Abort; after the disconnect
    // button, "the panel is disconnected". An Abort before the medium is
    // open leaves nothing to disconnect.
    QString endTextAfterAbort;
  } cases[] = {
      {"the relay's first login", Way::Relay, When::FirstLogin, str::PanelDisconnected},
      {"the relay's second login", Way::Relay, When::SecondLogin, str::PanelDisconnected},
      {"the modem's first login", Way::ModemCallingBack, When::FirstLogin, str::PanelDisconnected},
      {"the modem armed again for the call", Way::ModemCallingBack, When::ModemArmedAgain, str::PanelDisconnected},
      {"the login on the panel's call", Way::ModemCallingBack, When::SecondLogin, str::PanelDisconnected},
      {"the dynamic IP's wake-up", Way::DynamicIp, When::WakeUp, QString()},
  };
  for (const auto& c : cases) {
    for (const Press press : {Press::Disconnect, Press::Abort, Press::AbortThenDisconnect}) {
      const char* how = press == Press::Disconnect ? "disconnect during "
                        : press == Press::Abort    ? "abort during "
                                                   : "abort, then disconnect, during ";
      SCOPED_TRACE(std::string(how) + c.name);
      std::unique_ptr<Rig> rig;
      switch (c.way) {
        case Way::Relay: rig = std::make_unique<RelayRig>(); break;
        case Way::ModemCallingBack: rig = std::make_unique<ModemRig>(); break;
        case Way::DynamicIp: rig = std::make_unique<DynamicIpRig>(); break;
      }
      Link& link = rig->link();
      QSignalSpy line(&link, &Link::lineStatusChanged);
      QSignalSpy balloons(&link, &Link::balloon);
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
      EXPECT_EQ(rig->boxes().count(), 0);
      // After the press only the goodbye goes out, once.
      const QList<QByteArray> after = rig->sent().mid(sentAtPress);
      for (const QByteArray& what : after) EXPECT_EQ(what, DisconnectFrame);
      EXPECT_LE(after.size(), rig->goodbyeFrames());
    }
  }
}
