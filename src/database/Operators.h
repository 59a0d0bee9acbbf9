#pragma once
// The operators and their rights (table Access of the users database) as
// the operators page edits them. No widgets: the page shows this table and
// passes the operator's edits to it.
//
// Rules kept here:
// - Passwords are written as salted hashes and never read back: a row only
//   tells whether it has one.
// - User names are unique ignoring case; empty names and passwords are
//   refused.
// - The first row (lowest ACCESS_ID) is the administrator: its rights are
//   never edited, and only the administrator edits its name and password.
// - A new operator is kept aside until it has a name and a password, then
//   stored.
// - Edits of stored rows run in the operator transaction, opened by the
//   first edit and settled by Save, by a deletion or when the page is left.
#include <QList>
#include <QString>
#include <array>

#include "platform/ShellServices.h"

namespace orvane {

class SqlDatabase;

// Item positions of the operators grid, as the editing rule counts them.
namespace operators {
constexpr int KeyItem = 0;
constexpr int NameItem = 1;
constexpr int PasswordItem = 2;
constexpr int FirstRightItem = 3;
constexpr int ItemCount = FirstRightItem + RightCount;
}  // namespace operators

struct OperatorRow {
  qint64 id = -1;  // -1: a new operator not stored yet
  QString userName;
  bool hasPassword = false;
  std::array<bool, RightCount> rights{};
  bool right(Right r) const { return rights[int(r)]; }
};

class OperatorTable {
 public:
  // administratorLoggedIn: whether the logged-in operator is the
  // administrator (the only one who edits the administrator's row).
  OperatorTable(SqlDatabase& users, bool administratorLoggedIn);

  // Reads the rows again in key order (the page's close and open). A new
  // operator still without name or password is kept.
  void reload();
  int rowCount() const { return int(m_rows.size()); }
  const OperatorRow& row(int index) const { return m_rows.at(index); }
  // The administrator's row is the first stored row.
  bool isAdministratorRow(int index) const { return index == 0 && !m_rows.isEmpty() && m_rows[0].id >= 0; }

  // The editing guard of the grid.
  bool canEdit(int row, int item) const;

  // Edits. An empty answer means done; otherwise the Greek reason, and
  // nothing changed.
  QString setUserName(int row, const QString& name);
  QString setPassword(int row, const QString& clear);
  QString setRight(int row, Right right, bool granted);

  // A new operator (customers and status granted) at the end, not stored
  // until it has a name and a password. Returns its row.
  int addOperator();
  // Deletes an operator without a question: never the last one nor the
  // administrator. The deletion and every pending edit are committed.
  bool deleteOperator(int row);
  // Commits the pending edits. A new operator without name or password
  // stays aside (the answer then says so).
  QString save();
  // True while edits wait in the operator transaction.
  bool hasPendingEdits() const;
  // A new operator without name or password.
  bool hasIncompleteOperator() const;
  // Leaving the page: pending edits are committed (saveThem) or rolled
  // back, an incomplete new operator is dropped, and the rows read again.
  // Answers true when an incomplete operator was dropped.
  bool settle(bool saveThem);

  QString lastError() const { return m_error; }

 private:
  QString refuse(const QString& reason);
  bool beginEdit();
  bool update(int row, const QString& column, const QVariant& value);
  // Stores the new operator once it is complete.
  QString storeIfComplete(int row);

  SqlDatabase& m_db;
  bool m_adminLoggedIn;
  QList<OperatorRow> m_rows;
  // The new operator's password hash until it is stored.
  QString m_pendingHash;
  QString m_error;
};

}  // namespace orvane
