#pragma once
// The logging category of the domain library ("orvane.domain"). Codes, keys and
// passwords are never logged.
#include <QLoggingCategory>

namespace orvane {
Q_DECLARE_LOGGING_CATEGORY(lcDomain)
}  // namespace orvane
