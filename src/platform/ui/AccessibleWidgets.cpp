#include "platform/ui/AccessibleWidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace orvane {

namespace {

const char* const kValueLabel = "orvaneValueLabel";
const char* const kOwnName = "orvaneOwnName";
const char* const kSplitButton = "orvaneSplitButton";
// What the bus last heard a label say (its name, or a value label's value).
const char* const kAnnounced = "orvaneAnnouncedText";

// The text a label shows, as read: plain text, trimmed, its mnemonic marks
// gone where the label draws them (it has a buddy).
QString shownText(const QLabel* label) {
  const QString text = valueLabelText(label).trimmed();
  return label->buddy() ? captionName(text) : text;
}

bool isValueLabel(const QObject* o) { return o->property(kValueLabel).toBool(); }

// What a label says on the bus that changes with its text.
QString spokenText(const QLabel* label) {
  if (isValueLabel(label)) return valueLabelText(label);
  const QString shown = shownText(label);
  return shown.isEmpty() ? label->accessibleName() : shown;
}

// Announces a label's new text when the label paints it. A label has no
// signal for its text; painting follows every change shown, and a label
// not shown is not read.
class Announcer : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !QAccessible::isActive()) return false;
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || label->property(kOwnName).toBool()) return false;
    const QString now = spokenText(label);
    const QVariant before = label->property(kAnnounced);
    if (before.isValid() && before.toString() == now) return false;
    label->setProperty(kAnnounced, now);
    if (!before.isValid()) return false;  // first seen: read as it is
    QAccessibleEvent changed(label, isValueLabel(label) ? QAccessible::DescriptionChanged : QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    return false;
  }
};

Announcer& announcer() {
  static Announcer* a = new Announcer;
  return *a;
}

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {
    label->installEventFilter(&announcer());
  }
  const QLabel* label() const { return static_cast<const QLabel*>(object()); }
  QAccessible::Role role() const override {
    if (!label()->pixmap().isNull() && label()->text().isEmpty()) return QAccessible::Graphic;
    return QAccessibleWidget::role();
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return spokenText(label());
    return QAccessibleWidget::text(t);
  }
  // A label names the control it is the buddy of.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto rels = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Labelled) && label()->buddy())
      if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
        rels.append({buddy, QAccessible::Labelled});
    return rels;
  }
};

class ValueLabelAccessible : public LabelAccessible {
 public:
  explicit ValueLabelAccessible(QLabel* label) : LabelAccessible(label) {}
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return label()->accessibleName();
      case QAccessible::Description:
      case QAccessible::Value: return valueLabelText(label());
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
      return name.isEmpty() ? captionName(button()->text()) : name;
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
  // The press connects and the menu runs its own loop: both wait for the
  // next turn, so the caller on the bus has its answer first.
  void doAction(const QString& action) override {
    if (!button()->isEnabled()) return;
    QToolButton* b = button();
    if (action == pressAction()) {
      QMetaObject::invokeMethod(b, [b] { if (b->isEnabled()) b->click(); }, Qt::QueuedConnection);
    } else if (action == showMenuAction()) {
      QMetaObject::invokeMethod(b, [b] { if (b->isEnabled()) b->showMenu(); }, Qt::QueuedConnection);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("QLabel")) {
    auto* label = static_cast<QLabel*>(object);
    if (isValueLabel(label)) return new ValueLabelAccessible(label);
    if (label->property(kOwnName).toBool()) return nullptr;  // the widgets' own interface
    return new LabelAccessible(label);
  }
  if (className == QLatin1String("QToolButton") && object->property(kSplitButton).toBool())
    return new SplitButtonAccessible(static_cast<QToolButton*>(object));
  return nullptr;
}

// An interface made before the mark (a label makes one as it is built) is
// dropped, so that the next one is the marked kind.
template <class Fits>
void mark(QObject* object, const char* property, Fits fits) {
  installAccessibleWidgets();
  const bool already = object->property(property).toBool();
  object->setProperty(property, true);
  if (already) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (iface && !fits(iface)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace

// Installed once, after the widgets' own factory, so that it is asked first.
void installAccessibleWidgets() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  Q_UNUSED(installed);
}

QString captionName(const QString& caption) {
  QString name;
  name.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    name += caption.at(i);
  }
  return name;
}

void markValueLabel(QLabel* value, const QString& caption) {
  if (!value) return;
  value->setAccessibleName(caption);
  mark(value, kValueLabel, [](QAccessibleInterface* i) { return dynamic_cast<ValueLabelAccessible*>(i) != nullptr; });
}

QString valueLabelText(const QLabel* value) {
  if (!value) return {};
  const QString text = value->text();
  const bool rich = value->textFormat() == Qt::RichText || (value->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
  return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

void keepOwnName(QLabel* label) {
  if (label) mark(label, kOwnName, [](QAccessibleInterface* i) { return dynamic_cast<LabelAccessible*>(i) == nullptr; });
}

void markSplitButton(QToolButton* button) {
  if (button)
    mark(button, kSplitButton, [](QAccessibleInterface* i) { return dynamic_cast<SplitButtonAccessible*>(i) != nullptr; });
}

}  // namespace orvane
