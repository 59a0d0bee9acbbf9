#include "platform/ui/AccessibleFields.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <optional>

#include "platform/ui/AccessibleWrapping.h"
#include "platform/ui/FieldEntry.h"

namespace orvane::detail {

namespace {

// The number box a line edit is the text part of, if any.
QAbstractSpinBox* spinBoxOf(QLineEdit* edit) { return qobject_cast<QAbstractSpinBox*>(edit->parentWidget()); }

bool takesInput(const QLineEdit* edit) { return edit->isEnabled() && !edit->isReadOnly(); }
bool takesInput(const QAbstractSpinBox* spin) { return spin->isEnabled() && !spin->isReadOnly(); }

// The field a text set from outside goes into: a number box for its text part.
QWidget* fieldOf(QLineEdit* edit) {
  if (QAbstractSpinBox* spin = spinBoxOf(edit)) return spin;
  return edit;
}

// Ends an edit made from outside as leaving the field ends a typed one: the
// checks of the field's end run first (they may give it its entered text
// back), then the edit ends.
void endEdit(QAbstractSpinBox* spin) {
  spin->interpretText();
  ui::endField(spin, ui::FieldEnd::Outside);
  Q_EMIT spin->editingFinished();
}
void endEdit(QLineEdit* edit) {
  if (QAbstractSpinBox* spin = spinBoxOf(edit)) return endEdit(spin);
  ui::endField(edit, ui::FieldEnd::Outside);
  if (edit->hasAcceptableInput()) Q_EMIT edit->editingFinished();
}

// Replaces the characters [start, end) of the edit's text by `text` as a
// paste over them would, and ends the edit when the text changed.
void editAsTyped(QLineEdit* edit, int start, int end, const QString& text) {
  if (!takesInput(edit) || (spinBoxOf(edit) && !takesInput(spinBoxOf(edit)))) return;
  const ui::SetFromOutside outside(fieldOf(edit));
  const QString before = edit->text();
  const int size = int(before.size());
  start = qBound(0, start, size);
  end = qBound(start, end, size);
  if (end > start) {
    edit->setSelection(start, end - start);
  } else {
    edit->deselect();
    edit->setCursorPosition(start);
  }
  if (text.isEmpty() && end > start)
    edit->del();  // deletes the selection
  else
    edit->insert(text);
  if (edit->text() != before) endEdit(edit);
}

// The text-editing part of an interface over a line edit: the reading is
// Qt's, every change goes in as typed.
class EditableText : public QAccessibleEditableTextInterface {
 public:
  virtual QLineEdit* lineEdit() const = 0;
  void deleteText(int startOffset, int endOffset) override {
    if (QLineEdit* e = lineEdit()) editAsTyped(e, startOffset, endOffset, QString());
  }
  void insertText(int offset, const QString& text) override {
    if (QLineEdit* e = lineEdit()) editAsTyped(e, offset, offset, text);
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (QLineEdit* e = lineEdit()) editAsTyped(e, startOffset, endOffset, text);
  }
  void setValueText(const QString& text) { setTextAsTyped(lineEdit(), text); }
};

class LineEditAccessible : public WrappingAccessible, public EditableText {
 public:
  LineEditAccessible(QLineEdit* edit, QAccessibleInterface* inner) : WrappingAccessible(inner), m_edit(edit) {}
  QLineEdit* lineEdit() const override { return m_edit; }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) return setValueText(text);
    WrappingAccessible::setText(t, text);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return WrappingAccessible::interface_cast(type);
  }

 private:
  QPointer<QLineEdit> m_edit;
};

class SpinBoxAccessible : public WrappingAccessible,
                          public EditableText,
                          public QAccessibleValueInterface,
                          public QAccessibleActionInterface {
 public:
  SpinBoxAccessible(QAbstractSpinBox* spin, QAccessibleInterface* inner) : WrappingAccessible(inner), m_spin(spin) {}
  QLineEdit* lineEdit() const override { return m_spin ? m_spin->findChild<QLineEdit*>() : nullptr; }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) return setValueText(text);
    WrappingAccessible::setText(t, text);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    switch (type) {
      case QAccessible::EditableTextInterface:
        return lineEdit() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
      case QAccessible::ValueInterface:
        return ownValue() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
      case QAccessible::ActionInterface:
        return ownActions() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
      default: return WrappingAccessible::interface_cast(type);
    }
  }

  // The value: Qt's, a change of it an edit that ends.
  QVariant currentValue() const override { return ownValue()->currentValue(); }
  void setCurrentValue(const QVariant& value) override {
    if (!m_spin || !takesInput(m_spin)) return;
    const ui::SetFromOutside outside(m_spin);
    ownValue()->setCurrentValue(value);
    endEdit(m_spin);
  }
  QVariant maximumValue() const override { return ownValue()->maximumValue(); }
  QVariant minimumValue() const override { return ownValue()->minimumValue(); }
  QVariant minimumStepSize() const override { return ownValue()->minimumStepSize(); }

  // The steps: Qt's, each an edit that ends.
  QStringList actionNames() const override { return ownActions()->actionNames(); }
  QString localizedActionName(const QString& name) const override { return ownActions()->localizedActionName(name); }
  QString localizedActionDescription(const QString& name) const override {
    return ownActions()->localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    const bool step = name == increaseAction() || name == decreaseAction();
    if (step && (!m_spin || !takesInput(m_spin))) return;
    std::optional<ui::SetFromOutside> outside;
    if (step) outside.emplace(m_spin);
    ownActions()->doAction(name);
    if (step && m_spin) endEdit(m_spin);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return ownActions()->keyBindingsForAction(name);
  }

 private:
  QAccessibleValueInterface* ownValue() const { return inner()->valueInterface(); }
  QAccessibleActionInterface* ownActions() const { return inner()->actionInterface(); }

  QPointer<QAbstractSpinBox> m_spin;
};

}  // namespace

void setTextAsTyped(QLineEdit* edit, const QString& text) {
  if (edit) editAsTyped(edit, 0, int(edit->text().size()), text);
}

bool isWrappedField(const QObject* object) {
  return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

QAccessibleInterface* accessibleFieldFactory(const QString&, QObject* object) {
  if (askingForQtsOwn() || !object) return nullptr;
  auto* edit = qobject_cast<QLineEdit*>(object);
  auto* spin = qobject_cast<QAbstractSpinBox*>(object);
  if (!edit && !spin) return nullptr;
  QAccessibleInterface* own = qtsOwnInterface(object);
  if (!own) return nullptr;
  if (edit) return new LineEditAccessible(edit, own);
  return new SpinBoxAccessible(spin, own);
}

}  // namespace orvane::detail
