#include "platform/ui/OctetEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/NumericText.h"

namespace orvane {

TOctetEdit::TOctetEdit(Kind kind, QWidget* parent) : QLineEdit(parent), m_kind(kind) {
  connect(this, &QLineEdit::textEdited, this, &TOctetEdit::onTextEdited);
}

int TOctetEdit::limit() const { return m_kind == Kind::Port ? kPortLimit : kOctetLimit; }

void TOctetEdit::setValue(const QString& text) {
  setText(text);
  m_lastValid = text;
}

void TOctetEdit::focusInEvent(QFocusEvent* e) {
  m_lastValid = text();
  QLineEdit::focusInEvent(e);
}

void TOctetEdit::keyPressEvent(QKeyEvent* e) {
  if (e->modifiers() & Qt::ControlModifier) {
    if (e->key() == Qt::Key_C) {
      copy();
    } else if (e->key() == Qt::Key_V) {
      const QClipboard* clip = QGuiApplication::clipboard();
      const QString pasted = clip ? clip->text() : QString();
      if (!pasted.isEmpty() && numberPasteAllowed(pasted)) paste();  // the change rule checks the result
    }
    e->accept();  // every other Ctrl key does nothing
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TOctetEdit::onTextEdited(const QString& typed) {
  const NumberEditState s = applyNumberLimit(typed, m_lastValid, limit());
  m_lastValid = s.lastValid;
  if (s.text != typed) setText(s.text);
  Q_EMIT valueEdited(s.text);
}

}  // namespace orvane
