// The database library. Its sources are the .cpp files of this folder.

#include "database/DatabaseLog.h"

namespace orvane {
Q_LOGGING_CATEGORY(lcDatabase, "orvane.database")
}  // namespace orvane
