#include "link/SmsStore.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>

#include "link/AtDialogue.h"
#include "link/Link.h"

Q_LOGGING_CATEGORY(lcSmsStore, "orvane.link.sms")

namespace orvane {

namespace {

QString digitsOf(const QString& number) {
  QString d;
  for (const QChar c : number)
    if (c.isDigit() && c.unicode() < 0x80) d.append(c);
  if (number.trimmed().startsWith(QLatin1Char('+'))) return d;
  return d.startsWith(QLatin1String("00")) ? d.mid(2) : d;
}

QString unquoted(const QByteArray& field) {
  if (field.size() < 2 || !field.startsWith('"') || !field.endsWith('"')) return {};
  return QString::fromLatin1(field.mid(1, field.size() - 2));
}

// The stamp among a header's fields, from the field at first on; empty when
// it has none.
QString stampIn(const QList<QByteArray>& fields, qsizetype first) {
  static const QRegularExpression stamp(QStringLiteral("^\\d{2}/\\d{2}/\\d{2},"));
  for (qsizetype i = fields.size() - 1; i >= first; --i)
    if (stamp.match(unquoted(fields[i])).hasMatch()) return unquoted(fields[i]);
  return {};
}

// The whole answer, read as the dialogue reads it.
AtAnswerReader readWhole(const QByteArray& answer) {
  AtAnswerReader reader;
  reader.read(answer);
  reader.finish(answer);
  return reader;
}

}  // namespace

std::optional<StoredSms> listedMessage(const AtMessage& message) {
  if (!message.header.startsWith("+CMGL:")) return std::nullopt;
  const QList<QByteArray> f = AtAnswerReader::headerFields(message.header);
  bool numbered = false;
  const int index = f.isEmpty() ? 0 : f[0].toInt(&numbered);
  // Text mode: a quoted status and a quoted sender.
  if (!numbered || f.size() < 3 || unquoted(f[1]).isEmpty() || !f[2].startsWith('"')) return std::nullopt;
  StoredSms sms;
  sms.index = index;
  sms.status = unquoted(f[1]).toLatin1();
  sms.sender = unquoted(f[2]);
  sms.stamp = stampIn(f, 3);
  sms.text = message.body;
  return sms;
}

StoredSms readMessage(const AtMessage& message, int index) {
  const QList<QByteArray> f = AtAnswerReader::headerFields(message.header);
  StoredSms sms;
  sms.index = index;
  if (!f.isEmpty()) sms.status = unquoted(f[0]).toLatin1();
  sms.sender = senderOf(message);
  sms.stamp = stampIn(f, 2);
  sms.text = message.body;
  return sms;
}

QString senderOf(const AtMessage& message) {
  const QList<QByteArray> f = AtAnswerReader::headerFields(message.header);
  const qsizetype at = message.header.startsWith("+CMGL:") ? 2 : 1;
  return f.size() > at ? unquoted(f[at]) : QString();
}

QList<StoredSms> listedMessages(const QByteArray& listing) {
  QList<StoredSms> out;
  const AtAnswerReader reader = readWhole(listing);
  for (const AtMessage& m : reader.messages())
    if (const std::optional<StoredSms> sms = listedMessage(m)) out.append(*sms);
  return out;
}

QString readSender(const QByteArray& reply) {
  const AtAnswerReader reader = readWhole(reply);
  for (const AtMessage& m : reader.messages())
    if (m.header.startsWith("+CMGR:")) return senderOf(m);
  return {};
}

QByteArray readReply(const AtMessage& message, const QByteArray& result) {
  return message.header + "\r\n" + message.body + "\r\n\r\n" + result + "\r\n";
}

bool sameNumber(const QString& a, const QString& b) {
  const QString da = digitsOf(a);
  const QString db = digitsOf(b);
  const QString& shorter = da.size() <= db.size() ? da : db;
  const QString& longer = da.size() <= db.size() ? db : da;
  return shorter.size() >= 6 && longer.endsWith(shorter);
}

std::optional<StoreUse> storeUse(const QByteArray& answer) {
  static const QRegularExpression cpms(
      QStringLiteral("^\\s*\\+CPMS:\\s*(?:\"[^\"]*\"\\s*,\\s*)?(\\d{1,6})\\s*,\\s*(\\d{1,6})"));
  for (const QByteArray& line : QByteArray(answer).replace('\r', '\n').split('\n')) {
    const QRegularExpressionMatch m = cpms.match(QString::fromLatin1(line));
    if (m.hasMatch()) return StoreUse{m.captured(1).toInt(), m.captured(2).toInt()};
  }
  return std::nullopt;
}

// ---- the store for one query ----

namespace {

const QByteArray kEmptyPosition = "+CMS ERROR: 321";

bool contains(const QList<StoredSms>& list, const StoredSms& sms) {
  return std::any_of(list.begin(), list.end(), [&sms](const StoredSms& m) { return m.sameMessage(sms); });
}

const AtMessage* readOf(const AtAnswer& read) {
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

}  // namespace

bool SmsStore::portOpen() const { return m_link.transport() && m_link.transport()->isOpen(); }

bool SmsStore::failed(Step step, SmsReadResult& why) {
  switch (step) {
    case Step::Busy: why = SmsReadResult::StoreBusy; break;
    case Step::Closed: why = SmsReadResult::Unanswered; break;
    case Step::Cancelled: why = SmsReadResult::Cancelled; break;
    case Step::Done:
    case Step::Empty:
    case Step::Refused:
    case Step::Silent: why = SmsReadResult::StoreUnknown; break;
  }
  return false;
}

bool SmsStore::cancelled() const { return m_at.cancelled(); }

bool SmsStore::pastDeadline(qint64 deadline) const { return deadline >= 0 && m_link.clock().nowMs() >= deadline; }

AtAnswer SmsStore::patiently(const QByteArray& cmd, int boundMs) { return patiently(cmd, boundMs, ReplyBounds{}); }

AtAnswer SmsStore::patiently(const QByteArray& cmd, int boundMs, const ReplyBounds& bounds) {
  const qint64 until = m_link.clock().nowMs() + SimLoadingMs;
  for (;;) {
    AtAnswer a = m_at.command(cmd, boundMs, {}, bounds);
    if (!a.transient() || cancelled() || m_link.clock().nowMs() >= until) return a;
    qCInfo(lcSmsStore) << "the SIM is still busy:" << a.result;
    m_link.Delay(SimBusyPauseMs);
  }
}

SmsStore::Step SmsStore::stepOf(const AtAnswer& a) const {
  // A port closed on a reply beyond its bound also raises the abort.
  if (a.end == AtAnswer::End::Closed || !portOpen()) return Step::Closed;
  if (a.end == AtAnswer::End::Cancelled || cancelled()) return Step::Cancelled;
  if (a.end != AtAnswer::End::Result) return Step::Silent;
  if (a.ok()) return Step::Done;
  return a.transient() ? Step::Busy : Step::Refused;
}

bool SmsStore::emptyStore(SmsReadResult& why) {
  bool emptied = false;
  bool answered = true;
  for (int i = 0; i < MaxDeleteTries && !emptied && answered; ++i) {
    const AtAnswer a = m_at.command("AT+CMGD=1,4", DeleteAllMs);
    m_link.Delay(500);
    if (cancelled()) return failed(Step::Cancelled, why);
    emptied = a.ok();
    answered = a.answered();
  }
  if (!answered) {
    qCInfo(lcSmsStore) << "the GSM modem no longer answers";
    why = SmsReadResult::Unanswered;
    return false;
  }
  // An OK says nothing of what the modem kept: the store is known by what
  // it shows next.
  return true;
}

SmsStore::Listing SmsStore::list(bool patient) {
  const QByteArray cmd = "AT+CMGL=\"ALL\"";
  const ReplyBounds bounds{MaxListingBytes, MaxListingMs};
  const AtAnswer a = patient ? patiently(cmd, ListingStartMs, bounds) : m_at.command(cmd, ListingStartMs, {}, bounds);
  Listing listing;
  listing.step = stepOf(a);
  listing.announced = a.announced;
  if (listing.step == Step::Done)
    for (const AtMessage& m : a.messages)
      if (const std::optional<StoredSms> sms = listedMessage(m)) listing.messages.append(*sms);
  return listing;
}

SmsStore::Step SmsStore::readPosition(int index, bool patient, StoredSms& sms, AtAnswer* answer) {
  const QByteArray cmd = "AT+CMGR=" + QByteArray::number(index);
  const AtAnswer a = patient ? patiently(cmd, ReadMs) : m_at.command(cmd, ReadMs);
  if (answer) *answer = a;
  const Step step = stepOf(a);
  if (step == Step::Refused && a.result == kEmptyPosition) return Step::Empty;
  if (step != Step::Done) return step;
  // A bare OK: nothing there.
  const AtMessage* message = readOf(a);
  if (!message) return Step::Empty;
  sms = readMessage(*message, index);
  return Step::Done;
}

bool SmsStore::deleteMessage(int index) {
  return m_at.command("AT+CMGD=" + QByteArray::number(index), ReadMs).ok();
}

bool SmsStore::deleteOneByOne() {
  bool deleted = false;
  for (const StoredSms& m : m_known) {
    deleted = deleteMessage(m.index) || deleted;
    if (cancelled()) return false;
  }
  return deleted;
}

bool SmsStore::storeFull() {
  const AtAnswer a = m_at.command("AT+CPMS?", 3000);
  const std::optional<StoreUse> use = storeUse(a.line("+CPMS:"));
  return use && use->full();
}

bool SmsStore::takeStock(SmsReadResult& why) {
  why = SmsReadResult::Cancelled;
  m_listed = false;
  m_known.clear();
  m_free.clear();
  m_use.reset();
  // Lengths in the headers, so that texts are taken by them; a modem that
  // refuses gives none, and its texts are read by their lines.
  m_at.command("AT+CSDH=1", 3000);
  if (cancelled() || !emptyStore(why)) return false;
  const Listing listing = list(true);
  if (listing.step == Step::Done) {
    if (!knowListed(listing.messages, why)) return false;
  } else if (listing.step == Step::Refused || listing.step == Step::Silent) {
    // A listing refused, or never answered at all: a modem without one.
    qCInfo(lcSmsStore) << "no listing: the store is read position by position";
    const int lateBefore = m_at.lateResults();
    if (!knowPositions(why)) return false;
    if (listing.step == Step::Silent && m_at.lateResults() != lateBefore) {
      // The listing came after all, past its bound: a modem that slow at
      // showing its store is not read two ways at once.
      qCInfo(lcSmsStore) << "the listing came too late to be read";
      return failed(Step::Silent, why);
    }
  } else {
    return failed(listing.step, why);
  }
  if (cancelled()) return failed(Step::Cancelled, why);
  // Messages that will not go may fill the store, and then nothing can come
  // in: said at once rather than waited on.
  const bool full = m_listed ? !m_known.isEmpty() && storeFull() : (m_use && m_use->full()) || m_free.isEmpty();
  if (cancelled()) return failed(Step::Cancelled, why);
  if (full) {
    qCInfo(lcSmsStore) << "the GSM modem's message store is full and cannot be emptied";
    why = SmsReadResult::StoreFull;
    return false;
  }
  return true;
}

bool SmsStore::knowListed(const QList<StoredSms>& listed, SmsReadResult& why) {
  m_listed = true;
  m_known = listed;
  // Kept through the deletion: deleted one by one, and what stays is known.
  const bool deleted = deleteOneByOne();
  if (cancelled()) return failed(Step::Cancelled, why);
  if (!deleted) return true;
  const Listing left = list(true);
  if (left.step != Step::Done) return failed(left.step, why);
  m_known = left.messages;
  return true;
}

bool SmsStore::knowPositions(SmsReadResult& why) {
  if (!scanPositions(why)) return false;
  if (m_known.isEmpty()) return true;
  const bool deleted = deleteOneByOne();
  if (cancelled()) return failed(Step::Cancelled, why);
  return !deleted || scanPositions(why);
}

bool SmsStore::scanPositions(SmsReadResult& why) {
  m_known.clear();
  m_free.clear();
  const AtAnswer use = patiently("AT+CPMS?", 3000);
  const Step useStep = stepOf(use);
  if (useStep == Step::Busy || useStep == Step::Closed || useStep == Step::Cancelled) return failed(useStep, why);
  m_use = use.ok() ? storeUse(use.line("+CPMS:")) : std::nullopt;
  if (m_use && m_use->total <= 0) m_use.reset();
  // Only a position read and found empty is known to be: a count may be
  // short of what the store holds. With a capacity, until every message it
  // counts is found and a few positions are found empty (where the answer
  // may land when another number's message took the lowest); without one,
  // up to the first empty position.
  const int last = m_use ? std::min(m_use->total, MaxPositions) : MaxPositions;
  for (int index = 1; index <= last; ++index) {
    if (m_use && m_known.size() >= m_use->used && m_free.size() >= FreePositionsRead) return true;
    StoredSms sms;
    const Step step = readPosition(index, true, sms);
    if (step == Step::Done) {
      m_known.append(sms);
    } else if (step == Step::Empty) {
      m_free.append(index);
      if (!m_use) return true;
    } else {
      qCInfo(lcSmsStore) << "position" << index << "of the store cannot be read";
      return failed(step, why);
    }
  }
  // Every position read: what was found is all the store holds.
  if (m_use && m_use->total <= MaxPositions) return true;
  qCInfo(lcSmsStore) << "the store has more positions than can be read one by one";
  return failed(Step::Refused, why);
}

SmsReadResult SmsStore::awaitAnswer(const QString& sender, qint64 deadline, QByteArray& reply) {
  return m_listed ? awaitByListing(sender, deadline, reply) : awaitByPositions(sender, deadline, reply);
}

SmsReadResult SmsStore::awaitByListing(const QString& sender, qint64 deadline, QByteArray& reply) {
  QList<StoredSms>& known = m_known;
  // The positions that held a message before the query: nothing there is
  // new unless +CMTI says so, whatever a listing seems to show (a text's
  // line may have a header's shape).
  QList<int> held;
  for (const StoredSms& m : known) held.append(m.index);
  QList<int> announced;
  // Listed messages the modem said were not there when read, and how often.
  QList<std::pair<StoredSms, int>> unreadable;
  // What stays listed of the known messages: its growth is checked against
  // the store's room.
  qsizetype stuckSeen = known.size();
  for (;;) {
    const Listing listing = list(false);
    if (listing.step == Step::Closed) return SmsReadResult::Unanswered;
    if (listing.step == Step::Cancelled) return SmsReadResult::Cancelled;
    if (listing.step == Step::Silent) {
      qCInfo(lcSmsStore) << "the GSM modem no longer answers";
      return SmsReadResult::Unanswered;
    }
    announced += listing.announced;
    if (listing.step == Step::Done) {
      QList<StoredSms> fresh;
      qsizetype stuck = 0;
      for (const StoredSms& m : listing.messages) {
        if (contains(known, m)) {
          ++stuck;
        } else if (held.contains(m.index) && !announced.contains(m.index)) {
          continue;
        } else if (!sender.isEmpty() && !sameNumber(m.sender, sender)) {
          qCInfo(lcSmsStore) << "a message from another number was deleted unread";
          known.append(m);
          deleteMessage(m.index);
          if (cancelled()) return SmsReadResult::Cancelled;
        } else {
          fresh.append(m);
        }
      }
      if (const std::optional<StoredSms> pick = answerAmong(fresh, announced)) {
        StoredSms read;
        AtAnswer answer;
        const Step step = readPosition(pick->index, false, read, &answer);
        announced += answer.announced;
        if (step == Step::Cancelled) return SmsReadResult::Cancelled;
        // What the modem reads there is what counts, not the listing's
        // header: a message from before the query is never the answer.
        if (step == Step::Done && !contains(known, read) && (sender.isEmpty() || sameNumber(read.sender, sender))) {
          reply = readReply(*readOf(answer), answer.result);
          return SmsReadResult::Read;
        }
        if (step == Step::Done) {
          known.append(*pick);  // another number's, or one from before the query
        } else if (step == Step::Empty) {
          // Gone, or not yet readable: a message still listed is read again
          // at the next listing, a few times.
          auto seen = std::find_if(unreadable.begin(), unreadable.end(),
                                   [&pick](const auto& u) { return u.first.sameMessage(*pick); });
          if (seen == unreadable.end()) seen = unreadable.insert(unreadable.end(), {*pick, 0});
          if (++seen->second >= MaxUnreadableReads) known.append(*pick);
        }
        // A modem busy for longer than its retries has it read at the next
        // listing.
      }
      if (stuck > stuckSeen) {
        stuckSeen = stuck;
        if (storeFull()) {
          qCInfo(lcSmsStore) << "the GSM modem's message store is full and cannot be emptied";
          return SmsReadResult::StoreFull;
        }
      }
    }
    if (pastDeadline(deadline)) return SmsReadResult::Unanswered;
    m_link.Delay(500);
    if (cancelled()) return SmsReadResult::Cancelled;
  }
}

SmsReadResult SmsStore::awaitByPositions(const QString& sender, qint64 deadline, QByteArray& reply) {
  // Positions +CMTI announced since the query went out: new messages.
  QList<int> announced;
  for (;;) {
    const int index = !announced.isEmpty() ? announced.first() : !m_free.isEmpty() ? m_free.first() : 0;
    if (index == 0) {
      qCInfo(lcSmsStore) << "no position left where a new message can be told";
      return SmsReadResult::Unanswered;
    }
    StoredSms sms;
    AtAnswer answer;
    const Step step = readPosition(index, false, sms, &answer);
    m_link.Delay(500);
    announced += answer.announced;
    switch (step == Step::Closed || !cancelled() ? step : Step::Cancelled) {
      case Step::Cancelled: return SmsReadResult::Cancelled;
      case Step::Closed: return SmsReadResult::Unanswered;
      case Step::Silent:
        qCInfo(lcSmsStore) << "the GSM modem no longer answers";
        return SmsReadResult::Unanswered;
      case Step::Refused:
        // Any other refusal is the answer to the read, as it is.
        reply = "\r\n" + answer.result + "\r\n";
        return SmsReadResult::Read;
      case Step::Done:
        announced.removeAll(index);
        if (contains(m_known, sms)) {
          m_free.removeAll(index);  // what was there before, kept through its deletion
        } else if (sender.isEmpty() || sameNumber(sms.sender, sender)) {
          reply = readReply(*readOf(answer), answer.result);
          return SmsReadResult::Read;
        } else {
          qCInfo(lcSmsStore) << "a message from another number was deleted";
          m_known.append(sms);
          deleteMessage(index);
        }
        break;
      case Step::Empty: announced.removeAll(index); break;
      case Step::Busy: break;  // a modem busy for longer than its retries: read again
    }
    if (pastDeadline(deadline)) return SmsReadResult::Unanswered;
  }
}

}  // namespace orvane
