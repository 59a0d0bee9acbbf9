/*
 * Packs the customer's 13 phone numbers into the panel's phones page as 4-bit codes, unpacks them
 * again, and checks typed keys. kTableIndex gives each page slot its table column, so a PhonesRow
 * holds number[k] and slow[k] in page order. The page moves in two parts, but neither part has a
 * codec of its own: the table's image codec encodes and decodes the whole PageSize image at once.
 * Get stores the decoded row; Send writes the stored numbers as they are.
 */
#include "pages/Phones.h"

#include "link/Link.h"
#include "pages/PanelFields.h"
#include "platform/strings/StringsSettings.h"

namespace orvane {

namespace phones {

namespace {
// Page order: channel A, channel B, station A, station B, callback, as
// indexes into the table's order.
constexpr std::array<int, Numbers> kTableIndex{6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 12};

// Lists one column set's names in page order, for the number and slow-flag column lists below.
QStringList pageOrder(const ColumnSet<Numbers>& set) {
  QStringList out;
  for (int i : kTableIndex) out << set[i].text();
  return out;
}
}  // namespace

const QStringList& numberColumns() {
  static const QStringList c = pageOrder(cols::phones::Number);
  return c;
}
const QStringList& slowColumns() {
  static const QStringList c = pageOrder(cols::phones::Slow);
  return c;
}

}  // namespace phones

namespace {
constexpr quint8 kSlowNibble = 0xA;
constexpr quint8 kPauseNibble = 0xB;
constexpr quint8 kFiller = 0xF;
}  // namespace

const RowColumns<PhonesRow>& PhonesRow::columns() {
  using R = PhonesRow;
  // Built once by a lambda; each bind returns a reference into the array slot k, so reading and
  // writing go through the same mapping.
  static const RowColumns<R> columns = [] {
    RowColumns<R> c(cols::phones::Table, &R::key);
    for (int k = 0; k < phones::Numbers; ++k) {
      const int column = phones::kTableIndex[k];
      c.bind(cols::phones::Number[column], [k](auto& row) -> auto& { return row.number[k]; })
          .bind(cols::phones::Slow[column], [k](auto& row) -> auto& { return row.slow[k]; });
    }
    return c;
  }();
  return columns;
}
PhonesRow PhonesRow::fromRecord(const QSqlRecord& r) { return columns().read(r); }
QVariantMap PhonesRow::values() const { return columns().values(*this); }

// A slow number starts with nibble 0xA, a comma becomes 0xB and digits become 0-9. Any other
// character is dropped, and packNibbles fills the rest with 0xF. For example, "12,3" marked slow
// gives A,1,2,B,3, then filler.
QByteArray EncodePhoneNumber(const QString& text, bool slow) {
  QList<quint8> nibbles;
  if (slow) nibbles << kSlowNibble;
  for (QChar c : text) {
    if (c == QLatin1Char(',')) {
      nibbles << kPauseNibble;
    } else if (c.unicode() >= u'0' && c.unicode() <= u'9') {
      nibbles << quint8(c.unicode() - u'0');
    }
  }
  return fields::packNibbles(nibbles, phones::NumberBytes, kFiller);
}

QByteArray EncodePhonesPage(const PhonesRow& row) {
  QByteArray out;
  for (int k = 0; k < phones::Numbers; ++k) out += EncodePhoneNumber(row.number[k], row.slow[k]);
  return out;
}

// Returns false on short input. Each number is read from its own NumberBytes slice; filler nibbles
// are skipped, and a slow nibble anywhere marks the number as slow.
bool DecodePhonesPage(const QByteArray& bytes, PhonesRow& row) {
  if (bytes.size() < phones::PageSize) return false;
  for (int k = 0; k < phones::Numbers; ++k) {
    QString text;
    bool slow = false;
    for (quint8 n : fields::unpackNibbles(bytes.mid(phones::NumberBytes * k, phones::NumberBytes))) {
      if (n == kSlowNibble) {
        slow = true;
      } else if (n == kPauseNibble) {
        text += QLatin1Char(',');
      } else if (n != kFiller) {
        text += QString::number(n);
      }
    }
    row.number[k] = text;
    row.slow[k] = slow;
  }
  return true;
}

// Backspace is always allowed. A comma is allowed only after the first position and only once;
// otherwise only digits pass.
bool phoneKeyAccepted(const QString& text, int position, QChar key) {
  if (key == QLatin1Char('\b')) return true;
  if (key == QLatin1Char(',')) return position > 0 && !text.contains(QLatin1Char(','));
  return key.unicode() >= u'0' && key.unicode() <= u'9';
}

// Any text with two commas, or with a character other than a digit or comma, becomes empty. For
// example, a pasted "12a" gives "". Unlike the key check, a leading comma is kept here.
QString phoneTextAfterChange(const QString& text) {
  if (text.count(QLatin1Char(',')) > 1) return {};
  for (QChar c : text) {
    if (c != QLatin1Char(',') && (c.unicode() < u'0' || c.unicode() > u'9')) return {};
  }
  return text;
}

std::optional<PhonesRow> PhonesPage::loadRow(qint64 customerId) {
  const auto r = readSingleRow(cols::phones::Table.text(), customerId);
  if (!r) return std::nullopt;
  return PhonesRow::fromRecord(*r);
}

namespace {

BlockTable<PhonesRow> phonesBlocks() {
  BlockTable<PhonesRow> t;
  const BlockCaptions caption{str::PhonesGet, str::PhonesSend};
  // The first block reads FirstPart bytes of the page, and the next-part block the remaining
  // PageSize - FirstPart.
  t.blocks = {
      {BlockPlace::page(phones::PageNumber), phones::FirstPart, 35, caption, {}, {}, BlockUse::GetAndSend, true},
      {BlockPlace::nextPart(), phones::PageSize - phones::FirstPart, 70, caption, {}, {}},
  };
  t.decodeImage = DecodePhonesPage;
  t.encodeImage = EncodePhonesPage;
  return t;
}

}  // namespace

// Stores the decoded row against the key and values read at load time, then shows it.
TransferResult PhonesPage::get() {
  auto h = handler<PhonesRow>();
  h.load = [](const PagePin& pin) { return loadRow(pin.customerId); };
  h.store = storeThenShow<PhonesRow>([](const PhonesRow& before, const PhonesRow& after) {
    return storeRowValues(cols::phones::Table.text(), after.key, before.values(), after.values());
  });
  return runGet(h, phonesBlocks());
}

TransferResult PhonesPage::send() {
  auto h = handler<PhonesRow>();
  // Every number the page holds goes out as it is shown (a pause typed
  // first and left there after editing included): nothing is refused.
  h.load = [](const PagePin& pin) { return loadRow(pin.customerId); };
  return runSend(h, phonesBlocks());
}

}  // namespace orvane
