#pragma once
#include <QString>

namespace orvane {

// The shared digit check of every address-octet and port field: false for an
// empty text; otherwise true exactly when every character is "0" to "9", or,
// with allowHex, also "a" to "f" / "A" to "F". Blanks, signs and points give
// false. No length limit, no conversion.
bool IsNumericText(const QString& text, bool allowHex);

}  // namespace orvane
