#include "shell/Login.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QStringList>

#include "platform/SqlDatabase.h"
#include "platform/Strings.h"

namespace orvane {

namespace {
const QString kPrefix = QStringLiteral("pbkdf2-sha256");
const QString kAccess = QStringLiteral("Access");
const QString kKey = QStringLiteral("ACCESS_ID");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& clear, const QByteArray& salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clear.toUtf8(), salt, iterations, kKeyBytes);
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
  // The length is not secret; the content is compared without an early exit.
  unsigned diff = unsigned(a.size() ^ b.size());
  const qsizetype n = qMin(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) diff |= unsigned(quint8(a[i]) ^ quint8(b[i]));
  return diff == 0;
}

struct Parsed {
  int iterations = 0;
  QByteArray salt;
  QByteArray key;
};

bool parse(const QString& stored, Parsed* out) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  if (parts.size() != 4 || parts[0] != kPrefix) return false;
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  if (!ok || iterations < 1 || iterations > 10000000) return false;
  const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != kKeyBytes) return false;
  out->iterations = iterations;
  out->salt = salt.decoded;
  out->key = key.decoded;
  return true;
}
}  // namespace

namespace password {

QString hash(const QString& clear, int iterations) {
  QByteArray salt(kSaltBytes, Qt::Uninitialized);
  QRandomGenerator::system()->generate(salt.begin(), salt.end());
  const QByteArray key = derive(clear, salt, iterations);
  return kPrefix + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
         QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

bool isHash(const QString& stored) {
  Parsed p;
  return parse(stored, &p);
}

bool verify(const QString& clear, const QString& stored) {
  Parsed p;
  if (parse(stored, &p)) return constantTimeEqual(derive(clear, p.salt, p.iterations), p.key);
  // A clear password of an older users file (never an empty one).
  if (stored.isEmpty()) return false;
  return constantTimeEqual(clear.toUtf8(), stored.toUtf8());
}

}  // namespace password

bool sameUserName(const QString& a, const QString& b) {
  return a.toCaseFolded() == b.toCaseFolded();
}

LoginChecker::Result LoginChecker::check(const QString& userName, const QString& pass) {
  bool accepted = false;
  if (!userName.isEmpty() && !pass.isEmpty()) {
    const auto rows = m_db.rows(kAccess, kKey);
    bool nameFound = false;
    if (rows) {
      for (const QSqlRecord& row : *rows) {
        if (!sameUserName(row.value(QStringLiteral("USERNAME")).toString(), userName)) continue;
        nameFound = true;
        const QString stored = row.value(QStringLiteral("PASSWORD")).toString();
        if (password::verify(pass, stored)) {
          accepted = true;
          m_acceptedId = row.value(kKey).toLongLong();
          // An older file's clear password becomes a hash now.
          if (!password::isHash(stored) && !m_db.inTransaction())
            m_db.updateRow(kAccess, kKey, m_acceptedId, {{QStringLiteral("PASSWORD"), password::hash(pass)}});
        }
        break;  // only the first row with that name is tested
      }
    }
    // An unknown name costs the same key derivation as a known one, so the
    // answer's delay does not tell which user names exist.
    if (!nameFound) (void)derive(pass, QByteArray(kSaltBytes, '\0'), password::DefaultIterations);
  }
  if (accepted) return Result::Accepted;
  ++m_failed;
  return m_failed >= MaxAttempts ? Result::GaveUp : Result::Rejected;
}

bool needsFirstAdministrator(SqlDatabase& users) { return users.count(kAccess) == 0; }

QString validateFirstAdministrator(const QString& userName, const QString& pass, const QString& repeated) {
  if (userName.trimmed().isEmpty()) return str::FirstAdminNameMissing;
  if (pass.isEmpty()) return str::FirstAdminPasswordMissing;
  if (pass != repeated) return str::FirstAdminPasswordsDiffer;
  return {};
}

qint64 createFirstAdministrator(SqlDatabase& users, const QString& userName, const QString& pass, QString* error) {
  if (users.count(kAccess) != 0) {
    if (error) *error = QStringLiteral("Access already holds operators");
    return -1;
  }
  const QStringList columns = users.columns(kAccess);
  QVariantMap values;
  values.insert(QStringLiteral("USERNAME"), userName.trimmed());
  values.insert(QStringLiteral("PASSWORD"), password::hash(pass));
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
  if (!rows || rows->isEmpty()) return false;
  const qint64 firstId = rows->first().value(kKey).toLongLong();
  for (const QSqlRecord& row : *rows) {
    if (row.value(kKey).toLongLong() != accessId) continue;
    rights.clear();
    rights.setOperator(accessId, row.value(QStringLiteral("USERNAME")).toString(), accessId == firstId);
    for (Right r : allRights()) {
      const QString c = rightColumn(r);
      rights.set(r, row.indexOf(c) >= 0 && row.value(c).toBool());
    }
    return true;
  }
  return false;
}

}  // namespace orvane
