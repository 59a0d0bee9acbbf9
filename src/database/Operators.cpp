/*
 * Keeps the operators page's rows in memory and writes the operator's edits to the Access table.
 * m_rows holds the stored rows in key order, followed by the new operators with id -1; reload
 * rebuilds it from the database and puts those new rows back at the end. Edits of stored rows go
 * through update, and the first one opens the transaction through beginEdit. A new row collects a
 * name and m_pendingHash until storeIfComplete inserts it. save, deleteOperator and settle commit
 * or roll back, then read the rows again.
 */
#include "database/Operators.h"

#include <QLoggingCategory>
#include <QSqlRecord>

#include "database/Passwords.h"
#include "database/Schema.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsMenus.h"

namespace orvane {

Q_LOGGING_CATEGORY(lcOperators, "orvane.database.operators")

namespace {
const QString kAccess = cols::access::Table.text();
const QString kKey = cols::access::Table.keyText();
const QString kName = cols::access::UserName.text();
const QString kPassword = cols::access::Password.text();
// What an operator may type; the stored hash is wider.
constexpr int kMaxTyped = 64;
}  // namespace


OperatorTable::OperatorTable(SqlDatabase& users, bool administratorLoggedIn)
    : m_db(users), m_adminLoggedIn(administratorLoggedIn) {
  reload();
}

void OperatorTable::reload() {
  QList<OperatorRow> pending;
  // New rows are set aside so that the rebuilt list still ends with them, after the stored rows.
  for (const OperatorRow& r : m_rows)
    if (r.id < 0) pending << r;
  m_rows.clear();
  const auto rows = m_db.rows(kAccess, kKey);
  if (rows) {
    for (const QSqlRecord& rec : *rows) {
      OperatorRow r;
      r.id = rec.value(kKey).toLongLong();
      r.userName = rec.value(kName).toString();
      r.hasPassword = !rec.value(kPassword).toString().isEmpty();
      for (Right right : allRights()) {
        const QString c = rightColumn(right);
        // A right whose column an older file lacks reads as not granted, instead of failing the
        // read.
        r.rights[int(right)] = rec.indexOf(c) >= 0 && rec.value(c).toBool();
      }
      m_rows << r;
    }
  }
  m_rows << pending;
}

bool OperatorTable::canEdit(int row, int item) const {
  // Item 0 (the key) and any position outside the grid are never editable, whatever the row.
  if (row < 0 || row >= m_rows.size() || item <= operators::KeyItem || item >= operators::ItemCount) return false;
  if (!isAdministratorRow(row)) return true;
  // The administrator's rights never change; its name and password only
  // by the administrator.
  return item < operators::FirstRightItem && m_adminLoggedIn;
}

QString OperatorTable::refuse(const QString& reason) {
  m_error = reason;
  return reason;
}

bool OperatorTable::beginEdit() {
  if (m_db.inTransaction()) return true;
  if (m_db.begin()) return true;
  m_error = m_db.lastError();
  return false;
}

bool OperatorTable::update(int row, const QString& column, const QVariant& value) {
  if (!beginEdit()) return false;
  // Exactly one row must change. An id that is no longer in the table therefore counts as a
  // failure.
  if (!m_db.updateRow(kAccess, kKey, m_rows[row].id, {{column, value}}) || m_db.rowsAffected() != 1) {
    m_error = m_db.lastError();
    qCWarning(lcOperators) << "operator row not updated:" << column << m_error;
    return false;
  }
  return true;
}

QString OperatorTable::storeIfComplete(int row) {
  OperatorRow& r = m_rows[row];
  // Nothing is stored until the row is new and has both a name and a pending hash, so the name and
  // the password may be set in either order.
  if (r.id >= 0 || r.userName.isEmpty() || m_pendingHash.isEmpty()) return {};
  QVariantMap values{{kName, r.userName}, {kPassword, m_pendingHash}};
  const QStringList columns = m_db.columns(kAccess);
  // Only the right columns this file actually has are written.
  for (Right right : allRights())
    if (columns.contains(rightColumn(right))) values.insert(rightColumn(right), r.right(right));
  // Joins the operator transaction when one is open, else stored at once.
  const qint64 id = m_db.insertRow(kAccess, values);
  if (id < 0) return refuse(str::UsersWriteFailed + QLatin1Char('\n') + m_db.lastError());
  r.id = id;
  r.hasPassword = true;
  m_pendingHash.clear();
  return {};
}

QString OperatorTable::setUserName(int row, const QString& name) {
  if (!canEdit(row, operators::NameItem)) return refuse(str::UsersAdminOnly);
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return refuse(str::UsersNameEmpty);
  if (trimmed.size() > kMaxTyped) return refuse(str::UsersTooLong);
  // The new row is compared too. Two names that differ only in case, as sameUserName folds them,
  // can never coexist.
  for (int i = 0; i < m_rows.size(); ++i)
    if (i != row && sameUserName(m_rows[i].userName, trimmed)) return refuse(str::UsersNameTaken.arg(trimmed));
  // A stored row is written first, and the name in memory changes only if that write succeeds; a
  // new row changes only in memory.
  if (m_rows[row].id >= 0 && !update(row, kName, trimmed)) return refuse(str::UsersWriteFailed);
  m_rows[row].userName = trimmed;
  return storeIfComplete(row);
}

QString OperatorTable::setPassword(int row, const QString& clear) {
  if (!canEdit(row, operators::PasswordItem)) return refuse(str::UsersAdminOnly);
  if (clear.isEmpty()) return refuse(str::UsersPasswordEmpty);
  if (clear.size() > kMaxTyped) return refuse(str::UsersTooLong);
  const QString hashed = password::hash(clear);
  // A new row keeps the hash aside, since it has no id to update yet, and storeIfComplete inserts
  // it once a name is also there.
  if (m_rows[row].id < 0) {
    m_pendingHash = hashed;
    m_rows[row].hasPassword = true;
    return storeIfComplete(row);
  }
  if (!update(row, kPassword, hashed)) return refuse(str::UsersWriteFailed);
  m_rows[row].hasPassword = true;
  return {};
}

QString OperatorTable::setRight(int row, Right right, bool granted) {
  if (!canEdit(row, operators::FirstRightItem + int(right))) return refuse(str::UsersAdminOnly);
  if (m_rows[row].id >= 0 && !update(row, rightColumn(right), granted)) return refuse(str::UsersWriteFailed);
  m_rows[row].rights[int(right)] = granted;
  return {};
}

int OperatorTable::addOperator() {
  // One new operator at a time: a second press goes back to it.
  for (int i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].id < 0) return i;
  OperatorRow r;
  r.rights[int(Right::Customers)] = true;
  r.rights[int(Right::Status)] = true;
  // Drops any hash left over from a new row that was deleted or never finished.
  m_pendingHash.clear();
  m_rows << r;
  return int(m_rows.size()) - 1;
}

