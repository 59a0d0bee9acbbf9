#include "link/SerialMedia.h"

#include <QList>
#include <QPair>
#include <QScopeGuard>
#include <utility>

#include "link/CommunicationController.h"
#include "link/Link.h"
#include "link/LinkLog.h"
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

bool SerialLineMedium::disconnectIsStep(const Link& link) const {
  return link.replyMode() == rmRing && link.waiting() && !link.attemptEnded();
}

void SerialLineMedium::disconnect(Link& link) const {
  Transport* transport = link.transport();
  if (!transport || !transport->isOpen()) return;
  if (link.replyMode() == rmRing && letGoAfterStop(link)) {
    // The person ended the attempt while the modem waited for the panel's
    // call: nothing is armed again, no call is answered, and there is no
    // line to say goodbye on.
  } else if (link.replyMode() == rmRing) {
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
    rearmForCallback(link);
    link.setReplyMode(rmRing);
    // The person's stop while the modem's commands went out: no call is
    // awaited after all.
    letGoAfterStop(link);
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

ModemSetup ModemMedium::readSetup() const {
  ModemSetup setup = m_setup ? m_setup() : ModemSetup{};
  m_line.ringsToAnswer = setup.ringsToAnswer;
  return setup;
}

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
  const ModemSetup setup = readSetup();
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
    // Rings heard while the modem was armed again belong to this attempt.
    const auto forgetRearmRings = qScopeGuard([this] {
      countRearmRings(false);
      m_line.rearmRang = false;
    });
    if (!customerChosen(link)) return;
    const ModemSetup setup = readSetup();
    // Only digits and dialling pauses ever follow ATDT.
    const QString phone = dialNumber(setup.phone.trimmed());
    if (phone.isEmpty()) {
      Q_EMIT link.phoneMissing(true);
      messageBox(str::NoPhoneToCall, str::NoPhoneCaption, mb::Warning);
      Q_EMIT link.phoneMissing(false);
      return;
    }
    if (link.replyMode() == rmDial) link.Disconnect(0);
    setAborted(link, false);
    shell().showStatusText(str::ModemInitialising);
    // A stop during the modem's commands or the dial is the person's, not
    // the modem's failure: no box, and the port is let go of.
    if (!init(link)) {
      if (letGoAfterStop(link)) return;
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
      if (letGoAfterStop(link)) return;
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
    // Ended by the person, the modem is not left waiting for the call.
    if (!link.connected()) letGoAfterStop(link);
  });
}

bool SerialLineMedium::letGoAfterStop(Link& link) {
  if (!link.attemptEnded()) return false;
  link.ClosePort();
  link.setReplyMode(rmFrame);
  return true;
}

void ModemMedium::hangUp(Link& link) const {
  setAborted(link, true);
  // Stopped before the panel answered (the modem's commands, the dial):
  // the modem has no line to the panel, and the panel's frames go only to
  // the panel.
  if (!link.connected() && link.attemptEnded()) {
    link.ClosePort();
    return;
  }
  writeDisconnectFrames(link, 100, 2000, &Link::Pause);
}

void ModemMedium::rearmForCallback(Link& link) const {
  countRearmRings(link.busy());
  init(link);
  countRearmRings(false);
}

// ---------------------------------------------------------------- the modem's words

void ModemMedium::heard(Link& link, const QByteArray& bytes) const {
  // The modem's commands and the pauses between them leave no wait for the
  // call running, yet its rings are heard.
  if (m_line.countRearmRings) countRearmRings(link, bytes);
  // A carrier lost between two requests is heard as well as one lost while
  // an answer is awaited.
  if (m_line.carrierUp && m_line.carrierWatch.feed(bytes)) carrierLost(link);
}

void ModemMedium::replyWaitBegins(Link& link) const {
  // The wait for the call after the modem was armed again: the rings heard
  // meanwhile may already be enough.
  if (!m_line.countRearmRings && std::exchange(m_line.rearmRang, false) && link.replyMode() == rmRing &&
      m_line.rings >= m_line.ringsToAnswer)
    answerCall(link);
}

bool ModemMedium::replyArrived(Link& link, ReplyScan& scan, const QByteArray& received) const {
  switch (link.replyMode()) {
    case rmDial:
      // After the person's stop a CONNECT makes no connection.
      if (link.attemptEnded()) return true;
      if (scan.found(ReplyWord::Connect, received)) {
        link.SetLineStatus(true, str::ModemConnected);
        setConnected(link, true);
        m_line.carrierUp = true;
        m_line.carrierWatch.restart();
        return true;
      }
      if (scan.found(ReplyWord::NoCarrier, received) || scan.found(ReplyWord::Busy, received) ||
          scan.found(ReplyWord::NoDialtone, received) || scan.found(ReplyWord::NoAnswer, received) ||
          scan.found(ReplyWord::Error, received)) {
        // Every way a call fails ends the dial at once.
        link.SetLineStatus(false, str::ModemConnectionFailed);
        return true;
      }
      return false;
    case rmRing:
      // Each RING the modem reports is one ring, however its line arrives
      // (in pieces, or several in one read).
      countRings(link, scan.newOccurrences(ReplyWord::Ring, received));
      return false;
    default:
      return false;
  }
}

void ModemMedium::countRings(Link& link, int rings) const {
  for (; rings > 0 && link.replyMode() != rmDial; --rings) {
    ++m_line.rings;
    shell().showStatusText(str::IncomingCall);
    if (link.replyMode() == rmRing && m_line.rings >= m_line.ringsToAnswer) answerCall(link);
  }
}

void ModemMedium::answerCall(Link& link) const {
  if (Transport* t = link.transport()) t->write(QByteArrayLiteral("ATA\r"));
  link.setReplyMode(rmDial);
  m_line.rings = 0;
}

void ModemMedium::countRearmRings(bool on) const {
  m_line.countRearmRings = on;
  m_line.rearmTail.clear();
}

void ModemMedium::countRearmRings(Link& link, const QByteArray& bytes) const {
  // No part of "RING" begins it again: the last three bytes are all a word
  // split between arrivals can have left, and a whole word is never in them.
  static constexpr QByteArrayView kRing("RING");
  const QByteArray text = m_line.rearmTail + bytes;
  const int rings = int(text.count(kRing));
  m_line.rearmTail = text.right(kRing.size() - 1);
  if (rings == 0) return;
  m_line.rearmRang = true;
  countRings(link, rings);
}

void ModemMedium::carrierLost(Link& link) const {
  if (std::exchange(m_line.carrierLossDue, true)) return;
  QMetaObject::invokeMethod(
      &link,
      [this, &link, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired()) return;
        m_line.carrierLossDue = false;
        if (!m_line.carrierUp) return;
        qCInfo(lcLink) << "the modem lost the carrier: the connection ends";
        link.ClosePort();
        lineLost(link, str::NoCarrier);
      },
      Qt::QueuedConnection);
}

}  // namespace orvane
