#pragma once
// A line edit of text for the panel keypad's display. Whatever puts text in
// goes through the keypad's one rule (keypad::admit) in its validator:
// typing, pasting and a screen reader's set-text, which comes in as a paste
// does (AccessibleFields.h). So the field holds only what the keypad shows,
// and what it holds is what is stored and sent.
#include <QLineEdit>
#include <QStringList>
#include <QValidator>

#include "platform/Keypad.h"

namespace orvane {

class KeypadLineEdit;

// Typed and pasted text: control characters dropped, letters turned to
// capitals where the field wants them; an input with a character the keypad
// cannot show is refused.
class KeypadTextValidator : public QValidator {
  Q_OBJECT
 public:
  KeypadTextValidator(keypad::Letters letters, KeypadLineEdit* edit);
  State validate(QString& input, int& pos) const override;
  void setChoices(const QStringList& choices, int ownLength);

 private:
  keypad::Letters m_letters;
  KeypadLineEdit* m_edit;
  QStringList m_choices;
  int m_ownLength = 0;
};

class KeypadLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit KeypadLineEdit(keypad::Letters letters, QWidget* parent = nullptr);
  // The texts of a list taken whole beside own text of at most ownLength
  // characters (a list's longer choices would not fit a maximum length).
  void setChoices(const QStringList& choices, int ownLength);
  // Shows a stored text as it is: what the page holds is no input.
  void showText(const QString& text);
  bool isShowing() const { return m_showing; }

 private:
  KeypadTextValidator* m_validator;
  bool m_showing = false;  // a stored text being shown
};

}  // namespace orvane
