#pragma once
// The reads that bring an exchange back in step after an answer was given
// up: a read whose answer's body length none of the answers still due can
// have. Whatever comes before that answer belongs to an earlier request.
//
// A panel answers a memory read at address 0 of any length up to a block;
// the lengths start well above every login answer (at most 11 body bytes)
// and every acknowledge. A bus power supply on its own answers only the
// status page and its own status: its status (the command byte and 70
// bytes) and the first part of the status page (70 bytes).
#include <QByteArray>
#include <QList>

namespace orvane {

struct ResyncRead {
  QByteArray body;
  int length = 0;  // body bytes of its answer
};

// The reads in the order they are tried.
const QList<ResyncRead>& resyncReads(bool powerSupplyOnly);
// The read a panel and a bus power supply on its own both answer (the
// first part of the status page): before a login has said which one it is.
const ResyncRead& readEveryPeerAnswers();
// The first read whose length is not in due; when every length is, the one
// whose length was asked for longest ago (due is oldest first), its answer
// then taken as lost for good.
ResyncRead pickResyncRead(const QList<int>& due, bool powerSupplyOnly);

}  // namespace orvane
