#pragma once
// What the grids over a customer's rows share: which customer their rows
// belong to, the writes that must not reload the model midway, and the
// editors' values in and out.
#include <QModelIndex>
#include <QStyledItemDelegate>
#include <QVariant>
#include <optional>

class QAbstractItemModel;
class QWidget;

namespace orvane::grid {

// The current customer while the data module is open; -1 when there is none.
qint64 openCustomerId();

// Runs `store` (a write of the model's own rows) with `writing` set, so the
// reload the data module's signals ask for meanwhile is skipped; true when
// it stored.
template <class Store>
bool writeHeld(bool& writing, Store store) {
  writing = true;
  const bool ok = store();
  writing = false;
  return ok;
}

// Shows a cell's value in a list (the matching item, or the text itself in a
// list that takes own text), a spin box or a line edit; false for another
// kind of editor.
bool showInEditor(QWidget* editor, const QVariant& value);

enum class Store { Always, WhenChanged };
// Writes what a list, spin box (its typed text interpreted first) or line
// edit holds to the cell; a list with nothing chosen and no own text writes
// nothing. False for another kind of editor.
bool storeFromEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index, Store when = Store::Always);

// A grid's delegate: the editors' values in and out as above (other editors
// as Qt's delegate does it); a grid makes its own editors in createEditor.
class CellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit CellDelegate(Store when = Store::Always, QObject* parent = nullptr)
      : QStyledItemDelegate(parent), m_when(when) {}
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  Store m_when;
};

}  // namespace orvane::grid
