/*
 * Operator accounts page. OperatorsModel presents an OperatorTable with a user-name column, a
 * password column and one check column per right in shownRights(), passes edits to the table and
 * emits refused with the table's answer when one is rejected. TFSetPassword asks for a new
 * password twice. TfrmUsers puts the model into a GridView and creates the OperatorTable in
 * InitFrame from DataModule1->users() and the shell's administrator flag. Each button changes the
 * table, resets the model through refresh and selects a row again; FrameExit and hideEvent settle
 * what is pending when the page is left.
 */
#include "database/ui/UUsers.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include "database/DataModule.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsMenus.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"
#include "platform/ui/GridView.h"

namespace orvane {

// ---- model ---------------------------------------------------------------------

const QList<Right>& OperatorsModel::shownRights() {
  // Built once: every right except Templates, in allRights() order, so column FirstRightColumn + i
  // shows entry i.
  static const QList<Right> list = [] {
    QList<Right> l;
    for (Right r : allRights())
      if (r != Right::Templates) l << r;
    return l;
  }();
  return list;
}

QString OperatorsModel::rightCaption(Right right) {
  switch (right) {
    // Header captions for the right columns; Templates gets an empty text and never appears,
    // because shownRights leaves it out.
    case Right::Customers: return QStringLiteral("Στοιχεία πελατών");
    case Right::Status: return QStringLiteral("Κατάσταση συστήματος");
    case Right::Parameters: return QStringLiteral("Παράμετροι πίνακα");
    case Right::Times: return QStringLiteral("Προγραμματισμός χρόνων");
    case Right::Zones: return QStringLiteral("Προγραμματισμός ζωνών");
    case Right::Codes: return QStringLiteral("Προγραμματισμός κωδικών");
    case Right::PGM: return QStringLiteral("Προγραμματισμός PGM's");
    case Right::Phones: return QStringLiteral("Προγραμματισμός τηλεφώνων");
    case Right::Encoder: return QStringLiteral("Παράμετροι κωδικοποιητή");
    case Right::Download: return QStringLiteral("Ρυθμίσεις πρόσβασης");
    case Right::Events: return QStringLiteral("Συμβάντα συστήματος");
    case Right::Users: return QStringLiteral("Δικαιώματα χρηστών");
    case Right::Communication: return QStringLiteral("Ρυθμίσεις επικοινωνίας");
    case Right::Stations: return QStringLiteral("Κέντρα Λήψης Σημάτων");
    case Right::Templates: return {};
    case Right::GPRS: return QStringLiteral("Παράμετροι GPRS");
    case Right::EventsPhones: return QStringLiteral("Ενημέρωση SMS");
    case Right::CardReaders: return QStringLiteral("Προγραμματισμός καρταναγνωστών");
    case Right::Wireless: return QStringLiteral("Ασύρματα περιφερειακά");
    case Right::PowerSupplies: return QStringLiteral("Τροφοδοτικά bus");
  }
  // Reached only for a value that matches no case.
  return {};
}

// Maps a view column to the table's item number. Right columns use the right's own enum value
// rather than their position, because skipping Templates shifts positions past it.
int OperatorsModel::itemOf(int column) {
  if (column == NameColumn) return operators::NameItem;
  if (column == PasswordColumn) return operators::PasswordItem;
  return operators::FirstRightItem + int(shownRights().at(column - FirstRightColumn));
}

// The reset makes attached views drop indexes into the previous table; a null table gives zero
// rows.
void OperatorsModel::setTable(OperatorTable* table) {
  beginResetModel();
  m_table = table;
  endResetModel();
}

// A full reset after any change to the table. Selection and current index are lost, which is why
// callers select a row again afterwards.
void OperatorsModel::refresh() {
  beginResetModel();
  endResetModel();
}

int OperatorsModel::rowCount(const QModelIndex& parent) const {
  // Flat table: a valid parent has no children.
  return parent.isValid() || !m_table ? 0 : m_table->rowCount();
}

int OperatorsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FirstRightColumn + int(shownRights().size());
}

