#include "peripherals/SmsSession.h"

#include "link/GsmModem.h"
#include "link/Link.h"
#include "link/ModemCommands.h"
#include "link/PanelSession.h"
#include "link/SerialTransport.h"

namespace orvane::gprs {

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
  // A line handed to the link from outside for the serial interface (a
  // tool's or a test's; the communication page leaves it in place too) is
  // where the modem is.
  const Transport* held = m_session.transport();
  if (held == &m_session.serial()) return;
  if (held && !m_session.ownsTransport(held) && m_session.medium() == Medium::Interface) return;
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

SmsSession::Outcome SmsSession::query(const QString& phone, const QString& text, QString& answer,
                                      const std::function<void()>& sent) {
  useSerialPort();
  m_link.setGsmCancelled(false);
  m_link.clearAbort();
  GsmModem gsm(m_link);
  if (!gsm.SendSMS(phone, text)) return Outcome::SendFailed;
  if (sent) sent();
  m_link.Delay(PauseAfterSendMs);
  if (cancelled()) return Outcome::NoAnswer;
  gsm.setReadLimitMs(m_answerLimitMs);
  QByteArray reply;
  switch (gsm.ReadSMS(reply, phone)) {
    case GsmModem::ReadResult::Read:
      answer = QString::fromLatin1(reply);
      return Outcome::Answered;
    case GsmModem::ReadResult::StoreFull: return Outcome::StoreFull;
    case GsmModem::ReadResult::Cancelled:
    case GsmModem::ReadResult::Unanswered:
    case GsmModem::ReadResult::NotDeleted: break;
  }
  return Outcome::NoAnswer;
}

}  // namespace orvane::gprs
