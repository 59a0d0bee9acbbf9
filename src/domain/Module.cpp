// The domain library: the panel's name tables and event texts, below the
// database so that every library can read them. Its sources are the .cpp
// files of this folder.

#include "domain/DomainLog.h"

namespace orvane {
Q_LOGGING_CATEGORY(lcDomain, "orvane.domain")
}  // namespace orvane
