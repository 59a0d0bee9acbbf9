#pragma once
// The find dialog: picks a customer by the beginning of one of 13 columns.
// The typed text and the chosen column stay from one opening to the next.
#include <QDialog>
#include <QList>

#include "database/FindCustomers.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace orvane {

class TFFind : public QDialog {
  Q_OBJECT
 public:
  explicit TFFind(QWidget* parent = nullptr);

  void LoadCaptions();
  // The column of the selected radio button.
  QString searchColumn() const;
  QLineEdit* searchEdit() const { return m_edit; }
  QTableWidget* grid() const { return m_grid; }
  QRadioButton* radio(int index) const { return m_radios.value(index); }
  // The customers listed, in grid order.
  const QList<FoundCustomer>& found() const { return m_found; }

 public Q_SLOTS:
  void edtFindCustomerChange();
  // Makes the customer of `row` current and closes the dialog; nothing when
  // the list is empty.
  void grdFindTableViewDblClick(int row);

 protected:
  void showEvent(QShowEvent* e) override;
  // Enter on a row of the grid picks it as a double click does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QGroupBox* m_grbCustomers = nullptr;
  QGroupBox* m_grbField = nullptr;
  QTableWidget* m_grid = nullptr;
  QList<QRadioButton*> m_radios;
  QLineEdit* m_edit = nullptr;
  QPushButton* m_exit = nullptr;
  QList<FoundCustomer> m_found;
};

// The one instance (FFind); the customers page creates it when the program's
// start-up has not.
extern TFFind* FFind;

}  // namespace orvane
