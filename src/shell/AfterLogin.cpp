/*
 * Runs the post-login steps, each in its own try block that logs a warning and lets the next step
 * run.
 */
#include "shell/AfterLogin.h"

#include <QLoggingCategory>

namespace orvane {

namespace {
Q_LOGGING_CATEGORY(lcAfterLogin, "orvane.shell.login")
}

void runAfterLogin(bool powerSupplyOnly, const std::function<bool()>& readZoneMap,
                   const std::function<void()>& applyZoneMap, const std::function<void()>& statusPoll) {
  try {
    // A null callback is skipped, and apply runs only on a true read result.
    if (!powerSupplyOnly && readZoneMap && readZoneMap() && applyZoneMap) applyZoneMap();
  } catch (...) {
    qCWarning(lcAfterLogin) << "zone map after login failed";
  }
  try {
    if (statusPoll) statusPoll();
  } catch (...) {
    qCWarning(lcAfterLogin) << "status poll after login failed";
  }
}

}  // namespace orvane
