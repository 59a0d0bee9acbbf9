#pragma once
// Text for the keypad's display as it is typed: a character the keypad's
// code page cannot carry (Ä, Ö), or whose capital it cannot, is refused as
// it is typed or pasted, so the text shown is the text sent.
#include <QValidator>

class QLineEdit;

namespace orvane {

class KeypadTextValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// An edit of keypad text: the validator above, and typed letters turned to
// capitals one for one (no "SS" for ß, no combining accents), the caret
// left where it was.
void makeKeypadTextEdit(QLineEdit* edit);

}  // namespace orvane
