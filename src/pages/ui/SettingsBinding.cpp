#include "pages/ui/SettingsBinding.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimeEdit>

#include "database/DataModule.h"
#include "pages/PageTransfer.h"
#include "pages/PanelFields.h"
#include "pages/ui/GridCells.h"
#include "platform/ui/DateEdit.h"

namespace orvane {

namespace {
enum Kind { KText, KCheck, KSpin, KComboText, KRadioIndex, KDate, KTime };

QList<QRadioButton*> radios(QWidget* group) {
  return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

QVariantMap recordMap(const QSqlRecord& r) {
  QVariantMap m;
  for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), r.value(i));
  return m;
}

QList<QSqlRecord> currentRows(const QString& table) {
  if (!DataModule1 || !DataModule1->isOpen()) return {};
  return DataModule1->customerRows(table);
}

bool writeRow(const QString& table, const QVariant& key, const QVariantMap& values) {
  if (!DataModule1 || !DataModule1->isOpen() || !key.isValid()) return false;
  return writeTableRow(table, key, values);
}
}  // namespace

void reloadOnCustomerChange(QObject* page, const std::function<void()>& reload) {
  if (!DataModule1) return;
  QObject::connect(DataModule1, &TDataModule1::customerTablesReopened, page, [reload] { reload(); });
  QObject::connect(DataModule1, &TDataModule1::currentCustomerChanged, page, [reload] { reload(); });
}

// --- RowBinder ---------------------------------------------------------------

RowBinder::RowBinder(const QString& table, QObject* parent) : QObject(parent), m_table(table) {}

void RowBinder::add(QWidget* w, const QString& column, int kind) {
  m_bindings.push_back({w, column, kind});
  const Binding b = m_bindings.last();
  switch (kind) {
    case KText:
      connect(static_cast<QLineEdit*>(w), &QLineEdit::editingFinished, this, [this, b] { store(b); });
      break;
    case KCheck:
      connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, b] { store(b); });
      break;
    case KSpin:
      connect(static_cast<QSpinBox*>(w), &QSpinBox::valueChanged, this, [this, b] { store(b); });
      break;
    case KComboText:
      connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this, b] { store(b); });
      break;
    case KRadioIndex:
      for (QRadioButton* r : radios(w)) connect(r, &QRadioButton::clicked, this, [this, b] { store(b); });
      break;
    case KDate:
      connect(static_cast<DateEdit*>(w), &DateEdit::dateEdited, this, [this, b] { store(b); });
      break;
    case KTime:
      connect(static_cast<QTimeEdit*>(w), &QTimeEdit::editingFinished, this, [this, b] { store(b); });
      break;
  }
}

void RowBinder::bind(QLineEdit* e, const QString& c) { add(e, c, KText); }
void RowBinder::bind(QCheckBox* e, const QString& c) { add(e, c, KCheck); }
void RowBinder::bind(QSpinBox* e, const QString& c) { add(e, c, KSpin); }
void RowBinder::bind(QComboBox* e, const QString& c) { add(e, c, KComboText); }
void RowBinder::bindIndex(QWidget* e, const QString& c) { add(e, c, KRadioIndex); }
void RowBinder::bind(DateEdit* e, const QString& c) { add(e, c, KDate); }
void RowBinder::bind(QTimeEdit* e, const QString& c) { add(e, c, KTime); }

void RowBinder::setTable(const QString& table) {
  m_table = table;
  reload();
}

void RowBinder::reload() {
  const QList<QSqlRecord> rows = currentRows(m_table);
  m_row = rows.isEmpty() ? QVariantMap() : recordMap(rows.first());
  m_key = rows.isEmpty() ? QVariant() : rows.first().value(0);
  m_loading = true;
  for (const Binding& b : m_bindings) show(b);
  m_loading = false;
  Q_EMIT changed();
}

