#include "platform/ui/AccessibleWrapping.h"

namespace orvane::detail {

namespace {
bool g_qtsOwn = false;
}  // namespace

QAccessibleInterface* qtsOwnInterface(QObject* object) {
  g_qtsOwn = true;
  QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
  g_qtsOwn = false;
  return own;
}

bool askingForQtsOwn() { return g_qtsOwn; }

}  // namespace orvane::detail
