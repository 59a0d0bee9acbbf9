#pragma once
// The logging category of the status library ("orvane.status"). Codes, keys and
// passwords are never logged.
#include <QLoggingCategory>

namespace orvane {
Q_DECLARE_LOGGING_CATEGORY(lcStatus)
}  // namespace orvane
