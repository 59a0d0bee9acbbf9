/*
 * Converts the reporting page between its stored rows and the panel's byte layouts, and runs its
 * transfers. ReportingRow and ReportCodeRow each bind their columns once. The Encode and Decode
 * pairs map those rows to the 122-byte page, the 6-byte test-code block and bit 0 of the VoIP
 * byte. reportingBlocks lists these blocks for runGet and runSend, loadImage gathers the
 * parameters row and the event codes, and storeImage writes back only what changed. Send encodes
 * the clamped row and checks every encoding in its check step. It also reads the panel's VoIP byte
 * before writing it, so that byte's other bits go back unchanged.
 */
#include "pages/Reporting.h"

#include "link/Link.h"
#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "platform/strings/StringsSettings.h"

namespace orvane {

const RowColumns<ReportingRow>& ReportingRow::columns() {
  using namespace cols::encoderParameters;
  using R = ReportingRow;
  // Built once on first use. Each ColumnSet fills its two-element array in order, and the two
  // OverVoip columns are bound one by one to voipA and voipB.
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(Attempts, &R::attempts)
                                           .bind(Format, &R::format)
                                           .bind(EventsToSend, &R::eventsToSend)
                                           .bind(TestCode, &R::testCode)
                                           .bind(TestDays, &R::testDays)
                                           .bind(PerHours, &R::perHours)
                                           .bind(TestTime, &R::testTime)
                                           .bind(AccountA, &R::accountA)
                                           .bind(AccountB, &R::accountB)
                                           .bind(OverVoip[0], &R::voipA)
                                           .bind(OverVoip[1], &R::voipB);
  return columns;
}
ReportingRow ReportingRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }
QVariantMap ReportingRow::values() const { return columns().values(*this); }

const RowColumns<ReportCodeRow>& ReportCodeRow::columns() {
  using namespace cols::encoder;
  using R = ReportCodeRow;
  // The events and their names are fixed: only the code is written back.
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(Serial, &R::serial, ColumnUse::ReadOnly)
                                           .bind(Description, &R::description, ColumnUse::ReadOnly)
                                           .bind(Code, &R::code);
  return columns;
}
ReportCodeRow ReportCodeRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }

// Gives an empty text for None; report-code and test-time faults carry their detail into the
// message.
QString ReportingFault::text() const {
  switch (kind) {
    case TestCode: return str::EncoderTestCodeBad;
    case AccountCode: return str::EncoderAccountLength;
    case ReportCode: return str::EncoderReportCodeBad.arg(detail);
    case TestTime: return str::EncoderTestTimeBad.arg(detail);
    case None: break;
  }
  return {};
}

QString ReportingFault::caption() const { return kind == TestTime ? str::TimesErrorCaption : str::EncoderErrorCaption; }

namespace {

// Null means no code. Otherwise the text is trimmed and parsed, so " 45 " gives 45, while "1000",
// "-1" and "abc" give nullopt.
std::optional<int> validTestCode(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  const int n = v.toString().trimmed().toInt(&ok);
  if (!ok || n < 0 || n > 999) return std::nullopt;
  return n;
}

// An account code entry: 4 hexadecimal digits, or empty for none.
std::optional<QByteArray> accountEntry(const QString& text) {
  // FF FF FF marks an unused account slot.
  if (text.isEmpty()) return QByteArray(3, char(0xFF));
  if (text.size() != 4) return std::nullopt;
  const auto v = fields::hexValue(text);
  if (!v) return std::nullopt;
  // For example, "1A2F" gives the bytes 1A 2F 00.
  QByteArray e(3, '\0');
  e[0] = char(*v >> 8);
  e[1] = char(*v & 0xFF);
  return e;
}

}  // namespace

ReportingRow shownRow(ReportingRow row) {
  // Each count is moved to the nearest value its control can show; a stored perHours of 0 becomes
  // 1, and attempts of 150 becomes 99.
  for (int& attempts : row.attempts) attempts = reporting::AttemptsSpan.clamp(attempts);
  row.testDays = reporting::TestDaysSpan.clamp(row.testDays);
  row.perHours = reporting::PerHoursSpan.clamp(row.perHours);
  return row;
}

