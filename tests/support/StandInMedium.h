#pragma once
// A connection where no connect ran: the link marked as a medium's connect
// and disconnect steps mark it, for tests of what a standing connection
// allows (or a lost one refuses) without a login on the line.
#include "link/LinkMedium.h"

namespace orvane::test {

class StandInMedium : public LinkMedium {
 public:
  static void markConnected(Link& link, bool connected = true) { setConnected(link, connected); }
};

}  // namespace orvane::test
