#pragma once
// Printing through the report preview. Pages ask for a template of the
// Reports folder by name ("Customer", "Events"); the shell installs the one
// preview window that renders and shows it. Without one nothing happens.
#include <QString>
#include <functional>

namespace orvane::reports {

using Printer = std::function<void(const QString& templateName)>;
void setPrinter(Printer printer);
// Shows the preview of a template modally (returns when it is closed).
void print(const QString& templateName);

}  // namespace orvane::reports
