/*
 * Converts communicator settings between customer rows and three panel blocks: the parameters
 * block (station addresses, SIM texts, test times and two enciphered keys), the call-back block
 * (two endpoints with their phones) and the PGM-by-phone block. The RowColumns tables bind each
 * struct field to its column. The *FromRecord and *Columns functions read and write rows through
 * these tables, and changedColumns keeps only what differs from the stored record. Encoders check
 * every text first and return a Refusal with no bytes built. Decoders return false on a short
 * block, and the parameters decoder also needs a valid program key to decipher the keys.
 */
#include "peripherals/CommunicatorBlocks.h"

#include "peripherals/CommunicatorRules.h"
#include "domain/PeripheralNames.h"
#include "pages/RowColumns.h"
#include "peripherals/TextCipher.h"
#include "platform/NumericText.h"
#include "platform/strings/StringsCommunicator.h"

namespace orvane::gprs {

namespace {

// Each station address takes 19 bytes starting at a * 19: the octets at 0 to 3, the port at 16 and
// 17 and the flags at 18; bytes 4 to 15 stay zero.
constexpr int RecordBytes = 19;
// The SIM texts sit back to back: APN at 0x4C to 0x69, user name at 0x6A to 0x7D and password at
// 0x7E to 0x91, followed by the test times at 0x92 to 0x95.
constexpr int ApnOffset = 0x4C;
constexpr int ApnField = 30;
constexpr int UserOffset = 0x6A;
constexpr int PasswordOffset = 0x7E;
constexpr int SimField = 20;
constexpr int TestOffset = 0x92;
// The two enciphered keys start 16 bytes apart.
constexpr int KeyOffset[2] = {0x96, 0xA6};
// Each call-back entry takes 118 bytes: its endpoint laid out as in a station address, then the
// phones from byte 18, PhoneChars bytes each.
constexpr int CallbackRecordBytes = 118;
constexpr int PortOffset = 16;
constexpr int PhoneOffset = 18;

quint8 byteAt(const QByteArray& b, int i) { return static_cast<quint8>(b.at(i)); }

// A decimal text as a number up to `limit`; nothing for an empty or
// non-decimal text. The page's rules keep values within the limit; a stored
// text beyond it is sent as the limit, as the page would have clamped it.
std::optional<int> numberOf(const QString& text, int limit) {
  if (!IsNumericText(text, false)) return std::nullopt;
  return applyNumberLimit(text, {}, limit).text.toInt();
}

void putEndpoint(QByteArray& block, int at, const Endpoint& e) {
  for (int i = 0; i < 4; ++i)
    if (const auto v = numberOf(e.octets[i], kOctetLimit)) block[at + i] = static_cast<char>(*v);
  if (const auto port = numberOf(e.port, kPortLimit)) {
    block[at + PortOffset] = static_cast<char>(*port >> 8);
    block[at + PortOffset + 1] = static_cast<char>(*port & 0xFF);
  }
}

Endpoint takeEndpoint(const QByteArray& block, int at) {
  Endpoint e;
  const bool noAddress = !byteAt(block, at) && !byteAt(block, at + 1) && !byteAt(block, at + 2) && !byteAt(block, at + 3);
  if (!noAddress)
    for (int i = 0; i < 4; ++i) e.octets[i] = QString::number(byteAt(block, at + i));
  const int port = (byteAt(block, at + PortOffset) << 8) | byteAt(block, at + PortOffset + 1);
  if (port != 0) e.port = QString::number(port);
  return e;
}

// Text up to the first byte outside printable ASCII, at most `field` bytes.
QString takeText(const QByteArray& block, int at, int field, bool (*keep)(quint8)) {
  QString out;
  // The field limit ends a text that fills its whole field; any other text ends at its first
  // rejected byte, such as the zero after a shorter text.
  for (int i = 0; i < field; ++i) {
    const quint8 c = byteAt(block, at + i);
    if (!keep(c)) break;
    out.append(QLatin1Char(char(c)));
  }
  return out;
}

bool printable(quint8 c) { return c >= 0x20 && c <= 0x7E; }
// A number read back ends at its first byte that is not a digit (a comma,
// though sent, included).
bool digitByte(quint8 c) { return c >= '0' && c <= '9'; }

void putText(QByteArray& block, int at, const QString& text) {
  // No terminator is written; after a shorter text, the zero-filled block supplies one.
  const QByteArray bytes = text.toLatin1();
  for (int i = 0; i < bytes.size(); ++i) block[at + i] = bytes.at(i);
}

Refusal simRefusal(const QString& field, int maxChars) {
  // The message takes the field's name and its character limit.
  return {str::GprsSimTextBad.arg(field).arg(maxChars), str::GprsSimErrorCaption};
}

// The endpoint `get` gives of a row, bound to its columns.
template <class Row, class Get>
void bindEndpoint(RowColumns<Row>& c, const cols::EndpointColumns& columns, Get get) {
  // The octet index is captured by value, so each of the four bindings reaches its own octet.
  for (int i = 0; i < 4; ++i) c.bind(columns.octet[i], [get, i](auto& row) -> auto& { return get(row).octets[i]; });
  c.bind(columns.port, [get](auto& row) -> auto& { return get(row).port; });
}

const RowColumns<CommunicatorParams>& paramsRow() {
  using namespace cols::gprs;
  using R = CommunicatorParams;
  // Built once, on the first call, by the immediately invoked lambda; every address gets its
  // endpoint, encryption, protocol and two channel columns.
  static const RowColumns<R> columns = [] {
    RowColumns<R> c;
    for (int a = 0; a < Addresses; ++a) {
      const Address& at = addresses()[a];
      auto address = [a](auto& row) -> auto& { return row.addresses[a]; };
      bindEndpoint(c, at.at, [address](auto& row) -> auto& { return address(row).at; });
      c.bind(at.encryption, [address](auto& row) -> auto& { return address(row).encryption; })
          .bind(at.protocol, [address](auto& row) -> auto& { return address(row).protocol; })
          .bind(at.channelGprs, [address](auto& row) -> auto& { return address(row).channelGprs; })
          .bind(at.channelTcpip, [address](auto& row) -> auto& { return address(row).channelTcpip; });
    }
    c.bind(TestMinutes, &R::testMinutes)
        .bind(TestHours, &R::testHours)
        .bind(EncryptionKey, &R::keys)
        .bind(SimApn, &R::apn)
        .bind(SimUserName, &R::userName)
        .bind(SimPassword, &R::password);
    return c;
  }();
  return columns;
}

const RowColumns<CallbackSettings>& callbackRow() {
  using namespace cols::gprsCallback;
  static const RowColumns<CallbackSettings> columns = [] {
    RowColumns<CallbackSettings> c;
    // For each entry, the endpoint columns and each phone column k are bound to that entry's
    // endpoint and phones[k].
    for (int e = 0; e < 2; ++e) {
      const Entry& entry = entries()[e];
      bindEndpoint(c, entry.at, [e](auto& row) -> auto& { return row.entries[e].at; });
      for (int k = 0; k < Phones; ++k)
        c.bind(entry.phone[k], [e, k](auto& row) -> auto& { return row.entries[e].phones[k]; });
    }
    return c;
  }();
  return columns;
}

const RowColumns<PgmPhoneSettings>& pgmPhonesRow() {
  using namespace cols::pgmPhones;
  using R = PgmPhoneSettings;
  static const RowColumns<R> columns = RowColumns<R>()
                                           .bind(Pgm, &R::pgm)
                                           .bind(Confirm, &R::confirm)
                                           .bind(AnyPhone, &R::anyPhone)
                                           .bind(SmsLanguage, &R::smsLanguage);
  return columns;
}

}  // namespace

const QStringList& PgmItemNames() {
  static const QStringList names = [] {
    // Index 0 is the no-output choice and index i names output i, so a name's index is the output
    // code the PGM-by-phone block sends.
    QStringList t{str::GprsPgmNone};
    for (int i = 1; i <= PgmOutputs; ++i) {
      QString board;
      if (i <= 2) board = str::GprsPgmMainBoard;
      else if (i <= 10) board = str::GprsPgmZoneExpansion.arg((i - 1) / 2);
      else board = str::GprsPgmExpansion;
      t << QString::number(i) + QLatin1Char(' ') + board;
    }
    return t;
  }();
  return names;
}

// ---- rows ------------------------------------------------------------------

CommunicatorParams paramsFromRecord(const QSqlRecord& r) { return paramsRow().read(r); }
QVariantMap paramsColumns(const CommunicatorParams& p) { return paramsRow().values(p); }
CallbackSettings callbackFromRecord(const QSqlRecord& r) { return callbackRow().read(r); }
QVariantMap callbackColumns(const CallbackSettings& c) { return callbackRow().values(c); }
PgmPhoneSettings pgmPhonesFromRecord(const QSqlRecord& r) { return pgmPhonesRow().read(r); }
QVariantMap pgmPhonesColumns(const PgmPhoneSettings& p) { return pgmPhonesRow().values(p); }

// The new value's type picks the comparison: a Bool or Int is compared after conversion, anything
// else as text; e.g. a stored "1" and a new true count as the same.
QVariantMap changedColumns(const QSqlRecord& stored, const QVariantMap& after) {
  QVariantMap changes;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    const QVariant old = stored.value(it.key());
    const QVariant& now = it.value();
    bool same = false;
    // A NULL stored value differs from any new value except an empty text, so columns that were
    // NULL are written on the first store.
    if (old.isNull()) same = false;
    else if (now.typeId() == QMetaType::Bool) same = old.toBool() == now.toBool();
    else if (now.typeId() == QMetaType::Int) same = old.toInt() == now.toInt();
    else same = old.toString() == now.toString();
    // A stored NULL text and an empty text are the same value to the page.
    if (old.isNull() && now.typeId() == QMetaType::QString && now.toString().isEmpty()) same = true;
    if (!same) changes.insert(it.key(), now);
  }
  return changes;
}

