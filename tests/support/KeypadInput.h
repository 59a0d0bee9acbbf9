#pragma once
// Keypad text put into a line edit each way it comes in, and the inputs
// that try the keypad's rule.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <optional>

namespace orvane::test {

enum class KeypadWay {
  Typed,          // key by key with its text
  Pasted,         // over the whole text, from the clipboard
  ReaderValue,    // a screen reader sets the value
  ReaderReplace,  // a screen reader replaces the text (AT-SPI's set-text)
};

inline const char* keypadWayName(KeypadWay way) {
  switch (way) {
    case KeypadWay::Typed: return "typed";
    case KeypadWay::Pasted: return "pasted";
    case KeypadWay::ReaderValue: return "reader value";
    case KeypadWay::ReaderReplace: return "reader replace";
  }
  return "";
}

inline constexpr KeypadWay kKeypadWays[] = {KeypadWay::Typed, KeypadWay::Pasted, KeypadWay::ReaderValue,
                                            KeypadWay::ReaderReplace};

// Replaces the edit's text by `text` the way given. Typing ends as it does
// when the field is left; a screen reader's change ends nothing.
inline void putKeypadText(QLineEdit* edit, KeypadWay way, const QString& text) {
  switch (way) {
    case KeypadWay::Typed:
      edit->selectAll();
      // keyClicks would pass Latin-1 only.
      for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
      Q_EMIT edit->editingFinished();
      return;
    case KeypadWay::Pasted:
      edit->selectAll();
      QApplication::clipboard()->setText(text);
      edit->paste();
      Q_EMIT edit->editingFinished();
      return;
    case KeypadWay::ReaderValue:
      QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, text);
      return;
    case KeypadWay::ReaderReplace: {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
      iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
      return;
    }
  }
}

// An input and what becomes of it: typed key by key, a character the keypad
// cannot show is refused alone (a control character cannot be typed); a
// paste or a screen reader's set-text is one input: its control characters
// are dropped, and it is refused whole (nullopt: the field keeps its text)
// when it holds a character the keypad cannot show.
struct KeypadInputCase {
  QString input;
  QString typed;
  std::optional<QString> set;
};

}  // namespace orvane::test
