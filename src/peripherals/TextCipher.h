#pragma once
// The communicator's text cipher: AES-128 in CBC mode with sixteen zero bytes
// as initialisation vector, the text padded with blanks (0x20) to a whole
// number of 16-byte blocks. This is the format the communicator's firmware
// reads; it is not a choice of ours, so none of it is configurable. The
// block cipher itself is OpenSSL's (EVP, padding off).
//
// Keys are given as hexadecimal text (NormalizeKeyText). Nothing here logs a
// key, a text or a result.
#include <QByteArray>
#include <QString>

namespace orvane::cipher {

inline constexpr int BlockBytes = 16;
inline constexpr int KeyBits = 128;

// The outcome of EnCrypt / DeCrypt: the bytes, or one of the error texts
// below (never both).
struct CipherResult {
  QByteArray bytes;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// The error texts, exactly as the communicator tools have always reported them.
inline const QString KeyError = QStringLiteral("Key error.");
inline const QString EncryptError = QStringLiteral("EnCrypt error.");
inline const QString LengthError = QStringLiteral("Wrong message length.");
inline const QString DecryptError = QStringLiteral("DeCrypt error.");

// keyBits / 4 upper-case hexadecimal digits from a key text: pairs of
// characters from the start are read as bytes (an odd text gets a '0'
// appended); at the first pair that is not hexadecimal the rest of the key
// stays zero; characters past the last byte are ignored.
QString NormalizeKeyText(const QString& keyText, int keyBits = KeyBits);

// Enciphers text (blank-padded to whole blocks; an empty text gives an empty
// result) under the key.
CipherResult EnCrypt(const QByteArray& text, const QString& keyText);
// Deciphers a whole number of blocks; the padding blanks stay. An empty or
// partial-block cipher text gives LengthError and nothing is deciphered.
CipherResult DeCrypt(const QByteArray& cipherText, const QString& keyText);

}  // namespace orvane::cipher