// ---- parameters block ---------------------------------------------------------

bool isProgramKey(const QString& keyText) { return keyText.size() == KeyDigits && IsNumericText(keyText, true); }

Encoded EncodeParametersBlock(const CommunicatorParams& p, const QString& programKey) {
  // Checks run in order (program key, each encryption key, APN, user name, password), and the
  // first failure is returned with no bytes.
  if (!isProgramKey(programKey)) return {{}, Refusal{str::GprsProgramKeyBad, str::GprsKeyErrorCaption}};
  for (const QString& key : p.keys)
    if (const auto problem = keyLeaveProblem(key)) return {{}, Refusal{*problem, str::GprsKeyErrorCaption}};
  if (!isSimText(p.apn, ApnChars)) return {{}, simRefusal(str::GprsApn, ApnChars)};
  if (!isSimText(p.userName, SimNameChars)) return {{}, simRefusal(str::GprsUserName, SimNameChars)};
  if (!isSimText(p.password, SimNameChars)) return {{}, simRefusal(str::GprsPassword, SimNameChars)};

  QByteArray block(ParamsBytes, '\0');
  for (int a = 0; a < StationAddresses; ++a) {
    const StationAddress& s = p.addresses[a];
    const int at = a * RecordBytes;
    putEndpoint(block, at, s.at);
    quint8 flags = 0;
    // Flag byte bits: 0x01 TCP, 0x02 encryption, 0x04 GPRS channel, 0x08 TCP/IP channel; e.g. TCP
    // with GPRS only gives 0x05.
    if (s.protocol == ProtocolTcp) flags |= 0x01;
    if (s.encryption) flags |= 0x02;
    if (s.channelGprs) flags |= 0x04;
    if (s.channelTcpip) flags |= 0x08;
    block[at + 18] = static_cast<char>(flags);
  }
  putText(block, ApnOffset, p.apn);
  putText(block, UserOffset, p.userName);
  putText(block, PasswordOffset, p.password);
  for (int s = 0; s < 2; ++s) {
    // Each of the two test slots is an hour byte followed by a minute byte, each clamped to 0 to
    // 255.
    block[TestOffset + 2 * s] = static_cast<char>(qBound(0, p.testHours[s], 255));
    block[TestOffset + 2 * s + 1] = static_cast<char>(qBound(0, p.testMinutes[s], 255));
  }
  for (int s = 0; s < 2; ++s) {
    // The key text is read as hex bytes and enciphered with the program key; a result whose length
    // is not one cipher block refuses the whole encoding, although the rest of the block is
    // already built.
    const cipher::CipherResult enciphered = cipher::EnCrypt(QByteArray::fromHex(p.keys[s].toLatin1()), programKey);
    if (!enciphered.ok() || enciphered.bytes.size() != cipher::BlockBytes)
      return {{}, Refusal{str::GprsCipherFailed.arg(enciphered.error), str::GprsKeyErrorCaption}};
    block.replace(KeyOffset[s], cipher::BlockBytes, enciphered.bytes);
  }
  return {block, std::nullopt};
}

