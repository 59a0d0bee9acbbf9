/*
 * Converts the remote-access settings between the customer's Downloading row and the 11-byte panel
 * page, and runs their Get and Send. codeValue turns the code texts into numbers, putCode writes
 * each as three bytes, and codeText reads them back as four upper-case digits. shownValues clamps
 * the rings on both paths. load and store read and write the row's first record, and store writes
 * only the columns that changed. accessBlocks pairs the decoder and the encoder for the transfer
 * runner; getFromPanel and sendToPanel fill a shared handler with their own store, load and check
 * steps.
 */
#include "peripherals/AccessSettings.h"

#include <QSqlRecord>
#include <QVariantMap>

#include "database/Columns.h"
#include "database/DataModule.h"
#include "link/FrameCodec.h"
#include "link/TransferRunner.h"
#include "pages/PageTransfer.h"
#include "platform/Messages.h"
#include "platform/strings/StringsAccess.h"

namespace orvane::access {

namespace {

using namespace cols::downloading;
// The table name and its key column, shared by load and store; the key picks the record that
// editRow changes.
const QString kTable = Table.text();
const QString kKey = Table.keyText();

// Value of one hexadecimal digit in either letter case, e.g. 'c' gives 12; -1 for any other
// character, which codeValue and isCodeKey both treat as a refusal.
int hexDigit(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

// Three page bytes per code: high byte, low byte, then a zero; e.g. 0x12AB at offset 3 fills bytes
// 3, 4 and 5 with 12 AB 00.
void putCode(QByteArray& page, int offset, quint16 code) {
  page[offset] = static_cast<char>(code >> 8);
  page[offset + 1] = static_cast<char>(code & 0xFF);
  page[offset + 2] = 0;
}

}  // namespace

std::optional<quint16> codeValue(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  quint32 v = 0;
  for (const QChar c : text) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    // Masking after every digit keeps v within 16 bits for a text of any length: "12345" runs 0x1,
    // 0x12, 0x123, 0x1234, 0x12345, masked to 0x2345.
    v = ((v << 4) | quint32(d)) & 0xFFFF;  // only the low 16 bits count
  }
  return static_cast<quint16>(v);
}

QString codeText(quint8 high, quint8 low) {
  // E.g. bytes 0A 05 give 0xA05, which QString::number writes as "a05"; upper-cased that is "A05",
  // and padded to four digits "0A05".
  return QString::number((high << 8) | low, 16).toUpper().rightJustified(CodeDigits, QLatin1Char('0'));
}

AccessValues shownValues(AccessValues values) {
  // A rings value of 120 becomes 99 and -3 becomes 0; the codes pass unchanged.
  values.rings = qBound(0, values.rings, MaxRings);
  return values;
}

Encoded EncodeAccessSettings(const AccessValues& v) {
  Encoded out;
  // Length checks come before the hex check, so a panel code of "12" reports PanelCode even when
  // another code is not hexadecimal; a text longer than four characters passes here and is folded
  // by codeValue.
  if (v.panelCode.size() < CodeDigits) {
    out.error = EncodeError::PanelCode;
    return out;
  }
  if (v.accessCode.size() < CodeDigits) {
    out.error = EncodeError::AccessCode;
    return out;
  }
  if (!v.callbackCode.isEmpty() && v.callbackCode.size() < CodeDigits) {
    out.error = EncodeError::CallbackCode;
    return out;
  }
  const auto panel = codeValue(v.panelCode);
  const auto accessCode = codeValue(v.accessCode);
  // An empty callback code counts as valid with value 0, so NotHex can come only from the two
  // required codes or from a non-empty callback code.
  const auto callback = v.callbackCode.isEmpty() ? std::optional<quint16>(0) : codeValue(v.callbackCode);
  if (!panel || !accessCode || !callback) {
    out.error = EncodeError::NotHex;
    return out;
  }
  // Example: panel "1234", access "ABCD", no callback, bypass on and 8 rings give 12 34 00 AB CD
  // 00 FF FF FF 01 08.
  QByteArray page(PageBytes, '\0');
  putCode(page, 0, *panel);
  putCode(page, 3, *accessCode);
  if (v.callbackCode.isEmpty()) {
    page[6] = page[7] = page[8] = static_cast<char>(0xFF);
  } else {
    putCode(page, 6, *callback);
  }
  page[9] = v.answerMachineBypass ? 1 : 0;
  // The rings byte is clamped to 0 to 99 here too, so a stored 150 is sent as 99.
  page[10] = static_cast<char>(shownValues(v).rings);
  out.bytes = page;
  return out;
}

std::optional<AccessValues> DecodeAccessSettings(const QByteArray& page) {
  // A short reply returns before any byte is read; the extra bytes of a longer reply are ignored.
  if (page.size() < PageBytes) return std::nullopt;
  auto at = [&](int i) { return static_cast<quint8>(page.at(i)); };
  AccessValues v;
  v.panelCode = codeText(at(0), at(1));
  v.accessCode = codeText(at(3), at(4));
  // Only byte 8 decides presence: FF there gives an empty callback code whatever bytes 6 and 7
  // hold; otherwise bytes 6 and 7 are shown even when both are zero, as "0000".
  v.callbackCode = at(8) == 0xFF ? QString() : codeText(at(6), at(7));
  v.answerMachineBypass = at(9) != 0;
  v.rings = at(10);
  // shownValues limits the raw rings byte (0 to 255) to at most 99 before the values reach the
  // page.
  return shownValues(v);
}

QString encodeErrorText(EncodeError error) {
  switch (error) {
    case EncodeError::PanelCode: return str::AccessEncodePanelCode;
    case EncodeError::AccessCode: return str::AccessEncodeAccessCode;
    case EncodeError::CallbackCode: return str::AccessEncodeCallbackCode;
    case EncodeError::NotHex: return str::AccessEncodeNotHex;
    case EncodeError::None: break;
  }
  // EncodeError::None has no message and yields an empty string.
  return {};
}

bool codeTextStays(CodeField field, const QString& text) {
  // E.g. "12" in any field, or an empty panel or access code, goes back to its entry text; an
  // empty callback code stays, because it means no code.
  if (text.size() == CodeDigits) return true;
  return field == CodeField::Callback && text.isEmpty();
}

bool isCodeKey(QChar c) { return hexDigit(c) >= 0; }

std::optional<AccessValues> load(qint64 customerId) {
  const auto rows = readCustomerRows(kTable, customerId);
  // A failed table read and a customer without a row both give nullopt.
  if (!rows || rows->isEmpty()) return std::nullopt;
  // Only the first record is read; the table keeps one row per customer.
  const QSqlRecord& r = rows->first();
  AccessValues v;
  v.panelCode = r.value(DeviceCode.text()).toString();
  v.accessCode = r.value(AccessCode.text()).toString();
  v.callbackCode = r.value(CallbackCode.text()).toString();
  v.answerMachineBypass = r.value(AutoanswerBypass.text()).toBool();
  v.rings = r.value(Rings.text()).toInt();
  return v;
}

bool store(qint64 customerId, const AccessValues& v) {
  const auto rows = readCustomerRows(kTable, customerId);
  if (!rows || rows->isEmpty() || !DataModule1) return false;
  const QSqlRecord& r = rows->first();
  // Only what changed is written, so that nothing opens the customer
  // transaction without a change.
  QVariantMap changes;
  auto text = [&](const QString& column, const QString& value) {
    // Text columns compare as strings, so a NULL stored text equals an empty value and is not
    // rewritten.
    if (r.value(column).toString() != value) changes.insert(column, value);
  };
  text(DeviceCode.text(), v.panelCode);
  text(AccessCode.text(), v.accessCode);
  text(CallbackCode.text(), v.callbackCode);
  const QString bypass = AutoanswerBypass.text();
  // The flag and the rings are written whenever the stored value is NULL, even when the converted
  // value would compare equal.
  if (r.value(bypass).isNull() || r.value(bypass).toBool() != v.answerMachineBypass)
    changes.insert(bypass, v.answerMachineBypass);
  const QString rings = Rings.text();
  if (r.value(rings).isNull() || r.value(rings).toInt() != v.rings) changes.insert(rings, v.rings);
  // When nothing changed the call succeeds without going through the data module.
  if (changes.isEmpty()) return true;
  return DataModule1->editRow(kTable, r.value(kKey), changes);
}

std::optional<AccessValues> loadCurrent() {
  if (!DataModule1) return std::nullopt;
  // The customer is taken from the page pinned as current at the time of the call.
  return load(PagePin::current().customerId);
}

bool storeCurrent(const AccessValues& v) {
  if (!DataModule1) return false;
  return store(PagePin::current().customerId, v);
}

// The decode lambda leaves v untouched for a short page and reports this by returning false; the
// encode lambda returns the empty bytes of a refused encoding.
BlockTable<AccessValues> accessBlocks() {
  BlockTable<AccessValues> t;
  t.blocks = {
      {BlockPlace::page(page::Access), PageBytes, 50, {str::AccessReading, str::AccessSending},
       [](const QByteArray& bytes, AccessValues& v) {
         const auto decoded = DecodeAccessSettings(bytes);
         if (decoded) v = *decoded;
         return decoded.has_value();
       },
       [](const AccessValues& v) { return EncodeAccessSettings(v).bytes; }},
  };
  return t;
}

namespace {

// Fields shared by Get and Send: the link, the sender, the pending-edit commit and a loader that
// reads the pinned customer's row; each direction then adds its own store or check.
PageHandler<AccessValues> handler(Link& link, QObject* sender, const std::function<void()>& commitPendingEdit) {
  PageHandler<AccessValues> h;
  h.link = &link;
  h.sender = sender;
  h.commitPendingEdit = commitPendingEdit;
  h.load = [](const PagePin& pin) { return load(pin.customerId); };
  return h;
}

}  // namespace

TransferResult getFromPanel(Link& link, QObject* sender, const std::function<void()>& commitPendingEdit) {
  PageHandler<AccessValues> h = handler(link, sender, commitPendingEdit);
  // Only the values after the transfer are stored; store writes just the columns that differ from
  // the row.
  h.store = [](const PagePin& pin, const AccessValues&, const AccessValues& after) {
    return store(pin.customerId, after);
  };
  return runGet(h, accessBlocks());
}

TransferResult sendToPanel(Link& link, QObject* sender, const std::function<void()>& commitPendingEdit) {
  PageHandler<AccessValues> h = handler(link, sender, commitPendingEdit);
  // The loader is wrapped so that the values pass through shownValues, and the given callback
  // writes the shown values to the pinned customer's row.
  h.load = loadAsShown<AccessValues>(
      h.load, shownValues,
      [](const PagePin& pin, const AccessValues&, const AccessValues& shown) { return store(pin.customerId, shown); });
  // A code of the wrong length (or not hexadecimal, written outside this
  // page) stops the Send with its message; the end of the transfer is seen
  // as after any Send.
  h.check = [](const PagePin&, const AccessValues& v) {
    // The check encodes only to learn the error; the block's own encoder builds the bytes again
    // for the send.
    const EncodeError error = EncodeAccessSettings(v).error;
    if (error == EncodeError::None) return Refusal::None;
    messageBox(encodeErrorText(error), str::AccessErrorCaption, mb::Error);
    return Refusal::WithFinalStep;
  };
  return runSend(h, accessBlocks());
}

}  // namespace orvane::access
