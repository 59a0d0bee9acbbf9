#include "platform/ui/AccessibleWidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>

#include "platform/ui/AccessibleFields.h"
#include "platform/ui/AccessibleViews.h"
#include "platform/ui/LockFocus.h"

namespace orvane {

namespace {

const char* const kValueLabel = "orvaneValueLabel";
const char* const kOwnName = "orvaneOwnName";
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
    QAccessibleEvent named(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    if (isValueLabel(label)) {
      QAccessibleEvent described(label, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&described);
    }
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
      case QAccessible::Name: return valueLabelName(label());
      case QAccessible::Description:
      case QAccessible::Value: return valueLabelText(label());
      default: return QAccessibleWidget::text(t);
    }
  }
};

// A push or tool button. Its actions do what a click does and return at
// once: the click runs on the next turn of the event loop, so a click that
// opens a modal window, connects or runs a transfer never holds the screen
// reader's call (it would fail after its time-out). A button with a menu
// opens it the same way.
class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }
  QMenu* menu() const {
    if (auto* tool = qobject_cast<QToolButton*>(button())) return tool->menu();
    if (auto* push = qobject_cast<QPushButton*>(button())) return push->menu();
    return nullptr;
  }
  // A tool button whose menu opens on its own press (no button part).
  bool menuOnly() const {
    auto* tool = qobject_cast<QToolButton*>(button());
    return tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup;
  }
  bool split() const {
    auto* tool = qobject_cast<QToolButton*>(button());
    return tool && tool->menu() && tool->popupMode() != QToolButton::InstantPopup;
  }

  QAccessible::Role role() const override {
    if (split()) return QAccessible::ButtonMenu;
    if (menu()) return qobject_cast<QToolButton*>(button()) ? QAccessible::ButtonDropDown : QAccessible::ButtonMenu;
    if (button()->isCheckable()) return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
  }
  // Its caption; a button without one (an icon only) is named by its hint.
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        QString name = button()->accessibleName();
        if (name.isEmpty()) name = captionName(button()->text());
        if (name.isEmpty()) name = button()->toolTip();
        return name;
      }
      case QAccessible::Accelerator:
        return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
      default: return QAccessibleWidget::text(t);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = button()->isCheckable();
    s.checked = button()->isChecked();
    s.pressed = button()->isDown();
    s.hasPopup = menu() != nullptr;
    if (auto* push = qobject_cast<QPushButton*>(button())) s.defaultButton = push->isDefault();
    if (auto* tool = qobject_cast<QToolButton*>(button())) s.hotTracked = tool->autoRaise();
    return s;
  }
  QStringList actionNames() const override {
    // Greyed in place by a run, its press goes to the run's lock (which
    // refuses it, or keeps it for the lock's end).
    const bool held = !button()->isEnabled() && ui::greyedInPlace(button());
    if (!button()->isEnabled() && !held) return {};
    if (menuOnly()) return {showMenuAction()};
    const QString press = button()->isCheckable() ? toggleAction() : pressAction();
    if (menu() && !held) return {press, showMenuAction()};
    return {press};
  }
  void doAction(const QString& action) override {
    if (!actionNames().contains(action)) return;
    QPointer<QAbstractButton> b = button();
    if (ui::pressGreyedInPlace(b)) return;
    if (action == showMenuAction()) {
      QMetaObject::invokeMethod(
          b, [b] {
            if (!b || !b->isEnabled()) return;
            if (auto* tool = qobject_cast<QToolButton*>(b.data())) tool->showMenu();
            else if (auto* push = qobject_cast<QPushButton*>(b.data())) push->showMenu();
          },
          Qt::QueuedConnection);
      return;
    }
    // Greyed in place between the press and its turn: the press is the
    // lock's too.
    QMetaObject::invokeMethod(
        b,
        [b] {
          if (b->isEnabled()) b->click();
          else ui::pressGreyedInPlace(b);
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A tab of a tab bar. Only the tab shown of a bar that holds the focus is
// focused: a bar on a page not shown has a current tab but no focus.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}
  bool isValid() const override { return m_bar && m_index < m_bar->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return m_bar ? QAccessible::queryAccessibleInterface(m_bar) : nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name: {
        const QString name = m_bar->accessibleTabName(m_index);
        return name.isEmpty() ? captionName(m_bar->tabText(m_index)) : name;
      }
      case QAccessible::Description: return m_bar->tabToolTip(m_index);
      case QAccessible::Accelerator:
        return QKeySequence::mnemonic(m_bar->tabText(m_index)).toString(QKeySequence::NativeText);
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = m_bar->tabRect(m_index);
    return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool current = m_index == m_bar->currentIndex();
    s.selectable = true;
    s.selected = current;
    s.focusable = m_bar->focusPolicy() != Qt::NoFocus;
    s.focused = current && m_bar->hasFocus();
    s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
    s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
    s.offscreen = s.invisible || !m_bar->rect().intersects(m_bar->tabRect(m_index));
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return isValid() ? QStringList{pressAction()} : QStringList{}; }
  // As a click on the tab: its page is shown on the next turn.
  void doAction(const QString& action) override {
    if (action != pressAction() || !isValid()) return;
    QMetaObject::invokeMethod(m_bar, [bar = m_bar, i = m_index] {
      if (bar && i < bar->count() && bar->isTabEnabled(i)) bar->setCurrentIndex(i);
    }, Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> m_bar;
  int m_index;
};

// A tab bar: its tabs, then its scroll buttons.
class TabBarAccessible : public QAccessibleWidget {
 public:
  explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~TabBarAccessible() override {
    for (QAccessible::Id id : std::as_const(m_tabs)) QAccessible::deleteAccessibleInterface(id);
  }
  QTabBar* bar() const { return static_cast<QTabBar*>(object()); }
  QList<QToolButton*> scrollButtons() const { return bar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly); }

  int childCount() const override { return bar()->count() + int(scrollButtons().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index < bar()->count()) {
      if (const auto id = m_tabs.constFind(index); id != m_tabs.cend()) return QAccessible::accessibleInterface(*id);
      auto* tab = new TabAccessible(bar(), index);
      m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
      return tab;
    }
    return QAccessible::queryAccessibleInterface(scrollButtons().value(index - bar()->count()));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->role() == QAccessible::PageTab) {
      for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
      return -1;
    }
    const int button = int(scrollButtons().indexOf(qobject_cast<QToolButton*>(child->object())));
    return button < 0 ? -1 : bar()->count() + button;
  }
  QAccessibleInterface* focusChild() const override {
    return bar()->hasFocus() && bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && bar()->accessibleName().isEmpty() && bar()->currentIndex() >= 0)
      return captionName(bar()->tabText(bar()->currentIndex()));
    return QAccessibleWidget::text(t);
  }

 private:
  mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (QAccessibleInterface* view = detail::accessibleViewFactory(className, object)) return view;
  if (QAccessibleInterface* field = detail::accessibleFieldFactory(className, object)) return field;
  if (className == QLatin1String("QLabel")) {
    auto* label = static_cast<QLabel*>(object);
    if (isValueLabel(label)) return new ValueLabelAccessible(label);
    if (label->property(kOwnName).toBool()) return nullptr;  // the widgets' own interface
    return new LabelAccessible(label);
  }
  if (className == QLatin1String("QToolButton") || className == QLatin1String("QPushButton"))
    return new ButtonAccessible(static_cast<QAbstractButton*>(object));
  if (className == QLatin1String("QTabBar")) return new TabBarAccessible(static_cast<QTabBar*>(object));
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

QString groupedName(const QString& group, const QString& caption) {
  return group + QStringLiteral(" - ") + caption;
}

void markValueLabel(QLabel* value, const QString& caption) {
  if (!value) return;
  value->setAccessibleName(caption);
  mark(value, kValueLabel, [](QAccessibleInterface* i) { return dynamic_cast<ValueLabelAccessible*>(i) != nullptr; });
}

QString valueLabelName(const QLabel* value) {
  if (!value) return {};
  const QString caption = value->accessibleName();
  const QString shown = valueLabelText(value).trimmed();
  if (shown.isEmpty()) return caption;
  if (caption.isEmpty()) return shown;
  return caption + (caption.endsWith(QLatin1Char(':')) ? QStringLiteral(" ") : QStringLiteral(": ")) + shown;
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

}  // namespace orvane
