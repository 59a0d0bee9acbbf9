#include "peripherals/SmsSession.h"

#include <QLoggingCategory>
#include <algorithm>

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
    // A modem without "delete all" says so every time.
    if (m_link.reply().contains("ERROR")) return false;
  }
  return false;
}

std::optional<QList<StoredSms>> SmsSession::storedMessages() {
  if (!m_link.transport() || !m_link.transport()->isOpen()) return std::nullopt;
  m_link.setReplyMode(rmATCommand);
  SendAT(m_link, 3000, "AT+CMGL=\"ALL\"");
  const QString listing = QString::fromLatin1(m_link.reply());
  m_announced += announcedIndexes(listing);
  if (!listing.contains(QLatin1String("OK"))) return std::nullopt;
  return listedMessages(listing);
}

std::optional<StoredSms> SmsSession::newestAnswer(const QList<StoredSms>& listed, QList<StoredSms>& known,
                                                   const QString& phone) {
  QList<StoredSms> fresh;
  for (const StoredSms& m : listed) {
    if (known.contains(m)) continue;
    if (sameNumber(m.sender, phone)) {
      fresh.append(m);
      continue;
    }
    // Someone else's message: out of the way, and keep waiting.
    qCInfo(lcSms) << "a message from another number was deleted unread";
    SendAT(m_link, 3000, "AT+CMGD=" + QByteArray::number(m.index));
    known.append(m);
  }
  if (fresh.isEmpty()) return std::nullopt;
  // The position the modem announced last, else the latest stamp.
  for (auto a = m_announced.crbegin(); a != m_announced.crend(); ++a)
    for (const StoredSms& m : fresh)
      if (m.index == *a) return m;
  return *std::max_element(fresh.begin(), fresh.end(), [](const StoredSms& a, const StoredSms& b) {
    return std::pair(a.stamp, a.index) < std::pair(b.stamp, b.index);
  });
}

SmsSession::Outcome SmsSession::query(const QString& phone, const QString& text, QString& answer,
                                      const std::function<void()>& sent) {
  useSerialPort();
  m_link.setGsmCancelled(false);
  m_link.clearAbort();
  m_announced.clear();
  // An answer left in the store from an earlier query must not pass for
  // this one: the store is emptied before the query goes out, and whatever
  // a modem keeps anyway (it ignored or refused the deletion) is noted, so
  // that only a message that came in afterwards is taken.
  if (!wipe()) {
    if (cancelled()) return Outcome::SendFailed;
    qCInfo(lcSms) << "the GSM modem's message store could not be emptied";
  }
  const std::optional<QList<StoredSms>> before = storedMessages();
  if (!before) {
    qCInfo(lcSms) << "the GSM modem does not list its message store";
    return cancelled() ? Outcome::SendFailed : Outcome::NoAnswer;
  }
  QList<StoredSms> known = *before;
  m_announced.clear();
  if (!GsmModem(m_link).SendSMS(phone, text)) return Outcome::SendFailed;
  if (sent) sent();
  m_link.Delay(PauseAfterSendMs);
  const qint64 deadline = m_link.clock().nowMs() + m_answerLimitMs;
  while (!cancelled() && m_link.clock().nowMs() < deadline) {
    const std::optional<QList<StoredSms>> listed = storedMessages();
    if (const std::optional<StoredSms> pick = listed ? newestAnswer(*listed, known, phone) : std::nullopt) {
      SendAT(m_link, 3000, "AT+CMGR=" + QByteArray::number(pick->index));
      const QString reply = QString::fromLatin1(m_link.reply());
      if (reply.contains(QLatin1String("+CMGR:")) && sameNumber(smsSender(reply), phone)) {
        answer = reply;
        return Outcome::Answered;
      }
      known.append(*pick);  // gone or replaced between the listing and the read
    }
    m_link.Delay(500);
  }
  return Outcome::NoAnswer;
}

}  // namespace orvane::gprs
