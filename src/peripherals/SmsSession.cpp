#include "peripherals/SmsSession.h"

#include <QLoggingCategory>

#include "link/GsmModem.h"
#include "link/Link.h"
#include "link/PanelSession.h"
#include "link/ModemCommands.h"
#include "peripherals/CommunicatorSms.h"

namespace orvane::gprs {

namespace {

Q_LOGGING_CATEGORY(lcSms, "orvane.communicator.sms")

}  // namespace

SmsSession::SmsSession(PanelSession& session) : m_session(session), m_link(session.link()) {
  m_link.setGsmDialogActive(true);
}

SmsSession::~SmsSession() {
  m_link.setGsmDialogActive(false);
  if (m_flowSaved) m_session.serial().setHardwareFlowControl(m_previousFlow);
  if (m_previous) {
    m_session.closePort();
    m_session.setTransport(m_previous, m_previousMedium);
  }
}

void SmsSession::useSerialPort() {
  if (!m_flowSaved) {
    m_previousFlow = m_session.serial().hardwareFlowControl();
    m_flowSaved = true;
    m_session.serial().setHardwareFlowControl(false);
  }
  if (m_session.transport() == &m_session.serial()) return;
  if (!m_previous) {
    m_previous = m_session.transport();
    m_previousMedium = m_session.medium();
  }
  m_session.setTransport(&m_session.serial(), Medium::Interface);
}

bool SmsSession::portInUse() const {
  // Every medium talks through the link's one transport: a live connection
  // or a running transfer owns it.
  return m_link.busy() || m_link.connected();
}

bool SmsSession::phoneAccepted(const QString& phone) {
  return isDialNumber(phone) && !phone.contains(QLatin1Char(','));
}

bool SmsSession::cancelled() const { return m_link.aborted() || m_link.gsmCancelled(); }

void SmsSession::cancel() {
  m_link.GSMCancel();
  m_link.Abort();
}

bool SmsSession::send(const QString& phone, const QString& text) {
  useSerialPort();
  m_link.setGsmCancelled(false);
  m_link.clearAbort();
  return GsmModem(m_link).SendSMS(phone, text);
}

bool SmsSession::wipe() {
  m_link.ClosePort();
  if (!m_link.OpenPort()) return false;
  m_link.transport()->purge();
  m_link.setReplyMode(rmATCommand);
  for (int i = 0; i < MaxWipeTries && !cancelled(); ++i) {
    SendAT(m_link, 3000, "AT+CMGD=1,4");
    m_link.Delay(500);
    if (m_link.reply().contains("OK")) return true;
  }
  return false;
}

SmsSession::Outcome SmsSession::query(const QString& phone, const QString& text, QString& answer,
                                      const std::function<void()>& sent) {
  useSerialPort();
  m_link.setGsmCancelled(false);
  m_link.clearAbort();
  // An answer left in the store from an earlier query must not pass for
  // this one: the store is emptied before the query goes out.
  if (!wipe()) {
    qCInfo(lcSms) << "the GSM modem's message store could not be emptied";
    return cancelled() ? Outcome::SendFailed : Outcome::NoAnswer;
  }
  if (!GsmModem(m_link).SendSMS(phone, text)) return Outcome::SendFailed;
  if (sent) sent();
  m_link.Delay(PauseAfterSendMs);
  const qint64 deadline = m_link.clock().nowMs() + m_answerLimitMs;
  m_link.setReplyMode(rmATCommand);
  while (!cancelled() && m_link.clock().nowMs() < deadline) {
    SendAT(m_link, 3000, "AT+CMGR=1");
    const QString reply = QString::fromLatin1(m_link.reply());
    if (reply.contains(QLatin1String("+CMGR:"))) {
      if (sameNumber(smsSender(reply), phone)) {
        answer = reply;
        return Outcome::Answered;
      }
      // Someone else's message: out of the way, and keep waiting.
      qCInfo(lcSms) << "a message from another number was deleted unread";
      SendAT(m_link, 3000, "AT+CMGD=1,4");
    }
    m_link.Delay(500);
  }
  return Outcome::NoAnswer;
}

}  // namespace orvane::gprs
