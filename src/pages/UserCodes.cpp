/*
 * Converts the user-code and technician rows to and from the panel's single codes image and runs
 * its transfers. EncodeCodes checks the rows while packing them, so send's check runs it to refuse
 * bad rows before anything is sent. DecodeCodes fills the rows back from a received image.
 * codesBlocks slices the image into seven 70-byte frames plus one trailing byte. The apply and
 * validate helpers keep a row's level, rights and controls consistent while it is edited, and
 * deleteCard writes one card slot directly.
 */
#include "pages/UserCodes.h"

#include "link/Link.h"
#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "platform/Messages.h"
#include "platform/strings/StringsSettings.h"

namespace orvane {

namespace usercodes {

// Card 1 sits at CardSlotBase and each later card CardSlotSize bytes further on, so card 3 is at
// base + 2 × size.
std::optional<quint16> cardSlotAddress(int card) {
  if (card < FirstCard || card > LastCard) return std::nullopt;
  return quint16(CardSlotBase + CardSlotSize * (card - 1));
}

// Gives the rights each level grants in the grid. Levels 4 and 5 grant none; any other level,
// master 0 included, gives nullopt, so callers keep the current rights.
std::optional<std::array<bool, 4>> gridRights(int level) {
  switch (level) {
    case 1: return std::array<bool, 4>{false, true, true, true};
    case 2: return std::array<bool, 4>{false, false, true, true};
    case 3: return std::array<bool, 4>{false, false, false, true};
    case 4:
    case 5: return std::array<bool, 4>{};
    case 6: return std::array<bool, 4>{false, false, true, false};
    default: return std::nullopt;
  }
}

// Unlike gridRights, master level 0 decodes with all four rights. Level 6 decodes with none,
// though the grid gives it the third.
std::optional<std::array<bool, 4>> decodedRights(int level) {
  if (level == 0) return std::array<bool, 4>{true, true, true, true};
  if (level == 6) return std::array<bool, 4>{};  // a duress code has no rights
  return gridRights(level);
}

}  // namespace usercodes

namespace {
// A level text that names no level is sent as the lowest plain level (no
// rights) rather than as the master level.
constexpr int kUnknownLevel = 4;
constexpr int kCodeDigits = 6;
}  // namespace

const RowColumns<CodeRow>& CodeRow::columns() {
  using namespace cols::codes;
  using R = CodeRow;
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(Number, &R::number, ColumnUse::ReadOnly)
                                           .bind(Code, &R::code)
                                           .bind(Level, &R::level)
                                           .bind(Rights, &R::rights)
                                           .bind(BelongPart, &R::belongPart)
                                           .bind(ControlPart, &R::control)
                                           .bind(Description, &R::description);
  return columns;
}
CodeRow CodeRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }
QVariantMap CodeRow::values() const { return columns().values(*this); }

const RowColumns<TechnicianRow>& TechnicianRow::columns() {
  using namespace cols::technician;
  using R = TechnicianRow;
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(TechnicianCode, &R::technicianCode)
                                           .bind(QuickArmDigit, &R::quickArmDigit)
                                           .bind(DefaultCode, &R::defaultCode)
                                           .bind(RtmPart, &R::rtm);
  return columns;
}
TechnicianRow TechnicianRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }
QVariantMap TechnicianRow::values() const { return columns().values(*this); }

// CodeLength prefixes the 1-based row number; None yields an empty text.
QString CodesFault::text() const {
  switch (kind) {
    case MasterEmpty: return str::CodesMasterDelete;
    case CodeLength: return str::CodesRowPrefix.arg(row) + str::CodesLength;
    case TechnicianCode: return str::CodesTechnicianInvalid;
    case DefaultCode: return str::CodesDefaultInvalid;
    case QuickArm: return str::CodesQuickArmInvalid;
    case None: break;
  }
  return {};
}

