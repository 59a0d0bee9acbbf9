// The connections of the link other than the serial interface: the PSTN
// modem dialogue and the TCP-based media (fixed address, dynamic IP, relay).
#include <QLoggingCategory>

#include "link/Link.h"
#include "link/ModemCommands.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/Strings.h"

Q_LOGGING_CATEGORY(lcMedia, "orvane.link.media")

namespace orvane {

// ---------------------------------------------------------------- PSTN modem

bool Link::InitModem() {
  const ModemSetup setup = m_hooks.modemSetup ? m_hooks.modemSetup() : ModemSetup{};
  // A re-arm from the disconnect runs with the abort raised; the commands
  // must still be answered.
  FAbort = false;
  bool ok = false;
  do {
    if (!OpenPort()) break;
    m_transport->purge();
    FReplyMode = rmATCommand;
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
      const WaitResult r = SendAT(*this, commands[i].second, commands[i].first);
      ok = r == wrComplete || (i > 0 && replyIsOk(FReply));
    }
  } while (false);
  if (m_hooks.modemSetupUsed) m_hooks.modemSetupUsed();
  return ok;
}

void Link::ConnectModem() {
  FMaxRetries = 10;
  if (FBusy) return;
  Q_EMIT busyCursor(true);
  FBusy = true;
  try {
    do {
      if (!m_hooks.hasCustomer || !m_hooks.hasCustomer()) {
        messageBox(str::NoCustomerToCall, str::NoCustomerCaption, mb::Warning);
        break;
      }
      const ModemSetup setup = m_hooks.modemSetup ? m_hooks.modemSetup() : ModemSetup{};
      const QString phone = setup.phone.trimmed();
      // Only digits and dialling pauses ever follow ATDT.
      if (!isDialNumber(phone)) {
        Q_EMIT phoneMissing(true);
        messageBox(str::NoPhoneToCall, str::NoPhoneCaption, mb::Warning);
        Q_EMIT phoneMissing(false);
        break;
      }
      shell().setTransferControlsEnabled(nullptr, false, false);
      if (FReplyMode == rmDial) Disconnect(0);
      FAbort = false;
      shell().showStatusText(str::ModemInitialising);
      if (!InitModem()) {
        shell().showStatusText(str::ModemInitError);
        messageBox(str::ModemInitErrorBox, str::ModemInitErrorCaption, mb::Error);
        break;
      }
      FRxBuffer.clear();
      FConnected = false;
      FReplyMode = rmDial;
      shell().showStatusText(str::ModemDialling);
      SendAT(*this, 180000, "ATDT" + phone.toLatin1());
      if (!FConnected) {
        shell().showStatusText(str::ModemNoPanel);
        messageBox(str::ModemConnectFailed, str::ModemConnectFailedCaption, mb::Error);
        break;
      }
      FRxBuffer.clear();
      FReplyMode = rmFrame;
      Q_EMIT balloon(str::ConnectedTitle, str::ModemConnectedText);
      Delay(1000);
      if (!Login()) {
        Disconnect(0);
        break;
      }
      if (FReplyMode != rmRing) break;
      // The panel calls back: the modem has been re-armed by the login.
      FConnected = false;
      SetLineStatus(false, QString());
      shell().showStatusText(str::AwaitingCallback);
      // The rings are counted from where the last call-back wait left them:
      // only an answered call starts the count again.
      FAbort = false;
      const WaitResult r = WaitReply(180000);
      if (r == wrComplete && FConnected) {
        FRxBuffer.clear();
        FReplyMode = rmFrame;
        Delay(2000);
        if (!Login()) {
          Disconnect(0);
          break;
        }
        Q_EMIT balloon(str::ConnectedTitle, str::ModemConnectedText);
      } else if (r == wrAborted) {
        messageBox(str::UserAbortBox, str::UserAbortCaption, mb::Information);
      }
    } while (false);
  } catch (const std::exception& e) {
    qCWarning(lcMedia) << "connecting stopped by an exception:" << e.what();
    FConnected = false;
  } catch (...) {
    qCWarning(lcMedia) << "connecting stopped by an unknown exception";
    FConnected = false;
  }
  finishConnect();
}

// ---------------------------------------------------------------- TCP media

bool Link::OpenNetwork() {
  if (!m_transport) return false;
  m_transport->close();
  Q_EMIT busyCursor(true);
  const bool ok = m_transport->open();
  Q_EMIT busyCursor(false);
  if (ok) return true;
  qCInfo(lcMedia) << "cannot open" << m_transport->name() << m_transport->errorText();
  if (m_transport->openFailure() == OpenFailure::NameNotFound)
    messageBox(str::AddressNotFound, str::AddressCaption, mb::Error);
  else
    messageBox(str::TcpConnectFailed, str::TcpConnectFailedCaption, mb::Error);
  return false;
}

void Link::ConnectTCP() {
  if (!m_hooks.hasCustomer || !m_hooks.hasCustomer()) {
    messageBox(str::NoCustomerToCall, str::NoCustomerCaption, mb::Warning);
    return;
  }
  if (FBusy) return;  // one connection attempt or transfer at a time
  shell().setTransferControlsEnabled(nullptr, false, false);
  FAbort = false;
  FBusy = true;
  try {
    const bool opened = (m_medium == Medium::Tcp && m_hooks.startDynamicIP) ? m_hooks.startDynamicIP() : OpenNetwork();
    FConnected = false;
    if (opened) {
      FReplyMode = rmFrame;
      bool ok = Login();
      if (m_medium == Medium::Cloud) {
        // The relay's first answer may be stale: the second login decides,
        // also after the first one's reply ended the connection.
        if (m_transport && !m_transport->isOpen()) {
          m_transport->open();
          FAbort = false;
        }
        ok = Login();
      }
      if (!ok) {
        Disconnect(0);
      } else {
        FConnected = true;
        SetLineStatus(true, str::PanelConnected);
        Q_EMIT balloon(str::ConnectedTitle, str::GprsConnectedText);
        Delay(1000);
      }
    }
  } catch (const std::exception& e) {
    qCWarning(lcMedia) << "connecting stopped by an exception:" << e.what();
    FConnected = false;
  } catch (...) {
    qCWarning(lcMedia) << "connecting stopped by an unknown exception";
    FConnected = false;
  }
  finishConnect();
}

void Link::onMediumFailure(MediumFailure why) {
  m_mediumFailure = why;
  CancelWait();
}

bool Link::reactToMediumFailure(MediumFailure why, Ack kind) {
  switch (why) {
    case MediumFailure::NoAnswer:
      break;
    case MediumFailure::InvalidId:
      if (m_hooks.showCustomersPage) m_hooks.showCustomersPage();
      messageBox(str::CloudInvalidId, str::CloudInvalidIdCaption, mb::Error);
      break;
    case MediumFailure::PeerEnded:
      messageBox(str::CloudDisconnected, str::CloudDisconnectedCaption, mb::Error);
      DisconnectClick();
      break;
    case MediumFailure::Refused:
      messageBox(str::CloudRefused, str::CloudRefusedCaption, mb::Error);
      DisconnectClick();
      break;
    case MediumFailure::NoFrame:
      // A read counts the answer without a frame as one error and says no
      // more; a write reports it as any answer that is not the acknowledge.
      if (kind == Ack::Data) {
        bumpErrors();
        break;
      }
      [[fallthrough]];
    case MediumFailure::BadReply:
      bumpErrors();
      Q_EMIT pollTimerStop();
      messageBox(str::CommErrors, str::CommErrorsCaption, mb::Error);
      Q_EMIT pollTimerStart();
      break;
  }
  return false;
}

}  // namespace orvane
