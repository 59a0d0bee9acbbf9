
/*
 * Defines the lcPlatform logging category that PlatformLog.h declares.
 */
#include "platform/PlatformLog.h"

namespace orvane {
Q_LOGGING_CATEGORY(lcPlatform, "orvane.platform")
}  // namespace orvane