QVariant OperatorsModel::data(const QModelIndex& index, int role) const {
  if (!m_table || !index.isValid()) return {};
  const OperatorRow& r = m_table->row(index.row());
  // The administrator row is drawn differently: blue name and password, and greyed right cells on
  // the button colour.
  const bool admin = m_table->isAdministratorRow(index.row());
  const int c = index.column();
  if (c == NameColumn) {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return r.userName;
    if (role == Qt::ForegroundRole && admin) return QColor(Qt::blue);
    return {};
  }
  if (c == PasswordColumn) {
    // The password itself is never shown, only whether one is set.
    if (role == Qt::DisplayRole) return r.hasPassword ? str::UsersPasswordSet : str::UsersPasswordUnset;
    if (role == Qt::ForegroundRole && admin) return QColor(Qt::blue);
    if (role == Qt::ToolTipRole) return str::UsersSetPassword;
    return {};
  }
  const Right right = shownRights().at(c - FirstRightColumn);
  if (role == Qt::CheckStateRole) return r.right(right) ? Qt::Checked : Qt::Unchecked;
  if (admin && role == Qt::BackgroundRole) return QPalette().color(QPalette::Button);
  if (admin && role == Qt::ForegroundRole) return QColor(0x80, 0x80, 0x80);
  return {};
}

QVariant OperatorsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  // Row headers count from 1; the accessible text matches the visible one.
  if (orientation == Qt::Vertical) return QString::number(section + 1);
  if (section == NameColumn) return QStringLiteral("Όνομα χρήστη");
  if (section == PasswordColumn) return QStringLiteral("Κωδικός χρήστη");
  return rightCaption(shownRights().at(section - FirstRightColumn));
}

Qt::ItemFlags OperatorsModel::flags(const QModelIndex& index) const {
  if (!m_table || !index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable;
  // canEdit decides per row and item; the name and password cells stay enabled even when they
  // cannot be changed, so they remain selectable and double-clickable.
  const bool editable = m_table->canEdit(index.row(), itemOf(index.column()));
  if (editable || index.column() == NameColumn || index.column() == PasswordColumn) f |= Qt::ItemIsEnabled;
  if (index.column() >= FirstRightColumn) {
    f |= Qt::ItemIsUserCheckable;
    if (editable) f |= Qt::ItemIsEnabled;
  } else if (index.column() == NameColumn && editable) {
    // Only the name cell can open an editor; right cells change by their check box, and the
    // password through its dialog.
    f |= Qt::ItemIsEditable;
  }
  return f;
}

bool OperatorsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!m_table || !index.isValid()) return false;
  QString answer;
  if (index.column() == NameColumn && role == Qt::EditRole) {
    // An unchanged name is reported as accepted without calling the table.
    if (value.toString() == m_table->row(index.row()).userName) return true;
    answer = m_table->setUserName(index.row(), value.toString());
  } else if (index.column() >= FirstRightColumn && role == Qt::CheckStateRole) {
    const Right right = shownRights().at(index.column() - FirstRightColumn);
    // The new state compares against Qt::Checked, so anything else counts as cleared.
    answer = m_table->setRight(index.row(), right, value.toInt() == Qt::Checked);
  } else {
    return false;
  }
  // An empty answer means the table accepted the change; otherwise views keep the old value and
  // the page shows the reason.
  if (!answer.isEmpty()) {
    Q_EMIT refused(answer);
    return false;
  }
  // The whole row is reported changed, from column 0 to the last.
  Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

// ---- password dialog -------------------------------------------------------------

