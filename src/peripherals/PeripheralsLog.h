#pragma once
// The logging category of the peripherals library ("orvane.peripherals"). Codes, keys and
// passwords are never logged.
#include <QLoggingCategory>

namespace orvane {
Q_DECLARE_LOGGING_CATEGORY(lcPeripherals)
}  // namespace orvane
