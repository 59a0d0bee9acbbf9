#pragma once
// A GSM modem's message store as its text-mode answers show it, without
// widgets:
//
//   AT+CMGL="ALL"   +CMGL: <index>,"<status>","<sender>",[<name>],"<yy/MM/dd,hh:mm:ss+zz>"[,<type>,<length>]
//                   <text>                        (one pair per message, then OK)
//   AT+CMGR=<n>     +CMGR: "<status>","<sender>",[<name>],"<stamp>"[,<type>,...,<length>]
//                   <text>
//   AT+CPMS?        +CPMS: ["<store>",]<used>,<total>,...
//   unsolicited     +CMTI: "<store>",<index>     (a message came in)
//
// Answers are read as AtAnswerReader reads them (link/AtAnswer.h): a text is
// taken by its length where the modem gives one.
//
// SmsStore reads the store through the AT dialogue for a query and its
// answer: what the store holds is known before the query goes out, and only
// a message from the number dialled that was not there then is the answer.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "link/AtAnswer.h"

namespace orvane {

class AtDialogue;
class Link;
struct ReplyBounds;

struct StoredSms {
  int index = 0;
  QByteArray status;
  QString sender;
  QString stamp;  // empty when the modem gives none
  QByteArray text;
  // The same message: its position, sender and stamp (reading it changes its
  // status; a position freed by a deletion may hold another message later).
  bool sameMessage(const StoredSms& other) const {
    return index == other.index && sender == other.sender && stamp == other.stamp;
  }
};

// A listed message (+CMGL) in text mode; nullopt for another header.
std::optional<StoredSms> listedMessage(const AtMessage& message);
// A message read (+CMGR, text mode) at position index.
StoredSms readMessage(const AtMessage& message, int index);
// The sender's number in a message's header (+CMGL or +CMGR, text mode);
// empty when it has none.
QString senderOf(const AtMessage& message);
// The messages a whole listing shows, in its order.
QList<StoredSms> listedMessages(const QByteArray& listing);
// The sender's number in a whole answer to a read; empty when it has none.
QString readSender(const QByteArray& reply);
// A read message as the verification reads it: its header, CR LF, its text,
// CR LF, and the final result code on a line of its own.
QByteArray readReply(const AtMessage& message, const QByteArray& result);
// True when two phone numbers are the same line: compared on their digits,
// an international prefix ("+" or "00") and country code aside (one number
// ends with the other, and the shorter has at least 6 digits).
bool sameNumber(const QString& a, const QString& b);

// How full the store is that the modem reads and lists (the first pair of
// numbers, with or without the store's name).
struct StoreUse {
  int used = 0;
  int total = 0;
  bool full() const { return total > 0 && used >= total; }
};
std::optional<StoreUse> storeUse(const QByteArray& answer);

// How a query's answer was read from the store.
enum class SmsReadResult {
  Read,          // the answer from the number dialled, new since the query
  SendFailed,    // the query did not go out
  Cancelled,
  Unanswered,    // no answer within the limit, or the modem no longer answers
  StoreFull,     // the store is full and its messages cannot be deleted: none can come in
  StoreBusy,     // the SIM stayed busy for as long as a loading SIM takes: the store cannot be read
  StoreUnknown,  // what the store holds cannot be known, so no answer can be told new
};

// The modem's store for one query, read through one AT dialogue (text mode
// already set):
//
//   before the query   AT+CSDH=1, AT+CMGD=1,4 (whatever the modem does with
//                      it), then AT+CMGL="ALL" and what it kept deleted one by
//                      one and listed again; where the modem refuses the
//                      listing or never answers it, AT+CPMS? and AT+CMGR=1..
//                      until every message it counts is found and a few
//                      positions are read empty (without a count, up to the
//                      first empty position), what it kept deleted one by
//                      one and read again
//   after the query    listed until a new message from the number dialled is
//                      there, which is read at its position; without a
//                      listing, the lowest position read empty (and any
//                      position +CMTI announces) read until it holds one
//
// A message is the answer only when it comes from the number dialled, sits
// at a position known empty before the query (listed as none, or read so)
// or that +CMTI announced after it, and is not one known from before.
//
// A SIM busy past the dialogue's retries is asked again for as long as a
// loading SIM takes (SimLoadingMs) before the store counts as busy. A
// message from another number is deleted unread; the answer is not deleted.
class SmsStore {
 public:
  SmsStore(Link& link, AtDialogue& at) : m_link(link), m_at(at) {}

