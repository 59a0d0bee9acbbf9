#include "link/GsmModem.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <algorithm>

#include "link/ModemCommands.h"
#include "link/ReplyScan.h"
#include "platform/Messages.h"
#include "platform/strings/StringsMedia.h"

Q_LOGGING_CATEGORY(lcGsm, "orvane.link.gsm")

namespace orvane {

namespace {

// The commands of a sequence end at the modem's final result code whatever
// the link was doing; the link's reply mode is given back as it was when the
// sequence ends.
auto atCommandReplies(Link& link) {
  const quint8 mode = link.replyMode();
  link.setReplyMode(rmATResult);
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

namespace {

bool holdsMessage(const QByteArray& reply) {
  for (const AtLine& line : atLines(reply))
    if (!line.messageText && AtResultScan::isMessageHeader(line.text)) return true;
  return false;
}

bool contains(const QList<StoredSms>& list, const StoredSms& sms) {
  return std::any_of(list.begin(), list.end(), [&sms](const StoredSms& m) { return m.sameMessage(sms); });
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

}  // namespace

std::optional<QList<StoredSms>> GsmModem::listStore(QList<int>* announced) {
  SendAT(m_link, 3000, "AT+CMGL=\"ALL\"", {MaxStoreListingBytes, MaxStoreListingMs});
  if (announced) *announced += announcedIndexes(m_link.reply());
  if (finalResult(m_link.reply()) != "OK") return std::nullopt;
  return listedMessages(m_link.reply());
}

bool GsmModem::deleteMessage(int index) {
  SendAT(m_link, 3000, "AT+CMGD=" + QByteArray::number(index));
  return finalResult(m_link.reply()) == "OK";
}

bool GsmModem::storeFull() {
  SendAT(m_link, 3000, "AT+CPMS?");
  const std::optional<StoreUse> use = storeUse(m_link.reply());
  return use && use->full();
}

GsmModem::ReadResult GsmModem::ReadSMS(QByteArray& reply, const QString& sender) {
  if (!portOpen()) return ReadResult::Unanswered;
  Transport* medium = m_link.transport();
  medium->purge();
  m_link.setReplyMode(rmATResult);
  // What the deletion is to clear, as far as the modem says: all of it came
  // in before now, so none of it is the answer, even where the modem keeps it.
  const std::optional<QList<StoredSms>> before = listStore();
  // A listing beyond its bound closed the port.
  if (!portOpen()) return ReadResult::Unanswered;
  if (cancelled()) return ReadResult::Cancelled;
  bool deleted = false;
  for (int i = 0; i < MaxDeleteTries && !deleted; ++i) {
    SendAT(m_link, 3000, "AT+CMGD=1,4");
    m_link.Delay(500);
    if (cancelled()) return ReadResult::Cancelled;
    deleted = finalResult(m_link.reply()) == "OK";
  }
  if (!deleted && !before) {
    qCInfo(lcGsm) << "the GSM modem's message store could not be emptied";
    return ReadResult::NotDeleted;
  }
  m_link.Delay(1000);
  if (cancelled()) return ReadResult::Cancelled;
  medium->purge();
  const qint64 deadline = m_readLimitMs > 0 ? m_link.clock().nowMs() + m_readLimitMs : -1;
  return before ? readByListing(reply, sender, *before, deadline) : readFirstPosition(reply, sender, deadline);
}

GsmModem::ReadResult GsmModem::readFirstPosition(QByteArray& reply, const QString& sender, qint64 deadline) {
  for (;;) {
    SendAT(m_link, 3000, "AT+CMGR=1");
    m_link.Delay(500);
    QCoreApplication::processEvents();
    if (!portOpen()) return ReadResult::Unanswered;
    if (cancelled()) return ReadResult::Cancelled;
    const QByteArray answer = m_link.reply();
    const bool message = holdsMessage(answer);
    const bool empty = answer.contains("+CMS ERROR: 321") || (!message && finalResult(answer) == "OK");
    if (message && !sender.isEmpty() && !sameNumber(readSender(answer), sender)) {
      qCInfo(lcGsm) << "a message from another number was deleted";
      deleteMessage(1);
    } else if (!empty) {
      reply = answer;
      return ReadResult::Read;
    }
    if (pastDeadline(deadline)) return ReadResult::Unanswered;
  }
}

GsmModem::ReadResult GsmModem::readByListing(QByteArray& reply, const QString& sender, QList<StoredSms> known,
                                             qint64 deadline) {
  QList<StoredSms> deleting;  // known messages whose deletion was asked for
  QList<int> announced;
  int stuckSeen = 0;
  for (;;) {
    const std::optional<QList<StoredSms>> listed = listStore(&announced);
    if (!portOpen()) return ReadResult::Unanswered;
    if (cancelled()) return ReadResult::Cancelled;
    if (m_link.reply().isEmpty()) {
      qCInfo(lcGsm) << "the GSM modem no longer answers";
      return ReadResult::Unanswered;
    }
    if (listed) {
      QList<StoredSms> fresh;
      int stuck = 0;
      for (const StoredSms& m : *listed) {
        const bool isKnown = contains(known, m);
        if (!isKnown && !sender.isEmpty() && !sameNumber(m.sender, sender)) {
          qCInfo(lcGsm) << "a message from another number was deleted unread";
          known.append(m);
        } else if (!isKnown) {
          fresh.append(m);
          continue;
        }
        // Kept through the deletion, or another number's: deleted one by
        // one, each asked once; what stays is counted.
        if (contains(deleting, m)) {
          ++stuck;
          continue;
        }
        deleting.append(m);
        if (!deleteMessage(m.index)) ++stuck;
        if (cancelled()) return ReadResult::Cancelled;
      }
      if (const std::optional<StoredSms> pick = answerAmong(fresh, announced)) {
        SendAT(m_link, 3000, "AT+CMGR=" + QByteArray::number(pick->index));
        if (cancelled()) return ReadResult::Cancelled;
        const QByteArray answer = m_link.reply();
        if (holdsMessage(answer) && (sender.isEmpty() || sameNumber(readSender(answer), sender))) {
          reply = answer;
          return ReadResult::Read;
        }
        known.append(*pick);  // gone or replaced between the listing and the read
      }
      // Messages that will not go may fill the store, and then nothing can
      // come in: said at once rather than waited on.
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
