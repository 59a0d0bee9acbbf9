#include "link/CommunicationController.h"

#include <QScopeGuard>
#include <QTimer>

#include "database/DataModule.h"
#include "database/DirectoryTable.h"
#include "database/ModemTemplates.h"
#include "link/GsmModem.h"
#include "link/LinkDatabase.h"
#include "link/ModemSettings.h"
#include "link/PanelSession.h"
#include "link/PortList.h"
#include "link/SerialTransport.h"
#include "link/ServerTransport.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsMedia.h"

namespace orvane {

namespace {

const QString kSection = QStringLiteral("Modem Settings");
const QString kAddressSection = QStringLiteral("Public Address Settings");

QTimer* singleShot(QObject* parent, int ms) {
  auto* t = new QTimer(parent);
  t->setSingleShot(true);
  t->setInterval(ms);
  return t;
}

}  // namespace

const QList<int>& CommunicationController::baudRates() {
  static const QList<int> rates = {300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 38400, 56000, 57600, 115200};
  return rates;
}

CommunicationController::CommunicationController(QObject* parent)
    : QObject(parent),
      m_rxTimer(singleShot(this, 50)),
      m_txTimer(singleShot(this, 50)),
      m_balloonTimer(singleShot(this, 5000)),
      m_blinkTimer(new QTimer(this)) {
  m_blinkTimer->setInterval(500);
  connect(m_rxTimer, &QTimer::timeout, this, [this] {
    m_rxLit = false;
    Q_EMIT rxLampChanged(false);
  });
  connect(m_txTimer, &QTimer::timeout, this, [this] {
    m_txLit = false;
    Q_EMIT txLampChanged(false);
  });
  connect(m_blinkTimer, &QTimer::timeout, this, [this] {
    m_blinkRed = !m_blinkRed;
    Q_EMIT onlineBlink(m_blinkRed);
  });
  connect(m_balloonTimer, &QTimer::timeout, this, &CommunicationController::balloonHidden);
  m_ownSession = std::make_unique<PanelSession>();
  setSession(m_ownSession.get());
}

CommunicationController::~CommunicationController() = default;

void CommunicationController::setSession(PanelSession* session) {
  if (!session || session == m_session) return;
  if (m_session) {
    QObject::disconnect(m_session, nullptr, this, nullptr);
    QObject::disconnect(&m_session->link(), nullptr, this, nullptr);
  }
  m_session = session;
  if (session != m_ownSession.get()) m_ownSession.reset();
  for (const auto& medium : session->media().all()) medium->useController(*this);
  listenToLink(session->link());
}

void CommunicationController::listenToLink(Link& link) {
  connect(m_session, &PanelSession::lineStatusChanged, this, [this](bool online, const QString&) {
    m_online = online;
    m_blinkRed = false;
    Q_EMIT lineStatusChanged(online);
    if (online)
      m_blinkTimer->start();
    else
      m_blinkTimer->stop();
  });
  connect(&link, &Link::received, this, [this] {
    m_rxLit = true;
    Q_EMIT rxLampChanged(true);
    m_rxTimer->start();
  });
  connect(&link, &Link::sent, this, [this] {
    m_txLit = true;
    Q_EMIT txLampChanged(true);
    m_txTimer->start();
  });
  connect(&link, &Link::balloon, this, [this](const QString& title, const QString& text) {
    Q_EMIT balloonShown(title, text);
    m_balloonTimer->start();
  });
  connect(&link, &Link::balloonsWithdrawn, this, [this] {
    if (!m_balloonTimer->isActive()) return;
    m_balloonTimer->stop();
    Q_EMIT balloonHidden();
  });
}

// ---------------------------------------------------------------- stored values

CommunicationSettings CommunicationController::loadSettings() {
  IniFile ini(paths::iniPath());
  ini.load();
  const auto b = [&ini](const char* key, bool def) { return ini.readBool(kSection, QString::fromLatin1(key), def); };
  const auto t = [&ini](const char* key) { return ini.readString(kSection, QString::fromLatin1(key), QString()); };
  const auto i = [&ini](const char* key, int def) { return ini.readInteger(kSection, QString::fromLatin1(key), def); };
  CommunicationSettings v;
  v.updatePhone = b("AutoUpdatePanelPhone", false);
  v.vNode = b("V-NODE", false);
  v.comPortIndex = i("ComPort", 0);
  v.comPortName = t("ComPortName");
  v.baudIndex = i("Baudrate", 2);
  v.speakerVolume = i("SpeakerVolume", 1);
  // Each choice is stored as one flag per button; of several set, the last
  // button wins, as checking them in turn would.
  using Speaker = ModemSetup::Speaker;
  v.speaker = b("SpeakerAlwaysOn", false)           ? Speaker::AlwaysOn
              : b("SpeakerUntilConnection", true)   ? Speaker::UntilConnection
              : b("SpeakerMuted", false)            ? Speaker::Muted
                                                    : Speaker::UntilConnection;
  // Of several flags set, the last medium's wins, as checking their buttons
  // in turn would; none set: the first.
  const auto& media = m_session->media().all();
  if (!media.empty()) v.medium = media.front()->kind();
  for (const auto& medium : media)
    if (ini.readBool(kSection, QString::fromLatin1(medium->kind().key()), false))
      v.medium = medium->kind();
  v.dynamicIp = b("DynamicIPConnection", false);
  v.wakeUp = b("MissedCall", false)   ? WakeUp::MissedCall
             : b("SMSByPhone", true)  ? WakeUp::SmsByPhone
             : b("SMSByModem", false) ? WakeUp::SmsByModem
                                      : WakeUp::SmsByPhone;
  v.modemPanelPhone = t("PanelPhone");
  v.staticIp = b("rdbStaticIP", false);
  v.address = t("edtPanelAddress");
  v.ip = {t("PanelIP3"), t("PanelIP2"), t("PanelIP1"), t("PanelIP0")};
  v.port = t("PanelPort");
  v.updateIp = b("AutoUpdatePanelIP", false);
  v.dynamicIpPhone = t("DynamicIPPhone");
  v.dynamicIpPort = t("DynamicIPPort");
  m_remind = b("Remind", false);

  for (const auto& medium : media) medium->loadSettings(ini);
  for (int n = 0; n < 3; ++n)
    m_addressServices.urls[n] =
        ini.readString(kAddressSection, QStringLiteral("Service%1").arg(n + 1), m_addressServices.urls[n]);
  return v;
}

void CommunicationController::saveSettings(const CommunicationSettings& v) {
  IniFile ini(paths::iniPath());
  ini.load();
  const auto b = [&ini](const char* key, bool value) { ini.writeBool(kSection, QString::fromLatin1(key), value); };
  const auto t = [&ini](const char* key, const QString& value) { ini.writeString(kSection, QString::fromLatin1(key), value); };
  const auto i = [&ini](const char* key, int value) { ini.writeInteger(kSection, QString::fromLatin1(key), value); };
  using Speaker = ModemSetup::Speaker;
  b("AutoUpdatePanelPhone", v.updatePhone);
  b("V-NODE", v.vNode);
  i("ComPort", v.comPortIndex < 0 ? 0 : v.comPortIndex);
  i("Baudrate", v.baudIndex < 0 ? 2 : v.baudIndex);
  i("SpeakerVolume", v.speakerVolume < 0 ? 1 : v.speakerVolume);
  b("SpeakerMuted", v.speaker == Speaker::Muted);
  b("SpeakerUntilConnection", v.speaker == Speaker::UntilConnection);
  b("SpeakerAlwaysOn", v.speaker == Speaker::AlwaysOn);
  for (const auto& medium : m_session->media().all()) b(medium->kind().key(), v.medium == medium->kind());
  b("StaticIPConnection", !v.dynamicIp);
  b("DynamicIPConnection", v.dynamicIp);
  b("SMSByModem", v.wakeUp == WakeUp::SmsByModem);
  b("SMSByPhone", v.wakeUp == WakeUp::SmsByPhone);
  b("MissedCall", v.wakeUp == WakeUp::MissedCall);
  t("PanelPhone", v.modemPanelPhone);
  b("rdbStaticAddress", !v.staticIp);
  b("rdbStaticIP", v.staticIp);
  t("edtPanelAddress", v.address);
  t("PanelIP3", v.ip[0]);
  t("PanelIP2", v.ip[1]);
  t("PanelIP1", v.ip[2]);
  t("PanelIP0", v.ip[3]);
  t("PanelPort", v.port);
  b("AutoUpdatePanelIP", v.updateIp);
  t("DynamicIPPhone", v.dynamicIpPhone);
  t("DynamicIPPort", v.dynamicIpPort);
  b("Remind", m_remind);
  // Our own: the port by name, beside its index.
  t("ComPortName", v.comPortName);
  for (const auto& medium : m_session->media().all()) medium->saveSettings(ini);
  for (int n = 0; n < 3; ++n)
    ini.writeString(kAddressSection, QStringLiteral("Service%1").arg(n + 1), m_addressServices.urls[n]);
  ini.save();
}

int CommunicationController::portEntry(const QStringList& entries, const QString& name, int index) {
  // The name first: a changed port list must not pick another port.
  if (!name.isEmpty()) {
    int byName = -1;
    for (int n = 0; n < entries.size(); ++n)
      if (portNameOfEntry(entries[n]) == name) byName = n;
    return byName;
  }
  return index >= 0 && index < entries.size() ? index : -1;
}

// ---------------------------------------------------------------- the medium

void CommunicationController::useMedium(Medium medium, bool dynamicIp) {
  PanelSession& s = *m_session;
  const LinkMedium* chosen = s.media().find(medium);
  ConnectInputs in;
  in.medium = medium;
  in.dynamicIp = dynamicIp;
  Transport* wanted = chosen ? chosen->transport(in) : &s.serial();
  // Nothing changes under a running exchange; a live connection on the old
  // medium is ended properly by the session.
  if (s.busy()) return;
  s.setTransport(wanted, medium);
}

void CommunicationController::chooseMedium(Medium medium, bool dynamicIp) {
  useMedium(medium, dynamicIp);
  if (const LinkMedium* chosen = m_session->media().find(medium)) chosen->chosen();
}

void CommunicationController::setBaudIndex(int index) {
  if (index >= 0 && index < baudRates().size()) m_session->serial().setBaudRate(baudRates()[index]);
}

void CommunicationController::choosePort(const QString& entry) {
  const QString name = portNameOfEntry(entry);
  if (name == m_session->serial().portName()) return;
  // Another port: the next connection opens it. A live connection on the old
  // one is ended properly rather than left marked as connected.
  if (m_session->connected())
    m_session->disconnect();
  else
    m_session->closePort();
  m_session->serial().setPortName(name);
}

void CommunicationController::applySerialSettings(const CommunicationSettings& v) {
  m_session->serial().setPortName(v.comPortName);
  setBaudIndex(v.baudIndex);
}

// ---------------------------------------------------------------- the customer's values

bool CommunicationController::takeCustomerPhone(CommunicationSettings& v) {
  if (!v.updatePhone) return false;
  const auto linkData = currentCustomerLinkData();
  if (!linkData) return false;
  v.modemPanelPhone = linkData->panelPhone;
  return true;
}

bool CommunicationController::takeCustomerAddress(CommunicationSettings& v) {
  if (!v.updateIp) return false;
  const auto linkData = currentCustomerLinkData();
  if (!linkData) return false;
  v.address = linkData->hostName;
  v.ip = {linkData->ip3, linkData->ip2, linkData->ip1, linkData->ip0};
  v.port = linkData->port;
  v.staticIp = linkData->hostName.trimmed().isEmpty();
  return true;
}

// ---------------------------------------------------------------- connecting

bool CommunicationController::mayConnect() const {
  // An operator without the communication right connects nothing, whether
  // the attempt comes from the page, the menu or the toolbar. The rights
  // object decides, never the page's visibility.
  const OperatorRights& rights = shell().rights;
  if (rights.loggedIn() && !rights.isAdministrator() && !rights.has(Right::Communication)) return false;
  return !m_session->busy();
}

void CommunicationController::connectPanel(const CommunicationSettings& v) {
  if (!mayConnect()) return;
  PanelSession& s = *m_session;
  // A medium chosen while an exchange ran was put off; Connect uses the one
  // the page shows. A line handed to the link from outside stays.
  if (!s.transport() || s.ownsTransport(s.transport())) chooseMedium(v.medium, v.dynamicIp);
  if (!s.transport() || s.transport() == &s.serial()) applySerialSettings(v);
  if (const LinkMedium* medium = s.media().find(v.medium)) {
    if (const ConnectField missing = medium->prepareConnect(v, s.transport()); missing != ConnectField::None) {
      Q_EMIT fieldMissing(missing);
      return;
    }
  }
  s.connectPanel();
}

ModemSetup CommunicationController::modemSetup() {
  const CommunicationSettings v = values();
  ModemSetup setup;
  setup.phone = v.modemPanelPhone;
  setup.vNode = v.vNode;
  setup.speakerVolume = v.speakerVolume;
  setup.speaker = v.speaker;
  IniFile ini(paths::iniPath());
  ini.load();
  const ModemDialogSettings settings = ModemDialogSettings::load(ini);
  applyInitialization(setup, settings, DataModule1 && DataModule1->isOpen() ? DataModule1 : nullptr);
  setup.ringsToAnswer = qMax(1, settings.callBackAnswerDials);
  return setup;
}

void CommunicationController::storeModemSettings() {
  // Each modem connection writes the modem settings back as they stood,
  // the selected template held within the templates there are.
  IniFile ini(paths::iniPath());
  ini.load();
  ModemDialogSettings settings = ModemDialogSettings::load(ini);
  if (DataModule1 && DataModule1->isOpen()) {
    const int count = int(modemtemplates::all(*DataModule1).size());
    if (count > 0) settings.currentRecord = qBound(1, settings.currentRecord, count);
    directory::settle(DataModule1->modems(), true);
  }
  settings.store(ini);
  ini.save();
}

bool CommunicationController::openTcp() {
  return values().dynamicIp ? startDynamicIP() : m_session->link().OpenNetwork();
}

bool CommunicationController::startDynamicIP() {
  const CommunicationSettings v = values();
  // Judged as the dynamic-IP start it is, whatever the page shows.
  if (const ConnectField missing = missingDynamicIpField(v); missing != ConnectField::None) {
    Q_EMIT fieldMissing(missing);
    return false;
  }
  Link& link = m_session->link();
  ServerTransport& server = m_session->tcpServer();
  const quint16 port = quint16(v.dynamicIpPort.trimmed().toUInt());
  if (m_session->transport() != &server) link.setTransport(&server);
  // Every start waits afresh: a communicator that called in while nobody
  // waited (after a failed SMS, between two connects) is dropped here, and
  // a start that ends without one stops listening and lets go of any.
  const auto listen = [&server, port] {
    if (server.listen(port)) return true;
    messageBox(str::ListenPortUnavailable.arg(port), str::ListenPortUnavailableCaption, mb::Error);
    return false;
  };
  if (!listen()) return false;
  bool calledIn = false;
  const auto stopUnlessCalledIn = qScopeGuard([&server, &calledIn] {
    if (!calledIn) server.close();
  });

  std::optional<QString> address;
  if (v.wakeUp != WakeUp::MissedCall) {
    Q_EMIT waitCursor(true);
    address = GetExternalIP(m_addressServices);
    Q_EMIT waitCursor(false);
  }
  // The person may end the attempt during the lookup or the wake-up: no
  // SMS or call goes out after it, and no communicator is waited for.
  if (link.attemptEnded() || !wakeCommunicator(v, address) || link.attemptEnded()) return false;
  link.clearAbort();
  // A communicator that called in during this start's wake-up is taken at
  // once; one that came and went meanwhile leaves the server to listen anew.
  if (!server.hasPeer()) {
    if (!server.isListening() && !listen()) return false;
    if (!dialogs.waitForCall || !dialogs.waitForCall()) {
      server.close();
      return false;
    }
  }
  if (!server.hasPeer()) {
    shell().showStatusText(str::ServerDisconnected);
    return false;
  }
  calledIn = true;
  return true;
}

bool CommunicationController::wakeCommunicator(const CommunicationSettings& v, const std::optional<QString>& address) {
  Link& link = m_session->link();
  const QString phone = v.dynamicIpPhone;
  const QString portText = v.dynamicIpPort.trimmed();
  const auto wakeupTo = [&portText](const QString& ip) { return QStringLiteral("IP:") + ip + QLatin1Char(':') + portText; };
  if (v.wakeUp == WakeUp::SmsByPhone) {
    if (dialogs.smsByPhone) dialogs.smsByPhone(address ? std::optional(wakeupTo(*address)) : std::nullopt, phone, portText);
    return true;
  }
  QString wakeup;
  if (v.wakeUp == WakeUp::SmsByModem) {
    const std::optional<QString> ip = address ? address : dialogs.typedAddress ? dialogs.typedAddress() : std::nullopt;
    if (!ip) return false;
    wakeup = wakeupTo(*ip);
  }
  // The GSM modem sits on the page's serial port, which the session lends
  // for the time of the sequence; the server listens on meanwhile.
  applySerialSettings(v);
  if (v.wakeUp == WakeUp::SmsByModem) link.clearAbort();
  const auto cancel = [&link] { link.Abort(); };
  bool done = false;
  if (const std::unique_ptr<SerialLineUse> line = m_session->useSerialLine(); dialogs.progress) {
    if (v.wakeUp == WakeUp::SmsByModem)
      done = dialogs.progress(str::GsmDialogCaption,
                              [this, phone, wakeup] { return GsmModem(*m_session).SendSMS(phone, wakeup); }, cancel);
    else
      done = dialogs.progress(str::MissedCallDialogCaption,
                              [this, phone] { return GsmModem(*m_session).MissedCall(phone.trimmed()); }, cancel);
  }
  // Stopped by the person (the box's Cancel, Abort, the disconnect button):
  // theirs, not the modem's failure.
  if (done || link.attemptEnded() || (v.wakeUp == WakeUp::SmsByModem && link.aborted())) return done;
  if (v.wakeUp == WakeUp::SmsByModem)
    messageBox(str::SmsFailed, str::SmsFailedCaption, mb::Error);
  else
    messageBox(str::MissedCallFailed, str::MissedCallFailedCaption, mb::Error);
  return done;
}

}  // namespace orvane
