/*
 * Converts the 18 PGM output rows to and from the panel's 54-byte page and its 3-byte minutes
 * bitmap, and enforces the rules tying an output's type to its parameter, time and minutes flag.
 * Get decodes each page entry and then runs applyTypeRules on it for the current panel model. It
 * decodes the minutes flags separately and stores the changed rows one by one. Send encodes the
 * stored rows as they are, with no rule pass and no store. The minutes address has one Get-only
 * entry and one Send-only entry.
 */
#include "pages/Pgm.h"

#include "link/Link.h"
#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsSettings.h"

namespace orvane {

namespace pgmblock {
// Worked cases: output 5 is group 2 on model 0 but 5 on model 2; output 9 is 4 on model 0 and 5 on
// models 1 and 2. Every output above 10 is 5, and any number up to 2 is 0.
int numberGroup(int n, int model) {
  if (n <= 2) return 0;
  if (n <= 4) return 1;
  if (n <= 6) return model == 2 ? 5 : 2;
  if (n <= 8) return model == 2 ? 5 : 3;
  if (n <= 10) return model == 0 ? 4 : 5;
  return 5;
}
}  // namespace pgmblock

namespace {
// A linear search of a short list.
bool isOneOf(int t, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), t) != list.end(); }
// Types whose time can never count in minutes; the rules clear inMinutes for them.
const std::initializer_list<int> kNoMinutes = {5, 6, 7, 8, 15, 16, 17, 18, 19, 22, 23, 26, 41, 42};
// Types whose time must be at least 1; a 0 interval is raised to 1.
const std::initializer_list<int> kMinimumTime = {5, 6, 15, 16, 17, 22, 23, 26};
}  // namespace

// Number is bound ReadOnly, so it is read from the record but is not among the values the page
// writes back.
const RowColumns<PgmRow>& PgmRow::columns() {
  using namespace cols::pgm;
  using R = PgmRow;
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(Number, &R::number, ColumnUse::ReadOnly)
                                           .bind(Type, &R::type)
                                           .bind(Output, &R::output)
                                           .bind(Reason, &R::reason)
                                           .bind(ReasonNumber, &R::reasonNumber)
                                           .bind(Interval, &R::interval)
                                           .bind(InMinutes, &R::inMinutes)
                                           .bind(Description, &R::description);
  return columns;
}
PgmRow PgmRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }
QVariantMap PgmRow::values() const { return columns().values(*this); }

std::optional<int> pgmType(const PgmRow& row) { return fields::codeOf(pgm::PgmTypeNames(), row.type); }

// Does nothing when TYPE names no type. Otherwise the steps run in order: minutes flag, forced
// zero time for types 29 and 38, minimum time, then the parameter name and its cap. For example,
// type 8 on model 1 with reasonNumber 70 becomes a zone parameter capped at 68.
void applyTypeRules(PgmRow& row, int model) {
  const auto type = pgmType(row);
  if (!type) return;
  const int t = *type;
  if (isOneOf(t, kNoMinutes)) row.inMinutes = false;
  if (t == 29 || t == 38) row.interval = 0;
  if (isOneOf(t, kMinimumTime) && row.interval == 0) row.interval = 1;
  // Caps reasonNumber at m; values below it are left alone.
  auto atMost = [&](int m) {
    if (row.reasonNumber >= m) row.reasonNumber = m;
  };
  // Raises 0 or a negative number to 1.
  auto atLeastOne = [&] {
    if (row.reasonNumber <= 1) row.reasonNumber = 1;
  };
  if (t == 8) {
    row.reason = str::PgmReasonZone;
    atMost(model == 0 ? 84 : model == 1 ? 68 : 36);
  } else if (t == 12) {
    row.reason = str::PgmReasonZone;
    atMost(model == 0 ? 80 : model == 1 ? 64 : 32);
  } else if (t == 5) {
    row.reason = str::PgmReasonCode;
    atMost(97);
  } else if (isOneOf(t, {21, 22, 23, 24, 25, 33, 34, 37, 49, 50, 51})) {
    row.reason.clear();
    row.reasonNumber = 0;
  } else if (t == 26 || t == 38) {
    row.reason = str::PgmReasonKeypad;
    atMost(8);
    atLeastOne();
  } else if (t == 41 || t == 42) {
    row.reason = str::PgmReasonCard;
    atMost(99);
  } else if (t == 45) {
    row.reason = str::PgmReasonCardReader;
    atMost(4);
  } else {
    row.reason = str::PgmReasonPartition;
    atMost(4);
    if (t == 44) atLeastOne();
    if ((t == 46 || t == 47) && row.reasonNumber == 0 && row.interval == 0) row.interval = 1;
  }
}

// An unknown type becomes -1, so no rule matches it.
void applyTimeRules(PgmRow& row) {
  const int t = pgmType(row).value_or(-1);
  if (isOneOf(t, kMinimumTime) && row.interval == 0) row.interval = 1;
  if (t == 29 || t == 38) row.interval = 0;
  // Types 46 and 47 need a time when they have no partition, the same rule applyTypeRules applies.
  if ((t == 46 || t == 47) && row.interval == 0 && row.reasonNumber == 0) row.interval = 1;
}

void applyMinutesRule(PgmRow& row) {
  if (isOneOf(pgmType(row).value_or(-1), kNoMinutes)) row.inMinutes = false;
}

