// The communication page's rules without its widgets: the stored values,
// the medium in force, the connect decisions and the line-status lamps.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include "MediaFixture.h"

#include "link/CloudTransport.h"
#include "link/CommunicationController.h"
#include "link/MemoryTransport.h"
#include "link/PanelSession.h"
#include "link/SerialTransport.h"
#include "link/ServerTransport.h"
#include "link/TcpClientTransport.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsMedia.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

const QString kSection = QStringLiteral("Modem Settings");

void writeIni(std::initializer_list<std::pair<const char*, const char*>> keys) {
  IniFile ini(paths::iniPath());
  ini.load();
  for (const auto& [key, value] : keys) ini.writeString(kSection, QString::fromLatin1(key), QString::fromLatin1(value));
  ASSERT_TRUE(ini.save());
}

CommunicationSettings dynamicIp(WakeUp wakeUp, const QString& port) {
  CommunicationSettings v;
  v.medium = Medium::Tcp;
  v.dynamicIp = true;
  v.wakeUp = wakeUp;
  v.dynamicIpPhone = QStringLiteral("6900000001");
  v.dynamicIpPort = port;
  return v;
}

}  // namespace

TEST(CommunicationController, SettingsComeBackAsSaved) {
  test::TempHome home;
  CommunicationController c;
  const CommunicationSettings first = c.loadSettings();
  EXPECT_EQ(first.medium, Medium::Modem);
  EXPECT_EQ(first.baudIndex, 2);
  EXPECT_EQ(first.speaker, ModemSetup::Speaker::UntilConnection);
  EXPECT_EQ(first.wakeUp, WakeUp::SmsByPhone);
  EXPECT_FALSE(first.staticIp);
  EXPECT_FALSE(first.dynamicIp);

  CommunicationSettings v;
  v.medium = Medium::Tcp;
  v.dynamicIp = true;
  v.wakeUp = WakeUp::MissedCall;
  v.staticIp = true;
  v.ip = {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")};
  v.port = QStringLiteral("5000");
  v.address = QStringLiteral("panel.example");
  v.modemPanelPhone = QStringLiteral("2101234567,,9");
  v.dynamicIpPhone = QStringLiteral("6900000001");
  v.dynamicIpPort = QStringLiteral("5001");
  v.comPortName = QStringLiteral("/dev/ttyFAKE2");
  v.comPortIndex = 1;
  v.baudIndex = 7;
  v.vNode = true;
  v.updatePhone = true;
  v.updateIp = true;
  v.speaker = ModemSetup::Speaker::AlwaysOn;
  v.speakerVolume = 2;
  c.saveSettings(v);
  const CommunicationSettings back = CommunicationController().loadSettings();
  EXPECT_EQ(back.medium, v.medium);
  EXPECT_EQ(back.dynamicIp, v.dynamicIp);
  EXPECT_EQ(back.wakeUp, v.wakeUp);
  EXPECT_EQ(back.staticIp, v.staticIp);
  EXPECT_EQ(back.ip, v.ip);
  EXPECT_EQ(back.port, v.port);
  EXPECT_EQ(back.address, v.address);
  EXPECT_EQ(back.modemPanelPhone, v.modemPanelPhone);
  EXPECT_EQ(back.dynamicIpPhone, v.dynamicIpPhone);
  EXPECT_EQ(back.dynamicIpPort, v.dynamicIpPort);
  EXPECT_EQ(back.comPortName, v.comPortName);
  EXPECT_EQ(back.comPortIndex, v.comPortIndex);
  EXPECT_EQ(back.baudIndex, v.baudIndex);
  EXPECT_EQ(back.vNode, v.vNode);
  EXPECT_EQ(back.updatePhone, v.updatePhone);
  EXPECT_EQ(back.updateIp, v.updateIp);
  EXPECT_EQ(back.speaker, v.speaker);
  EXPECT_EQ(back.speakerVolume, v.speakerVolume);
}

// Each choice is stored as one flag per button: of several set, the last
// button wins, as when the page checks them in turn.
TEST(CommunicationController, OfSeveralStoredFlagsTheLastButtonWins) {
  test::TempHome home;
  writeIni({{"ModemConnection", "1"}, {"GPRSConnection", "1"}, {"CloudConnection", "0"},
            {"SpeakerMuted", "1"}, {"SpeakerUntilConnection", "0"},
            {"SMSByModem", "1"}, {"SMSByPhone", "0"},
            {"StaticIPConnection", "1"}, {"DynamicIPConnection", "1"},
            {"rdbStaticAddress", "1"}, {"rdbStaticIP", "1"}});
  const CommunicationSettings v = CommunicationController().loadSettings();
  EXPECT_EQ(v.medium, Medium::Tcp);
  EXPECT_EQ(v.speaker, ModemSetup::Speaker::Muted);
  EXPECT_EQ(v.wakeUp, WakeUp::SmsByModem);
  EXPECT_TRUE(v.dynamicIp);
  EXPECT_TRUE(v.staticIp);
}

TEST(CommunicationController, StoredPortIsFoundByNameBeforeIndex) {
  const QStringList entries = {QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0  (FT232R USB UART)"),
                               QStringLiteral("ttyUSB1")};
  const struct {
    const char* what;
    const char* name;
    int index;
    int entry;
  } cases[] = {
      {"by name with its description", "ttyUSB0", 0, 1},
      {"by name, index stale", "ttyUSB1", 0, 2},
      {"name gone: the selection stays", "ttyUSB7", 1, -1},
      {"no name: by index", "", 1, 1},
      {"no name, index past the list", "", 3, -1},
      {"no name, no index", "", -1, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommunicationController::portEntry(entries, QString::fromLatin1(c.name), c.index), c.entry) << c.what;
}

TEST(CommunicationController, ChosenMediumPutsItsTransportInForce) {
  CommunicationController c;
  PanelSession& s = c.session();
  const struct {
    Medium medium;
    bool dynamicIp;
    Transport* transport;
  } cases[] = {
      {Medium::Cloud, false, &s.cloud()},   {Medium::Tcp, false, &s.tcpClient()},
      {Medium::Tcp, true, &s.tcpServer()},  {Medium::Interface, true, &s.serial()},
      {Medium::Modem, false, &s.serial()},
  };
  for (const auto& k : cases) {
    c.chooseMedium(k.medium, k.dynamicIp);
    EXPECT_EQ(s.transport(), k.transport) << k.medium.key() << k.dynamicIp;
    EXPECT_EQ(s.medium(), k.medium);
  }
  c.setBaudIndex(CommunicationController::kInterfaceBaudIndex);
  EXPECT_EQ(s.serial().baudRate(), 9600);
  c.setBaudIndex(-1);  // no entry selected: the rate stays
  EXPECT_EQ(s.serial().baudRate(), 9600);
}

namespace {

// A medium beside the registered ones, on a device of its own.
class RawDevice : public MemoryTransport {};
constexpr Medium kRaw{"RawConnection"};

class RawMedium : public LinkMedium {
 public:
  Medium kind() const override { return kRaw; }
  void attach(PanelSession& session) override { m_line = &session.ownTransport<RawDevice>(); }
  Transport* transport(const ConnectInputs&) const override { return m_line; }
  ConnectViaItem connectVia() const override { return {QStringLiteral("mnuConnectRaw"), {}, {}, {}}; }
  MediumControls controls() const override { return {}; }
  void connect(Link&) const override { ++connects; }
  void disconnect(Link&) const override {}
  bool usesLinkRetries() const override { return true; }
  mutable int connects = 0;

 private:
  RawDevice* m_line = nullptr;
};

}  // namespace

// Nothing names a medium but its class: one the session registers besides
// is chosen, stored and connected as the others are.
TEST(CommunicationController, AMediumRegisteredBesidesIsChosenStoredAndConnected) {
  test::TempHome home;
  CommunicationController c;
  PanelSession& s = c.session();
  auto owned = std::make_unique<RawMedium>();
  const RawMedium& raw = *owned;
  ASSERT_TRUE(s.addMedium(std::move(owned)));
  EXPECT_FALSE(s.addMedium(std::make_unique<RawMedium>()));

  c.chooseMedium(kRaw, false);
  EXPECT_EQ(s.medium(), kRaw);
  EXPECT_EQ(s.transport(), &s.ownTransport<RawDevice>());
  EXPECT_TRUE(s.ownsTransport(s.transport()));

  CommunicationSettings v;
  v.medium = kRaw;
  c.saveSettings(v);
  IniFile ini(paths::iniPath());
  ini.load();
  EXPECT_TRUE(ini.readBool(kSection, QStringLiteral("RawConnection"), false));
  EXPECT_FALSE(ini.readBool(kSection, QStringLiteral("ModemConnection"), true));
  EXPECT_EQ(c.loadSettings().medium, kRaw);

  // Connect takes the page's medium, whatever was chosen since, and runs its steps.
  c.chooseMedium(Medium::Cloud, false);
  c.connectPanel(v);
  EXPECT_EQ(s.medium(), kRaw);
  EXPECT_EQ(raw.connects, 1);
}

TEST(CommunicationController, ConnectPointsAtAMissingValueAndConnectsNothing) {
  test::TempHome home;
  CommunicationController c;
  QSignalSpy missing(&c, &CommunicationController::fieldMissing);
  c.chooseMedium(Medium::Tcp, false);
  CommunicationSettings v;
  v.medium = Medium::Tcp;
  v.address = QStringLiteral("panel.example");  // by host name, without its port
  c.connectPanel(v);
  ASSERT_EQ(missing.size(), 1);
  EXPECT_EQ(missing[0][0].value<ConnectField>(), ConnectField::PanelPort);
  EXPECT_FALSE(c.session().connected());
  EXPECT_FALSE(c.session().tcpClient().isOpen());

  // A medium picked while an exchange ran was put off: Connect catches up
  // with the one the page shows before judging its values.
  c.chooseMedium(Medium::Cloud, false);
  c.connectPanel(v);
  EXPECT_EQ(c.session().transport(), &c.session().tcpClient());
  ASSERT_EQ(missing.size(), 2);
  EXPECT_EQ(missing[1][0].value<ConnectField>(), ConnectField::PanelPort);

  // An operator without the communication right is not told what is missing.
  OperatorRights& rights = shell().rights;
  const OperatorRights saved = rights;
  rights.setOperator(7, QStringLiteral("χειριστής"), false);
  rights.set(Right::Communication, false);
  EXPECT_FALSE(c.mayConnect());
  c.connectPanel(v);
  EXPECT_EQ(missing.size(), 2);
  rights = saved;
}

TEST(CommunicationController, DynamicIpChecksItsOwnValuesBeforeListening) {
  test::TempHome home;
  ScriptedMessages boxes;
  CommunicationController c;
  ServerTransport& server = c.session().tcpServer();
  CommunicationSettings values;
  c.pageValues = [&values] { return values; };
  QSignalSpy missing(&c, &CommunicationController::fieldMissing);
  quint16 listenedOn = 0;
  c.dialogs.progress = [&](const QString& caption, std::function<bool()>, std::function<void()>) {
    EXPECT_EQ(caption, str::MissedCallDialogCaption);
    listenedOn = server.isListening() ? server.serverPort() : 0;
    return false;  // the modem could not ring
  };

  // The SMS carries the port: without one the start ends before listening.
  values = dynamicIp(WakeUp::SmsByPhone, QString());
  EXPECT_FALSE(c.startDynamicIP());
  ASSERT_EQ(missing.size(), 1);
  EXPECT_EQ(missing[0][0].value<ConnectField>(), ConnectField::DynamicIpPort);
  EXPECT_FALSE(server.isListening());
  // Whatever medium the page shows, the dynamic-IP values are the ones judged.
  values.medium = Medium::Interface;
  EXPECT_FALSE(c.startDynamicIP());
  ASSERT_EQ(missing.size(), 2);
  EXPECT_EQ(missing[1][0].value<ConnectField>(), ConnectField::DynamicIpPort);
  EXPECT_FALSE(server.isListening());

  // A missed call carries none: the server listens on any free port.
  values = dynamicIp(WakeUp::MissedCall, QString());
  EXPECT_FALSE(c.startDynamicIP());
  EXPECT_EQ(missing.size(), 2);
  EXPECT_NE(listenedOn, 0);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::MissedCallFailed);
  EXPECT_FALSE(server.isListening());
  EXPECT_EQ(c.session().transport(), &server);
}

// A port another program listens on: the start ends at once, with a box
// that names the port, and nothing is woken.
TEST(CommunicationController, APortThatCannotBeListenedOnIsNamedInItsBox) {
  test::TempHome home;
  ScriptedMessages boxes;
  CommunicationController c;
  QTcpServer other;
  ASSERT_TRUE(other.listen(QHostAddress::AnyIPv4, 0));
  const QString port = QString::number(other.serverPort());
  CommunicationSettings values = dynamicIp(WakeUp::SmsByPhone, port);
  c.pageValues = [&values] { return values; };
  bool woken = false;
  c.dialogs.smsByPhone = [&](const std::optional<QString>&, const QString&, const QString&) { woken = true; };
  EXPECT_FALSE(c.startDynamicIP());
  EXPECT_FALSE(woken);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::ListenPortUnavailable.arg(port));
  EXPECT_TRUE(boxes.shown()[0].text.contains(port));
  EXPECT_EQ(boxes.shown()[0].caption, str::ListenPortUnavailableCaption);
  EXPECT_FALSE(c.session().tcpServer().isListening());
}

