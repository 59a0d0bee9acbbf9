#include "platform/ui/OctetEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/NumericText.h"
#include "platform/ui/FieldEntry.h"

namespace orvane {

TOctetEdit::TOctetEdit(Kind kind, QWidget* parent) : QLineEdit(parent), m_kind(kind) {
  ui::trackEntry(this);
  connect(this, &QLineEdit::textEdited, this, &TOctetEdit::onTextEdited);
}

int TOctetEdit::limit() const { return m_kind == Kind::Port ? kPortLimit : kOctetLimit; }

void TOctetEdit::setValue(const QString& text) {
  setText(text);
  ui::acceptText(this, text);
}

namespace {

// Keys that only move the cursor (or the selection, with Shift): they type
// nothing, so Ctrl with them keeps its usual meaning.
bool movesOnly(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TOctetEdit::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (ctrl && (e->key() == Qt::Key_Home || e->key() == Qt::Key_End)) {
    // One line: its start and end are the text's.
    const bool mark = e->modifiers() & Qt::ShiftModifier;
    e->key() == Qt::Key_Home ? home(mark) : end(mark);
    e->accept();
    return;
  }
  if (ctrl && !movesOnly(e->key())) {
    if (e->key() == Qt::Key_C) {
      copy();
    } else if (e->key() == Qt::Key_V) {
      const QClipboard* clip = QGuiApplication::clipboard();
      const QString pasted = clip ? clip->text() : QString();
      if (!pasted.isEmpty() && numberPasteAllowed(pasted)) paste();  // the change rule checks the result
    }
    e->accept();  // every other Ctrl key types nothing and does nothing
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TOctetEdit::onTextEdited(const QString& typed) {
  const NumberEditState s = applyNumberLimit(typed, ui::enteredText(this), limit());
  ui::acceptText(this, s.lastValid);
  if (s.text != typed) setText(s.text);
  Q_EMIT valueEdited(s.text);
}

}  // namespace orvane
