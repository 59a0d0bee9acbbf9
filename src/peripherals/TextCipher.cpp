/*
 * Enciphers and deciphers communicator texts with AES-128-CBC through OpenSSL's EVP calls. Both
 * public calls check the length first, then share run. run turns the key text into 16 bytes
 * through NormalizeKeyText and ciphers with a zero IV and padding off. EnCrypt pads the text with
 * blanks to whole blocks before calling run.
 */
#include "peripherals/TextCipher.h"

#include <openssl/evp.h>

#include <memory>

namespace orvane::cipher {

namespace {

// A return of -1 marks a character that is not a hexadecimal digit, which ends key parsing.
int hexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

QByteArray keyBytes(const QString& keyText) {
  return QByteArray::fromHex(NormalizeKeyText(keyText, KeyBits).toLatin1());
}

// Deleter for the unique_ptr, so the context is freed on every return below.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// One pass of AES-128-CBC over whole blocks. The key bytes live only in this
// call and in OpenSSL's context, which is wiped when freed.
CipherResult run(const QByteArray& input, const QString& keyText, bool encrypt) {
  const QByteArray key = keyBytes(keyText);
  const unsigned char iv[BlockBytes] = {};
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || key.size() != KeyBits / 8 ||
      EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                        iv, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
    return {{}, KeyError};
  const QString failed = encrypt ? EncryptError : DecryptError;
  // Leaves one spare block of room for the final call, though with padding off the output should
  // equal the input length, which is checked afterwards.
  QByteArray out(input.size() + BlockBytes, '\0');
  int written = 0;
  int tail = 0;
  if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                       reinterpret_cast<const unsigned char*>(input.constData()), int(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &tail) != 1)
    return {{}, failed};
  if (written + tail != input.size()) return {{}, failed};
  out.truncate(written + tail);
  return {out, {}};
}

}  // namespace

QString NormalizeKeyText(const QString& keyText, int keyBits) {
  QString text = keyText;
  // Example: "12zz34" has an even length, reads byte 0x12, stops at "zz", and gives "12" followed
  // by 30 zeros.
  if (text.size() % 2 != 0) text.append(QLatin1Char('0'));
  const int byteCount = keyBits / 8;
  QByteArray bytes(byteCount, '\0');
  for (int i = 0; i < byteCount && 2 * i + 1 < text.size(); ++i) {
    const int high = hexValue(text.at(2 * i));
    const int low = hexValue(text.at(2 * i + 1));
    if (high < 0 || low < 0) break;
    bytes[i] = static_cast<char>((high << 4) | low);
  }
  return QString::fromLatin1(bytes.toHex()).toUpper();
}

CipherResult EnCrypt(const QByteArray& text, const QString& keyText) {
  QByteArray data = text;
  // Example: 20 bytes leave 4 over, so 12 blanks bring the text to 32 bytes.
  if (const int rest = int(data.size() % BlockBytes)) data.append(BlockBytes - rest, ' ');
  if (data.isEmpty()) {
    // The key is still checked, as for any other text.
    return keyBytes(keyText).size() == KeyBits / 8 ? CipherResult{} : CipherResult{{}, KeyError};
  }
  return run(data, keyText, true);
}

CipherResult DeCrypt(const QByteArray& cipherText, const QString& keyText) {
  // A length that is not a whole number of blocks would fail with padding off, so it is refused
  // before the key is used.
  if (cipherText.isEmpty() || cipherText.size() % BlockBytes != 0) return {{}, LengthError};
  return run(cipherText, keyText, false);
}

}  // namespace orvane::cipher
