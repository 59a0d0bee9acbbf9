// The link library. Its sources are the .cpp files of this folder.

#include "link/LinkLog.h"

namespace orvane {
Q_LOGGING_CATEGORY(lcLink, "orvane.link")
}  // namespace orvane
