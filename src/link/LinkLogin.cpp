// The login: the request built from the customer's codes, and what each
// answer letter of the panel does to the link and the pages.
#include "link/Link.h"
#include "link/LinkLog.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"
#include "platform/Version.h"

namespace orvane {

namespace {

// Hex text -> its low 16 bits; nullopt for empty or non-hex text.
std::optional<quint16> hexCode(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  quint32 value = 0;
  for (const QChar c : text) {
    const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
    if (d < 0 || c.unicode() > 0x7F) return std::nullopt;
    value = ((value << 4) | quint32(d)) & 0xFFFF;
  }
  return quint16(value);
}

QString twoDigits(quint8 b) { return QStringLiteral("%1").arg(int(b), 2, 10, QLatin1Char('0')); }

quint8 byteAt(const QByteArray& data, int i) { return static_cast<quint8>(data.at(i)); }

// Whether a login reply (check bytes included) holds what its letter's
// form says the login reads; a letter of no form is read no further.
bool loginReplyLongEnough(const QByteArray& data) {
  if (data.size() < 3) return false;
  const login::AnswerForm* form = login::formOf(byteAt(data, 0));
  return !form || data.size() - 2 >= form->fewestBodyBytes;
}

}  // namespace

std::optional<QByteArray> Link::loginBody(const AccessCodes& codes, const LinkMedium& medium) {
  const auto access = hexCode(codes.access);
  if (!access) return std::nullopt;
  QByteArray body;
  if (codes.callback.isEmpty() || !medium.loginCarriesCallbackCode()) {
    body.append(char(cmd::Login));
    body.append(char(*access >> 8)).append(char(*access & 0xFF));
    return body;
  }
  const auto bypass = hexCode(codes.callback);
  if (!bypass) return std::nullopt;
  body.append(char(cmd::LoginCallbackBypass));
  body.append(char(*access >> 8)).append(char(*access & 0xFF));
  body.append(char(*bypass >> 8)).append(char(*bypass & 0xFF));
  return body;
}

QString Link::modelName(PanelModelRow row) {
  switch (row) {
    case PanelModelRow::Zones80: return str::ModelName80;
    case PanelModelRow::Zones64: return str::ModelName64;
    case PanelModelRow::Zones32: return str::ModelName32;
    case PanelModelRow::Old80: return str::ModelNameOld80;
  }
  return {};
}

bool Link::Login(LoginTurn turn) {
  try {
    return loginSteps(turn);
  } catch (...) {
    // Whatever went wrong on the way (a hook that threw): no login.
    qCWarning(lcLink) << "the login stopped by an exception";
    FLoginPhase = false;
    Disconnect(0);
    return false;
  }
}

bool Link::loginSteps(LoginTurn turn) {
  // However many logins a medium makes, none follows the person's end of
  // the attempt.
  if (attemptEnded()) return false;
  FPowerSupplyOnly = false;
  // The first request of a connection: nothing of an earlier one can follow.
  markInStep();
  m_lineEchoes = false;  // learnt again on this connection
  shell().lockTransferControlsInPlace(nullptr, PressUnderLock::Refused);

  std::optional<AccessCodes> codes;
  if (m_hooks.accessCodes) codes = m_hooks.accessCodes();
  const auto body = codes ? loginBody(*codes, *m_medium) : std::nullopt;
  if (!body) {
    // No usable access code: the request cannot be made.
    Disconnect(0);
    return false;
  }

  const auto request = [this, &body] {
    FLoginPhase = true;
    if (m_transport) m_transport->setLoginPhase(true);
    const bool ok = RequestFrame(10000, 0, false, 0, BuildFrame(*body), str::LoginExchange, loginReplyLongEnough);
    FLoginPhase = false;
    if (m_transport) m_transport->setLoginPhase(false);
    return ok;
  };
  // Only a login's own answer is acted on: one that may be an answer given
  // up earlier (a box for a code mended since, another panel's identity, a
  // power supply's layout) is asked again for, once: before that login the
  // medium has put what was owed in order. Should the answer still be in
  // doubt, the login has no answer it can act on. The first of the relay's
  // logins takes no reaction to any answer.
  constexpr int kMostAsked = 2;
  for (int asked = 1;; ++asked) {
    if (!request()) return false;
    // Ended while the answer was on its way: the answer decides nothing.
    if (attemptEnded() || turn == LoginTurn::FirstOfTwo) return false;
    if (!m_transport || !m_transport->answerMayBeGivenUp()) break;
    if (asked == kMostAsked) {
      qCInfo(lcLink) << "the login's answer is still in doubt: no answer to act on";
      reportCommErrors(m_transport->rules());
      return false;
    }
    qCInfo(lcLink) << "the login's answer may be one given up earlier: it asks again";
  }

  const QByteArray& d = FData;
  switch (byteAt(d, 0)) {
    case login::Granted: {
      const QString panelCode = QStringLiteral("%1").arg(int(byteAt(d, 1)) << 8 | byteAt(d, 2), 4, 16, QLatin1Char('0')).toUpper();
      if (panelCode != codes->device) {
        Disconnect(0);
        messageBox(str::WrongPanelCode, str::WrongPanelCodeCaption, mb::Error);
        return false;
      }
      const quint8 firmware = byteAt(d, 8);
      shell().panel.firmware = firmware;
      if (m_transport) m_transport->setPowerSupplyOnly(false);
      QString name;
      if (d.size() == 12) {
        std::optional<PanelModelRow> row;
        switch (byteAt(d, 9)) {
          case 0x50: row = PanelModelRow::Zones80; break;
          case 0x40: row = PanelModelRow::Zones64; break;
          case 0x20: row = PanelModelRow::Zones32; break;
          default: break;
        }
        if (row) {
          shell().panel.model = int(*row);
          name = modelName(*row);
          Q_EMIT panelModelApplied(*row);
        }
      } else {
        shell().panel.model = 0;
        name = modelName(PanelModelRow::Old80);
        Q_EMIT panelModelApplied(PanelModelRow::Old80);
      }
      const QString firmwareText = QStringLiteral("%1.%2").arg(firmware >> 4).arg(firmware & 0x0F);
      const QString version = firmwareText + QStringLiteral(" - ") + twoDigits(byteAt(d, 5)) + QLatin1Char('/') +
                              twoDigits(byteAt(d, 6)) + QLatin1Char('/') + twoDigits(byteAt(d, 7));
      if (m_hooks.writePanelVersion) m_hooks.writePanelVersion(version);
      Q_EMIT statusHeaderChanged(str::StatusTopCaption + QStringLiteral(" (") + str::PanelVersionCaption +
                                 QLatin1Char(' ') + version + QLatin1Char(')') + name);
      shell().panel.firmwareText = firmwareText;
      Q_EMIT mainCaptionChanged(str::MainCaptionBase + QStringLiteral(" v") + programVersion() + name);
      return true;
    }
    case login::Callback:
      FReplyMode = rmRing;
      Disconnect(0);
      // Ended while the modem was armed again for the call: none is awaited.
      if (attemptEnded()) return false;
      Q_EMIT balloon(str::CallbackTitle, str::CallbackText);
      return true;
    case login::WrongCode:
      Disconnect(0);
      messageBox(str::WrongAccessCode, str::WrongAccessCodeCaption, mb::Error);
      return false;
    case login::DownloadDisabled:
      Disconnect(0);
      messageBox(str::DownloadDisabled, str::DownloadDisabledCaption, mb::Error);
      return false;
    case login::NoCommunicator:
      Disconnect(0);
      messageBox(str::NoCommunicator, str::NoCommunicatorCaption, mb::Error);
      return false;
    case login::PowerSupply: {
      const int major = byteAt(d, 1), minor = byteAt(d, 2);
      Q_EMIT powerSupplyDetected(major, minor);
      Q_EMIT statusHeaderChanged(str::StatusTopCaption + QStringLiteral(" (") + str::PowerSupplyVersionCaption +
                                 QString::number(major) + QLatin1Char('.') + QString::number(minor) +
                                 QLatin1Char(')'));
      shell().panel.firmware = 0xB2;
      FPowerSupplyOnly = true;
      if (m_transport) m_transport->setPowerSupplyOnly(true);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace orvane
