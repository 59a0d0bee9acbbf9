#include "link/GsmModem.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QScopeGuard>

#include "link/ModemCommands.h"
#include "platform/Messages.h"
#include "platform/strings/StringsMedia.h"

Q_LOGGING_CATEGORY(lcGsm, "orvane.link.gsm")

namespace orvane {

namespace {

// The commands of a sequence end on "OK" whatever the link was doing; the
// link's reply mode is given back as it was when the sequence ends.
auto atCommandReplies(Link& link) {
  const quint8 mode = link.replyMode();
  link.setReplyMode(rmATCommand);
  return qScopeGuard([&link, mode] { link.setReplyMode(mode); });
}

}  // namespace

bool GsmModem::preparePort() {
  m_link.ClosePort();
  if (!m_link.OpenPort()) return false;
  m_link.transport()->purge();
  return true;
}

void GsmModem::step(const QByteArray& cmd, int waitMs, int pauseMs) {
  SendAT(m_link, waitMs, cmd);
  m_link.Delay(pauseMs);
}

bool GsmModem::modemAnswers() {
  step("ATE0", 3000, 100);
  if (cancelled()) return false;
  if (!m_link.reply().contains("OK")) {
    messageBox(str::NoGsmModem, str::NoGsmModemCaption, mb::Error);
    return false;
  }
  return true;
}

bool GsmModem::registered() const {
  return m_link.reply().contains("+CREG: 0,1") || m_link.reply().contains("+CREG: 0,5");
}

bool GsmModem::SendSMS(const QString& phone, const QString& text) {
  // Outside text never becomes part of a command line.
  if (!isDialNumber(phone) || !isSmsText(text)) {
    qCWarning(lcGsm) << "SMS refused: number or text not allowed in a command";
    return false;
  }
  if (!preparePort()) return false;
  m_link.setGsmCancelled(false);
  const auto mode = atCommandReplies(m_link);

  if (!modemAnswers()) return false;
  step("AT+CREG?", 1000, 2000);
  if (cancelled()) return false;
  if (!registered()) {
    // Power-cycle the radio and wait for the network.
    step("AT*PSCPOF", 3000, 1000);
    if (cancelled()) return false;
    m_link.transport()->setRequestToSend(false);
    m_link.Delay(3000);
    m_link.transport()->setRequestToSend(true);
    m_link.Delay(1000);
    bool found = false;
    for (int i = 0; i < MaxRegistrationQueries && !found; ++i) {
      if (cancelled()) return false;
      step("AT+CREG?", 1000, 2000);
      found = registered();
    }
    if (cancelled()) return false;
    if (!found) {
      qCInfo(lcGsm) << "GSM modem not registered on the network";
      return false;
    }
  }
  struct Step {
    QByteArray cmd;
    int waitMs;
    int pauseMs;
    QByteArray expect;
  };
  const QByteArray number = phone.toLatin1();
  const QList<Step> steps = {
      {"AT+KSYNC=2,2,1,1", 3000, 100, "OK"},
      {"AT+COPS?", 3000, 100, "+"},
      {"AT+CMGF=1", 3000, 100, "OK"},
      {"AT+CMGS=\"" + number + '"', 3000, 1000, ">"},
      {text.toUtf8(), 3000, 500, ">"},
  };
  // From AT+CMGS on the modem may sit at its text prompt. A send that stops
  // before Ctrl+Z leaves it with ESC; otherwise the modem would take every
  // later command as more text of this message.
  bool atPrompt = false;
  const auto leavePrompt = qScopeGuard([this, &atPrompt] {
    Transport* t = m_link.transport();
    if (!atPrompt || !t || !t->isOpen() || !t->write(QByteArrayLiteral("\x1B"))) return;
    m_link.Pause(500);  // out on the line, and the modem's answer in, before anyone closes the port
    t->purge();
  });
  for (const Step& s : steps) {
    if (cancelled()) return false;
    atPrompt = atPrompt || s.cmd.startsWith("AT+CMGS");
    step(s.cmd, s.waitMs, s.pauseMs);
    if (cancelled()) return false;
    if (!m_link.reply().contains(s.expect)) return false;
  }
  Transport* medium = m_link.transport();
  if (!medium || !medium->write(QByteArrayLiteral("\x1A\n\r"))) return false;
  atPrompt = false;
  m_link.WaitReply(1000);
  if (m_link.reply().contains("ERROR")) return false;
  return true;
}

bool GsmModem::ReadSMS(QByteArray& reply) {
  Transport* medium = m_link.transport();
  if (!medium || !medium->isOpen()) return false;
  medium->purge();
  m_link.setReplyMode(rmATCommand);
  bool deleted = false;
  for (int i = 0; i < MaxDeleteTries && !deleted; ++i) {
    SendAT(m_link, 3000, "AT+CMGD=1,4");
    m_link.Delay(500);
    if (cancelled()) return false;
    deleted = m_link.reply().contains("OK");
  }
  if (!deleted) return false;
  m_link.Delay(1000);
  m_link.setGsmCancelled(false);
  medium->purge();
  do {
    SendAT(m_link, 3000, "AT+CMGR=1");
    m_link.Delay(500);
    QCoreApplication::processEvents();
  } while (m_link.reply().contains("+CMS ERROR: 321") && !m_link.gsmCancelled() && medium->isOpen());
  if (m_link.gsmCancelled()) return false;
  reply = m_link.reply();
  return true;
}

bool GsmModem::MissedCall(const QString& phone) {
  if (!isDialNumber(phone)) {
    qCWarning(lcGsm) << "missed call refused: number not allowed in a command";
    return false;
  }
  if (!preparePort()) return false;
  m_link.setGsmCancelled(false);
  m_link.clearAbort();
  const auto mode = atCommandReplies(m_link);

  if (!modemAnswers()) return false;
  bool rang = false;
  step("ATD" + phone.toLatin1() + ';', 1000, 2000);
  if (!cancelled() && m_link.reply().contains("OK")) {
    rang = true;
    for (int i = 0; i < 200 && rang; ++i) {
      m_link.Delay(50);
      if (cancelled()) rang = false;
    }
  }
  // Hang up whatever happened once the dial went out; a cancel must not
  // leave the call ringing, so the flags are set aside for this one step.
  m_link.runDespiteCancel([this] { SendAT(m_link, 1000, "ATH"); });
  return rang;
}

}  // namespace orvane