QString CodesFault::caption() const {
  switch (kind) {
    case MasterEmpty: return str::CodesMasterCaption;
    case TechnicianCode: return str::CodesTechnicianCaption;
    default: return str::CodesErrorCaption;
  }
}

// Fills the image in this order: 3 bytes of digits per code from byte 0, then a level/partition
// byte per code from 291 and a control byte per code from 388. After them come the quick-arm digit
// at 485, the technician code at 486-487, the default code at 488-489 and the RTM bits at 490. The
// first fault stops encoding and is reported through `fault` when one is given.
std::optional<QByteArray> EncodeCodes(const CodeRows& rows, const TechnicianRow& tech, CodesFault* fault) {
  auto fail = [&](CodesFault::Kind k, int row = 0) -> std::optional<QByteArray> {
    if (fault) *fault = {k, row};
    return std::nullopt;
  };
  QByteArray out(usercodes::BlockSize, '\0');
  // Bytes 0-290 start as 0xFF, so code slots beyond the rows given stay all-FF.
  for (int i = 0; i < 291; ++i) out[i] = char(0xFF);
  const int n = qMin<int>(rows.size(), usercodes::Codes);
  for (int i = 0; i < n; ++i) {
    const CodeRow& row = rows[i];
    const int len = row.code.size();
    // Code 1 must not be empty. Any other code may be empty (unused); otherwise it needs 4 to 6
    // digits.
    if (i == 0 && len == 0) return fail(CodesFault::MasterEmpty, 1);
    if (len != 0 && (len < 4 || len > kCodeDigits || !fields::isDigitText(row.code)))
      return fail(CodesFault::CodeLength, i + 1);
    QList<quint8> digits;
    for (QChar c : row.code) digits << quint8(c.unicode() - u'0');
    const QByteArray packed = fields::packNibbles(digits, 3);
    // Code i's digits take bytes 3i to 3i+2; code 8, for example, uses bytes 21-23.
    out.replace(3 * i, 3, packed);
    const int level = fields::codeOf(codes::LevelNames(), row.level).value_or(kUnknownLevel);
    // The partition goes in the low nibble and the level above it. Partition 2 at level 3 gives
    // 0x32.
    out[291 + i] = char((row.belongPart & 0x0F) | (level << 4));
    quint8 control = 0;
    for (int k = 0; k < 4; ++k) {
      // Bit k is the control box of partition k+1.
      if (row.control[k]) control |= quint8(1u << k);
    }
    out[388 + i] = char(control);
  }
  // An empty quick-arm digit is sent as 0x0F, which the decoder reads back as empty. A single
  // decimal digit is sent as its value; anything else is a fault.
  if (tech.quickArmDigit.isEmpty()) {
    out[485] = char(0x0F);
  } else if (tech.quickArmDigit.size() == 1 && fields::isDigitText(tech.quickArmDigit)) {
    out[485] = char(tech.quickArmDigit.toInt());
  } else {
    return fail(CodesFault::QuickArm);
  }
  // Only a text of exactly four characters is accepted. The value is split high byte first, so
  // 0x12AB gives 0x12 then 0xAB. The default code below has no length check.
  const auto technician = tech.technicianCode.size() == 4 ? fields::hexValue(tech.technicianCode) : std::nullopt;
  if (!technician) return fail(CodesFault::TechnicianCode);
  out[486] = char(*technician >> 8);
  out[487] = char(*technician & 0xFF);
  const auto defaultCode = fields::hexValue(tech.defaultCode);
  if (!defaultCode) return fail(CodesFault::DefaultCode);
  out[488] = char(*defaultCode >> 8);
  out[489] = char(*defaultCode & 0xFF);
  quint8 rtm = 0;
  for (int k = 0; k < 4; ++k) {
    if (tech.rtm[k]) rtm |= quint8(1u << k);
  }
  out[490] = char(rtm);
  return out;
}

