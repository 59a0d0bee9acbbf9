/*
 * Builds the session. It registers the media, lets each attach so that shared transports are made
 * once through ownTransport, and starts the link on the medium it begins with. It then relays the
 * link's signals as its own. setTransport ends a live connection before switching, and
 * SerialLineUse lends the serial port for a scope, restoring the previous line and flow control
 * afterwards.
 */
#include "link/PanelSession.h"

#include "link/CloudTransport.h"
#include "link/LinkDatabase.h"
#include "link/LinkLog.h"
#include "link/NetworkMedia.h"
#include "link/SerialMedia.h"
#include "link/SerialTransport.h"
#include "link/ServerTransport.h"
#include "link/TcpClientTransport.h"

namespace orvane {

void PanelSession::registerMedia(MediumRegistry& media) {
  media.add(std::make_unique<ModemMedium>());
  media.add(std::make_unique<InterfaceMedium>());
  media.add(std::make_unique<TcpMedium>());
  media.add(std::make_unique<CloudMedium>());
}

const MediumRegistry& MediumRegistry::standard() {
  // Built once on first use; its media are not attached here, so no transports are made for them.
  static const MediumRegistry media = [] {
    MediumRegistry registry;
    PanelSession::registerMedia(registry);
    return registry;
  }();
  return media;
}

PanelSession::PanelSession(QObject* parent) : QObject(parent) {
  registerMedia(m_media);
  // Every medium attaches before the first is chosen, so the transport it returns already exists.
  for (const auto& medium : m_media.all()) medium->attach(*this);
  // The session starts on the medium every link starts on.
  if (LinkMedium* first = m_media.find(m_link.medium())) {
    m_link.setTransport(first->transport(ConnectInputs{}));
    m_link.setMedium(first);
  }
  installDatabaseHooks(m_link);
  connect(&m_link, &Link::loggedIn, this, &PanelSession::loggedIn);
  connect(&m_link, &Link::disconnectClicked, this, &PanelSession::disconnectClicked);
  connect(&m_link, &Link::lineStatusChanged, this, &PanelSession::lineStatusChanged);
  connect(&m_link, &Link::countersChanged, this, &PanelSession::countersChanged);
  connect(&m_link, &Link::panelModelApplied, this, &PanelSession::panelModelApplied);
  connect(&m_link, &Link::powerSupplyDetected, this, &PanelSession::powerSupplyDetected);
  connect(&m_link, &Link::pollTimerStop, this, &PanelSession::pollTimerStop);
  connect(&m_link, &Link::pollTimerStart, this, &PanelSession::pollTimerStart);
  connect(&m_link, &Link::pollTimerRestart, this, &PanelSession::pollTimerRestart);
  connect(&m_link, &Link::closeAllowed, this, &PanelSession::closeAllowed);
}

// Runs before any member is destroyed, so the link drops its transport while the transports and
// media still exist.
PanelSession::~PanelSession() { m_link.setTransport(nullptr); }

SerialTransport& PanelSession::serial() { return ownTransport<SerialTransport>(); }

TcpClientTransport& PanelSession::tcpClient() { return ownTransport<TcpClientTransport>(); }

ServerTransport& PanelSession::tcpServer() { return ownTransport<ServerTransport>(); }

CloudTransport& PanelSession::cloud() { return ownTransport<CloudTransport>(); }

bool PanelSession::addMedium(std::unique_ptr<LinkMedium> medium) {
  LinkMedium* added = medium.get();
  // The raw pointer is taken before the move; attach runs only when add accepts a new kind.
  if (!m_media.add(std::move(medium))) return false;
  added->attach(*this);
  return true;
}

void PanelSession::setTransport(Transport* transport, Medium medium) {
  const LinkMedium* chosen = m_media.find(medium);
  if (!chosen) {
    qCWarning(lcLink) << "no medium registered of kind" << medium.key();
    return;
  }
  if (transport == m_link.transport() && medium == m_link.medium()) return;
  // Another medium: a live connection on the old one is ended properly first.
  if (m_link.connected())
    m_link.Disconnect();
  else
    m_link.ClosePort();
  // Set only after the old line has been disconnected or closed, so that ending goes out on the
  // old transport.
  m_link.setTransport(transport);
  m_link.setMedium(chosen);
}

std::unique_ptr<SerialLineUse> PanelSession::useSerialLine() { return std::make_unique<SerialLineUse>(*this); }

SerialLineUse::SerialLineUse(PanelSession& session) : m_session(session) {
  SerialTransport& serial = session.serial();
  m_flow = serial.hardwareFlowControl();
  // Flow control goes off even when no swap follows; the destructor restores the saved value in
  // every case.
  serial.setHardwareFlowControl(false);
  Transport* held = session.transport();
  // Already on the serial port: m_swapped stays false, so the destructor does not call
  // giveBackLine.
  if (held == &serial) return;
  const LinkMedium* medium = session.media().find(session.medium());
  // A line from outside, standing in for a medium whose default transport is the serial port, is
  // kept as the modem's line.
  if (held && !session.ownsTransport(held) && medium && medium->transport(ConnectInputs{}) == &serial) return;
  // What the link held is left as it is: a server listens on, and a
  // communicator that calls in meanwhile is there when it is given back.
  m_swapped = true;
  session.link().lendLine(&serial);
}

SerialLineUse::~SerialLineUse() {
  m_session.serial().setHardwareFlowControl(m_flow);
  if (m_swapped) m_session.link().giveBackLine();
}

void PanelSession::offerZoneMap(std::function<QByteArray()> map, std::function<bool()> read,
                                std::function<void()> apply) {
  // Each offer replaces the previous one; empty functions make the three zone-map calls do
  // nothing.
  m_zoneMap = std::move(map);
  m_readZoneMap = std::move(read);
  m_applyZoneMap = std::move(apply);
}

}  // namespace orvane
