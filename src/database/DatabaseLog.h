#pragma once
// The logging category of the database library ("orvane.database"). Codes, keys and
// passwords are never logged.
#include <QLoggingCategory>

namespace orvane {
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
}  // namespace orvane
