#pragma once
// The logging category of the shell library ("orvane.shell"). Codes, keys and
// passwords are never logged.
#include <QLoggingCategory>

namespace orvane {
Q_DECLARE_LOGGING_CATEGORY(lcShell)
}  // namespace orvane
