#include "link/NetworkMedia.h"

#include <QStringList>

#include "link/CloudEnvelope.h"
#include "link/CloudTransport.h"
#include "link/CommunicationController.h"
#include "link/Link.h"
#include "link/LinkDatabase.h"
#include "link/PanelSession.h"
#include "link/ServerTransport.h"
#include "link/TcpClientTransport.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsMedia.h"
#include "platform/strings/StringsShell.h"

namespace orvane {

namespace {

const QString kCloudSection = QStringLiteral("Cloud Settings");

}  // namespace

void NetworkMedium::connect(Link& link) const {
  if (!customerChosen(link)) return;
  if (link.busy()) return;  // one connection attempt or transfer at a time
  setAborted(link, false);
  setBusy(link, true);
  runConnect(link, [this, &link] {
    const bool opened = open(link);
    setConnected(link, false);
    if (!opened) return;
    link.setReplyMode(rmFrame);
    if (!login(link)) {
      link.Disconnect(0);
      return;
    }
    // The panel has hung up to call back, which nothing does on a network:
    // the attempt failed (the login's disconnect has marked it off line).
    if (link.replyMode() == rmRing) {
      link.setReplyMode(rmFrame);
      return;
    }
    setConnected(link, true);
    link.SetLineStatus(true, str::PanelConnected);
    Q_EMIT link.balloon(str::ConnectedTitle, str::GprsConnectedText);
    link.Delay(1000);
  });
}

void NetworkMedium::disconnect(Link& link) const {
  // Nothing on the way can fail the disconnect: the link ends off line.
  // The goodbye is the panel's: the serial line lent to the GSM modem of a
  // wake-up is left to its sequence, which the cancel ends.
  link.CancelWait();
  if (Transport* t = link.panelTransport(); t && t->isOpen()) {
    t->purge();
    t->writeGoodbye({DisconnectFrame});
    link.Pause(2000);
  }
  if (Transport* t = link.panelTransport()) t->close();
  setConnected(link, false);
  markOffline(link, str::PanelDisconnected);
}

bool NetworkMedium::open(Link& link) const { return link.OpenNetwork(); }

bool NetworkMedium::login(Link& link) const { return link.Login(); }

// ---------------------------------------------------------------- TCP/IP

void TcpMedium::attach(PanelSession& session) {
  m_client = &session.ownTransport<TcpClientTransport>();
  m_server = &session.ownTransport<ServerTransport>();
}

Transport* TcpMedium::transport(const ConnectInputs& values) const {
  if (values.dynamicIp) return m_server;
  return m_client;
}

void TcpMedium::useController(CommunicationController& controller) {
  setOpening([&controller] { return controller.openTcp(); });
}

ConnectField TcpMedium::missingField(const ConnectInputs& in) const {
  return in.dynamicIp ? missingDynamicIpField(in) : missingFixedAddressField(in);
}

ConnectField TcpMedium::prepareConnect(const ConnectInputs& v, const Transport* inForce) const {
  // The dynamic IP is judged by its start; a line handed to the link from
  // outside goes where it goes.
  if (v.dynamicIp || !m_client || inForce != m_client) return ConnectField::None;
  if (const ConnectField missing = missingField(v); missing != ConnectField::None) return missing;
  QStringList octets;
  for (const QString& part : v.ip) octets << part.trimmed();
  const QString host = v.staticIp ? octets.join(QLatin1Char('.')) : v.address.trimmed();
  m_client->setTarget(host, quint16(v.port.trimmed().toUInt()));
  return ConnectField::None;
}

ConnectViaItem TcpMedium::connectVia() const {
  return {QStringLiteral("mnuConnectGPRS"), str::MnuConnectGPRS, str::MnuConnectGPRS, str::HintConnectGprs};
}

MediumControls TcpMedium::controls() const { return {.caption = str::GprsConnectionRadio, .address = true}; }

bool TcpMedium::open(Link& link) const { return m_open ? m_open() : link.OpenNetwork(); }

// ---------------------------------------------------------------- cloud relay

void CloudMedium::attach(PanelSession& session) {
  m_cloud = &session.ownTransport<CloudTransport>();
  m_cloud->setCloudId([] {
    const auto linkData = currentCustomerLinkData();
    return linkData ? linkData->cloudId : QString();
  });
}

Transport* CloudMedium::transport(const ConnectInputs&) const { return m_cloud; }

void CloudMedium::loadSettings(const IniFile& ini) {
  if (!m_cloud) return;
  CloudSettings cloud;
  cloud.host = ini.readString(kCloudSection, QStringLiteral("Host"), cloud.host);
  cloud.port = quint16(ini.readInteger(kCloudSection, QStringLiteral("Port"), cloud.port));
  const QByteArray key = ini.readString(kCloudSection, QStringLiteral("Key"), QString::fromLatin1(cloud.key)).toLatin1();
  if (cloud::isEnvelopeKey(key)) cloud.key = key;
  m_cloud->setSettings(cloud);
}

void CloudMedium::saveSettings(IniFile& ini) const {
  if (!m_cloud) return;
  const CloudSettings& cloud = m_cloud->settings();
  ini.writeString(kCloudSection, QStringLiteral("Host"), cloud.host);
  ini.writeInteger(kCloudSection, QStringLiteral("Port"), cloud.port);
  ini.writeString(kCloudSection, QStringLiteral("Key"), QString::fromLatin1(cloud.key));
}

ConnectViaItem CloudMedium::connectVia() const {
  return {QStringLiteral("mnuConnectCloud"), str::MnuConnectCloud, str::MnuConnectCloudHint, str::HintConnectCloud};
}

MediumControls CloudMedium::controls() const { return {.caption = str::CloudConnectionRadio}; }

bool CloudMedium::reactToFailure(Link& link, MediumFailure why) const {
  switch (why) {
    case MediumFailure::InvalidId:
      // The customer's record holds the ID: its page comes up before the box.
      shell().showCustomersPage();
      messageBox(str::CloudInvalidId, str::CloudInvalidIdCaption, mb::Error);
      return true;
    case MediumFailure::PeerEnded:
      messageBox(str::CloudDisconnected, str::CloudDisconnectedCaption, mb::Error);
      link.DisconnectClick();
      return true;
    case MediumFailure::Refused:
      messageBox(str::CloudRefused, str::CloudRefusedCaption, mb::Error);
      link.DisconnectClick();
      return true;
    default:
      return false;
  }
}

bool CloudMedium::login(Link& link) const {
  link.takeMediumVerdict();
  // The relay may hand the first login what an earlier run of the program
  // left there: it takes no reaction to any answer.
  link.Login(LoginTurn::FirstOfTwo);
  // An ID the relay does not know is not known a moment later either: its
  // box is shown once.
  // The person's Disconnect or Abort during it ends the attempt here.
  if (link.takeMediumVerdict() == MediumFailure::InvalidId || link.attemptEnded()) return false;
  // The logins that follow decide, on a relay connection of their own should
  // the first one's exchange have closed it.
  if (Transport* t = link.transport(); t && !t->isOpen()) {
    t->open();
    setAborted(link, false);
  }
  return link.Login();
}

}  // namespace orvane
