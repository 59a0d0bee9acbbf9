#pragma once
// The logging category of the link library ("orvane.link"). Codes, keys and
// passwords are never logged.
#include <QLoggingCategory>

namespace orvane {
Q_DECLARE_LOGGING_CATEGORY(lcLink)
}  // namespace orvane
