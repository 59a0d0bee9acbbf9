/*
 * Moves one cell's value between the item model and the editor widgets of the grids over a
 * customer's rows. showInEditor fills a list, spin box or line edit from the model, and
 * storeFromEditor writes what they hold back. CellDelegate uses both and hands any other editor to
 * Qt's delegate when they return false. openCustomerId reads the current customer from the data
 * module.
 */
#include "pages/ui/GridCells.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "database/DataModule.h"
#include "pages/ui/KeypadTextEdit.h"

namespace orvane::grid {

// Gives -1 both when the data module is missing or closed and when it reports a negative customer
// id, so callers test a single value.
qint64 openCustomerId() {
  if (!DataModule1 || !DataModule1->isOpen()) return -1;
  return DataModule1->currentCustomerId() >= 0 ? DataModule1->currentCustomerId() : -1;
}

bool showInEditor(QWidget* editor, const QVariant& value) {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // A list whose line edit is keypad text shows the value through showText, so its validator
    // lets the stored text through unchanged.
    if (auto* keypadText = qobject_cast<KeypadLineEdit*>(box->lineEdit())) keypadText->showText(value.toString());
    else if (box->isEditable()) box->setEditText(value.toString());
    else box->setCurrentIndex(box->findText(value.toString()));  // none when it matches no item
    return true;
  }
  if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    spin->setValue(value.toInt());
    return true;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(value.toString());
    return true;
  }
  return false;
}

bool storeFromEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index, Store when) {
  QVariant value;
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // Returns true, not false, so the delegate does not fall back to Qt's own write and nothing is
    // stored.
    if (box->currentIndex() < 0 && !box->isEditable()) return true;
    value = box->currentText();
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    // Takes the digits still being typed as the value, so an edit that was never confirmed is not
    // lost.
    spin->interpretText();
    value = spin->value();
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    value = edit->text();
  } else {
    return false;
  }
  if (when == Store::WhenChanged) {
    const QVariant old = index.data(Qt::EditRole);
    // Int values compare as numbers and everything else as text: a spin box holding 5 over a
    // stored "5" counts as unchanged and writes nothing.
    const bool same = value.typeId() == QMetaType::Int ? value.toInt() == old.toInt() : value.toString() == old.toString();
    if (same) return true;
  }
  model->setData(index, value, Qt::EditRole);
  return true;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (!showInEditor(editor, index.data(Qt::EditRole))) QStyledItemDelegate::setEditorData(editor, index);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (!storeFromEditor(editor, model, index, m_when)) QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace orvane::grid
