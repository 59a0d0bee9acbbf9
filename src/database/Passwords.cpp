/*
 * Hashes and checks operator passwords with PBKDF2 over SHA-256 through QPasswordDigestor. The
 * stored form is the prefix, the iteration count, the base64 salt and the base64 key, joined by
 * '$'. hash builds that text and parse takes it apart, checking every field. verify derives the
 * key again from the stored salt and iterations and compares the two without an early exit.
 */
#include "database/Passwords.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace orvane {

namespace {
const QString kPrefix = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& clear, const QByteArray& salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clear.toUtf8(), salt, iterations, kKeyBytes);
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
  // The length is not secret; the content is compared without an early exit.
  unsigned diff = unsigned(a.size() ^ b.size());
  // The loop runs over the shorter length; the size difference already folded into diff makes
  // unequal lengths fail.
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
  // A count that is not a number, or lies below 1 or above ten million, is refused, which bounds
  // the work a stored text can ask of verify.
  if (!ok || iterations < 1 || iterations > 10000000) return false;
  const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // Invalid base64, an empty salt or a key of any length other than kKeyBytes means the text is
  // not of our form.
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
  // A fresh salt from the system generator makes two hashes of the same password differ.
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

// The derived key is thrown away; only the time of one derive at the default count is spent.
void spendVerifyTime(const QString& clear) { (void)derive(clear, QByteArray(kSaltBytes, '\0'), DefaultIterations); }

}  // namespace password

// Both names are case-folded and then compared, so the match ignores case beyond ASCII as well.
bool sameUserName(const QString& a, const QString& b) { return a.toCaseFolded() == b.toCaseFolded(); }

}  // namespace orvane