// Decodes only as many codes as `rows` already holds, capped at Codes, so the caller fixes the
// count. Nibbles of 0x0F are dropped, so an all-FF slot decodes to an empty code.
bool DecodeCodes(const QByteArray& image, CodeRows& rows, TechnicianRow& tech) {
  if (image.size() < usercodes::BlockSize) return false;
  const int n = qMin<int>(rows.size(), usercodes::Codes);
  for (int i = 0; i < n; ++i) {
    CodeRow& row = rows[i];
    QString code;
    for (quint8 nibble : fields::unpackNibbles(image.mid(3 * i, 3))) {
      if (nibble != 0x0F) code += QString::number(nibble);
    }
    row.code = code;
    const quint8 lp = quint8(image[291 + i]);
    row.belongPart = lp & 0x0F;
    // The level takes three bits; bit 7 of the byte is ignored.
    const int level = (lp >> 4) & 7;
    // Level 7 has no name: the row keeps its level and rights.
    if (auto name = fields::nameOf(codes::LevelNames(), level)) {
      row.level = *name;
      if (auto r = usercodes::decodedRights(level)) row.rights = *r;
    }
    const quint8 control = quint8(image[388 + i]);
    for (int k = 0; k < 4; ++k) row.control[k] = (control >> k) & 1;
  }
  const quint8 quick = quint8(image[485]);
  // A low nibble of 0x0F means no digit. Otherwise the whole byte is shown as uppercase hex, so
  // 0x05 gives "5".
  tech.quickArmDigit = (quick & 0x0F) == 0x0F ? QString() : QString::number(quick, 16).toUpper();
  tech.technicianCode = fields::hex4Text(quint8(image[486]), quint8(image[487]));
  tech.defaultCode = fields::hex4Text(quint8(image[488]), quint8(image[489]));
  const quint8 rtm = quint8(image[490]);
  for (int k = 0; k < 4; ++k) tech.rtm[k] = (rtm >> k) & 1;
  return true;
}

// The text is stored as given. A level with grid rights replaces the rights; the master level or
// an unknown text keeps the current ones.
void applyLevel(CodeRow& row, const QString& levelText) {
  row.level = levelText;
  const auto level = fields::codeOf(codes::LevelNames(), levelText);
  if (!level) return;
  if (auto r = usercodes::gridRights(*level)) row.rights = *r;
}

// Choosing partition 1 to 4 also ticks that partition's control box. Other values, such as 0, only
// set belongPart.
void applyBelongPart(CodeRow& row, int part) {
  row.belongPart = part;
  if (part >= 1 && part <= 4) row.control[part - 1] = true;
}

// Re-ticks the owning partition's box after any control edit, so that box cannot stay cleared.
void applyControlChange(CodeRow& row) {
  if (row.belongPart >= 1 && row.belongPart <= 4) row.control[row.belongPart - 1] = true;
}

// Returns the text the cell keeps: the entry when it passes EncodeCodes's code rules, otherwise
// `previous` after an error box.
QString validateCodeEntry(int codeNumber, const QString& entry, const QString& previous) {
  const int len = entry.size();
  if (codeNumber == 1 && len == 0) {
    messageBox(str::CodesMasterDelete, str::CodesMasterCaption, mb::Error);
    return previous;
  }
  if (len != 0 && (len < 4 || len > kCodeDigits || !fields::isDigitText(entry))) {
    messageBox(str::CodesLength, str::CodesErrorCaption, mb::Error);
    return previous;
  }
  return entry;
}

// --- rows and transfers --------------------------------------------------------

std::optional<CodeRows> UserCodesPage::loadCodes(qint64 customerId) {
  // Returns at most Codes rows; a customer with no rows counts as a read failure.
  const auto records = readRows(cols::codes::Table.text(), customerId, usercodes::Codes);
  if (!records) return std::nullopt;
  CodeRows rows;
  for (const QSqlRecord& r : *records) rows << CodeRow::fromRecord(r);
  return rows;
}

