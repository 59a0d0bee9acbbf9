#pragma once
// The media on a network connection: TCP/IP (a fixed address, or the
// communicator calling in on a dynamic IP) and the cloud relay. Both take
// their tries from the transport's rules and say goodbye before closing.
#include "link/LinkMedium.h"

namespace orvane {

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

// TCP/IP: the address typed on the communication page, or (hooks.startDynamicIP)
// the communicator woken up and calling in. The panel never calls back.
class TcpMedium : public NetworkMedium {
 public:
  Medium kind() const override { return Medium::Tcp; }
  bool loginCarriesCallbackCode() const override { return false; }
  // The communicator keeps its line; a disconnect reason says nothing of it.
  bool panelMayEndConnection() const override { return false; }

 protected:
  bool open(Link& link) const override;
};

// The cloud relay: the panel of the current customer's cloud ID.
class CloudMedium : public NetworkMedium {
 public:
  Medium kind() const override { return Medium::Cloud; }

 protected:
  bool login(Link& link) const override;
};

}  // namespace orvane
