/*
 * Points ORVANE_HOME at the temporary folder while a TempHome lives, then restores the earlier
 * value or unsets it; paths::reset runs after each change.
 */
#include "support/TestSupport.h"

#include "platform/AppPaths.h"

namespace orvane::test {

TempHome::TempHome() {
  m_hadPrevious = qEnvironmentVariableIsSet("ORVANE_HOME");
  m_previous = qgetenv("ORVANE_HOME");
  qputenv("ORVANE_HOME", m_dir.path().toUtf8());
  paths::reset();
}

TempHome::~TempHome() {
  if (m_hadPrevious)
    qputenv("ORVANE_HOME", m_previous);
  else
    qunsetenv("ORVANE_HOME");
  paths::reset();
}

}  // namespace orvane::test