std::optional<TechnicianRow> UserCodesPage::loadTechnician(qint64 customerId) {
  const auto r = readSingleRow(cols::technician::Table.text(), customerId);
  if (!r) return std::nullopt;
  return TechnicianRow::fromRecord(*r);
}

namespace {

// The codes and the technician row: one image in the panel.
struct CodesImage {
  CodeRows codes;
  TechnicianRow technician;
};

// Seven frames of 70 bytes and the last byte, slices of one image.
BlockTable<CodesImage> codesBlocks() {
  BlockTable<CodesImage> t;
  const BlockCaptions caption{str::CodesGet, str::CodesSend};
  // The seven frames cover 7 × 70 = 490 bytes, so byte 490, the RTM bits, falls outside them. It
  // gets its own one-byte block, listed twice so Get and Send carry different numbers.
  for (int k = 0; k < 7; ++k) {
    t.blocks << Block<CodesImage>{BlockPlace::memory(usercodes::Address + usercodes::FrameSize * k),
                                  usercodes::FrameSize, 10 * (k + 1), caption, {}, {}, BlockUse::GetAndSend, true,
                                  k + 1};
  }
  t.blocks << Block<CodesImage>{BlockPlace::memory(usercodes::Address + 490), 1, 90, caption, {}, {}, BlockUse::GetOnly}
           << Block<CodesImage>{BlockPlace::memory(usercodes::Address + 490), 1, 80, caption, {}, {}, BlockUse::SendOnly};
  // The blocks carry no codecs of their own; the table decodes and encodes the whole image at
  // once.
  t.decodeImage = [](const QByteArray& image, CodesImage& i) { return DecodeCodes(image, i.codes, i.technician); };
  // An image that cannot be encoded becomes empty here; send's check refuses such rows first.
  t.encodeImage = [](const CodesImage& i) { return EncodeCodes(i.codes, i.technician, nullptr).value_or(QByteArray()); };
  return t;
}

// Both reads run before the check, so two failure boxes can appear.
std::optional<CodesImage> loadImage(qint64 customerId) {
  const auto codes = UserCodesPage::loadCodes(customerId);
  const auto tech = UserCodesPage::loadTechnician(customerId);
  if (!codes || !tech) return std::nullopt;
  return CodesImage{*codes, *tech};
}

}  // namespace

TransferResult UserCodesPage::get() {
  auto h = handler<CodesImage>();
  h.load = [](const PagePin& pin) { return loadImage(pin.customerId); };
  h.store = storeThenShow<CodesImage>([](const CodesImage& before, const CodesImage& after) {
    // Both writes run even if the first fails, and the result is true only when both held.
    const bool codes = storeEachRow(cols::codes::Table.text(), before.codes, after.codes);
    const bool technician = storeRowValues(cols::technician::Table.text(), after.technician.key,
                                           before.technician.values(), after.technician.values());
    return codes && technician;
  });
  return runGet(h, codesBlocks());
}

TransferResult UserCodesPage::send() {
  auto h = handler<CodesImage>();
  h.load = [](const PagePin& pin) { return loadImage(pin.customerId); };
  h.check = [](const PagePin&, const CodesImage& i) {
    CodesFault fault;
    // refusal shows the fault's box and returns Silent.
    if (!EncodeCodes(i.codes, i.technician, &fault)) return refusal(fault.text(), fault.caption());
    return Refusal::None;
  };
  return runSend(h, codesBlocks());
}

// An out-of-range card is refused before the link is checked. After TransferRunner::refusal
// passes, one memory write overwrites the slot with CardSlotSize bytes of 0xFF.
TransferResult UserCodesPage::deleteCard(int card) {
  const auto address = usercodes::cardSlotAddress(card);
  if (!address) return refuse(str::CardDeleteRange, str::CardDeleteCaption);
  if (const auto refused = TransferRunner::refusal(m_link)) return *refused;
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::writeMemory(*address, QByteArray(usercodes::CardSlotSize, char(0xFF)), 90,
                                    str::CardDeleteSending));
  return run.run();
}

}  // namespace orvane
