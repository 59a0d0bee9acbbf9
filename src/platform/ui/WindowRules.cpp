/*
 * Installs the accessible-widget rules first, then the modal focus return.
 */
#include "platform/ui/WindowRules.h"

#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/MessageBoxes.h"

namespace orvane {

void installWindowRules() {
  installAccessibleWidgets();
  installModalFocusReturn();
}

}  // namespace orvane
