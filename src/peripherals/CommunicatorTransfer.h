#pragma once
// Get and Send of the communicator's three blocks, without widgets. Each is
// one whole transfer (busy test, lock, frames, final step) on the customer
// pinned when it starts; the whole-panel transfer calls them with an explicit
// block, whatever tab the page shows.
//
//   block       address  frames (length @ progress)
//   Parameters  0x1580   70 @ 30, 70 @ 60, 42 @ 90
//   Callback    0x1680   70 @ 25, 70 @ 50, 70 @ 75, 26 @ 90
//   PgmPhones   0x000A   8 @ 50
//
// A Get decodes only after the last reply, so a failure part-way changes no
// row. A Send encodes the stored row first; a refusal (its message box) comes
// before anything is locked or sent.
#include <QObject>

#include "pages/PageTransfer.h"

namespace orvane {
class Link;
}

namespace orvane::gprs {

// The page's tabs, in order, one block each.
enum class Block { Parameters = 0, Callback = 1, PgmPhones = 2 };

// The table behind a block ("GPRS", "GPRSCallback", "PGMPhones").
QString blockTable(Block block);

TransferResult getBlock(Link& link, QObject* sender, Block block, const PagePin& pin);
TransferResult sendBlock(Link& link, QObject* sender, Block block, const PagePin& pin);

}  // namespace orvane::gprs
