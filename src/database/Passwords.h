#pragma once
// Operator passwords are kept as salted PBKDF2 hashes in a self-describing
// text:
//   pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>
// The login compares with it; the operators page writes it.
#include <QString>

namespace orvane {

namespace password {
constexpr int DefaultIterations = 100000;
// A new hash with a random 16-byte salt.
QString hash(const QString& clear, int iterations = DefaultIterations);
// True when stored is a hash of our form.
bool isHash(const QString& stored);
// Compares in constant time (for the length of the key). A stored text that
// is not a hash is compared as a clear password, also in constant time.
bool verify(const QString& clear, const QString& stored);
// Costs what a verify against a stored hash costs, for an unknown name.
void spendVerifyTime(const QString& clear);
}  // namespace password

// User names match ignoring case, Greek included (folded here, not by SQL).
bool sameUserName(const QString& a, const QString& b);

}  // namespace orvane