TFSetPassword::TFSetPassword(const QString& userName, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FSetPassword"));
  setWindowTitle(str::UsersPasswordDialog + (userName.isEmpty() ? QString() : QStringLiteral(" - ") + userName));
  auto* form = new QFormLayout(this);
  m_first = ui::named(new QLineEdit(this), "edtNewPassword", str::UsersPasswordNew);
  m_second = ui::named(new QLineEdit(this), "edtRepeatPassword", str::UsersPasswordRepeat);
  for (QLineEdit* e : {m_first, m_second}) {
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(64);
  }
  form->addRow(str::UsersPasswordNew, m_first);
  form->addRow(str::UsersPasswordRepeat, m_second);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("btnPasswordButtons"));
  buttons->button(QDialogButtonBox::Ok)->setText(str::MsgButtonOk);
  buttons->button(QDialogButtonBox::Cancel)->setText(str::MsgButtonCancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// Empty unless the dialog ended accepted, so a cancelled dialog yields no password.
QString TFSetPassword::password() const { return result() == Accepted ? m_first->text() : QString(); }

// The dialog closes only when the first entry is non-empty and both entries match; on a mismatch
// only the repeat field is cleared for retyping.
void TFSetPassword::accept() {
  if (m_first->text().isEmpty()) {
    messageBox(str::UsersPasswordEmpty, str::UsersCaption, mb::Warning);
    return;
  }
  if (m_first->text() != m_second->text()) {
    messageBox(str::UsersPasswordsDiffer, str::UsersCaption, mb::Warning);
    m_second->clear();
    return;
  }
  QDialog::accept();
}

// ---- page --------------------------------------------------------------------------

TfrmUsers::TfrmUsers(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmUsers"));
  setAccessibleName(str::NavItemUsers);
  QVBoxLayout* layout = ui::frameLayout(this);
  auto* title = ui::named(new QLabel(str::UsersTop, this), "lblUsersTop", str::UsersTop);
  QFont f = title->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  title->setFont(f);
  layout->addWidget(title);

  QGroupBox* box = ui::addGroupBox(this, "grbUserRights", str::UsersGroup);
  auto* boxLayout = qobject_cast<QVBoxLayout*>(box->layout());
  m_grid = ui::named(new ui::GridView(new QStyledItemDelegate, box), "grdUserRights", str::UsersGroup);
  m_model = new OperatorsModel(this);
  m_grid->setModel(m_model);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Any key starts editing, but flags allow an editor only on the name cell.
  m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  m_grid->horizontalHeader()->setDefaultSectionSize(120);  // the longest word of a caption fits
  m_grid->horizontalHeader()->setMinimumHeight(40);
  m_grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
  m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
  m_grid->verticalHeader()->show();
  m_grid->verticalHeader()->setDefaultSectionSize(22);
  m_grid->verticalHeader()->setFixedWidth(20);
  boxLayout->addWidget(m_grid);
  connect(m_model, &OperatorsModel::refused, this, &TfrmUsers::showRefusal);
  // The password cell has no editor, so a double click there opens the password dialog instead.
  connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == OperatorsModel::PasswordColumn) btnSetPasswordClick();
  });

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("pnlUsersBottom"));
  auto* row = new QHBoxLayout(bottom);
  row->addStretch(1);
  m_password = ui::named(new QPushButton(str::UsersSetPassword, bottom), "btnSetPassword", str::UsersSetPassword);
  m_new = ui::named(new QPushButton(str::UsersNew, bottom), "btnNewUser", str::UsersNew);
  m_delete = ui::named(new QPushButton(str::UsersDelete, bottom), "btnDeleteUser", str::UsersDelete);
  m_save = ui::named(new QPushButton(str::UsersSave, bottom), "btnSaveUser", str::UsersSave);
  for (QPushButton* b : {m_password, m_new, m_delete, m_save}) row->addWidget(b);
  layout->addWidget(bottom);
  connect(m_new, &QPushButton::clicked, this, &TfrmUsers::btnNewUserClick);
  connect(m_delete, &QPushButton::clicked, this, &TfrmUsers::btnDeleteUserClick);
  connect(m_save, &QPushButton::clicked, this, &TfrmUsers::btnSaveUserClick);
  connect(m_password, &QPushButton::clicked, this, &TfrmUsers::btnSetPasswordClick);
}

// m_table is a member destroyed right after this body, while the model, a child object, lives
// until the base destructor deletes children, so it must not keep the pointer.
TfrmUsers::~TfrmUsers() { m_model->setTable(nullptr); }

PagePlacement TfrmUsers::placement() const {
  return {.frame = QStringLiteral("frmUsers"),
          .tab = QStringLiteral("tabUsers"),
          .navItem = QStringLiteral("nvbItemUsers"),
          .navCaption = str::NavItemUsers,
          .navGroup = QStringLiteral("nvbGroupAccess"),
          .right = Right::Users,
          .initOrder = 10};
}

void TfrmUsers::InitFrame() {
  // Without an open users table no OperatorTable exists, and every handler below returns early.
  if (!DataModule1 || !DataModule1->users().isOpen()) return;
  m_table = std::make_unique<OperatorTable>(DataModule1->users(), shell().rights.isAdministrator());
  m_model->setTable(m_table.get());
  m_grid->resizeColumnToContents(OperatorsModel::NameColumn);
  // The connection uses the selection model that setModel created in the constructor.
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateButtons(); });
  updateButtons();
}