void RowBinder::show(const Binding& b) {
  if (!b.widget) return;
  const QVariant v = m_row.value(b.column);
  switch (b.kind) {
    case KText: static_cast<QLineEdit*>(b.widget.data())->setText(v.toString()); break;
    case KCheck: static_cast<QCheckBox*>(b.widget.data())->setChecked(fields::boolOf(v)); break;
    case KSpin: static_cast<QSpinBox*>(b.widget.data())->setValue(v.toInt()); break;
    case KComboText: {
      auto* c = static_cast<QComboBox*>(b.widget.data());
      c->setCurrentIndex(c->findText(v.toString()));  // none when it matches no item
      break;
    }
    case KRadioIndex: {
      // A value that names no button leaves none checked.
      const QList<QRadioButton*> buttons = radios(b.widget.data());
      for (QRadioButton* r : buttons) r->setAutoExclusive(false);
      for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(!v.isNull() && v.toInt() == i);
      for (QRadioButton* r : buttons) r->setAutoExclusive(true);
      break;
    }
    case KDate: {
      static_cast<DateEdit*>(b.widget.data())->setDate(v.toDate());  // the no-date value shows empty
      break;
    }
    case KTime: {
      const auto t = fields::parseTime(v.toString());
      static_cast<QTimeEdit*>(b.widget.data())->setTime(t.value_or(QTime(0, 0)));
      break;
    }
  }
}

void RowBinder::store(const Binding& b) {
  if (m_loading || !b.widget || !m_key.isValid()) return;
  QVariant v;
  switch (b.kind) {
    case KText: v = static_cast<QLineEdit*>(b.widget.data())->text(); break;
    case KCheck: v = fields::boolValue(static_cast<QCheckBox*>(b.widget.data())->isChecked()); break;
    case KSpin: v = static_cast<QSpinBox*>(b.widget.data())->value(); break;
    case KComboText: {
      auto* c = static_cast<QComboBox*>(b.widget.data());
      if (c->currentIndex() < 0) return;
      v = c->currentText();
      break;
    }
    case KRadioIndex: {
      const QList<QRadioButton*> buttons = radios(b.widget.data());
      const auto checked = std::find_if(buttons.cbegin(), buttons.cend(), [](QRadioButton* r) { return r->isChecked(); });
      if (checked == buttons.cend()) return;
      v = int(checked - buttons.cbegin());
      break;
    }
    case KDate: {
      auto* d = static_cast<DateEdit*>(b.widget.data());
      d->commitText();  // what is being typed (dropped when it is no date)
      v = d->date().isValid() ? d->date() : fields::noDate();
      break;
    }
    case KTime: v = fields::shownTimeText(static_cast<QTimeEdit*>(b.widget.data())->time()); break;
  }
  const QVariant old = m_row.value(b.column);
  if (old.isNull() == v.isNull() && old.toString() == v.toString()) return;
  write(b.column, v);
}

bool RowBinder::write(const QString& column, const QVariant& value) {
  if (!m_key.isValid()) return false;
  const bool ok = writeRow(m_table, m_key, {{column, value}});
  if (ok) m_row.insert(column, value);
  m_loading = true;
  for (const Binding& b : m_bindings) {
    if (b.column == column) show(b);
  }
  m_loading = false;
  Q_EMIT changed();
  return ok;
}

void RowBinder::commitPending() {
  for (const Binding& b : m_bindings) {
    if (b.widget && b.widget->hasFocus()) store(b);
  }
}

void RowBinder::touch() {
  if (m_bindings.isEmpty()) return;
  // The stored value, not the one shown: a Get may have written the row since.
  const QList<QSqlRecord> rows = currentRows(m_table);
  if (rows.isEmpty()) return;
  const QString column = m_bindings.first().column;
  writeRow(m_table, rows.first().value(0), {{column, rows.first().value(column)}});
}

// --- RowsModel -------------------------------------------------------------------

RowsModel::RowsModel(const QString& table, QList<GridColumn> columns, QObject* parent)
    : ui::GridModel(parent), m_table(table), m_columns(std::move(columns)) {}

void RowsModel::setTable(const QString& table) {
  m_table = table;
  reload();
}

void RowsModel::reload() {
  beginResetModel();
  m_rows.clear();
  m_keys.clear();
  for (const QSqlRecord& r : currentRows(m_table)) {
    m_rows << recordMap(r);
    m_keys << r.value(0);
  }
  endResetModel();
}

QVariantMap RowsModel::rowValues(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row] : QVariantMap(); }

bool RowsModel::writeRow(int row, const QVariantMap& edits) {
  if (row < 0 || row >= m_rows.size()) return false;
  QVariantMap values = edits;
  if (rules && !rules(row, edits.isEmpty() ? QString() : edits.firstKey(), m_rows[row], values)) {
    rowChanged(row);
    return false;
  }
  const QVariantMap changed = fields::changedValues(m_rows[row], values);
  if (!changed.isEmpty() && !writeTableRow(m_table, m_keys[row], changed)) return false;
  for (auto it = changed.cbegin(); it != changed.cend(); ++it) m_rows[row].insert(it.key(), it.value());
  rowChanged(row);
  return true;
}

