#include "platform/ui/FieldEntry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "platform/Messages.h"

namespace orvane::ui {

namespace {

QString currentText(const QWidget* field) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
  if (const auto* spin = qobject_cast<const QSpinBox*>(field)) return QString::number(spin->value());
  if (const auto* box = qobject_cast<const QAbstractSpinBox*>(field)) return box->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(field)) return combo->currentText();
  if (const auto* button = qobject_cast<const QAbstractButton*>(field))
    return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  return {};
}

// Switching to another window or opening a menu neither enters nor leaves
// the field that holds the focus.
bool movesFocusWithinWindow(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

int g_showingDepth = 0;

class FieldEntry;
// Every field that keeps its own text: a scope of shown values looks at each.
QList<FieldEntry*> g_entries;

// The line edit that holds a field's text: the field, or a number box's own.
QLineEdit* textPart(QWidget* field) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit;
  if (qobject_cast<QAbstractSpinBox*>(field)) return field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  return nullptr;
}

// The entered text and the end checks of one field, a child of the field.
class FieldEntry : public QObject {
  Q_OBJECT
 public:
  explicit FieldEntry(QWidget* field)
      : QObject(field), m_field(field), m_entered(currentText(field)), m_beforeShowing(m_entered) {
    field->installEventFilter(this);
    g_entries.append(this);
    // A number or time box puts its value's text into its text part with
    // that part's signals blocked, so its own signal tells; a page may block
    // that one too while it loads, which the end of the scope still sees.
    if (auto* spin = qobject_cast<QSpinBox*>(field))
      connect(spin, &QSpinBox::valueChanged, this, &FieldEntry::shown);
    else if (auto* number = qobject_cast<QDoubleSpinBox*>(field))
      connect(number, &QDoubleSpinBox::valueChanged, this, &FieldEntry::shown);
    else if (auto* time = qobject_cast<QDateTimeEdit*>(field))
      connect(time, &QDateTimeEdit::dateTimeChanged, this, &FieldEntry::shown);
    else if (auto* combo = qobject_cast<QComboBox*>(field))
      connect(combo, &QComboBox::currentTextChanged, this, &FieldEntry::shown);
    else if (auto* button = qobject_cast<QAbstractButton*>(field))
      connect(button, &QAbstractButton::toggled, this, &FieldEntry::shown);
    else if (QLineEdit* text = textPart(field))
      connect(text, &QLineEdit::textChanged, this, &FieldEntry::shown);
  }
  ~FieldEntry() override { g_entries.removeOne(this); }
  static FieldEntry* of(const QWidget* field) {
    return field ? field->findChild<FieldEntry*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  }
  static FieldEntry* made(QWidget* field) {
    FieldEntry* entry = of(field);
    return entry ? entry : new FieldEntry(field);
  }

  const QString& entered() const { return m_entered; }
  void accept(const QString& text) { m_entered = text; }
  void enter() { m_entered = currentText(m_field); }
  // The text changed: shown by the program, it is the field's own.
  void shown() {
    if (g_showingDepth > 0 && m_field) enter();
  }
  // A scope of shown values begins, and ends: a text that changed meanwhile
  // was put there by the program, whether or not a signal told.
  void showingBegins() {
    if (m_field) m_beforeShowing = currentText(m_field);
  }
  void showingEnds() {
    if (m_field && currentText(m_field) != m_beforeShowing) enter();
  }
  // A set from outside enters the field unless the person is in it already.
  void enterFromOutside() {
    if (!m_inside) enter();
  }
  void addCheck(QObject* context, const std::function<void(FieldEnd)>& ended) {
    m_checks.push_back({QPointer<QObject>(context), ended});
  }
  void end(FieldEnd how) {
    // A check may show a box, during which anything may happen to the list.
    const QList<Check> checks = m_checks;
    for (const Check& c : checks)
      if (c.context) c.ended(how);
    if (m_field) enter();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_field) return false;
    if (event->type() == QEvent::FocusIn && !m_inside) {
      // The first focus after the field was left enters it, whatever brought
      // it (a window that opens with the focus in the field too).
      m_inside = true;
      enter();
    } else if (event->type() == QEvent::FocusOut && movesFocusWithinWindow(event)) {
      m_inside = false;
      end(FieldEnd::Left);
    }
    return false;
  }

 private:
  struct Check {
    QPointer<QObject> context;
    std::function<void(FieldEnd)> ended;
  };
  QPointer<QWidget> m_field;
  QString m_entered;
  QString m_beforeShowing;
  QList<Check> m_checks;
  bool m_inside = false;
};

int g_outsideDepth = 0;
MessageHandler g_handlerBeforeOutside;

}  // namespace

void trackEntry(QWidget* field) {
  if (field) FieldEntry::made(field);
}

void enterField(QWidget* field) {
  if (field) FieldEntry::made(field)->enter();
}

QString shownText(const QWidget* field) { return currentText(field); }

QString enteredText(const QWidget* field) {
  const FieldEntry* entry = FieldEntry::of(field);
  return entry ? entry->entered() : currentText(field);
}

void acceptText(QWidget* field, const QString& text) {
  if (field) FieldEntry::made(field)->accept(text);
}

void onFieldEnd(QWidget* field, QObject* context, const std::function<void(FieldEnd)>& ended) {
  if (field) FieldEntry::made(field)->addCheck(context, ended);
}

void endField(QWidget* field, FieldEnd how) {
  if (FieldEntry* entry = FieldEntry::of(field)) entry->end(how);
}

void endFocusedField(QWidget* root, FieldEnd how) {
  QWidget* w = root ? root->focusWidget() : nullptr;
  while (w && w != root && !FieldEntry::of(w)) w = w->parentWidget();
  if (w && w != root) endField(w, how);
}

void focusAfterRefusal(QWidget* field, FieldEnd how) {
  if (how == FieldEnd::Left && field) QTimer::singleShot(0, field, [field] { field->setFocus(); });
}

SetFromOutside::SetFromOutside(QWidget* field) {
  if (FieldEntry* entry = FieldEntry::of(field)) entry->enterFromOutside();
  if (g_outsideDepth++ > 0) return;
  m_outermost = true;
  g_handlerBeforeOutside = setMessageHandler([](const MessageRequest& r) -> int {
    if (mb::buttons(r.flags) != mb::Ok)
      return g_handlerBeforeOutside ? g_handlerBeforeOutside(r) : defaultAnswer(r.flags);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [r] { messageBox(r.text, r.caption, r.flags); }, Qt::QueuedConnection);
    return mb::IdOk;
  });
}

ShowingValues::ShowingValues() {
  if (g_showingDepth++ > 0) return;
  for (FieldEntry* entry : std::as_const(g_entries)) entry->showingBegins();
}

ShowingValues::ShowingValues(bool& loading) : ShowingValues() {
  m_loading = &loading;
  m_wasLoading = loading;
  loading = true;
}

ShowingValues::~ShowingValues() {
  if (m_loading) *m_loading = m_wasLoading;
  if (--g_showingDepth > 0) return;
  for (FieldEntry* entry : std::as_const(g_entries)) entry->showingEnds();
}

SetFromOutside::~SetFromOutside() {
  --g_outsideDepth;
  if (m_outermost) setMessageHandler(std::move(g_handlerBeforeOutside));
}

}  // namespace orvane::ui

#include "FieldEntry.moc"
