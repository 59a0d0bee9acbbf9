#include "link/GsmModem.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>

#include "link/ModemCommands.h"
#include "link/PanelSession.h"
#include "platform/Messages.h"
#include "platform/strings/StringsMedia.h"

Q_LOGGING_CATEGORY(lcGsm, "orvane.link.gsm")

namespace orvane {

namespace {

bool contains(const QList<StoredSms>& list, const StoredSms& sms) {
  return std::any_of(list.begin(), list.end(), [&sms](const StoredSms& m) { return m.sameMessage(sms); });
}

QList<StoredSms> listedOf(const AtAnswer& listing) {
  QList<StoredSms> out;
  for (const AtMessage& m : listing.messages)
    if (const std::optional<StoredSms> sms = listedMessage(m)) out.append(*sms);
  return out;
}

const AtMessage* readMessage(const AtAnswer& read) {
  for (const AtMessage& m : read.messages)
    if (m.header.startsWith("+CMGR:")) return &m;
  return nullptr;
}

// Of the new messages, the one at the position the modem announced last,
// else the latest stamp.
std::optional<StoredSms> answerAmong(const QList<StoredSms>& fresh, const QList<int>& announced) {
  if (fresh.isEmpty()) return std::nullopt;
  for (auto a = announced.crbegin(); a != announced.crend(); ++a)
    for (const StoredSms& m : fresh)
      if (m.index == *a) return m;
  return *std::max_element(fresh.begin(), fresh.end(), [](const StoredSms& a, const StoredSms& b) {
    return std::pair(a.stamp, a.index) < std::pair(b.stamp, b.index);
  });
}

const QByteArray kEmptyPosition = "+CMS ERROR: 321";

}  // namespace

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

std::optional<QList<StoredSms>> GsmModem::listStore(QList<int>* announced) {
  const AtAnswer a = m_at.command("AT+CMGL=\"ALL\"", 3000, {}, {MaxStoreListingBytes, MaxStoreListingMs});
  if (announced) *announced += a.announced;
  if (!a.ok()) return std::nullopt;
  return listedOf(a);
}

bool GsmModem::deleteMessage(int index) { return m_at.command("AT+CMGD=" + QByteArray::number(index), ReadMs).ok(); }

bool GsmModem::storeFull() {
  const AtAnswer a = m_at.command("AT+CPMS?", 3000);
  const std::optional<StoreUse> use = storeUse(a.line("+CPMS:"));
  return use && use->full();
}

std::optional<GsmModem::Stock> GsmModem::takeStock(ReadResult& why) {
  why = ReadResult::Cancelled;
  // Lengths in the headers, so that texts are taken by them; a modem that
  // refuses gives none, and its texts are read by their lines.
  m_at.command("AT+CSDH=1", 3000);
  if (cancelled()) return std::nullopt;
  bool emptied = false;
  bool answered = true;
  for (int i = 0; i < MaxDeleteTries && !emptied && answered; ++i) {
    const AtAnswer a = m_at.command("AT+CMGD=1,4", DeleteAllMs);
    m_link.Delay(500);
    if (cancelled()) return std::nullopt;
    emptied = a.ok();
    answered = a.answered();
  }
  if (!answered) {
    qCInfo(lcGsm) << "the GSM modem no longer answers";
    why = ReadResult::Unanswered;
    return std::nullopt;
  }
  std::optional<QList<StoredSms>> listed = listStore();
  if (!portOpen()) {  // a listing beyond its bound closed the port
    why = ReadResult::Unanswered;
    return std::nullopt;
  }
  if (cancelled()) return std::nullopt;
  Stock stock;
  if (listed) {
    // Kept through the deletion: deleted one by one, and what stays is known.
    stock.listed = true;
    stock.known = *listed;
    bool deleted = false;
    for (const StoredSms& m : *listed) {
      deleted = deleteMessage(m.index) || deleted;
      if (cancelled()) return std::nullopt;
    }
    if (deleted) {
      if (const std::optional<QList<StoredSms>> left = listStore()) stock.known = *left;
      if (cancelled()) return std::nullopt;
    }
  } else if (!emptied) {
    qCInfo(lcGsm) << "the GSM modem's message store could not be emptied";
    why = ReadResult::NotDeleted;
    return std::nullopt;
  }
  // Messages that will not go may fill the store, and then nothing can come
  // in: said at once rather than waited on.
  if ((!stock.listed || !stock.known.isEmpty()) && storeFull()) {
    qCInfo(lcGsm) << "the GSM modem's message store is full and cannot be emptied";
    why = ReadResult::StoreFull;
    return std::nullopt;
  }
  if (cancelled()) return std::nullopt;
  return stock;
}

GsmModem::ReadResult GsmModem::Query(const QString& phone, const QString& text, QByteArray& reply,
                                     const std::function<void()>& sent, int pauseMs) {
  // Until the query is out, a cancel is a send that failed.
  if (!readyToSend(phone, text)) return ReadResult::SendFailed;
  ReadResult why = ReadResult::Cancelled;
  const std::optional<Stock> stock = takeStock(why);
  if (!stock) return why == ReadResult::Cancelled ? ReadResult::SendFailed : why;
  if (!transmit(phone, text)) return ReadResult::SendFailed;
  if (sent) sent();
  m_link.Delay(pauseMs);
  if (cancelled()) return ReadResult::Cancelled;
  const qint64 deadline = m_readLimitMs > 0 ? m_link.clock().nowMs() + m_readLimitMs : -1;
  return stock->listed ? readByListing(reply, phone, *stock, deadline) : readFirstPosition(reply, phone, deadline);
}

GsmModem::ReadResult GsmModem::readFirstPosition(QByteArray& reply, const QString& sender, qint64 deadline) {
  for (;;) {
    const AtAnswer a = m_at.command("AT+CMGR=1", ReadMs);
    m_link.Delay(500);
    if (!portOpen() || a.end == AtAnswer::End::Closed) return ReadResult::Unanswered;
    if (cancelled()) return ReadResult::Cancelled;
    if (a.end == AtAnswer::End::NoResult) {
      qCInfo(lcGsm) << "the GSM modem no longer answers";
      return ReadResult::Unanswered;
    }
    const AtMessage* message = readMessage(a);
    if (a.ok() && message) {
      if (sender.isEmpty() || sameNumber(senderOf(*message), sender)) {
        reply = readReply(*message, a.result);
        return ReadResult::Read;
      }
      qCInfo(lcGsm) << "a message from another number was deleted";
      deleteMessage(1);
    } else if (!a.ok() && !a.transient() && a.result != kEmptyPosition) {
      // Any other refusal is the answer to the read, as it is.
      reply = "\r\n" + a.result + "\r\n";
      return ReadResult::Read;
    }
    // An empty position (+CMS ERROR: 321, or a bare OK), or a modem busy for
    // longer than its retries: read again.
    if (pastDeadline(deadline)) return ReadResult::Unanswered;
  }
}

GsmModem::ReadResult GsmModem::readByListing(QByteArray& reply, const QString& sender, Stock stock,
                                             qint64 deadline) {
  QList<StoredSms>& known = stock.known;
  QList<int> announced;
  // What stays listed of the known messages: its growth is checked against
  // the store's room.
  qsizetype stuckSeen = known.size();
  for (;;) {
    const AtAnswer listing =
        m_at.command("AT+CMGL=\"ALL\"", 3000, {}, {MaxStoreListingBytes, MaxStoreListingMs});
    if (!portOpen() || listing.end == AtAnswer::End::Closed) return ReadResult::Unanswered;
    if (cancelled()) return ReadResult::Cancelled;
    if (listing.end == AtAnswer::End::NoResult) {
      qCInfo(lcGsm) << "the GSM modem no longer answers";
      return ReadResult::Unanswered;
    }
    announced += listing.announced;
    if (listing.ok()) {
      QList<StoredSms> fresh;
      qsizetype stuck = 0;
      for (const StoredSms& m : listedOf(listing)) {
        if (contains(known, m)) {
          ++stuck;
        } else if (!sender.isEmpty() && !sameNumber(m.sender, sender)) {
          qCInfo(lcGsm) << "a message from another number was deleted unread";
          known.append(m);
          deleteMessage(m.index);
          if (cancelled()) return ReadResult::Cancelled;
        } else {
          fresh.append(m);
        }
      }
      if (const std::optional<StoredSms> pick = answerAmong(fresh, announced)) {
        const AtAnswer read = m_at.command("AT+CMGR=" + QByteArray::number(pick->index), ReadMs);
        if (cancelled()) return ReadResult::Cancelled;
        const AtMessage* message = readMessage(read);
        if (read.ok() && message && (sender.isEmpty() || sameNumber(senderOf(*message), sender))) {
          reply = readReply(*message, read.result);
          return ReadResult::Read;
        }
        // Gone or replaced between the listing and the read; a modem busy
        // for longer than its retries has it read at the next listing.
        if (read.ok() || read.result == kEmptyPosition) known.append(*pick);
      }
      if (stuck > stuckSeen) {
        stuckSeen = stuck;
        if (storeFull()) {
          qCInfo(lcGsm) << "the GSM modem's message store is full and cannot be emptied";
          return ReadResult::StoreFull;
        }
      }
    }
    if (pastDeadline(deadline)) return ReadResult::Unanswered;
    m_link.Delay(500);
    if (cancelled()) return ReadResult::Cancelled;
  }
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
