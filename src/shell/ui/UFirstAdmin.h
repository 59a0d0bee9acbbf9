#pragma once
// The first start's question for the administrator's account, asked when
// the operator table is empty (the databases ship without any password).
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace orvane {

class SqlDatabase;

class TFFirstAdmin : public QDialog {
  Q_OBJECT
 public:
  explicit TFFirstAdmin(SqlDatabase& users, QWidget* parent = nullptr);

  QLineEdit* edtAdminName = nullptr;
  QLineEdit* edtAdminPassword = nullptr;
  QLineEdit* edtAdminRepeat = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

  // Checks the entries, stores the administrator and closes; a refused
  // entry shows its message and keeps the dialog open.
  void btnOkClick();

 private:
  SqlDatabase& m_users;
};

}  // namespace orvane
