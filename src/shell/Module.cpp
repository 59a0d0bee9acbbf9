// The shell library without widgets. Its sources are the .cpp files of this folder.
#include "shell/ShellLog.h"

namespace orvane {
Q_LOGGING_CATEGORY(lcShell, "orvane.shell")
}  // namespace orvane
