#include "pages/ui/KeypadTextValidator.h"

#include <QLineEdit>

#include "platform/Keypad.h"

namespace orvane {

namespace {
bool carried(QChar c) {
  quint8 byte = 0;
  return cp1253::encodeChar(c, &byte);
}
}  // namespace

QValidator::State KeypadTextValidator::validate(QString& input, int&) const {
  // The text is not changed here: a stored text shows as it is stored.
  for (const QChar c : input)
    if (!carried(c) || !carried(c.toUpper())) return Invalid;
  return Acceptable;
}

void makeKeypadTextEdit(QLineEdit* edit) {
  edit->setValidator(new KeypadTextValidator(edit));
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
    QString upper = typed;
    for (QChar& c : upper) c = c.toUpper();
    if (upper == typed) return;
    const int pos = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(pos);
  });
}

}  // namespace orvane
