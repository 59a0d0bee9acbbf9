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
  // The keyboard's edits come validated, textEdited before textChanged;
  // every other change of the text comes from outside.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { m_typed = text; });
  connect(this, &QLineEdit::textChanged, this, &KeypadLineEdit::onTextChanged);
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
  m_kept = text;
}

void KeypadLineEdit::onTextChanged(const QString& text) {
  if (m_showing) return;
  const bool typed = text == m_typed;
  m_typed.clear();
  if (typed) {
    m_kept = text;
    return;
  }
  // Qt's setText ran the validator, which took out what it drops; what it
  // refuses is still there (and Qt has reported the refusal).
  if (!hasAcceptableInput()) {
    showText(m_kept);
    return;
  }
  m_kept = text;
  Q_EMIT textSet();
}

}  // namespace orvane
