// The pages library. Its sources are the .cpp files of this folder.

#include "pages/PagesLog.h"

namespace orvane {
Q_LOGGING_CATEGORY(lcPages, "orvane.pages")
}  // namespace orvane
