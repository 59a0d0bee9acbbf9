#pragma once
// What a screen reader gets of a window, set against what the window shows.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QStringList>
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

}  // namespace orvane::test