// Rows past the 18th are ignored, and missing rows leave their 3 bytes as zero, which is type 0.
// For example, type 27 at +12V gives 0x1B|0x80 = 0x9B.
QByteArray EncodePgmPage(const PgmRows& rows) {
  QByteArray out(pgmblock::PageSize, '\0');
  for (int i = 0; i < qMin<int>(rows.size(), pgmblock::Outputs); ++i) {
    const PgmRow& row = rows[i];
    quint8 b0 = quint8(pgmType(row).value_or(0));
    if (row.output == str::PgmOutput12V) b0 |= 0x80;
    out[3 * i] = char(b0);
    // Only the low 8 bits go out, so a number of 300 is sent as 44.
    out[3 * i + 1] = char(row.reasonNumber & 0xFF);
    out[3 * i + 2] = char(row.interval & 0xFF);
  }
  return out;
}

// Decodes only as many entries as the list already holds, up to 18; it never adds rows. The rules
// may then change what was decoded.
bool DecodePgmPage(const QByteArray& bytes, PgmRows& rows, int model) {
  if (bytes.size() < pgmblock::PageSize) return false;
  for (int i = 0; i < qMin<int>(rows.size(), pgmblock::Outputs); ++i) {
    PgmRow& row = rows[i];
    const quint8 b0 = quint8(bytes[3 * i]);
    // Bit 7 gives the state at rest; bits 0-6 give the type.
    row.output = (b0 & 0x80) ? str::PgmOutput12V : str::PgmOutput0V;
    if (auto name = fields::nameOf(pgm::PgmTypeNames(), b0 & 0x7F)) row.type = *name;
    row.reasonNumber = quint8(bytes[3 * i + 1]);
    row.interval = quint8(bytes[3 * i + 2]);
    applyTypeRules(row, model);
  }
  return true;
}

// Starts with every bit set (not in minutes) and clears bit i%8 of byte i/8 for each output
// counted in minutes. For example, the 10th output clears bit 1 of byte 1, making it 0xFD. Byte 2
// bits 2-7 stay 1.
QByteArray EncodePgmMinutesBlock(const PgmRows& rows) {
  QByteArray out(pgmblock::MinutesSize, char(0xFF));
  for (int i = 0; i < qMin<int>(rows.size(), pgmblock::Outputs); ++i) {
    if (rows[i].inMinutes) out[i / 8] = char(quint8(out[i / 8]) & ~(1u << (i % 8)));
  }
  return out;
}

bool DecodePgmMinutesBlock(const QByteArray& bytes, PgmRows& rows) {
  if (bytes.size() < pgmblock::MinutesSize) return false;
  for (int i = 0; i < qMin<int>(rows.size(), pgmblock::Outputs); ++i) {
    // A 0 bit means minutes, the inverse of the usual flag sense.
    rows[i].inMinutes = ((quint8(bytes[i / 8]) >> (i % 8)) & 1) == 0;
  }
  return true;
}

std::optional<PgmRows> PgmPage::loadRows(qint64 customerId) {
  // Asks for the customer's rows with the 18 expected, and converts the records in the order they
  // arrive.
  const auto records = readRows(cols::pgm::Table.text(), customerId, pgmblock::Outputs);
  if (!records) return std::nullopt;
  PgmRows rows;
  for (const QSqlRecord& r : *records) rows << PgmRow::fromRecord(r);
  return rows;
}

namespace {

// panelModel: the model the page's PGM types are decoded for.
BlockTable<PgmRows> pgmBlocks(int panelModel) {
  // Decoding needs the panel model because the type rules cap parameters per model. Encoding does
  // not.
  BlockTable<PgmRows> t;
  // Send shows 40 for both blocks, as it always has.
  t.blocks = {
      {BlockPlace::page(pgmblock::PageNumber), pgmblock::PageSize, 40, {str::PgmGet, str::PgmSend},
       [panelModel](const QByteArray& b, PgmRows& rows) { return DecodePgmPage(b, rows, panelModel); },
       EncodePgmPage},
      {BlockPlace::memory(pgmblock::MinutesAddress), pgmblock::MinutesSize, 80, {str::PgmGet, str::PgmSend},
       DecodePgmMinutesBlock, {}, BlockUse::GetOnly},
      {BlockPlace::memory(pgmblock::MinutesAddress), pgmblock::MinutesSize, 40, {str::PgmGet, str::PgmSend}, {},
       EncodePgmMinutesBlock, BlockUse::SendOnly},
  };
  return t;
}

}  // namespace

// The model is read from the shell at the time of each transfer, and storeEachRow compares every
// row before and after.
TransferResult PgmPage::get() {
  auto h = handler<PgmRows>();
  h.load = [](const PagePin& pin) { return loadRows(pin.customerId); };
  h.store = storeThenShow<PgmRows>(
      [](const PgmRows& before, const PgmRows& after) { return storeEachRow(cols::pgm::Table.text(), before, after); });
  return runGet(h, pgmBlocks(shell().panel.model));
}

// No store handler: the rows are sent as stored, and nothing decoded comes back into them.
TransferResult PgmPage::send() {
  auto h = handler<PgmRows>();
  h.load = [](const PagePin& pin) { return loadRows(pin.customerId); };
  return runSend(h, pgmBlocks(shell().panel.model));
}

}  // namespace orvane
