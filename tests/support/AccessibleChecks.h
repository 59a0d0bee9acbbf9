#pragma once
// What a screen reader gets of a window, set against what the window shows.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include "platform/ui/AccessibleWidgets.h"

namespace orvane::test {

// The labels under `root` whose text the accessibility bus does not give,
// neither as their name nor as their value: "lblX: 'read' for 'shown'".
inline QStringList labelsReadOtherwise(const QWidget* root) {
  QStringList wrong;
  for (QLabel* label : root->findChildren<QLabel*>()) {
    QString shown = valueLabelText(label).trimmed();
    if (label->buddy()) shown = captionName(shown);
    if (shown.isEmpty()) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    const QString value = iface ? iface->text(QAccessible::Value).trimmed() : QString();
    if (!name.contains(shown) && value != shown)
      wrong << QStringLiteral("%1: '%2' for '%3'").arg(label->objectName(), name, shown);
  }
  return wrong;
}

// The controls under `root` whose name on the bus shows a caption's marks
// ("&&" where the screen shows one "&").
inline QStringList namesWithCaptionMarks(const QWidget* root) {
  QStringList wrong;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    if (name.contains(QStringLiteral("&&"))) wrong << QStringLiteral("%1: %2").arg(w->objectName(), name);
  }
  return wrong;
}

// The lists and number boxes under `root` a person can reach whose name on
// the bus is none or the value they show ("cmbX: 'ΜΕΤΡΙΑ'"), and the form
// rows whose caption is not bound to the control beside it
// ("lblX: cmbX"): a reader would speak a value without saying what it is.
inline QStringList inputsNotNamedByTheirLabel(const QWidget* root) {
  QStringList wrong;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->focusPolicy() == Qt::NoFocus || (!qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w))) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    const QString value = iface ? iface->text(QAccessible::Value) : QString();
    if (name.trimmed().isEmpty() || (!value.isEmpty() && name == value))
      wrong << QStringLiteral("%1: '%2'").arg(w->objectName(), name);
  }
  for (QFormLayout* form : root->findChildren<QFormLayout*>()) {
    for (int row = 0; row < form->rowCount(); ++row) {
      QLayoutItem* caption = form->itemAt(row, QFormLayout::LabelRole);
      QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
      auto* label = caption ? qobject_cast<QLabel*>(caption->widget()) : nullptr;
      QWidget* control = field ? field->widget() : nullptr;
      if (label && control && control->focusPolicy() != Qt::NoFocus && label->buddy() != control)
        wrong << QStringLiteral("%1: %2").arg(label->objectName(), control->objectName());
    }
  }
  return wrong;
}

// The fields under `root` that share their name on the bus with another
// ("'Θύρα': edtA, edtB"): text fields, notes, number boxes, lists, check
// boxes, radio buttons and grids a person can reach, shown or not (a page
// shows some of them by the panel's model). The parts of a list or a number
// box, and a grid's cell editors, are not fields of their own.
inline QStringList fieldsSharingAName(const QWidget* root) {
  auto isField = [root](QWidget* w) {
    if (w->focusPolicy() == Qt::NoFocus) return false;
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w) &&
        !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w) && !(button && button->isCheckable()) &&
        !qobject_cast<QAbstractItemView*>(w))
      return false;
    for (QWidget* a = w->parentWidget(); a && a != root; a = a->parentWidget())
      if (qobject_cast<QComboBox*>(a) || qobject_cast<QAbstractSpinBox*>(a) || qobject_cast<QAbstractItemView*>(a))
        return false;
    return true;
  };
  QHash<QString, QStringList> byName;
  QStringList names;  // in the order met
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!isField(w)) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    if (!byName.contains(name)) names << name;
    byName[name] << w->objectName();
  }
  QStringList shared;
  for (const QString& name : names)
    if (byName[name].size() > 1) shared << QStringLiteral("'%1': %2").arg(name, byName[name].join(QStringLiteral(", ")));
  return shared;
}

}  // namespace orvane::test
