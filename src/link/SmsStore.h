#pragma once
// A GSM modem's message store as its text-mode answers show it, without
// widgets:
//
//   AT+CMGL="ALL"   +CMGL: <index>,"<status>","<sender>",[<name>],"<yy/MM/dd,hh:mm:ss+zz>"
//                   <text>                        (one pair per message, then OK)
//   AT+CMGR=<n>     +CMGR: "<status>","<sender>",[<name>],"<stamp>"
//                   <text>
//   AT+CPMS?        +CPMS: "<store>",<used>,<total>,...
//   unsolicited     +CMTI: "<store>",<index>     (a message came in)
//
// The line after a header is the message's text whatever it says; lines are
// read as AtResultScan reads them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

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

// The messages a listing shows, in its order.
QList<StoredSms> listedMessages(const QByteArray& listing);
// The positions announced in an answer (+CMTI), in order of arrival.
QList<int> announcedIndexes(const QByteArray& answer);
// The sender's number in a read message's header; empty when it has none.
QString readSender(const QByteArray& reply);
// True when two phone numbers are the same line: compared on their digits,
// an international prefix ("+" or "00") and country code aside (one number
// ends with the other, and the shorter has at least 6 digits).
bool sameNumber(const QString& a, const QString& b);

// How full the store is that the modem reads and lists.
struct StoreUse {
  int used = 0;
  int total = 0;
  bool full() const { return total > 0 && used >= total; }
};
std::optional<StoreUse> storeUse(const QByteArray& answer);

}  // namespace orvane
