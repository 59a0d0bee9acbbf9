#pragma once
// Text for the panel keypad's display. The keypad shows code-page-1253 text,
// except that Greek letters travel as the keypad's own display codes: letters
// with a Latin look-alike as that Latin capital, the others as codes of the
// keypad's character generator. The three tables pair, at the same index, a
// Greek capital, its small letter (both code page 1253) and the display code.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace orvane {

namespace cp1253 {
// Unicode to code page 1253. Characters the code page lacks become '?'.
QByteArray fromUnicode(const QString& text);
// Code page 1253 to Unicode. Unassigned positions (0x81, 0x88, 0x8A, 0x8C to
// 0x90, 0x98, 0x9A, 0x9C to 0x9F, 0xAA, 0xD2, 0xFF) become U+FFFD.
QString toUnicode(const QByteArray& bytes);
// One character; false when the code page lacks it.
bool encodeChar(QChar c, quint8* out);
}  // namespace cp1253

namespace keypad {

constexpr int LetterCount = 24;

// The Greek capitals Α..Ω in code page 1253 (0xD2 is unassigned there).
inline constexpr std::array<quint8, LetterCount> FGreekUpper = {
    0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC,
    0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9};
// The small letters α..ω in code page 1253 (the final ς, 0xF2, is not here).
inline constexpr std::array<quint8, LetterCount> FGreekLower = {
    0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC,
    0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9};
// The keypad's display code of each letter.
inline constexpr std::array<quint8, LetterCount> FKeypadChars = {
    0x41, 0x42, 0x00, 0x01, 0x45, 0x5A, 0x48, 0xF2, 0x49, 0x4B, 0x03, 0x4D,
    0x4E, 0x04, 0x4F, 0x05, 0x50, 0xF6, 0x54, 0x59, 0x06, 0x58, 0x07, 0x02};

// Code-page-1253 bytes to display bytes: each byte equal to a capital or a
// small letter of the tables (first match in index order) becomes that
// letter's display code; every other byte passes unchanged.
QByteArray encodeBytes(const QByteArray& cp1253Text);
// Display bytes back to code page 1253: each display code becomes its Greek
// capital, every other byte passes unchanged. A Latin capital with a Greek
// look-alike therefore comes back as the Greek capital.
QByteArray decodeBytes(const QByteArray& displayBytes);

// A letter as the keypad shows it, which is as Greek capitals are written:
// a Greek letter as its plain capital (an accent or a diaeresis dropped, the
// final ς as Σ), any other letter as its capital when the code page has one;
// every other character as it is.
QChar capital(QChar c);
QString capitals(const QString& text);

// The one way text goes to the keypad and comes back from it. Every letter
// goes as its capital (capital()), Greek ones as their display codes, every
// other character as its code-page byte ('?' when the code page lacks it).
// What comes back is read as capitals too, so a text read from the panel is
// the text that a Send gives it again.
QByteArray encode(const QString& text);
QString decode(const QByteArray& displayBytes);

// Text that comes in for the keypad, whichever way (typed, pasted, set by a
// screen reader): one rule for all of it.
enum class Letters {
  AsTyped,  // small letters stay small (they are sent as their capitals' codes)
  Capitals  // letters become their capitals (capital()), one for one
};
// A control character: a tab, a line end, the codes below 0x20 (the keypad
// shows 0x00 to 0x07 as Greek letters), DEL, the C1 codes, an invisible
// format character or a line or paragraph separator.
bool isControl(QChar c);
// Whether the keypad shows c as it is meant: no control character, a
// character of the code page, and its capital one too (capitals are what
// the keypad shows).
bool shows(QChar c);
// The input as the keypad text keeps it: control characters dropped (they
// are never meant as text: a line end copied with a line, a tab between
// cells), letters as capitals when asked; nullopt when a character the
// keypad cannot show remains, so the input is refused whole rather than
// changed into other words.
std::optional<QString> admit(const QString& input, Letters letters);
// A stored text as the keypad gets it: a character the code page lacks as
// '?', letters as capitals when the field takes capitals (a field that keeps
// small letters shows them; they go as their capitals all the same).
QString asSent(const QString& text, Letters letters);

}  // namespace keypad
}  // namespace orvane
