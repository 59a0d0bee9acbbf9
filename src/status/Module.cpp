// The status library. Its sources are the .cpp files of this folder.

#include "status/StatusLog.h"

namespace orvane {
Q_LOGGING_CATEGORY(lcStatus, "orvane.status")
}  // namespace orvane