  // Before the query: false (with why) when the store cannot be known or no
  // answer can come in; then no query should go out.
  bool takeStock(SmsReadResult& why);
  // After the query: the first message from sender (any sender when empty)
  // that was not in the store before it, until deadline (a clock time; < 0:
  // until cancelled). reply gets the read answer: header, CR LF, text, CR
  // LF, the final result code.
  SmsReadResult awaitAnswer(const QString& sender, qint64 deadline, QByteArray& reply);

  bool listed() const { return m_listed; }
  // What the store held before the query, as far as the modem kept it.
  const QList<StoredSms>& known() const { return m_known; }

  static constexpr int MaxDeleteTries = 6;
  // The longest waits for a final result: emptying a large store, reading
  // one message.
  static constexpr int DeleteAllMs = 30000;
  static constexpr int ReadMs = 5000;
  // A listing may begin late (a modem reading its SIM first) and goes on for
  // as long as the store is: the largest stores hold a few hundred messages
  // of up to 160 characters, which a modem may show as up to 280 hex digits,
  // each with its header line. At 9600 baud the whole takes about 4 minutes.
  static constexpr int ListingStartMs = 30000;
  static constexpr qsizetype MaxListingBytes = 500 * 512;
  static constexpr int MaxListingMs = 300000;
  // A SIM that has just been powered or inserted answers "busy" while it
  // loads, which can take tens of seconds.
  static constexpr int SimLoadingMs = 60000;
  static constexpr int SimBusyPauseMs = 2000;
  // The most positions read one by one where there is no listing.
  static constexpr int MaxPositions = 500;
  // Where the store's capacity is known, the empty positions read before
  // the query (a new message takes the lowest free one).
  static constexpr int FreePositionsRead = 3;
  // A listed message the modem says is not there (+CMS ERROR: 321) is read
  // again at the next listings, at most this many times in all.
  static constexpr int MaxUnreadableReads = 3;

 private:
  // How one step with the store ended.
  enum class Step { Done, Empty, Busy, Refused, Silent, Closed, Cancelled };
  struct Listing {
    Step step = Step::Silent;
    QList<StoredSms> messages;
    QList<int> announced;
  };
  bool cancelled() const;
  bool portOpen() const;
  bool pastDeadline(qint64 deadline) const;
  // false, with why, for a step that leaves the store unknown.
  static bool failed(Step step, SmsReadResult& why);
  // A command asked again while the SIM stays busy, up to SimLoadingMs.
  AtAnswer patiently(const QByteArray& cmd, int boundMs);
  AtAnswer patiently(const QByteArray& cmd, int boundMs, const ReplyBounds& bounds);
  bool emptyStore(SmsReadResult& why);
  Listing list(bool patient);
  Step stepOf(const AtAnswer& a) const;
  // A position read: Done (sms filled), Empty, or why it was not.
  Step readPosition(int index, bool patient, StoredSms& sms, AtAnswer* answer = nullptr);
  bool knowListed(const QList<StoredSms>& listed, SmsReadResult& why);
  bool knowPositions(SmsReadResult& why);
  bool scanPositions(SmsReadResult& why);
  bool deleteOneByOne();
  bool deleteMessage(int index);
  bool storeFull();
  SmsReadResult awaitByListing(const QString& sender, qint64 deadline, QByteArray& reply);
  SmsReadResult awaitByPositions(const QString& sender, qint64 deadline, QByteArray& reply);

  Link& m_link;
  AtDialogue& m_at;
  bool m_listed = false;
  QList<StoredSms> m_known;
  // Without a listing: the positions that were empty before the query,
  // lowest first, and the store's use as AT+CPMS? gave it.
  QList<int> m_free;
  std::optional<StoreUse> m_use;
};

}  // namespace orvane
