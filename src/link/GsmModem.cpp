#include "link/GsmModem.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>

#include "link/ModemCommands.h"
#include "link/PanelSession.h"
#include "platform/Messages.h"
#include "platform/strings/StringsMedia.h"

Q_LOGGING_CATEGORY(lcGsm, "orvane.link.gsm")

namespace orvane {

GsmModem::GsmModem(PanelSession& session) : m_link(session.link()), m_at(session) {}

bool GsmModem::preparePort() {
  m_link.ClosePort();
  if (!m_link.OpenPort()) return false;
  m_link.transport()->purge();
  return true;
}

bool GsmModem::modemAnswers() {
  const AtAnswer a = m_at.exchange("ATE0", 3000);
  m_link.Delay(100);
  if (cancelled()) return false;
  if (!a.ok()) {
    messageBox(str::NoGsmModem, str::NoGsmModemCaption, mb::Error);
    return false;
  }
  return true;
}

bool GsmModem::registered() {
  // The answer is +CREG: <n>,<stat>; the state reported of the modem's own
  // accord (+CREG: <stat>) is no answer, and the reader leaves it out.
  static const QRegularExpression creg(QStringLiteral("^\\+CREG:\\s*\\d+\\s*,\\s*(\\d+)"));
  const AtAnswer a = m_at.command("AT+CREG?", 1000);
  m_link.Delay(2000);
  const QString state = creg.match(QString::fromLatin1(a.line("+CREG:"))).captured(1);
  // Registered at home (1) or roaming (5).
  return a.ok() && (state == QLatin1String("1") || state == QLatin1String("5"));
}

bool GsmModem::readyToSend(const QString& phone, const QString& text) {
  // Outside text never becomes part of a command line.
  if (!isDialNumber(phone) || !isSmsText(text)) {
    qCWarning(lcGsm) << "SMS refused: number or text not allowed in a command";
    return false;
  }
  if (!preparePort()) return false;
  m_link.setGsmCancelled(false);
  if (!modemAnswers()) return false;
  bool found = registered();
  if (cancelled()) return false;
  if (!found) {
    // Power-cycle the radio and wait for the network.
    m_at.exchange("AT*PSCPOF", 3000);
    m_link.Delay(1000);
    if (cancelled()) return false;
    m_link.transport()->setRequestToSend(false);
    m_link.Delay(3000);
    m_link.transport()->setRequestToSend(true);
    m_link.Delay(1000);
    for (int i = 0; i < MaxRegistrationQueries && !found; ++i) {
      if (cancelled()) return false;
      found = registered();
    }
    if (cancelled()) return false;
    if (!found) {
      qCInfo(lcGsm) << "GSM modem not registered on the network";
      return false;
    }
  }
  const struct {
    QByteArray cmd;
    QByteArray line;  // an information line the answer must hold
  } steps[] = {{"AT+KSYNC=2,2,1,1", {}}, {"AT+COPS?", "+COPS:"}, {"AT+CMGF=1", {}}};
  for (const auto& s : steps) {
    if (cancelled()) return false;
    const AtAnswer a = m_at.command(s.cmd, 3000);
    m_link.Delay(100);
    if (cancelled() || !a.ok() || (!s.line.isEmpty() && a.line(s.line).isEmpty())) return false;
  }
  return true;
}

bool GsmModem::transmit(const QString& phone, const QString& text) {
  // From AT+CMGS on the modem may sit at its text prompt. A send that stops
  // before Ctrl+Z leaves it with ESC; otherwise the modem would take every
  // later command as more text of this message.
  bool atPrompt = false;
  const auto leavePrompt = qScopeGuard([this, &atPrompt] {
    Transport* t = m_link.transport();
    if (!atPrompt || !t || !t->isOpen() || !t->write(QByteArrayLiteral("\x1B"))) return;
    m_at.owe();  // whatever the modem answers to it is no later command's
    m_link.Pause(500);
  });
  AtAnswerRules prompt;
  prompt.prompt = true;
  if (cancelled()) return false;
  atPrompt = true;
  const AtAnswer start = m_at.command("AT+CMGS=\"" + phone.toLatin1() + '"', 3000, prompt);
  m_link.Delay(1000);
  if (cancelled() || start.end != AtAnswer::End::Prompt) return false;
  const AtAnswer typed = m_at.exchange(text.toUtf8(), 3000, prompt);
  m_link.Delay(500);
  if (cancelled() || typed.end != AtAnswer::End::Prompt) return false;
  // Sent once the network has taken it: "+CMGS: <reference>" and OK, which
  // may take many seconds; a refusal may come as late.
  const AtAnswer sent = m_at.write(QByteArrayLiteral("\x1A\n\r"), SendResultMs);
  if (sent.end == AtAnswer::End::Closed) return false;
  atPrompt = false;
  if (!sent.ok() || sent.line("+CMGS:").isEmpty()) {
    qCInfo(lcGsm) << "the SMS was not sent:" << (sent.answered() ? sent.result : QByteArray("no result"));
    return false;
  }
  return true;
}

bool GsmModem::SendSMS(const QString& phone, const QString& text) {
  return readyToSend(phone, text) && transmit(phone, text);
}

GsmModem::ReadResult GsmModem::Query(const QString& phone, const QString& text, QByteArray& reply,
                                     const std::function<void()>& sent, int pauseMs) {
  // Until the query is out, a cancel is a send that failed.
  if (!readyToSend(phone, text)) return ReadResult::SendFailed;
  SmsStore store(m_link, m_at);
  ReadResult why = ReadResult::Cancelled;
  if (!store.takeStock(why)) return why == ReadResult::Cancelled ? ReadResult::SendFailed : why;
  if (!transmit(phone, text)) return ReadResult::SendFailed;
  if (sent) sent();
  m_link.Delay(pauseMs);
  if (cancelled()) return ReadResult::Cancelled;
  const qint64 deadline = m_readLimitMs > 0 ? m_link.clock().nowMs() + m_readLimitMs : -1;
  return store.awaitAnswer(phone, deadline, reply);
}

bool GsmModem::MissedCall(const QString& phone) {
  if (!isDialNumber(phone)) {
    qCWarning(lcGsm) << "missed call refused: number not allowed in a command";
    return false;
  }
  if (!preparePort()) return false;
  m_link.setGsmCancelled(false);
  m_link.clearAbort();

  if (!modemAnswers()) return false;
  bool rang = false;
  AtAnswerRules dial;
  dial.callResults = true;
  const AtAnswer a = m_at.exchange("ATD" + phone.toLatin1() + ';', 1000, dial);
  m_link.Delay(2000);
  if (!cancelled() && a.ok()) {
    rang = true;
    for (int i = 0; i < 200 && rang; ++i) {
      m_link.Delay(50);
      if (cancelled()) rang = false;
    }
  }
  // Hang up whatever happened once the dial went out; a cancel must not
  // leave the call ringing, so the flags are set aside for this one step.
  m_link.runDespiteCancel([this] { m_at.regardless("ATH", 1000); });
  return rang;
}

}  // namespace orvane
