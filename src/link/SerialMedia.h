#pragma once
// The media on a serial port: the interface cable and the PSTN modem. Both
// keep the link's own try count and end a connection with two disconnect
// frames; a call-back the panel announced is waited for on the port.
#include <functional>

#include "link/LinkMedium.h"

namespace orvane {

class SerialTransport;
struct ModemSetup;

class SerialLineMedium : public LinkMedium {
 public:
  void attach(PanelSession& session) override;
  Transport* transport(const ConnectInputs&) const override;
  void disconnect(Link& link) const override;
  bool usesLinkRetries() const override { return true; }

 protected:
  // The two disconnect frames and the port closed.
  virtual void hangUp(Link& link) const = 0;
  // Waiting for the panel's call again.
  virtual void rearmForCallback(Link&) const {}
  SerialTransport* serial() const { return m_serial; }

 private:
  SerialTransport* m_serial = nullptr;
};

// The serial interface cable, the medium every link starts on.
class InterfaceMedium : public SerialLineMedium {
 public:
  Medium kind() const override { return Medium::Interface; }
  void chosen() const override;
  ConnectViaItem connectVia() const override;
  MediumControls controls() const override;
  void connect(Link& link) const override;

 protected:
  void hangUp(Link& link) const override;
};

// The PSTN modem: initialise, dial, log in, and the panel's call-back.
class ModemMedium : public SerialLineMedium {
 public:
  Medium kind() const override { return Medium::Modem; }
  void chosen() const override;
  void useController(CommunicationController& controller) override;
  ConnectField missingField(const ConnectInputs& values) const override;
  ConnectViaItem connectVia() const override;
  MediumControls controls() const override;
  void connect(Link& link) const override;
  // What the modem dialogue reads at every connection (the page's values
  // and the modem settings dialog's), and what stores the dialog's state
  // after the modem commands; unset: the defaults, nothing stored.
  void setSetup(std::function<ModemSetup()> setup, std::function<void()> used = {});
  // Opens the port and sends the initialisation commands of the modem setup.
  bool init(Link& link) const;

 protected:
  void hangUp(Link& link) const override;
  void rearmForCallback(Link& link) const override { init(link); }

 private:
  ModemSetup setup() const;
  std::function<ModemSetup()> m_setup;
  std::function<void()> m_setupUsed;
};

}  // namespace orvane
