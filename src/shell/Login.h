#pragma once
// Operator log-in against table Access of the users database.
//
// Passwords are kept as salted hashes (database/Passwords.h). A row that
// still holds a clear password (an older users file) is accepted once with
// that password and rewritten as a hash at that moment.
#include <QString>

#include "database/Passwords.h"
#include "platform/ShellServices.h"

namespace orvane {

class SqlDatabase;

class LoginChecker {
 public:
  enum class Result { Accepted, Rejected, GaveUp };
  static constexpr int MaxAttempts = 3;

  explicit LoginChecker(SqlDatabase& users) : m_db(users) {}

  // One attempt. An empty user name or password never logs in. The first
  // row (in key order) whose user name matches is the only one tested.
  // Rejected attempts are counted; the third gives GaveUp.
  Result check(const QString& userName, const QString& password);
  int failedAttempts() const { return m_failed; }
  // The accepted operator's key (-1 before an accepted attempt).
  qint64 acceptedId() const { return m_acceptedId; }

 private:
  SqlDatabase& m_db;
  int m_failed = 0;
  qint64 m_acceptedId = -1;
};

// True when table Access holds no operator: the first start then asks for
// the administrator before the login window.
bool needsFirstAdministrator(SqlDatabase& users);
// The texts the first-run dialog checks; an empty result means valid,
// otherwise the message to show.
QString validateFirstAdministrator(const QString& userName, const QString& password, const QString& repeated);
// Stores the administrator as the first row of Access, every right set.
// Returns the new key, -1 on failure (error text in *error).
qint64 createFirstAdministrator(SqlDatabase& users, const QString& userName, const QString& password,
                                QString* error = nullptr);

// Fills rights from the operator's row; the administrator is the row with
// the lowest ACCESS_ID. False when the row does not exist.
bool loadOperatorRights(SqlDatabase& users, qint64 accessId, OperatorRights& rights);

}  // namespace orvane
