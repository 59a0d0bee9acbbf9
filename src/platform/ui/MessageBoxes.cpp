#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <optional>
#include <vector>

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
  const int pressed = box.exec();
  for (const B& b : buttons)
    if (pressed == b.b) return b.result;
  // Closed with Escape: Cancel where offered, otherwise the last button.
  return mb::buttons(r.flags) == mb::YesNo ? mb::IdNo : (buttons.size() > 1 ? mb::IdCancel : mb::IdOk);
}

namespace {
// What a modal window covered as it showed. Modal windows close in the
// reverse order of their showing, but one may be hidden out of turn or
// deleted while shown: each is found by itself.
struct Covered {
  QPointer<QWidget> modal;
  QPointer<QWidget> window;
  QPointer<QWidget> focus;
};

class ModalFocusReturn : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
      return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    std::optional<Covered> closed;
    std::erase_if(m_shown, [&](const Covered& c) {
      if (c.modal == w && type == QEvent::Hide) closed = c;
      return !c.modal || c.modal == w;
    });
    // Shown, not yet modal: the window on top is still the one it covers.
    if (type == QEvent::Show && w->isModal()) m_shown.push_back(covering(w));
    if (closed) giveBack(*closed);
    return false;
  }

 private:
  static Covered covering(QWidget* modal) {
    QWidget* covered = coveredWindow();
    return {modal, covered, covered ? covered->focusWidget() : nullptr};
  }

  static void giveBack(const Covered& c) {
    if (!c.window || !c.window->isVisible()) return;
    // A box over a box gives the activity back to the one it covered; a
    // modal window still up over anything else (shown while this one
    // waited) keeps it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != c.window) return;
    // Asked of the platform even when Qt still counts the window active: an
    // activation of the closed window may be on its way, and this one comes
    // after it.
    c.window->activateWindow();
    if (!c.window->isActiveWindow()) QApplication::setActiveWindow(c.window);
    // A control greyed or hidden meanwhile takes no focus (Qt gives such a
    // widget none); a greyed one keeps the window's focus without the
    // application's, and its lock gives it back when it is usable again.
    if (c.focus) c.focus->setFocus(Qt::ActiveWindowFocusReason);
  }

  std::vector<Covered> m_shown;
};
}  // namespace

void installModalFocusReturn() {
  static const bool installed = [] {
    qApp->installEventFilter(new ModalFocusReturn(qApp));
    return true;
  }();
  Q_UNUSED(installed);
}

void installMessageBoxes() { setMessageHandler(showBox); }

}  // namespace orvane
