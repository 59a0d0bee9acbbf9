#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/Messages.h"
#include "platform/strings/StringsShell.h"

namespace orvane {

namespace {
// A Yes/No question has no third answer: Escape and the window's close
// button do nothing (Qt would take them as No, which discards edits).
class Box : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool answerRequired = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (answerRequired && e->key() == Qt::Key_Escape) {
      e->accept();
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (answerRequired) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }
};
}  // namespace

// The window a box covers: the modal window on top (which may not have
// become active yet), otherwise the active one.
static QWidget* coveredWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

static int showBox(const MessageRequest& r) {
  Box box(coveredWindow());
  box.answerRequired = mb::buttons(r.flags) == mb::YesNo;
  box.setText(r.text);
  box.setWindowTitle(r.caption);
  switch (mb::icon(r.flags)) {
    case mb::IconError: box.setIcon(QMessageBox::Critical); break;
    case mb::IconWarning: box.setIcon(QMessageBox::Warning); break;
    case mb::IconQuestion: box.setIcon(QMessageBox::Question); break;
    case mb::IconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  if (r.flags & mb::TopMost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  struct B { QMessageBox::StandardButton b; int result; QString text; };
  QList<B> buttons;
  switch (mb::buttons(r.flags)) {
    case mb::OkCancel: buttons = {{QMessageBox::Ok, mb::IdOk, str::MsgButtonOk}, {QMessageBox::Cancel, mb::IdCancel, str::MsgButtonCancel}}; break;
    case mb::YesNoCancel:
      buttons = {{QMessageBox::Yes, mb::IdYes, str::MsgButtonYes}, {QMessageBox::No, mb::IdNo, str::MsgButtonNo},
                 {QMessageBox::Cancel, mb::IdCancel, str::MsgButtonCancel}};
      break;
    case mb::YesNo: buttons = {{QMessageBox::Yes, mb::IdYes, str::MsgButtonYes}, {QMessageBox::No, mb::IdNo, str::MsgButtonNo}}; break;
    default: buttons = {{QMessageBox::Ok, mb::IdOk, str::MsgButtonOk}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const B& b : buttons) set |= b.b;
  box.setStandardButtons(set);
  for (const B& b : buttons) {
    box.button(b.b)->setText(b.text);
    box.button(b.b)->setAccessibleName(b.text);
  }
  box.setDefaultButton(buttons.first().b);
  // The default button holds the focus. Qt makes it the focus proxy of the
  // button row too, which then also reports the focus: a screen reader
  // asking where it is would hear of a panel without a name.
  if (auto* row = box.findChild<QDialogButtonBox*>()) row->setFocusProxy(nullptr);
  const int pressed = execBox(box);
  for (const B& b : buttons)
    if (pressed == b.b) return b.result;
  // Closed with Escape: Cancel where offered, otherwise the last button.
  return mb::buttons(r.flags) == mb::YesNo ? mb::IdNo : (buttons.size() > 1 ? mb::IdCancel : mb::IdOk);
}

int execBox(QDialog& box) {
  const QPointer<QWidget> covered = coveredWindow();
  const QPointer<QWidget> had = covered ? covered->focusWidget() : nullptr;
  const int result = box.exec();
  if (!covered || !covered->isVisible()) return result;
  // A box over a box gives the activity back to the one it covered; a
  // modal window still up over anything else (shown while this box waited)
  // keeps it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != covered) return result;
  if (!covered->isActiveWindow()) {
    covered->activateWindow();
    QApplication::setActiveWindow(covered);
  }
  // A control greyed in place keeps the window's focus without taking the
  // application's; its lock gives it back when the control is usable again.
  if (had && had->isVisible() && had->isEnabled() && QApplication::focusWidget() != had)
    had->setFocus(Qt::ActiveWindowFocusReason);
  return result;
}

void installMessageBoxes() { setMessageHandler(showBox); }

}  // namespace orvane