bool DecodeParametersBlock(const QByteArray& block, const QString& programKey, CommunicatorParams& into,
                           Refusal* why) {
  if (block.size() < ParamsBytes) return false;
  if (!isProgramKey(programKey)) {
    if (why) *why = {str::GprsProgramKeyBad, str::GprsKeyErrorCaption};
    return false;
  }
  // All work happens on a copy, so into stays unchanged when a key cannot be deciphered.
  CommunicatorParams p = into;
  for (int s = 0; s < 2; ++s) {
    const cipher::CipherResult plain = cipher::DeCrypt(block.mid(KeyOffset[s], cipher::BlockBytes), programKey);
    if (!plain.ok()) {
      if (why) *why = {str::GprsCipherFailed.arg(plain.error), str::GprsKeyErrorCaption};
      return false;
    }
    // Deciphered keys come back as upper-case hex text, the form the encoder turns back into bytes
    // with fromHex.
    p.keys[s] = QString::fromLatin1(plain.bytes.toHex()).toUpper();
  }
  for (int a = 0; a < StationAddresses; ++a) {
    const int at = a * RecordBytes;
    StationAddress& s = p.addresses[a];
    s.at = takeEndpoint(block, at);
    const quint8 flags = byteAt(block, at + 18);
    // A clear bit 0 means UDP.
    s.protocol = (flags & 0x01) ? ProtocolTcp : ProtocolUdp;
    s.encryption = flags & 0x02;
    s.channelGprs = flags & 0x04;
    s.channelTcpip = flags & 0x08;
  }
  p.apn = takeText(block, ApnOffset, ApnField, printable);
  p.userName = takeText(block, UserOffset, SimField, printable);
  p.password = takeText(block, PasswordOffset, SimField, printable);
  for (int s = 0; s < 2; ++s) {
    // Test times are taken as raw bytes, 0 to 255, without further clamping.
    p.testHours[s] = byteAt(block, TestOffset + 2 * s);
    p.testMinutes[s] = byteAt(block, TestOffset + 2 * s + 1);
  }
  into = p;
  return true;
}