// The wake-up's GSM modem talks on the page's serial port, which the session
// lends as it lends it to the SMS dialog: the server listens on meanwhile
// and a communicator that called in before is kept; afterwards the link
// has the server back and the port its flow control.
TEST(CommunicationController, TheWakeUpBorrowsTheSerialLineFromTheSession) {
  test::TempHome home;
  ScriptedMessages boxes;
  CommunicationController c;
  PanelSession& s = c.session();
  ServerTransport& server = s.tcpServer();
  s.serial().setHardwareFlowControl(true);
  c.addressServices().urls.clear();  // no public address: it is typed
  CommunicationSettings values = dynamicIp(WakeUp::SmsByModem, QStringLiteral("0"));
  values.comPortName = QStringLiteral("ttyGSM");
  values.baudIndex = 5;
  c.pageValues = [&values] { return values; };
  // A communicator woken by an earlier start calls in during the lookup.
  QTcpSocket early;
  QObject::connect(&c, &CommunicationController::waitCursor, [&](bool on) {
    if (!on) return;
    early.connectToHost(QHostAddress::LocalHost, server.serverPort());
    test::spinUntil([&] { return server.hasPeer(); });
  });
  c.dialogs.typedAddress = [] { return std::optional(QStringLiteral("10.0.0.1")); };
  struct {
    Transport* transport = nullptr;
    bool flowControl = true;
    QString port;
    int baud = 0;
    bool peer = false;
  } during;
  c.dialogs.progress = [&](const QString& caption, std::function<bool()>, std::function<void()>) {
    EXPECT_EQ(caption, str::GsmDialogCaption);
    during = {s.transport(), s.serial().hardwareFlowControl(), s.serial().portName(), s.serial().baudRate(),
              server.hasPeer()};
    return true;  // the SMS went
  };
  ASSERT_TRUE(c.startDynamicIP()) << (boxes.count() ? boxes.shown()[0].text.toStdString() : "");
  EXPECT_EQ(during.transport, &s.serial());
  EXPECT_FALSE(during.flowControl);
  EXPECT_EQ(during.port, QStringLiteral("ttyGSM"));
  EXPECT_EQ(during.baud, 9600);
  EXPECT_TRUE(during.peer);
  EXPECT_EQ(s.transport(), &server);
  EXPECT_TRUE(server.hasPeer());
  EXPECT_TRUE(s.serial().hardwareFlowControl());
  EXPECT_EQ(boxes.count(), 0);
}

