/*
 * Keeps the show-codes switch in a file-level flag behind a getter and a setter.
 */
#include "pages/ShowCodes.h"

namespace orvane {

namespace {
bool g_shown = false;
}

bool codesShown() { return g_shown; }
void setCodesShown(bool shown) { g_shown = shown; }

}  // namespace orvane
