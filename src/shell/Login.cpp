/*
 * Checks operator log-ins against table Access and counts the failures of each LoginChecker. It
 * also creates the first administrator and loads an operator's rights. Rows come in key order, so
 * the first row is the administrator, and a matching clear password is rehashed unless a
 * transaction is open.
 */
#include "shell/Login.h"

#include <QSqlRecord>
#include <QStringList>

#include "database/Columns.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsShell.h"

namespace orvane {

namespace {
const QString kAccess = cols::access::Table.text();
const QString kKey = cols::access::Table.keyText();
}  // namespace

LoginChecker::Result LoginChecker::check(const QString& userName, const QString& pass) {
  bool accepted = false;
  if (!userName.isEmpty() && !pass.isEmpty()) {
    // An unreadable table counts as an unknown name below.
    const auto rows = m_db.rows(kAccess, kKey);
    bool nameFound = false;
    if (rows) {
      for (const QSqlRecord& row : *rows) {
        if (!sameUserName(row.value(cols::access::UserName.text()).toString(), userName)) continue;
        nameFound = true;
        const QString stored = row.value(cols::access::Password.text()).toString();
        if (password::verify(pass, stored)) {
          accepted = true;
          m_acceptedId = row.value(kKey).toLongLong();
          // An older file's clear password becomes a hash now.
          if (!password::isHash(stored) && !m_db.inTransaction())
            m_db.updateRow(kAccess, kKey, m_acceptedId, {{cols::access::Password.text(), password::hash(pass)}});
        }
        // A later row with the same name is never tried, even after a wrong password.
        break;  // only the first row with that name is tested
      }
    }
    // An unknown name costs the same key derivation as a known one, so the
    // answer's delay does not tell which user names exist.
    if (!nameFound) password::spendVerifyTime(pass);
  }
  if (accepted) return Result::Accepted;
  // Every attempt that is not accepted counts here, an empty name or password included.
  ++m_failed;
  // With MaxAttempts 3, failures one and two give Rejected, and the third and any later one give
  // GaveUp.
  return m_failed >= MaxAttempts ? Result::GaveUp : Result::Rejected;
}

bool needsFirstAdministrator(SqlDatabase& users) { return users.count(kAccess) == 0; }

QString validateFirstAdministrator(const QString& userName, const QString& pass, const QString& repeated) {
  // Only the name is trimmed, so a password made only of blanks passes.
  if (userName.trimmed().isEmpty()) return str::FirstAdminNameMissing;
  if (pass.isEmpty()) return str::FirstAdminPasswordMissing;
  if (pass != repeated) return str::FirstAdminPasswordsDiffer;
  return {};
}

qint64 createFirstAdministrator(SqlDatabase& users, const QString& userName, const QString& pass, QString* error) {
  // Gives -1 once any operator exists, so a second first administrator is never written.
  if (users.count(kAccess) != 0) {
    if (error) *error = QStringLiteral("Access already holds operators");
    return -1;
  }
  const QStringList columns = users.columns(kAccess);
  QVariantMap values;
  values.insert(cols::access::UserName.text(), userName.trimmed());
  values.insert(cols::access::Password.text(), password::hash(pass));
  // Only rights whose column the table has are written.
  for (Right r : allRights()) {
    const QString c = rightColumn(r);
    if (columns.contains(c)) values.insert(c, true);
  }
  const qint64 id = users.insertRow(kAccess, values);
  if (id < 0 && error) *error = users.lastError();
  return id;
}

bool loadOperatorRights(SqlDatabase& users, qint64 accessId, OperatorRights& rights) {
  const auto rows = users.rows(kAccess, kKey);
  // The first row in key order is the administrator, matched by its key below.
  if (!rows || rows->isEmpty()) return false;
  const qint64 firstId = rows->first().value(kKey).toLongLong();
  for (const QSqlRecord& row : *rows) {
    if (row.value(kKey).toLongLong() != accessId) continue;
    rights.clear();
    rights.setOperator(accessId, row.value(cols::access::UserName.text()).toString(), accessId == firstId);
    for (Right r : allRights()) {
      const QString c = rightColumn(r);
      // A right whose column the row lacks reads as false.
      rights.set(r, row.indexOf(c) >= 0 && row.value(c).toBool());
    }
    return true;
  }
  return false;
}

}  // namespace orvane