void RowsModel::setMasked(bool masked) {
  m_masked = masked;
  allRowsChanged();
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size()) return {};
  const GridColumn& c = m_columns[index.column()];
  const QVariant v = m_rows[index.row()].value(c.column);
  if (cellStyle) {
    const QVariant s = cellStyle(index.row(), c.column, role);
    if (s.isValid()) return s;
  }
  if (c.kind == GridColumn::Check) {
    if (role == Qt::CheckStateRole) return fields::boolOf(v) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole) {
    if (c.masked && m_masked) return QString(v.toString().size(), QChar(0x25CF));
    return v;
  }
  if (role == Qt::EditRole) return v;
  if (role == Qt::TextAlignmentRole && (c.kind == GridColumn::ReadOnly || c.kind == GridColumn::Number))
    return int(Qt::AlignCenter);
  return {};
}

std::optional<QVariant> RowsModel::cellEdit(int column, const QVariant& value, int role) const {
  const GridColumn& c = m_columns[column];
  const bool check = hasCheckBox(column);
  // A check column of a settings table takes its box only, stored as 0 or 1.
  if (check && role != Qt::CheckStateRole) return std::nullopt;
  const std::optional<QVariant> v = ui::editedValue(value, role, check);
  if (!v) return std::nullopt;
  if (check) return fields::boolValue(v->toBool());
  if (c.kind == GridColumn::Text && c.maxLength > 0) return fields::bounded(v->toString(), c.maxLength);
  return v;
}

bool RowsModel::storeCell(int row, int column, const QVariant& value) {
  return writeRow(row, {{m_columns[column].column, value}});
}

bool RowsModel::editable(int row, int column) const {
  const GridColumn& c = m_columns[column];
  return c.kind != GridColumn::ReadOnly && !(locked && locked(row, c.column));
}

QVariant RowsModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= m_columns.size()) return {};
  const GridColumn& c = m_columns[section];
  switch (role) {
    case Qt::DisplayRole: return c.caption;
    case ui::BandRole: return c.band;
    case ui::SubCaptionRole: return c.sub;
    default: return {};
  }
}

// --- GridDelegate ------------------------------------------------------------------

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const auto* m = qobject_cast<const RowsModel*>(index.model());
  if (!m) return QStyledItemDelegate::createEditor(parent, option, index);
  const GridColumn& c = m->columns()[index.column()];
  if (c.kind == GridColumn::List) {
    auto* combo = new QComboBox(parent);
    combo->addItems(c.items);
    combo->setAccessibleName(c.caption);
    return combo;
  }
  if (c.kind == GridColumn::Number) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(c.minimum, c.maximum);
    spin->setAccessibleName(c.caption);
    return spin;
  }
  auto* edit = new QLineEdit(parent);
  if (c.maxLength > 0) edit->setMaxLength(c.maxLength);
  // A secret is never shown while it is typed, a new one no more than an old one.
  if (c.masked && m->isMasked()) edit->setEchoMode(QLineEdit::Password);
  if (!c.inputPattern.isEmpty())
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(c.inputPattern), edit));
  edit->setAccessibleName(c.caption);
  return edit;
}

// --- SettingsGrid ------------------------------------------------------------------

SettingsGrid::SettingsGrid(RowsModel* model, const char* name, QWidget* parent)
    : ui::GridView(new GridDelegate, parent), m_model(model) {
  setObjectName(QString::fromLatin1(name));
  setAccessibleName(QString::fromLatin1(name));
  const QList<GridColumn>& columns = model->columns();
  const bool banded =
      std::any_of(columns.cbegin(), columns.cend(), [](const GridColumn& c) { return !c.band.isEmpty(); });
  setHorizontalHeader(new ui::BandHeader(banded ? 4 : 2, 10, this));
  setModel(model);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  setAlternatingRowColors(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 10);
}

void SettingsGrid::commitPendingEdit() {
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) editor = focusWidget();
  if (editor && editor != this && isAncestorOf(editor)) {
    commitData(editor);
  }
}

}  // namespace orvane
