/*
 * Runs a modal customer search: a two-column result grid sits above one radio button per entry of
 * findFields(), a search edit and an exit button. Each change of the text, and each newly checked
 * radio, runs FindCustomers on DataModule1's ostrale() table with the chosen column and the typed
 * text, then refills the grid from m_found. A double click, or Enter on a grid row, passes that
 * row's custId to DataModule1->moveToCustomer and accepts the dialog. Each showing reloads
 * captions, reopens the customer tables and repeats the search with the text and radio left from
 * before.
 */
#include "database/ui/UFind.h"

#include <QGridLayout>
#include <QSqlError>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "database/DataModule.h"
#include "platform/Messages.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsCustomers.h"
#include "platform/ui/AccessibleWidgets.h"

namespace orvane {

TFFind* FFind = nullptr;

TFFind::TFFind(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FFind"));
  setModal(true);
  auto* root = new QVBoxLayout(this);

  m_grbCustomers = new QGroupBox(this);
  m_grbCustomers->setObjectName(QStringLiteral("grbFindCustomers"));
  // The grid starts empty with two columns, last name then first name, matching the labels set in
  // LoadCaptions and the items written in edtFindCustomerChange.
  m_grid = new QTableWidget(0, 2, m_grbCustomers);
  m_grid->setObjectName(QStringLiteral("grdFind"));
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // A list to pick from: the arrows move in it, Tab goes on to the search field.
  m_grid->setTabKeyNavigation(false);
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setMinimumHeight(40);
  m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  m_grid->setMinimumSize(420, 220);
  (new QVBoxLayout(m_grbCustomers))->addWidget(m_grid);
  // The column is ignored: grid rows are written in m_found order, so the row number indexes
  // m_found directly.
  connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { grdFindTableViewDblClick(row); });
  // The filter catches Enter on the grid before the dialog can treat it as pressing its default
  // button.
  m_grid->installEventFilter(this);
  root->addWidget(m_grbCustomers, 1);

  m_grbField = new QGroupBox(this);
  m_grbField->setObjectName(QStringLiteral("grbFindField"));
  auto* grid = new QGridLayout(m_grbField);
  const QList<FindField>& fields = findFields();
  for (int i = 0; i < fields.size(); ++i) {
    auto* r = new QRadioButton(m_grbField);
    r->setObjectName(fields.at(i).radioName);
    // Three radios per grid row: index 7, for example, lands in row 7 / 3 = 2, column 7 % 3 = 1.
    grid->addWidget(r, i / 3, i % 3);
    m_radios << r;
    // Switching radios emits toggled(false) on the old button and toggled(true) on the new one;
    // only the true signal searches, so each switch searches once.
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) edtFindCustomerChange();
    });
  }
  // This is the first layout row below the radios, the field count divided by three and rounded
  // up: 7 fields fill rows 0 to 2, and (7 + 2) / 3 = 3.
  const int after = (fields.size() + 2) / 3;
  m_edit = new QLineEdit(m_grbField);
  m_edit->setObjectName(QStringLiteral("edtFindCustomer"));
  grid->addWidget(m_edit, after, 0, 1, 2);
  m_exit = new QPushButton(m_grbField);
  m_exit->setObjectName(QStringLiteral("btnFindExit"));
  grid->addWidget(m_exit, after, 2, Qt::AlignRight);
  connect(m_edit, &QLineEdit::textChanged, this, &TFFind::edtFindCustomerChange);
  connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
  root->addWidget(m_grbField);
  // findFields() must not be empty, since first() is used here and in searchColumn. Checking the
  // first radio already runs one search, with empty text, during construction.
  m_radios.first()->setChecked(true);  // rdbFindLastName
  root->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
  // Every widget that gets a caption must exist before this call.
  LoadCaptions();
}

// Radio i takes the caption of findFields()[i], so m_radios must keep the order the constructor
// built it in.
void TFFind::LoadCaptions() {
  setWindowTitle(str::CustFindCaption);
  m_grbCustomers->setTitle(str::CustFindCustomersGroup);
  m_grbField->setTitle(str::CustFindFieldGroup);
  m_exit->setText(str::CustFindExit);
  m_exit->setAccessibleName(str::CustFindExit);
  m_grid->setHorizontalHeaderLabels({str::CustFindLastName, str::CustFindFirstName});
  m_grid->setAccessibleName(str::CustFindCustomersGroup);
  m_edit->setAccessibleName(str::CustFindSearchText);
  for (int i = 0; i < m_radios.size(); ++i) {
    m_radios.at(i)->setText(findFields().at(i).caption);
    m_radios.at(i)->setAccessibleName(captionName(findFields().at(i).caption));
  }
}

QString TFFind::searchColumn() const {
  for (int i = 0; i < m_radios.size(); ++i)
    if (m_radios.at(i)->isChecked()) return findFields().at(i).column;
  // Used when no radio is checked: the search then falls back to the first field's column.
  return findFields().first().column;
}

void TFFind::showEvent(QShowEvent* e) {
  LoadCaptions();
  // Every customer table is re-read and the first customer becomes current.
  if (DataModule1) DataModule1->ReopenCustomerTables(true);
  edtFindCustomerChange();
  QDialog::showEvent(e);
  // Typing goes straight into the search text.
  m_edit->setFocus();
  // With the old text selected, the first typed character replaces it.
  m_edit->selectAll();
}

bool TFFind::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Not the dialog's default button, which would leave the first customer current.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentRow() >= 0) {
      grdFindTableViewDblClick(m_grid->currentRow());
      // Returning true consumes the key, so the dialog never sees it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFFind::edtFindCustomerChange() {
  // Cleared first, so a closed table or a failed search leaves the grid empty.
  m_found.clear();
  if (DataModule1 && DataModule1->ostrale().isOpen()) {
    // An empty result means the query failed, and the message then adds the database driver's last
    // error text.
    const auto found = FindCustomers(DataModule1->ostrale(), searchColumn(), m_edit->text());
    if (found)
      m_found = *found;
    else
      messageBox(str::CustFindCustomerFailed + QStringLiteral("\n\n") + DataModule1->ostrale().handle().lastError().text(),
                 str::DatabaseErrorCaption, mb::Error);
  }
  // Setting the row count drops surplus rows or adds new ones; each kept row gets fresh items
  // below.
  m_grid->setRowCount(int(m_found.size()));
  for (int r = 0; r < m_found.size(); ++r) {
    m_grid->setItem(r, 0, new QTableWidgetItem(m_found.at(r).lastName));
    m_grid->setItem(r, 1, new QTableWidgetItem(m_found.at(r).firstName));
  }
  if (!m_found.isEmpty()) m_grid->selectRow(0);
}

void TFFind::grdFindTableViewDblClick(int row) {
  if (m_found.isEmpty()) return;
  // An out-of-range row falls back to the grid's current row, or to 0: row -1 with no current row
  // gives qMax(0, -1) = 0.
  if (row < 0 || row >= m_found.size()) row = qMax(0, m_grid->currentRow());
  // The dialog closes even when there is no data module to move.
  if (DataModule1) DataModule1->moveToCustomer(m_found.at(row).custId);
  accept();
}

}  // namespace orvane