// ---- call-back block ------------------------------------------------------------

Encoded EncodeCallbackBlock(const CallbackSettings& c) {
  // Every phone of both entries is checked before any byte is written; the message names the phone
  // and whether it belongs to IP1 or IP2.
  for (int e = 0; e < 2; ++e)
    for (int i = 0; i < CallbackPhones; ++i)
      if (!isCallbackPhone(c.entries[e].phones[i]))
        return {{}, Refusal{str::GprsPhoneBad.arg(c.entries[e].phones[i], e == 0 ? str::GprsCallbackIP1 : str::GprsCallbackIP2),
                            str::GprsPhoneErrorCaption}};
  QByteArray block(CallbackBytes, '\0');
  for (int e = 0; e < 2; ++e) {
    const int at = e * CallbackRecordBytes;
    putEndpoint(block, at, c.entries[e].at);
    // Phone i of an entry starts at entry offset + 18 + PhoneChars * i and is written without a
    // terminator.
    for (int i = 0; i < CallbackPhones; ++i) putText(block, at + PhoneOffset + PhoneChars * i, c.entries[e].phones[i]);
  }
  return {block, std::nullopt};
}

bool DecodeCallbackBlock(const QByteArray& block, CallbackSettings& into) {
  // A short block returns false before anything changes; otherwise every endpoint and phone of
  // both entries is overwritten.
  if (block.size() < CallbackBytes) return false;
  for (int e = 0; e < 2; ++e) {
    const int at = e * CallbackRecordBytes;
    into.entries[e].at = takeEndpoint(block, at);
    // A number read back ends at its first non-digit (a comma included).
    for (int i = 0; i < CallbackPhones; ++i)
      into.entries[e].phones[i] = takeText(block, at + PhoneOffset + PhoneChars * i, PhoneChars, digitByte);
  }
  return true;
}

