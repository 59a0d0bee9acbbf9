#include "link/SerialMedia.h"

#include <QList>
#include <QPair>

#include "link/CommunicationController.h"
#include "link/Link.h"
#include "link/ModemCommands.h"
#include "link/PanelSession.h"
#include "link/SerialTransport.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsMedia.h"
#include "platform/strings/StringsShell.h"

namespace orvane {

namespace {

// How long the panel's call-back is awaited.
constexpr int kCallbackWaitMs = 180000;

// Both disconnect frames go out; pause() waits between and after them.
void writeDisconnectFrames(Link& link, int gapMs, int afterMs, void (Link::*pause)(int)) {
  if (Transport* t = link.transport()) t->writeFrame({DisconnectFrame});
  (link.*pause)(gapMs);
  if (Transport* t = link.transport()) t->writeFrame({DisconnectFrame});
  (link.*pause)(afterMs);
  link.ClosePort();
}

}  // namespace

// ---------------------------------------------------------------- both

void SerialLineMedium::attach(PanelSession& session) { m_serial = &session.ownTransport<SerialTransport>(); }

Transport* SerialLineMedium::transport(const ConnectInputs&) const { return m_serial; }

void SerialLineMedium::disconnect(Link& link) const {
  Transport* transport = link.transport();
  if (!transport || !transport->isOpen()) return;
  if (link.replyMode() == rmRing) {
    // The connect steps wait for the panel's call, and the modem's commands
    // need a wait of their own: the steps run this disconnect once their
    // wait has ended, then wait on.
    if (link.waiting()) {
      deferDisconnect(link);
      return;
    }
    // Waiting for the panel's call: start the modem waiting afresh. The
    // call may ring while the modem's commands go out; when the connect
    // steps go on to wait for it, those rings count.
    setAborted(link, true);
    link.ClosePort();
    countRearmRings(link, link.busy());
    rearmForCallback(link);
    countRearmRings(link, false);
    link.setReplyMode(rmRing);
  } else {
    hangUp(link);
  }
  link.CancelWait();
  markOffline(link, link.powerSupplyOnly() ? str::PowerSupplyDisconnected : str::PanelDisconnected);
}

// ---------------------------------------------------------------- interface

void InterfaceMedium::chosen() const {
  // The interface runs without a handshake, at its own rate.
  if (serial()) serial()->setHardwareFlowControl(false);
}

ConnectViaItem InterfaceMedium::connectVia() const {
  return {QStringLiteral("mnuConnectInterface"), str::MnuConnectInterface, str::MnuConnectInterface,
          str::HintConnectInterface};
}

MediumControls InterfaceMedium::controls() const {
  return {.caption = str::DirectConnectionRadio, .serialPort = true, .fixedBaudRate = 9600};
}

void InterfaceMedium::connect(Link& link) const {
  link.setMaxRetries(10);
  if (link.busy()) return;
  setBusy(link, true);
  Q_EMIT link.busyCursor(true);
  runConnect(link, [&link] {
    if (!customerChosen(link)) return;
    if (!link.OpenPort()) return;
    link.transport()->purge();
    shell().setTransferControlsEnabled(nullptr, false, false);
    setAborted(link, false);
    clearReceived(link);
    link.setReplyMode(rmFrame);
    setConnected(link, false);
    if (!link.Login()) {
      link.Disconnect(0);
      return;
    }
    // A call-back answer has already closed the line.
    if (!link.transport() || !link.transport()->isOpen()) return;
    setConnected(link, true);
    if (link.powerSupplyOnly()) return;
    link.SetLineStatus(true, str::PanelConnected);
    Q_EMIT link.balloon(str::ConnectedTitle, str::InterfaceConnectedText);
    link.Delay(1000);
  });
}

void InterfaceMedium::hangUp(Link& link) const { writeDisconnectFrames(link, 100, 100, &Link::Delay); }

// ---------------------------------------------------------------- PSTN modem

void ModemMedium::chosen() const {
  // The modem handshakes on RTS/CTS.
  if (serial()) serial()->setHardwareFlowControl(true);
}

void ModemMedium::useController(CommunicationController& controller) {
  setSetup([&controller] { return controller.modemSetup(); }, [&controller] { controller.storeModemSettings(); });
}

void ModemMedium::setSetup(std::function<ModemSetup()> setup, std::function<void()> used) {
  m_setup = std::move(setup);
  m_setupUsed = std::move(used);
}

ModemSetup ModemMedium::setup() const { return m_setup ? m_setup() : ModemSetup{}; }

ConnectField ModemMedium::missingField(const ConnectInputs& in) const {
  // The link dials only what it accepts as a number.
  return dialNumber(in.modemPanelPhone.trimmed()).isEmpty() ? ConnectField::ModemPhone : ConnectField::None;
}

ConnectViaItem ModemMedium::connectVia() const {
  return {QStringLiteral("mnuConnectModem"), str::MnuConnectModem, str::MnuConnectModem, str::HintConnectModem};
}

MediumControls ModemMedium::controls() const {
  return {.caption = str::ModemConnectionRadio, .serialPort = true, .modemSettings = true};
}

bool ModemMedium::init(Link& link) const {
  const ModemSetup setup = this->setup();
  // A re-arm from the disconnect runs with the abort raised; the commands
  // must still be answered.
  setAborted(link, false);
  bool ok = false;
  do {
    if (!link.OpenPort()) break;
    link.transport()->purge();
    link.setReplyMode(rmATCommand);
    QList<QPair<QByteArray, int>> commands = {{"ATE0", 3000}, {"AT", 3000}};
    commands.append({setup.defaultInitialization ? QByteArrayLiteral("ATE0V1X0&K3")
                                                 : "AT" + setup.customInit.trimmed(),
                     5000});
    if (setup.vNode) commands.append({"AT+MS=V21", 5000});
    static const char* const volumes[] = {"ATL1", "ATL2", "ATL3"};
    commands.append({setup.speakerVolume >= 0 && setup.speakerVolume <= 2 ? QByteArray(volumes[setup.speakerVolume])
                                                                          : QByteArrayLiteral("AT"),
                     5000});
    commands.append({setup.speaker == ModemSetup::Speaker::AlwaysOn          ? QByteArrayLiteral("ATM2")
                     : setup.speaker == ModemSetup::Speaker::UntilConnection ? QByteArrayLiteral("ATM1")
                                                                             : QByteArrayLiteral("ATM0"),
                     5000});
    commands.append({setup.defaultInitialization ? QByteArrayLiteral("ATS7=250S10=255")
                                                 : "AT" + setup.customRegisters.trimmed(),
                     5000});
    ok = true;
    for (int i = 0; i < commands.size() && ok; ++i) {
      const WaitResult r = SendAT(link, commands[i].second, commands[i].first);
      ok = r == wrComplete || (i > 0 && replyIsOk(link.reply()));
    }
  } while (false);
  if (m_setupUsed) m_setupUsed();
  return ok;
}

void ModemMedium::connect(Link& link) const {
  link.setMaxRetries(10);
  if (link.busy()) return;
  Q_EMIT link.busyCursor(true);
  setBusy(link, true);
  runConnect(link, [this, &link] {
    if (!customerChosen(link)) return;
    const ModemSetup setup = this->setup();
    // Only digits and dialling pauses ever follow ATDT.
    const QString phone = dialNumber(setup.phone.trimmed());
    if (phone.isEmpty()) {
      Q_EMIT link.phoneMissing(true);
      messageBox(str::NoPhoneToCall, str::NoPhoneCaption, mb::Warning);
      Q_EMIT link.phoneMissing(false);
      return;
    }
    shell().setTransferControlsEnabled(nullptr, false, false);
    if (link.replyMode() == rmDial) link.Disconnect(0);
    setAborted(link, false);
    shell().showStatusText(str::ModemInitialising);
    if (!init(link)) {
      shell().showStatusText(str::ModemInitError);
      messageBox(str::ModemInitErrorBox, str::ModemInitErrorCaption, mb::Error);
      return;
    }
    clearReceived(link);
    setConnected(link, false);
    link.setReplyMode(rmDial);
    shell().showStatusText(str::ModemDialling);
    SendAT(link, 180000, "ATDT" + phone.toLatin1());
    if (!link.connected()) {
      shell().showStatusText(str::ModemNoPanel);
      messageBox(str::ModemConnectFailed, str::ModemConnectFailedCaption, mb::Error);
      return;
    }
    clearReceived(link);
    link.setReplyMode(rmFrame);
    Q_EMIT link.balloon(str::ConnectedTitle, str::ModemConnectedText);
    link.Delay(1000);
    if (!link.Login()) {
      link.Disconnect(0);
      return;
    }
    if (link.replyMode() != rmRing) return;
    // The panel calls back: the modem has been re-armed by the login.
    setConnected(link, false);
    link.SetLineStatus(false, QString());
    shell().showStatusText(str::AwaitingCallback);
    // The rings are counted from where the last call-back wait left them:
    // only an answered call starts the count again.
    setAborted(link, false);
    const qint64 until = link.clock().nowMs() + kCallbackWaitMs;
    WaitResult r = link.WaitReply(kCallbackWaitMs);
    // The disconnect button meanwhile: the modem is armed again and the
    // call still awaited, until the same moment.
    while (r == wrCancelled && takeDeferredDisconnect(link)) {
      link.Disconnect(0);
      if (!link.transport() || !link.transport()->isOpen()) break;  // its box is shown
      setAborted(link, false);
      r = link.WaitReply(int(qMax<qint64>(0, until - link.clock().nowMs())));
    }
    // One pressed as the wait ended otherwise (the call answered, an abort)
    // is not left over for a later wait.
    takeDeferredDisconnect(link);
    // The call was answered, whatever the modem said to it: with NO CARRIER
    // the login finds no panel and ends with the exchange's box and the
    // disconnect.
    if (r == wrComplete) {
      clearReceived(link);
      link.setReplyMode(rmFrame);
      link.Delay(2000);
      if (!link.Login()) {
        link.Disconnect(0);
        return;
      }
      Q_EMIT link.balloon(str::ConnectedTitle, str::ModemConnectedText);
    } else if (r == wrAborted) {
      messageBox(str::UserAbortBox, str::UserAbortCaption, mb::Information);
    }
  });
}

void ModemMedium::hangUp(Link& link) const {
  setAborted(link, true);
  writeDisconnectFrames(link, 100, 2000, &Link::Pause);
}

}  // namespace orvane