std::optional<QByteArray> EncodeEncoderPage(const ReportingRow& stored, const ReportCodeRows& codes,
                                            ReportingFault* fault) {
  // The page is built from the shown row, so the panel gets exactly what the controls display.
  const ReportingRow row = shownRow(stored);
  auto fail = [&](ReportingFault::Kind k, const QString& detail = {}) -> std::optional<QByteArray> {
    // The fault is filled only when the caller asks for one; on any fault no bytes are returned at
    // all.
    if (fault) *fault = {k, detail};
    return std::nullopt;
  };
  QByteArray out(reporting::PageSize, '\0');
  // The byte order is B then A, the reverse of the row's array.
  out[0] = char(row.attempts[1] & 0xFF);
  out[1] = char(row.attempts[0] & 0xFF);
  for (int c = 0; c < 2; ++c) {
    // The format's index plus one goes in the low nibble, with 0 for an unknown name, and the
    // event class in the high nibble. Format index 2 with class 1 gives 0x13.
    const int format = fields::codeOf(encoder::ReportingFormatNames(), row.format[c]).value_or(-1) + 1;
    const int cls = fields::codeOf(encoder::EventClassNames(), row.eventsToSend[c]).value_or(0);
    out[2 + c] = char(format + cls * 16);
  }
  out[4] = char(row.testDays);
  out[5] = char(row.perHours);
  // The time is only needed when tests run at all; an unparsable time is refused, and its text is
  // the fault's detail.
  if (row.testDays > 0) {
    const auto t = fields::parseTime(row.testTime);
    if (!t) return fail(ReportingFault::TestTime, row.testTime);
    out[6] = char(t->hour());
    out[7] = char(t->minute());
  } else {
    out[6] = out[7] = char(0xFF);
  }
  // Centre A's codes go to bytes 12, 15, 18 and 21; centre B's to 24, 27, 30 and 33.
  for (int p = 0; p < 4; ++p) {
    const auto a = accountEntry(row.accountA[p]);
    if (!a) return fail(ReportingFault::AccountCode, row.accountA[p]);
    out.replace(12 + 3 * p, 3, *a);
  }
  for (int p = 0; p < 4; ++p) {
    const auto b = accountEntry(row.accountB[p]);
    if (!b) return fail(ReportingFault::AccountCode, row.accountB[p]);
    out.replace(24 + 3 * p, 3, *b);
  }
  // Event i takes bytes 36+2i and 37+2i, so the 41st event ends at byte 117. An empty code is FF
  // FF, and a bad code is refused with its 1-based event number.
  for (int i = 0; i < qMin<int>(codes.size(), reporting::Events); ++i) {
    const QString& code = codes[i].code;
    if (code.isEmpty()) {
      out[36 + 2 * i] = out[37 + 2 * i] = char(0xFF);
      continue;
    }
    const auto v = fields::hexValue(code, 2);
    if (!v) return fail(ReportingFault::ReportCode, QString::number(i + 1));
    out[36 + 2 * i] = char(*v);
    out[37 + 2 * i] = 0;
  }
  return out;
}

bool DecodeEncoderPage(const QByteArray& bytes, ReportingRow& row, ReportCodeRows& codes) {
  // A short buffer changes nothing in the row or codes.
  if (bytes.size() < reporting::PageSize) return false;
  row.attempts[1] = quint8(bytes[0]);
  row.attempts[0] = quint8(bytes[1]);
  for (int c = 0; c < 2; ++c) {
    const quint8 b = quint8(bytes[2 + c]);
    // A format or event class outside the known names leaves the stored text as it was.
    if ((b & 0x0F) >= 1 && (b & 0x0F) <= 8) row.format[c] = encoder::ReportingFormatNames().at((b & 0x0F) - 1);
    if (auto name = fields::nameOf(encoder::EventClassNames(), b >> 4)) row.eventsToSend[c] = *name;
  }
  row.testDays = quint8(bytes[4]);
  // PER_HOURS is taken from the panel only when the day count read is 0; otherwise the stored
  // value stays.
  if (row.testDays == 0) row.perHours = quint8(bytes[5]);
  const int hour = quint8(bytes[6]), minute = quint8(bytes[7]);
  // Anything but a time of day (the FF marker included) keeps the stored time.
  if (hour <= 23 && minute <= 59) row.testTime = fields::storedTimeText(hour, minute);
  for (int p = 0; p < 4; ++p) {
    // The third byte decides: FF means no code, anything else turns the first two bytes into four
    // hex digits.
    auto entry = [&](int at) {
      return quint8(bytes[at + 2]) == 0xFF ? QString() : fields::hex4Text(quint8(bytes[at]), quint8(bytes[at + 1]));
    };
    row.accountA[p] = entry(12 + 3 * p);
    row.accountB[p] = entry(24 + 3 * p);
  }
  for (int i = 0; i < qMin<int>(codes.size(), reporting::Events); ++i) {
    // A second byte of FF means the event has no code.
    codes[i].code = quint8(bytes[37 + 2 * i]) == 0xFF ? QString() : fields::hex2Text(quint8(bytes[36 + 2 * i]));
  }
  return true;
}