int TfrmUsers::currentRow() const {
  const QModelIndex i = m_grid->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void TfrmUsers::selectRow(int row) {
  // Out-of-range rows are ignored, e.g. -1 from an empty table.
  if (row < 0 || row >= m_model->rowCount()) return;
  m_grid->setCurrentIndex(m_model->index(row, OperatorsModel::NameColumn));
  updateButtons();
}

void TfrmUsers::showRefusal(const QString& reason) { messageBox(reason, str::UsersCaption, mb::Warning); }

void TfrmUsers::updateButtons() {
  const int row = currentRow();
  const bool have = m_table && row >= 0;
  m_password->setEnabled(have && m_table->canEdit(row, operators::PasswordItem));
  // The administrator row can never be deleted from here.
  m_delete->setEnabled(have && !m_table->isAdministratorRow(row));
  m_new->setEnabled(bool(m_table));
  m_save->setEnabled(bool(m_table));
}

void TfrmUsers::btnNewUserClick() {
  if (!m_table) return;
  // addOperator returns the new row, which is selected and opened for typing its name.
  const int row = m_table->addOperator();
  m_model->refresh();
  selectRow(row);
  m_grid->edit(m_model->index(row, OperatorsModel::NameColumn));
}

void TfrmUsers::btnDeleteUserClick() {
  if (!m_table) return;
  const int row = currentRow();
  // An error is shown only when deletion failed with error text on an ordinary row while more than
  // one row exists; other refusals pass silently.
  if (!m_table->deleteOperator(row) && !m_table->lastError().isEmpty() && row >= 0 &&
      !m_table->isAdministratorRow(row) && m_table->rowCount() > 1)
    messageBox(str::UsersWriteFailed + QLatin1Char('\n') + m_table->lastError(), str::UsersCaption, mb::Error);
  m_model->refresh();
  // Keeps the same index, or the new last row: deleting row 4 of 5 leaves 4 rows and selects
  // qMin(4, 3) = 3.
  selectRow(qMin(row, m_model->rowCount() - 1));
}

void TfrmUsers::btnSaveUserClick() {
  if (!m_table) return;
  // Focus leaves any widget on the current cell before the table is saved.
  if (QWidget* editor = m_grid->indexWidget(m_grid->currentIndex())) editor->clearFocus();
  const QString answer = m_table->save();
  m_model->refresh();
  // An operator still incomplete after saving is at the end, and is selected for completing;
  // otherwise the first row is.
  selectRow(m_table->hasIncompleteOperator() ? m_model->rowCount() - 1 : 0);
  // The incomplete-operator answer is informational; any other answer is an error.
  if (!answer.isEmpty()) messageBox(answer, str::UsersCaption, answer == str::UsersNewIncomplete ? mb::Information : mb::Error);
}

void TfrmUsers::btnSetPasswordClick() {
  const int row = currentRow();
  if (!m_table || row < 0) return;
  if (!m_table->canEdit(row, operators::PasswordItem)) {
    showRefusal(str::UsersAdminOnly);
    return;
  }
  QString clear;
  // When the askPassword hook is set, it replaces the dialog.
  if (askPassword) {
    clear = askPassword(m_table->row(row).userName);
  } else {
    TFSetPassword dialog(m_table->row(row).userName, this);
    if (dialog.exec() == QDialog::Accepted) clear = dialog.password();
  }
  // Empty means the dialog was cancelled.
  if (clear.isEmpty()) return;
  const QString answer = m_table->setPassword(row, clear);
  // The local copy is overwritten with spaces once it has been handed to setPassword.
  clear.fill(QLatin1Char(' '));
  m_model->refresh();
  selectRow(row);
  if (!answer.isEmpty()) showRefusal(answer);
}

void TfrmUsers::FrameExit() {
  if (!m_table) return;
  bool saveThem = false;
  // The question comes only for pending edits; settle runs regardless, and a true result is
  // reported with the UsersNewDropped message.
  if (m_table->hasPendingEdits())
    saveThem = messageBox(str::UsersExitQuestion, str::UsersExitCaption, mb::WarningYesNo) == mb::IdYes;
  if (m_table->settle(saveThem)) messageBox(str::UsersNewDropped, str::UsersCaption, mb::Information);
  m_model->refresh();
  updateButtons();
}

// Non-spontaneous hides settle also when only an incomplete new operator is left, without any
// pending edit.
void TfrmUsers::hideEvent(QHideEvent* event) {
  PageFrame::hideEvent(event);
  // Another page was chosen: the page is left.
  if (!event->spontaneous() && m_table && (m_table->hasPendingEdits() || m_table->hasIncompleteOperator()))
    FrameExit();
}

}  // namespace orvane
