#pragma once
// The panel's remote-access settings (panel page 8, 11 bytes) and the rules
// of the access-settings page, without widgets.
//
//   byte 0-1  panel code, high byte first; byte 2 = 0
//   byte 3-4  access code;                  byte 5 = 0
//   byte 6-7  callback-bypass code;         byte 8 = 0, or FF FF FF for none
//   byte 9    answering-machine bypass (1 on, 0 off)
//   byte 10   rings before the panel answers
//
// A code is its text read as a hexadecimal number, low 16 bits, high byte
// first. Byte 8 alone says whether a callback-bypass code is present.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "pages/PageTransfer.h"

namespace orvane {
class Link;
}  // namespace orvane

namespace orvane::access {

inline constexpr int PageBytes = 11;
inline constexpr int CodeDigits = 4;
inline constexpr int MaxRings = 99;

// What the page shows and the Downloading row stores.
struct AccessValues {
  QString panelCode;     // DEVICE_CODE
  QString accessCode;    // ACCESS_CODE
  QString callbackCode;  // CALLBACK_CODE, empty for none
  bool answerMachineBypass = false;  // AUTOANSWER_BYPASS
  int rings = 8;                     // RINGS
  bool operator==(const AccessValues&) const = default;
};

enum class EncodeError { None, PanelCode, AccessCode, CallbackCode, NotHex };

struct Encoded {
  QByteArray bytes;  // the 11 page bytes when error is None
  EncodeError error = EncodeError::None;
};

// The hexadecimal value of a code text (low 16 bits); nullopt when empty or
// not hexadecimal.
std::optional<quint16> codeValue(const QString& text);
// Two bytes as four upper-case hexadecimal digits.
QString codeText(quint8 high, quint8 low);

// The values as the page shows them: the rings within the spin's 0 to 99.
// The decoder stores them so, the encoder sends them so, and Send first
// stores them when the row held otherwise.
AccessValues shownValues(AccessValues values);

// Checks the codes in order (panel, access, callback; only the first failure
// counts) and builds the page. Texts shorter than 4 characters fail; a code
// that is not hexadecimal fails with NotHex instead of being sent.
Encoded EncodeAccessSettings(const AccessValues& values);
// Decodes the page; nullopt when fewer than 11 bytes are given (nothing is
// read past the reply). A rings byte above 99 is taken as 99.
std::optional<AccessValues> DecodeAccessSettings(const QByteArray& page);

// The message box (text, caption) of an encoder refusal.
QString encodeErrorText(EncodeError error);

enum class CodeField { Panel, Access, Callback };
// Leaving a code edit: true when the text stays (4 characters, or an empty
// callback-bypass code); false when the text kept on entry comes back.
bool codeTextStays(CodeField field, const QString& text);
// Typing in a code edit: only hexadecimal digits (and Backspace) pass.
bool isCodeKey(QChar c);

// A customer's Downloading row (through the data module). Nothing when
// there is no such customer or no row.
std::optional<AccessValues> load(qint64 customerId);
// Writes the changed columns of a customer's row (opens the customer
// transaction as every edit does). False when there is no row.
bool store(qint64 customerId, const AccessValues& values);
// The same for the current customer.
std::optional<AccessValues> loadCurrent();
bool storeCurrent(const AccessValues& values);

// The page's one block: panel page 8, progress 50.
BlockTable<AccessValues> accessBlocks();

// Get: the reply goes into the Downloading row of the customer current when
// the Get starts. Send: commitPendingEdit stores what is being typed, the
// row is brought to what the page shows, then checked (a refusal shows its
// message before anything is locked, sends nothing, and ends as a transfer
// ends) and encoded.
TransferResult getFromPanel(Link& link, QObject* sender, const std::function<void()>& commitPendingEdit = {});
TransferResult sendToPanel(Link& link, QObject* sender, const std::function<void()>& commitPendingEdit = {});

}  // namespace orvane::access
