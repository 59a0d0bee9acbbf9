#pragma once
// The logging category of the pages library ("orvane.pages"). Codes, keys and
// passwords are never logged.
#include <QLoggingCategory>

namespace orvane {
Q_DECLARE_LOGGING_CATEGORY(lcPages)
}  // namespace orvane
