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
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "link/AtAnswer.h"

namespace orvane {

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

}  // namespace orvane
