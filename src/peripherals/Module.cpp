// The peripherals library. Its sources are the .cpp files of this folder.

#include "peripherals/PeripheralsLog.h"

namespace orvane {
Q_LOGGING_CATEGORY(lcPeripherals, "orvane.peripherals")
}  // namespace orvane
