#pragma once
// The logging category of the platform library ("orvane.platform"). Codes, keys and
// passwords are never logged.
#include <QLoggingCategory>

namespace orvane {
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
}  // namespace orvane
