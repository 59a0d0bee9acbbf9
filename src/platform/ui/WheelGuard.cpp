#include "platform/ui/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace orvane {
namespace {

// The value control a wheel event over `w` would change, or nullptr.
// A spin box's line edit and a combo box's inner widgets count as the box.
QWidget* valueControl(QWidget* w) {
  for (int depth = 0; w && depth < 3; ++depth, w = w->parentWidget()) {
    if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) return w;
    if (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w)) return w;
  }
  return nullptr;
}

class WheelGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (auto* w = qobject_cast<QWidget*>(watched); w && valueControl(w) == w &&
                                                      w->focusPolicy() == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
      return false;
    }
    if (event->type() != QEvent::Wheel) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* control = w ? valueControl(w) : nullptr;
    if (!control || control->hasFocus()) return false;
    // Hand the wheel to the nearest scrolling area around the control.
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
      if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF at = area->viewport()->mapFromGlobal(wheel->globalPosition());
        QWheelEvent copy(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(area->viewport(), &copy);
        break;
      }
    }
    return true;
  }
};

}  // namespace

QObject* wheelGuard() {
  static WheelGuard* guard = new WheelGuard(qApp);
  return guard;
}

void installWheelGuard() { qApp->installEventFilter(wheelGuard()); }

}  // namespace orvane
