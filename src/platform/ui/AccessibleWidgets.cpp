#include "platform/ui/AccessibleWidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace orvane {

namespace {

const char* const kValueLabel = "orvaneValueLabel";
const char* const kSplitButton = "orvaneSplitButton";

class ValueLabelAccessible : public QAccessibleWidget {
 public:
  explicit ValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    const auto* label = static_cast<const QLabel*>(object());
    switch (t) {
      case QAccessible::Name: return label->accessibleName();
      case QAccessible::Description:
      case QAccessible::Value: return valueLabelText(label);
      default: return QAccessibleWidget::text(t);
    }
  }
};

class SplitButtonAccessible : public QAccessibleWidget {
 public:
  explicit SplitButtonAccessible(QToolButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}
  QToolButton* button() const { return static_cast<QToolButton*>(object()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = button()->accessibleName();
      return name.isEmpty() ? QString(button()->text()).remove(QLatin1Char('&')) : name;
    }
    if (t == QAccessible::Description && button()->accessibleDescription().isEmpty()) return button()->toolTip();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = true;
    s.pressed = button()->isDown();
    return s;
  }
  QStringList actionNames() const override {
    if (!button()->isEnabled()) return {};
    return {pressAction(), showMenuAction()};
  }
  void doAction(const QString& action) override {
    if (!button()->isEnabled()) return;
    if (action == pressAction())
      button()->click();
    else if (action == showMenuAction())
      button()->showMenu();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("QLabel") && object->property(kValueLabel).toBool())
    return new ValueLabelAccessible(static_cast<QLabel*>(object));
  if (className == QLatin1String("QToolButton") && object->property(kSplitButton).toBool())
    return new SplitButtonAccessible(static_cast<QToolButton*>(object));
  return nullptr;
}

// Installed once, after the widgets' own factory, so that it is asked first;
// an interface made before the mark is dropped so that the next one is ours.
void mark(QObject* object, const char* property) {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  Q_UNUSED(installed);
  const bool already = object->property(property).toBool();
  object->setProperty(property, true);
  if (already) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (iface && !dynamic_cast<ValueLabelAccessible*>(iface) && !dynamic_cast<SplitButtonAccessible*>(iface))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace

void markValueLabel(QLabel* value, const QString& caption) {
  if (!value) return;
  value->setAccessibleName(caption);
  mark(value, kValueLabel);
}

QString valueLabelText(const QLabel* value) {
  if (!value) return {};
  const QString text = value->text();
  return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

void markSplitButton(QToolButton* button) {
  if (button) mark(button, kSplitButton);
}

}  // namespace orvane
