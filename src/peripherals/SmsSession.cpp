/*
 * Lends a panel session's link and serial line to GsmModem for SMS. The constructor marks the
 * link's GSM dialog active; the destructor clears that mark and gives the line back. Both send and
 * query take the line on first use and clear old cancel and abort flags before calling GsmModem.
 */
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
  m_serialLine.reset();
}

void SmsSession::useSerialPort() {
  // The line is borrowed only once; later sends reuse it until the session ends.
  if (!m_serialLine) m_serialLine = m_session.useSerialLine();
}

bool SmsSession::portInUse() const {
  // Every medium talks through the link's one transport: a live connection
  // or a running transfer owns it.
  return m_link.busy() || m_link.connected();
}

bool SmsSession::phoneAccepted(const QString& phone) {
  // A comma is refused here, whatever isDialNumber accepts.
  return isDialNumber(phone) && !phone.contains(QLatin1Char(','));
}

void SmsSession::cancel() {
  m_link.GSMCancel();
  m_link.Abort();
}

bool SmsSession::send(const QString& phone, const QString& text) {
  useSerialPort();
  // Cleared before each use, so a cancel from an earlier send does not end this one at once.
  m_link.setGsmCancelled(false);
  m_link.clearAbort();
  return GsmModem(m_session).SendSMS(phone, text);
}

SmsSession::Outcome SmsSession::query(const QString& phone, const QString& text, QString& answer,
                                      const std::function<void()>& sent) {
  useSerialPort();
  m_link.setGsmCancelled(false);
  m_link.clearAbort();
  GsmModem gsm(m_session);
  gsm.setReadLimitMs(m_answerLimitMs);
  QByteArray reply;
  switch (gsm.Query(phone, text, reply, sent, PauseAfterSendMs)) {
    case GsmModem::ReadResult::Read:
      // Latin-1 maps each reply byte to one character.
      answer = QString::fromLatin1(reply);
      return Outcome::Answered;
    case GsmModem::ReadResult::SendFailed: return Outcome::SendFailed;
    case GsmModem::ReadResult::StoreFull: return Outcome::StoreFull;
    case GsmModem::ReadResult::StoreBusy: return Outcome::StoreBusy;
    case GsmModem::ReadResult::StoreUnknown: return Outcome::StoreUnknown;
    // A cancel and a timeout both report NoAnswer; answer is left untouched.
    case GsmModem::ReadResult::Cancelled:
    case GsmModem::ReadResult::Unanswered: break;
  }
  return Outcome::NoAnswer;
}

}  // namespace orvane::gprs
