#include "pages/ui/KeypadTextEdit.h"

#include <QApplication>

namespace orvane {

KeypadTextValidator::KeypadTextValidator(keypad::Letters letters, KeypadLineEdit* edit)
    : QValidator(edit), m_letters(letters), m_edit(edit) {}

QValidator::State KeypadTextValidator::validate(QString& input, int& pos) const {
  if (m_edit->isShowing()) return Acceptable;  // a stored text shows as it is stored
  if (m_choices.contains(input)) return Acceptable;
  std::optional<QString> taken = keypad::admit(input, m_letters);
  if (!taken) return Invalid;
  if (m_ownLength > 0) taken->truncate(m_ownLength);
  if (*taken != input) {
    // The caret stays after what was before it, less the dropped characters.
    pos = qMin(int(keypad::admit(input.left(pos), m_letters)->size()), int(taken->size()));
    input = *taken;
  }
  return Acceptable;
}

void KeypadTextValidator::setChoices(const QStringList& choices, int ownLength) {
  m_choices = choices;
  m_ownLength = ownLength;
}

KeypadLineEdit::KeypadLineEdit(keypad::Letters letters, QWidget* parent) : QLineEdit(parent) {
  m_validator = new KeypadTextValidator(letters, this);
  setValidator(m_validator);
  // A refused input is heard, not dropped in silence.
  connect(this, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
}

void KeypadLineEdit::setChoices(const QStringList& choices, int ownLength) {
  m_validator->setChoices(choices, ownLength);
}

void KeypadLineEdit::showText(const QString& text) {
  m_showing = true;
  setText(text);
  m_showing = false;
}

}  // namespace orvane
