/*
 * Keeps the one installed printer in a function-local static; print does nothing until setPrinter
 * installs one.
 */
#include "platform/Reports.h"

namespace orvane::reports {

namespace {
Printer& installed() {
  static Printer p;
  return p;
}
}  // namespace

void setPrinter(Printer printer) { installed() = std::move(printer); }

void print(const QString& templateName) {
  if (installed()) installed()(templateName);
}

}  // namespace orvane::reports
