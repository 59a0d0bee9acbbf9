/*
 * Binds the settings pages' controls and grids to the current customer's rows. The binding
 * namespace gives each control kind its show, held and onEdited overloads, which RowBinder
 * combines for its controls. GridRowsModel and RowsModel show the rows in grids, and GridDelegate
 * and SettingsGrid make and commit the grids' editors. Reads and writes go through the data
 * module, and reloadOnCustomerChange re-reads whenever the customer or its tables change.
 */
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
#include "pages/ui/KeypadTextEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
QList<QRadioButton*> radios(QWidget* group) {
  return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}
}  // namespace

void reloadOnCustomerChange(QObject* page, const std::function<void()>& reload) {
  if (!DataModule1) return;
  // Holds ui::ShowingValues for the whole reload, so the values being shown are not taken for
  // operator edits.
  const auto shown = [reload] {
    const ui::ShowingValues showing;
    reload();
  };
  QObject::connect(DataModule1, &TDataModule1::customerTablesReopened, page, shown);
  QObject::connect(DataModule1, &TDataModule1::currentCustomerChanged, page, shown);
}

// --- controls ------------------------------------------------------------------

namespace binding {

void show(QLineEdit* edit, const QString& text) { edit->setText(text); }
std::optional<QString> held(QLineEdit* edit) { return edit->text(); }
void onEdited(QLineEdit* edit, QObject* context, const std::function<void()>& stored) {
  QObject::connect(edit, &QLineEdit::editingFinished, context, stored);
}

void show(KeypadLineEdit* edit, const QString& text) { edit->showText(text); }

void show(QCheckBox* box, bool on) { box->setChecked(on); }
std::optional<bool> held(QCheckBox* box) { return box->isChecked(); }
void onEdited(QCheckBox* box, QObject* context, const std::function<void()>& stored) {
  QObject::connect(box, &QCheckBox::clicked, context, stored);
}

void show(QSpinBox* spin, int value) { spin->setValue(value); }
std::optional<int> held(QSpinBox* spin) { return spin->value(); }
void onEdited(QSpinBox* spin, QObject* context, const std::function<void()>& stored) {
  // A typed number is one edit once it is finished (Enter, leaving the box,
  // a transfer or Save taking what is typed), not one per key: "42" typed
  // over 42 passes 4 on the way, which is no value the operator chose. A
  // step (arrows, wheel) is an edit at once.
  spin->setKeyboardTracking(false);
  QObject::connect(spin, &QSpinBox::valueChanged, context, stored);
}
void finishTyping(QSpinBox* spin) { spin->interpretText(); }
void finishTypingWithin(QWidget* page) {
  QWidget* w = page ? page->focusWidget() : nullptr;
  while (w && !qobject_cast<QSpinBox*>(w) && w != page) w = w->parentWidget();
  if (auto* spin = qobject_cast<QSpinBox*>(w)) finishTyping(spin);
}

// findText gives -1 for an unknown text, so the list then shows no item.
void show(QComboBox* combo, const QString& text) { combo->setCurrentIndex(combo->findText(text)); }
std::optional<QString> held(QComboBox* combo) {
  if (combo->currentIndex() < 0) return std::nullopt;
  return combo->currentText();
}
void onEdited(QComboBox* combo, QObject* context, const std::function<void()>& stored) {
  QObject::connect(combo, &QComboBox::activated, context, stored);
}

void show(RadioGroup group, int index) {
  const QList<QRadioButton*> buttons = radios(group.group);
  // Auto-exclusive buttons ignore being unchecked, so exclusivity is turned off while the checks
  // are set; this lets an index naming no button leave every button unchecked.
  for (QRadioButton* r : buttons) r->setAutoExclusive(false);
  for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(index == i);
  for (QRadioButton* r : buttons) r->setAutoExclusive(true);
}
std::optional<int> held(RadioGroup group) {
  const QList<QRadioButton*> buttons = radios(group.group);
  const auto checked = std::find_if(buttons.cbegin(), buttons.cend(), [](QRadioButton* r) { return r->isChecked(); });
  if (checked == buttons.cend()) return std::nullopt;
  // Returns the position of the checked button among the group's direct radio children.
  return int(checked - buttons.cbegin());
}
void onEdited(RadioGroup group, QObject* context, const std::function<void()>& stored) {
  for (QRadioButton* r : radios(group.group)) QObject::connect(r, &QRadioButton::clicked, context, stored);
}

// The no-date value shows empty.
void show(DateEdit* edit, const QDate& date) { edit->setDate(date); }
std::optional<QDate> held(DateEdit* edit) {
  edit->commitText();  // what is being typed (dropped when it is no date)
  // An invalid date after the commit is stored as the no-date value, not as an invalid QDate.
  return edit->date().isValid() ? edit->date() : fields::noDate();
}
void onEdited(DateEdit* edit, QObject* context, const std::function<void()>& stored) {
  QObject::connect(edit, &DateEdit::dateEdited, context, stored);
}

// A time text that does not parse shows as 00:00.
void show(QTimeEdit* edit, const QString& time) { edit->setTime(fields::parseTime(time).value_or(QTime(0, 0))); }
std::optional<QString> held(QTimeEdit* edit) { return fields::shownTimeText(edit->time()); }
void onEdited(QTimeEdit* edit, QObject* context, const std::function<void()>& stored) {
  QObject::connect(edit, &QTimeEdit::editingFinished, context, stored);
}

QString numberText(const QVariant& number) { return number.isNull() ? QString() : number.toString(); }

// "12" becomes the int 12, "" becomes a null value, and text that is not a whole number, such as
// "1a", is kept as text.
QVariant numberOf(const QString& text) {
  if (text.isEmpty()) return {};
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok ? QVariant(n) : QVariant(text);
}

std::optional<QSqlRecord> currentRecord(const QString& table) {
  const QList<QSqlRecord> rows = currentRecords(table);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

QList<QSqlRecord> currentRecords(const QString& table) {
  // Returns no rows while the data module is missing or closed.
  if (!DataModule1 || !DataModule1->isOpen()) return {};
  return DataModule1->customerRows(table);
}

bool write(const QString& table, const QVariant& key, const QVariantMap& values) {
  // Refuses to write when the module is missing or closed or when the key is invalid, and returns
  // false before writeTableRow is ever reached.
  if (!DataModule1 || !DataModule1->isOpen() || !key.isValid()) return false;
  return writeTableRow(table, key, values);
}

}  // namespace binding

// --- grids -----------------------------------------------------------------------

GridRowsModel::GridRowsModel(QList<GridColumn> columns, QObject* parent)
    : ui::GridModel(parent), m_columns(std::move(columns)) {}

void GridRowsModel::setMasked(bool masked) {
  // Every row is redrawn, because masking changes what each masked cell displays.
  m_masked = masked;
  allRowsChanged();
}

QVariant GridRowsModel::cellData(int column, const QVariant& v, int role) const {
  const GridColumn& c = m_columns[column];
  // A check column answers only the check-state role; it shows no text and has no edit value.
  if (c.kind == GridColumn::Check) {
    if (role == Qt::CheckStateRole) return fields::boolOf(v) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole) {
    // A masked cell shows one bullet per stored character, so "1234" appears as four bullets.
    if (c.masked && m_masked) return QString(v.toString().size(), QChar(0x25CF));
    return v;
  }
  if (role == Qt::EditRole) return v;
  if (role == Qt::TextAlignmentRole && (c.kind == GridColumn::ReadOnly || c.kind == GridColumn::Number))
    return int(Qt::AlignCenter);
  return {};
}

std::optional<QVariant> GridRowsModel::cellEdit(int column, const QVariant& value, int role) const {
  const GridColumn& c = m_columns[column];
  const bool check = hasCheckBox(column);
  // A check column of a settings table takes its box only, stored as 0 or 1.
  if (check && role != Qt::CheckStateRole) return std::nullopt;
  const std::optional<QVariant> v = ui::editedValue(value, role, check);
  if (!v) return std::nullopt;
  if (check) return fields::boolValue(v->toBool());
  // A text column with a maximum length stores at most that many characters of the edit.
  if (c.kind == GridColumn::Text && c.maxLength > 0) return fields::bounded(v->toString(), c.maxLength);
  return v;
}

QVariant GridRowsModel::headerData(int section, Qt::Orientation o, int role) const {
  // Only horizontal sections within the column list have captions; the vertical header shows
  // nothing.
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
  const auto* m = qobject_cast<const GridRowsModel*>(index.model());
  // Another model's cells get Qt's default editor.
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
  // Every column that is neither a list nor a number is edited as a line edit.
  auto* edit = new QLineEdit(parent);
  if (c.maxLength > 0) edit->setMaxLength(c.maxLength);
  // A secret is never shown while it is typed, a new one no more than an old one.
  if (c.masked && m->isMasked()) edit->setEchoMode(QLineEdit::Password);
  // The pattern limits what can be typed into the editor; an empty pattern sets no validator.
  if (!c.inputPattern.isEmpty())
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(c.inputPattern), edit));
  edit->setAccessibleName(c.caption);
  return edit;
}

// --- SettingsGrid ------------------------------------------------------------------

SettingsGrid::SettingsGrid(GridRowsModel* model, const char* name, const QString& caption, QWidget* parent)
    : ui::GridView(new GridDelegate, parent), m_model(model) {
  ui::named(this, name, caption);
  const QList<GridColumn>& columns = model->columns();
  // The header's first argument is 4 when any column has a band caption and 2 otherwise.
  const bool banded =
      std::any_of(columns.cbegin(), columns.cend(), [](const GridColumn& c) { return !c.band.isEmpty(); });
  setHorizontalHeader(new ui::BandHeader(banded ? 4 : 2, 10, this));
  setModel(model);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  setAlternatingRowColors(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Makes the header at least two text lines tall plus 10, so a band caption and a sub caption
  // both fit.
  horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 10);
}

void SettingsGrid::commitPendingEdit() {
  // Falls back to the focus widget when the current cell has no index widget, and commits only an
  // editor that lies inside this grid; commitData stores the value through the delegate's
  // setModelData without closing the editor.
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) editor = focusWidget();
  if (editor && editor != this && isAncestorOf(editor)) {
    commitData(editor);
  }
}

}  // namespace orvane
