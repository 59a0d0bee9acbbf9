#pragma once
// The media on a serial port: the interface cable and the PSTN modem. Both
// keep the link's own try count and end a connection with two disconnect
// frames; a call-back the panel announced is waited for on the port.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "link/LinkMedium.h"
#include "link/ReplyScan.h"

namespace orvane {

class SerialTransport;

// The PSTN modem's settings for one connection.
struct ModemSetup {
  QString phone;                  // edtModemPanelPhone as typed
  bool defaultInitialization = true;
  QByteArray customInit;          // the template's INIT_STRING
  QByteArray customRegisters;     // the template's S_REGISTERS
  bool vNode = false;
  int speakerVolume = 1;          // 0..2, -1: none selected
  enum class Speaker { Muted, UntilConnection, AlwaysOn } speaker = Speaker::UntilConnection;
  int ringsToAnswer = 1;          // RING indications that make the modem answer the panel's call
};

class SerialLineMedium : public LinkMedium {
 public:
  void attach(PanelSession& session) override;
  Transport* transport(const ConnectInputs&) const override;
  void disconnect(Link& link) const override;
  // The disconnect while the connect steps wait for the panel's call: the
  // modem is armed again and the call still awaited.
  bool disconnectIsStep(const Link& link) const override;
  bool usesLinkRetries() const override { return true; }

 protected:
  // The two disconnect frames and the port closed.
  virtual void hangUp(Link& link) const = 0;
  // Waiting for the panel's call again.
  virtual void rearmForCallback(Link&) const {}
  // After the person's stop: the port closed and no call awaited; false
  // while the attempt goes on.
  static bool letGoAfterStop(Link& link);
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

// The PSTN modem: initialise, dial, log in, and the panel's call-back. What
// the modem says of the line besides the panel's frames is its own: the
// carrier, whose NO CARRIER ends the connection wherever it comes, and the
// rings of the panel's call, which it answers at the count its setup gives.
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

  void heard(Link& link, const QByteArray& bytes) const override;
  void replyWaitBegins(Link& link) const override;
  // rmDial: the dial's CONNECT raises the carrier, every failure ends it;
  // rmRing: the rings are counted.
  bool replyArrived(Link& link, ReplyScan& scan, const QByteArray& received) const override;
  bool carrierUp() const override { return m_line.carrierUp; }
  void carrierDown() const override { m_line.carrierUp = false; }

 protected:
  void hangUp(Link& link) const override;
  // The call the connect steps will wait for may already ring while the
  // modem's commands go out: when they are to wait for it, those rings count.
  void rearmForCallback(Link& link) const override;

 private:
  // The setup as it stands; its count of rings takes effect with it.
  ModemSetup readSetup() const;
  // Rings the modem reported: each is counted, and the call is answered at
  // the configured count once the modem waits for it (rmRing).
  void countRings(Link& link, int rings) const;
  // "ATA": the modem picks up the panel's call and the wait goes on for its
  // CONNECT.
  void answerCall(Link& link) const;
  // The rings in what arrived while the modem is armed again.
  void countRearmRings(Link& link, const QByteArray& bytes) const;
  // Rings heard while the modem is armed again are counted (on), or only
  // while a wait for the call runs (off).
  void countRearmRings(bool on) const;
  // The modem said NO CARRIER on a line of its own while its carrier was up:
  // the port closes and the line is lost. What the running wait completed in
  // the same arrival is taken first: the loss is acted on at the next turn
  // of the event loop, once a hang-up the link expects (the panel's
  // call-back) has taken the carrier down itself.
  void carrierLost(Link& link) const;

  std::function<ModemSetup()> m_setup;
  std::function<void()> m_setupUsed;
  // What the modem says of the line, heard on every arrival whatever step
  // runs (the steps are const: the line is not the medium's set-up).
  struct Line {
    // The carrier, up from a dial's or a call-back's CONNECT until the
    // connection ends, and its NO CARRIER looked for in everything that
    // arrives meanwhile, inside a wait or not.
    bool carrierUp = false;
    bool carrierLossDue = false;
    LineWatch carrierWatch{"NO CARRIER"};
    // RING indications counted while the panel's call-back is awaited;
    // cleared only when the modem answers.
    int rings = 0;
    int ringsToAnswer = 1;
    // The modem is armed again for a call-back the connect steps will wait
    // for: the panel's call may already ring, and those rings count. The
    // tail keeps a word split between two arrivals; rearmRang says the
    // count grew meanwhile (the wait for the call then answers at once when
    // it is enough).
    bool countRearmRings = false;
    bool rearmRang = false;
    QByteArray rearmTail;
  };
  mutable Line m_line;
  // Outlives nothing of the medium's: the loss queued on the link's turn of
  // the event loop is dropped when the medium has gone first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace orvane