// ---- PGM-by-phone block ---------------------------------------------------------

QByteArray EncodePgmPhonesBlock(const PgmPhoneSettings& p) {
  QByteArray block(PgmPhonesBytes, '\0');
  for (int n = 0; n < PgmPhoneCount; ++n) {
    // An unknown PGM name gives index -1, which is sent as 0 (no output); bit 7 carries the
    // confirmation only when confirm is exactly 1. E.g. output 3 with confirmation gives 0x83.
    const int code = qMax(0, PgmItemNames().indexOf(p.pgm[n]));
    block[n] = static_cast<char>(code | (p.confirm[n] == 1 ? 0x80 : 0));
  }
  block[6] = p.anyPhone ? 1 : 0;
  // An unknown SMS language is sent as index 0.
  block[7] = static_cast<char>(qMax(0, SmsLanguageNames().indexOf(p.smsLanguage)));
  return block;
}

bool DecodePgmPhonesBlock(const QByteArray& received, PgmPhoneSettings& into) {
  if (received.size() < PgmPhonesBytes) return false;
  // Only the first PgmPhonesBytes bytes are used; later bytes of the reply are ignored.
  QByteArray block = received.left(PgmPhonesBytes);
  // A byte whose code lies beyond the last output is cleared whole, the
  // confirmation bit with it; bytes 6 and 7 go through the same filter.
  for (char& b : block)
    if ((static_cast<quint8>(b) & 0x7F) > PgmOutputs) b = 0;
  for (int n = 0; n < PgmPhoneCount; ++n) {
    const quint8 b = byteAt(block, n);
    // After the filter the low 7 bits are at most PgmOutputs, so the index stays inside the name
    // list, which holds PgmOutputs + 1 names.
    into.pgm[n] = PgmItemNames().at(b & 0x7F);
    into.confirm[n] = (b & 0x80) ? 1 : 0;
  }
  // Only bit 0 of byte 6 counts for the any-phone flag.
  into.anyPhone = byteAt(block, 6) & 0x01;
  const int language = byteAt(block, 7);
  // A language index past the list leaves the previous language in place; the filter above has
  // already cleared any byte above PgmOutputs to 0.
  if (language < SmsLanguageNames().size()) into.smsLanguage = SmsLanguageNames().at(language);
  return true;
}

}  // namespace orvane::gprs