bool OperatorTable::deleteOperator(int row) {
  if (row < 0 || row >= m_rows.size()) return false;
  if (m_rows[row].id < 0) {
    m_rows.removeAt(row);
    m_pendingHash.clear();
    return true;
  }
  int stored = 0;
  // Only stored rows count: with two stored operators one can be deleted, with one none can.
  for (const OperatorRow& r : m_rows) stored += r.id >= 0 ? 1 : 0;
  if (stored < 2 || isAdministratorRow(row)) return false;
  if (!beginEdit()) return false;
  // The deletion commits together with every pending edit. On failure everything is rolled back
  // and the rows are read again, so the grid matches the file.
  if (!m_db.exec(QStringLiteral("DELETE FROM \"Access\" WHERE \"ACCESS_ID\" = ?"), {m_rows[row].id}) ||
      !m_db.commit()) {
    m_error = m_db.lastError();
    m_db.rollback();
    reload();
    return false;
  }
  reload();
  return true;
}

QString OperatorTable::save() {
  if (m_db.inTransaction() && !m_db.commit()) {
    const QString error = m_db.lastError();
    return refuse(str::UsersWriteFailed + QLatin1Char('\n') + error);
  }
  // reload keeps an unfinished new row, which is why it is still shown and reported here.
  reload();
  return hasIncompleteOperator() ? refuse(str::UsersNewIncomplete) : QString();
}

bool OperatorTable::hasPendingEdits() const { return m_db.inTransaction(); }

bool OperatorTable::hasIncompleteOperator() const {
  for (const OperatorRow& r : m_rows)
    if (r.id < 0) return true;
  return false;
}

bool OperatorTable::settle(bool saveThem) {
  if (m_db.inTransaction()) {
    // A commit that fails is rolled back, so those edits are lost and m_error holds the reason.
    if (saveThem && !m_db.commit()) {
      m_error = m_db.lastError();
      m_db.rollback();
    } else if (!saveThem) {
      m_db.rollback();
    }
  }
  // This is computed before m_rows is cleared, because clearing is what drops the new row.
  const bool dropped = hasIncompleteOperator();
  // reload keeps only the new rows it finds in m_rows, so clearing first makes the reload drop
  // them.
  m_rows.clear();
  m_pendingHash.clear();
  reload();
  return dropped;
}

}  // namespace orvane
