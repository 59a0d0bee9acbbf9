#pragma once
#include <QString>

namespace orvane::str {
// Texts of this area: inline const QString Name = QStringLiteral("...");
}  // namespace orvane::str
