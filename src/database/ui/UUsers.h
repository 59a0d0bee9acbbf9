#pragma once
// The operators page: one row per operator with the user name, whether a
// password is set (never the password) and one check box per page right.
#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>
#include <memory>

#include "database/Operators.h"
#include "platform/ui/PageFrame.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace orvane {

// The grid's model over the operator table. Columns: user name, password,
// then the rights the page shows (every right but the templates group).
class OperatorsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit OperatorsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void setTable(OperatorTable* table);
  OperatorTable* table() const { return m_table; }
  void refresh();

  static constexpr int NameColumn = 0;
  static constexpr int PasswordColumn = 1;
  static constexpr int FirstRightColumn = 2;
  // The rights shown, in band order, and their captions.
  static const QList<Right>& shownRights();
  static QString rightCaption(Right right);
  // The item position of a column, as the editing rule counts it.
  static int itemOf(int column);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 Q_SIGNALS:
  // An edit was refused; the reason is in Greek.
  void refused(const QString& reason);

 private:
  OperatorTable* m_table = nullptr;
};

// Asks for a new password twice; the text never leaves the dialog except
// through password().
class TFSetPassword : public QDialog {
  Q_OBJECT
 public:
  explicit TFSetPassword(const QString& userName, QWidget* parent = nullptr);
  QString password() const;
  void accept() override;

 private:
  QLineEdit* m_first = nullptr;
  QLineEdit* m_second = nullptr;
};

class TfrmUsers : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmUsers(QWidget* parent = nullptr);
  ~TfrmUsers() override;
  PagePlacement placement() const override;
  // One-time set-up: captions and the operators of the users database.
  void InitFrame() override;
  // Leaving the page (and closing the program): pending edits are saved or
  // rolled back as the operator answers, the rows read again.
  void FrameExit();
  void settleBeforeClose() override { FrameExit(); }

  void btnNewUserClick();
  void btnDeleteUserClick();
  void btnSaveUserClick();
  void btnSetPasswordClick();

  OperatorsModel* model() const { return m_model; }
  QTableView* grid() const { return m_grid; }
  // Replaces the password dialog (tests): returns the password, empty when
  // cancelled.
  std::function<QString(const QString& userName)> askPassword;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  int currentRow() const;
  void selectRow(int row);
  void showRefusal(const QString& reason);
  void updateButtons();

  std::unique_ptr<OperatorTable> m_table;
  OperatorsModel* m_model = nullptr;
  QTableView* m_grid = nullptr;
  QPushButton* m_new = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_password = nullptr;
};

}  // namespace orvane