TEST(CommunicationController, LampsFollowTheLink) {
  CommunicationController c;
  QSignalSpy rx(&c, &CommunicationController::rxLampChanged);
  QSignalSpy line(&c, &CommunicationController::lineStatusChanged);
  QSignalSpy balloon(&c, &CommunicationController::balloonShown);
  Q_EMIT c.session().link().received();
  EXPECT_TRUE(c.rxLit());
  EXPECT_FALSE(c.txLit());
  ASSERT_EQ(rx.size(), 1);
  Q_EMIT c.session().lineStatusChanged(true, QString());
  EXPECT_TRUE(c.online());
  Q_EMIT c.session().lineStatusChanged(false, QString());
  EXPECT_FALSE(c.online());
  EXPECT_EQ(line.size(), 2);
  Q_EMIT c.session().link().balloon(QStringLiteral("τίτλος"), QStringLiteral("κείμενο"));
  ASSERT_EQ(balloon.size(), 1);
  EXPECT_EQ(balloon[0][1].toString(), QStringLiteral("κείμενο"));
  // The connection or the attempt ends: the balloon goes with it, once.
  QSignalSpy hidden(&c, &CommunicationController::balloonHidden);
  Q_EMIT c.session().link().balloonsWithdrawn();
  Q_EMIT c.session().link().balloonsWithdrawn();
  EXPECT_EQ(hidden.size(), 1);
}
