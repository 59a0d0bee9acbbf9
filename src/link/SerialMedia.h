#pragma once
// The media on a serial port: the interface cable and the PSTN modem. Both
// keep the link's own try count and end a connection with two disconnect
// frames; a call-back the panel announced is waited for on the port.
#include "link/LinkMedium.h"

namespace orvane {

class SerialLineMedium : public LinkMedium {
 public:
  void disconnect(Link& link) const override;
  bool usesLinkRetries() const override { return true; }

 protected:
  // The two disconnect frames and the port closed.
  virtual void hangUp(Link& link) const = 0;
  // Waiting for the panel's call again, with no initModem hook set.
  virtual void rearmForCallback(Link&) const {}
};

// The serial interface cable, the medium every link starts on.
class InterfaceMedium : public SerialLineMedium {
 public:
  Medium kind() const override { return Medium::Interface; }
  void connect(Link& link) const override;

 protected:
  void hangUp(Link& link) const override;
};

// The PSTN modem: initialise, dial, log in, and the panel's call-back.
class ModemMedium : public SerialLineMedium {
 public:
  Medium kind() const override { return Medium::Modem; }
  void connect(Link& link) const override;
  // Opens the port and sends the initialisation commands of the modem setup.
  static bool init(Link& link);

 protected:
  void hangUp(Link& link) const override;
  void rearmForCallback(Link& link) const override { init(link); }
};

}  // namespace orvane
