#pragma once
// What closing the main window does, decided without widgets: the save
// question for an open customer transaction and the steps that follow.
#include <functional>

namespace orvane {

struct ClosePlan {
  bool canClose = true;
  bool askedSave = false;     // the save question was shown
  bool commit = false;        // Yes: commit the customer transaction
  bool rollback = false;      // No: roll it back
  bool settlePages = false;   // every page settles what it keeps open
  bool disconnect = false;    // a live connection is ended (code 17)
  bool closePort = false;     // the serial port is closed in any case
};

// transactionOpen: the customer database is inside a transaction; ask shows
// the save question (Yes/No/Cancel) and returns the button; connected: the
// link reports a live connection. Cancel keeps the program running and
// nothing after the question happens.
ClosePlan planClose(bool transactionOpen, const std::function<int()>& ask, bool connected);

}  // namespace orvane