std::optional<QByteArray> EncodeTestCodes(const ReportingRow& row) {
  // Each centre takes three bytes, A at 0-2 and B at 3-5; 602 becomes 06 00 02. One missing or
  // out-of-range code fails the whole block.
  QByteArray out(reporting::TestCodesSize, '\0');
  for (int c = 0; c < 2; ++c) {
    const auto n = validTestCode(row.testCode[c]);
    if (!n) return std::nullopt;
    out[3 * c] = char(*n / 100);
    out[3 * c + 1] = char(*n / 10 % 10);
    out[3 * c + 2] = char(*n % 10);
  }
  return out;
}

bool DecodeTestCodes(const QByteArray& bytes, ReportingRow& row) {
  if (bytes.size() < reporting::TestCodesSize) return false;
  for (int c = 0; c < 2; ++c) {
    // Each byte's decimal text is joined, so 06 00 02 reads as 602. A byte above 9 adds digits: 0A
    // 00 02 gives "1002", which is above 999 and falls back to the default.
    const QString text = QString::number(quint8(bytes[3 * c])) + QString::number(quint8(bytes[3 * c + 1])) +
                         QString::number(quint8(bytes[3 * c + 2]));
    const long long n = text.toLongLong();
    row.testCode[c] = n > 999 ? reporting::DefaultTestCode : int(n);
  }
  return true;
}

quint8 EncodeVoipByte(const ReportingRow& row, quint8 panelByte) {
  // Only bit 0 changes: a panel byte of 0x86 with voipA set gives 0x87.
  return row.voipA ? (panelByte | 0x01) : (panelByte & 0xFE);
}

// voipB is never read from the panel.
void DecodeVoipByte(quint8 byte, ReportingRow& row) { row.voipA = byte & 0x01; }

bool reportCodeTextAccepted(const QString& text, bool account) {
  return text.isEmpty() || (account ? fields::isHexText(text) : fields::isDigitText(text));
}

bool accountCodeStays(const QString& text) { return text.isEmpty() || text.size() == 4; }

bool testCodeStays(const QString& text) { return validTestCode(text).has_value(); }

QString normalizedReportCode(const QString& text) {
  // For example, "a" becomes "A0" and "1f" becomes "1F".
  if (text.size() == 1) return text.toUpper() + QLatin1Char('0');
  return text.toUpper();
}

// --- transfers -----------------------------------------------------------------

std::optional<ReportingRow> ReportingPage::loadRow(qint64 customerId) {
  const auto r = readSingleRow(cols::encoderParameters::Table.text(), customerId);
  if (!r) return std::nullopt;
  return ReportingRow::fromRecord(*r);
}

std::optional<ReportCodeRows> ReportingPage::loadCodes(qint64 customerId) {
  // Reads at most reporting::Events code rows; a failed read gives nullopt rather than a short
  // list.
  const auto records = readRows(cols::encoder::Table.text(), customerId, reporting::Events);
  if (!records) return std::nullopt;
  ReportCodeRows rows;
  for (const QSqlRecord& r : *records) rows << ReportCodeRow::fromRecord(r);
  return rows;
}

