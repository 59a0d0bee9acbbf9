/*
 * Turns the close state into a ClosePlan, where only a save question answered Cancel stops the
 * close.
 */
#include "shell/CloseQuery.h"

#include "platform/Messages.h"

namespace orvane {

ClosePlan planClose(bool transactionOpen, const std::function<int()>& ask, bool connected) {
  ClosePlan plan;
  if (transactionOpen) {
    plan.askedSave = true;
    // Without an ask callback the answer counts as Cancel, so the close is refused.
    const int answer = ask ? ask() : int(mb::IdCancel);
    if (answer == mb::IdYes) {
      plan.commit = true;
    } else if (answer == mb::IdNo) {
      plan.rollback = true;
    } else {
      plan.canClose = false;
      return plan;
    }
  }
  plan.settlePages = true;
  plan.disconnect = connected;
  plan.closePort = true;
  return plan;
}

}  // namespace orvane
