#pragma once
#include <QString>

namespace orvane {

// The shared digit check of every address-octet and port field: false for an
// empty text; otherwise true exactly when every character is "0" to "9", or,
// with allowHex, also "a" to "f" / "A" to "F". Blanks, signs and points give
// false. No length limit, no conversion.
bool IsNumericText(const QString& text, bool allowHex);

}  // namespace orvane

namespace orvane {

// The change rule of the address-octet and port edits. `text` is the edit's
// new text, `lastValid` the text it held on entry (or the last clamped
// value). An empty text stays; a text that is not all decimal digits goes
// back to `lastValid`; a number above `limit` becomes the limit, which is
// then also the new `lastValid`.
struct NumberEditState {
  QString text;
  QString lastValid;
};
NumberEditState applyNumberLimit(const QString& text, const QString& lastValid, int limit);
inline constexpr int kOctetLimit = 255;
inline constexpr int kPortLimit = 65535;

// Ctrl+V in such an edit goes ahead only when the clipboard text converts to
// a 32-bit integer (the change rule then checks the result).
bool numberPasteAllowed(const QString& clipboardText);

}  // namespace orvane