namespace {

// The parameters row and the event codes; for Send also the panel's VoIP
// byte, read just before it is written back.
struct ReportingImage {
  ReportingRow row;
  ReportCodeRows codes;
  // Stays 0 until the read-on-send block fills it.
  quint8 panelVoip = 0;
  bool operator==(const ReportingImage&) const = default;
};

BlockTable<ReportingImage> reportingBlocks() {
  using I = ReportingImage;
  BlockTable<I> t;
  const BlockCaptions codes{str::EncoderGetCodes, str::EncoderSendCodes};
  // The page's first 70 bytes and its remaining 52 have no decoders of their own; the whole page
  // goes through decodeImage and encodeImage. The test codes and the VoIP byte are separate memory
  // blocks, and the three VoIP entries split reading for Get, reading before Send, and writing.
  t.blocks = {
      {BlockPlace::page(reporting::PageNumber), reporting::FirstPart, 30, {str::EncoderGetPage, str::EncoderSendPage},
       {}, {}, BlockUse::GetAndSend, true},
      {BlockPlace::nextPart(), reporting::PageSize - reporting::FirstPart, 60, codes, {}, {}},
      {BlockPlace::memory(reporting::TestCodesAddress), reporting::TestCodesSize, 80, codes,
       [](const QByteArray& b, I& i) { return DecodeTestCodes(b, i.row); },
       [](const I& i) { return EncodeTestCodes(i.row).value_or(QByteArray()); }},
      {BlockPlace::memory(reporting::VoipAddress), 1, 90, codes,
       [](const QByteArray& b, I& i) {
         DecodeVoipByte(quint8(b[0]), i.row);
         return true;
       },
       {}, BlockUse::GetOnly},
      // The byte's other bits belong to other settings of this very panel:
      // read them now, never from an earlier Get of perhaps another panel.
      {BlockPlace::memory(reporting::VoipAddress), 1, 85, codes,
       [](const QByteArray& b, I& i) {
         i.panelVoip = quint8(b[0]);
         return true;
       },
       {}, BlockUse::ReadOnSend},
      {BlockPlace::memory(reporting::VoipAddress), 1, 90, codes, {},
       [](const I& i) { return QByteArray(1, char(EncodeVoipByte(i.row, i.panelVoip))); }, BlockUse::SendOnly},
  };
  t.decodeImage = [](const QByteArray& page, I& i) { return DecodeEncoderPage(page, i.row, i.codes); };
  // With no fault to report, a page that cannot be built becomes an empty array; Send's check
  // refuses such a row first.
  t.encodeImage = [](const I& i) { return EncodeEncoderPage(i.row, i.codes, nullptr).value_or(QByteArray()); };
  return t;
}

std::optional<ReportingImage> loadImage(qint64 customerId) {
  const auto row = ReportingPage::loadRow(customerId);
  const auto codes = ReportingPage::loadCodes(customerId);
  // Both reads must succeed; panelVoip starts at 0.
  if (!row || !codes) return std::nullopt;
  return ReportingImage{*row, *codes};
}

bool storeImage(const ReportingImage& before, const ReportingImage& after) {
  // The parameters row is handed over with its before and after values.
  bool ok = storeRowValues(cols::encoderParameters::Table.text(), after.row.key, before.row.values(), after.row.values());
  // Only codes whose text changed are written, as far as the shorter list goes. The write comes
  // before "&& ok", so a failed write never skips the writes after it.
  for (int i = 0; i < qMin(after.codes.size(), before.codes.size()); ++i) {
    if (after.codes[i].code != before.codes[i].code)
      ok = writeTableRow(cols::encoder::Table.text(), after.codes[i].key,
                         ReportCodeRow::columns().values(after.codes[i])) &&
           ok;
  }
  return ok;
}

}  // namespace

TransferResult ReportingPage::get() {
  auto h = handler<ReportingImage>();
  h.load = [](const PagePin& pin) { return loadImage(pin.customerId); };
  h.store = storeThenShow<ReportingImage>(storeImage);
  return runGet(h, reportingBlocks());
}

TransferResult ReportingPage::send() {
  auto h = handler<ReportingImage>();
  // The stored row is mapped to its shown form; the store step then saves that form.
  h.load = loadAsShown<ReportingImage>(
      [](const PagePin& pin) { return loadImage(pin.customerId); },
      [](const ReportingImage& stored) { return ReportingImage{shownRow(stored.row), stored.codes, stored.panelVoip}; },
      storeThenShow<ReportingImage>(storeImage));
  // The test codes are checked first, then the whole page; the first fault found gives the
  // refusal's message and caption.
  h.check = [](const PagePin&, const ReportingImage& i) {
    if (!EncodeTestCodes(i.row)) return refusal(str::EncoderTestCodeBad, str::EncoderErrorCaption);
    ReportingFault fault;
    if (!EncodeEncoderPage(i.row, i.codes, &fault)) return refusal(fault.text(), fault.caption());
    return Refusal::None;
  };
  return runSend(h, reportingBlocks());
}

}  // namespace orvane
