#pragma once
// The media on a network connection: TCP/IP (a fixed address, or the
// communicator calling in on a dynamic IP) and the cloud relay. Both take
// their tries from the transport's rules and say goodbye before closing.
// Nothing calls the workstation back on a network: a login answered with a
// call-back ends the attempt off line.
#include <functional>

#include "link/LinkMedium.h"

namespace orvane {

class CloudTransport;
class ServerTransport;
class TcpClientTransport;

class NetworkMedium : public LinkMedium {
 public:
  void connect(Link& link) const override;
  void disconnect(Link& link) const override;
  bool usesLinkRetries() const override { return false; }

 protected:
  // Opens the connection; false after its box when it cannot.
  virtual bool open(Link& link) const;
  // Logs in on the open connection.
  virtual bool login(Link& link) const;
};

// TCP/IP: the address typed on the communication page, or the communicator
// woken up and calling in (dynamic IP). The panel never calls back.
class TcpMedium : public NetworkMedium {
 public:
  Medium kind() const override { return Medium::Tcp; }
  void attach(PanelSession& session) override;
  // Dynamic IP: the server the communicator calls; else the client.
  Transport* transport(const ConnectInputs& values) const override;
  void useController(CommunicationController& controller) override;
  ConnectField missingField(const ConnectInputs& values) const override;
  ConnectField prepareConnect(const ConnectInputs& values, const Transport* inForce) const override;
  ConnectViaItem connectVia() const override;
  MediumControls controls() const override;
  bool loginCarriesCallbackCode() const override { return false; }
  // The communicator keeps its line; a disconnect reason says nothing of it.
  bool panelMayEndConnection() const override { return false; }
  // What opens the connection instead of the transport alone (the page's
  // dynamic-IP start: wake the communicator and wait for it to call in;
  // true when it is connected). Unset: the transport opens.
  void setOpening(std::function<bool()> open) { m_open = std::move(open); }

 protected:
  bool open(Link& link) const override;

 private:
  TcpClientTransport* m_client = nullptr;
  ServerTransport* m_server = nullptr;
  std::function<bool()> m_open;
};

// The cloud relay: the panel of the current customer's cloud ID.
class CloudMedium : public NetworkMedium {
 public:
  Medium kind() const override { return Medium::Cloud; }
  void attach(PanelSession& session) override;
  Transport* transport(const ConnectInputs&) const override;
  // Where the relay is (section "Cloud Settings").
  void loadSettings(const IniFile& ini) override;
  void saveSettings(IniFile& ini) const override;
  ConnectViaItem connectVia() const override;
  MediumControls controls() const override;
  bool reactToFailure(Link& link, MediumFailure why) const override;

 protected:
  bool login(Link& link) const override;

 private:
  CloudTransport* m_cloud = nullptr;
};

}  // namespace orvane
