/*
 * Converts one board's zone rows to and from the panel's byte blocks, and binds ZoneRow fields to
 * database columns. Each encoder fills a fixed-size block (zeros, FF or spaces) and writes one
 * entry per row, for at most kRows rows. Each decoder returns false on a short block; otherwise it
 * writes back into the rows by position. Name-table texts are encoded as their index in the table,
 * and a decoded code that names nothing leaves the row's text as it was. The column binding is
 * built once and shared by record reading and change detection.
 */
#include "pages/ZoneCodec.h"

#include <QSqlField>

#include "domain/ZoneNames.h"
#include "pages/PanelFields.h"
#include "platform/Keypad.h"

namespace orvane {

namespace {

constexpr int kRows = kZoneRowsPerBoard;

// Capping at kRows keeps extra rows from writing past a block. With fewer rows, the remaining
// entries keep the block's fill value.
int rowCount(const ZoneBoardRows& rows) { return qMin<int>(rows.size(), kRows); }

// Position of a text in a name table, 0 when it names nothing.
int codeOrZero(const QStringList& table, const QString& text) {
  // Unknown or empty text encodes as 0, the same code as the table's first entry.
  const int i = table.indexOf(text);
  return i < 0 ? 0 : i;
}

}  // namespace

const RowColumns<ZoneRow>& zoneRowColumns() {
  using namespace cols::zones;
  using R = ZoneRow;
  // Built once on the first call; every column name must match a ZoneRow member of a matching
  // type.
  static const RowColumns<R> columns = RowColumns<R>(keyName(0), &R::key)
                                           .bind(InputNumber, &R::inputNumber)
                                           .bind(ZoneNumber, &R::zoneNumber)
                                           .bind(Type, &R::type)
                                           .bind(Description, &R::description)
                                           .bind(Pair, &R::pair)
                                           .bind(Cross, &R::cross)
                                           .bind(Following, &R::following)
                                           .bind(OnOff, &R::onOff)
                                           .bind(Bell, &R::bell)
                                           .bind(Delay, &R::delay)
                                           .bind(Termination, &R::termination)
                                           .bind(Dialler, &R::dialler)
                                           .bind(Part, &R::part)
                                           .bind(GroupBypass, &R::groupBypass)
                                           .bind(AffectArming, &R::affectArming)
                                           .bind(Restore, &R::restore)
                                           .bind(Code, &R::code);
  return columns;
}

ZoneRow zoneRowFromRecord(const QSqlRecord& r, const QString& keyColumn) { return zoneRowColumns().read(r, keyColumn); }


QVariantMap zoneRowChanges(const ZoneRow& before, const ZoneRow& after) {
  // Only columns whose values differ appear in the map, so equal rows give an empty map.
  return zoneRowColumns().changes(before, after);
}

// --- Flags ---

QByteArray EncodeZoneFlags(const ZoneBoardRows& rows) {
  QByteArray out(kRows, '\0');
  for (int r = 0; r < rowCount(rows); ++r) {
    const ZoneRow& z = rows[r];
    // The decoder reads type code n as ZoneTypeNames index n-1. For example, code 3 becomes bits
    // 0x03 and decodes to entry 2.
    quint8 b = quint8(zoneTypeNumber(z.type) & 0x0F);  // 0 when it names no type
    // The termination index takes two bits at 4-5, so index 1 gives 0x10; an index above 3 would
    // be cut by the mask.
    b |= quint8((codeOrZero(TerminationNames(), z.termination) & 0x03) << 4);
    if (z.onOff) b |= 0x40;
    // This bit is inverted: it is set when the zone does not affect arming, so its decoder negates
    // it.
    if (!z.affectArming) b |= 0x80;
    out[r] = char(b);
  }
  return out;
}

bool DecodeZoneFlags(const QByteArray& bytes, ZoneBoardRows& rows) {
  if (bytes.size() < kRows) return false;
  for (int r = 0; r < rowCount(rows); ++r) {
    const quint8 b = quint8(bytes[r]);
    ZoneRow& z = rows[r];
    // A type code of 0 asks for index -1. When nameAt finds no name, the row's current text stays.
    if (const QString* t = nameAt(ZoneTypeNames(), (b & 0x0F) - 1)) z.type = *t;
    if (const QString* t = nameAt(TerminationNames(), (b >> 4) & 0x03)) z.termination = *t;
    z.onOff = b & 0x40;
    z.affectArming = !(b & 0x80);
  }
  return true;
}

// --- Options ---

QByteArray EncodeZoneOptions(const ZoneBoardRows& rows) {
  QByteArray out(kRows, '\0');
  for (int r = 0; r < rowCount(rows); ++r) {
    const ZoneRow& z = rows[r];
    quint8 b = 0;
    // PAIR is only written for rows 0 to 7, and paired() turns a null PAIR into 0.
    if (r < 8 && z.paired()) b |= 0x01;
    if (z.cross) b |= 0x02;
    if (z.groupBypass) b |= 0x04;
    // Example: restore index 2, BELL set and dialler index 1 give (2<<3)|0x20|(1<<6) = 0x70.
    b |= quint8((codeOrZero(RestoreNames(), z.restore) & 0x03) << 3);
    if (z.bell) b |= 0x20;
    b |= quint8((codeOrZero(DiallerNames(), z.dialler) & 0x03) << 6);
    out[r] = char(b);
  }
  return out;
}

bool DecodeZoneOptions(const QByteArray& bytes, ZoneBoardRows& rows) {
  if (bytes.size() < kRows) return false;
  for (int r = 0; r < rowCount(rows); ++r) {
    const quint8 b = quint8(bytes[r]);
    ZoneRow& z = rows[r];
    if (const QString* t = nameAt(RestoreNames(), (b >> 3) & 0x03)) z.restore = *t;
    z.bell = b & 0x20;
    z.groupBypass = b & 0x04;
    // Rows 8 and up keep their pair value, which is null on those rows.
    if (r < 8) z.pair = bool(b & 0x01);
    z.cross = b & 0x02;
    if (const QString* t = nameAt(DiallerNames(), (b >> 6) & 0x03)) z.dialler = *t;
  }
  return true;
}

// --- Partitions ---

QByteArray EncodeZonePartitions(const ZoneBoardRows& rows) {
  QByteArray out(kRows, '\0');
  for (int r = 0; r < rowCount(rows); ++r) {
    quint8 b = 0;
    for (int i = 0; i < 4; ++i)
      if (rows[r].part[i]) b |= quint8(1u << i);
    out[r] = char(b);
  }
  return out;
}

bool DecodeZonePartitions(const QByteArray& bytes, ZoneBoardRows& rows) {
  if (bytes.size() < kRows) return false;
  for (int r = 0; r < rowCount(rows); ++r)
    for (int i = 0; i < 4; ++i) rows[r].part[i] = quint8(bytes[r]) & (1u << i);
  return true;
}

// --- Delays ---

QByteArray EncodeZoneDelays(const ZoneBoardRows& rows) {
  QByteArray out(kRows, '\0');
  // Only the low byte of the delay is sent, so 300 goes out as 44.
  for (int r = 0; r < rowCount(rows); ++r) out[r] = char(quint8(rows[r].delay & 0xFF));
  return out;
}

bool DecodeZoneDelays(const QByteArray& bytes, ZoneBoardRows& rows) {
  if (bytes.size() < kRows) return false;
  for (int r = 0; r < rowCount(rows); ++r) rows[r].delay = quint8(bytes[r]);
  return true;
}

// --- Alarm codes ---

QString zoneCodeText(quint8 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QByteArray EncodeZoneCodes(const ZoneBoardRows& rows, int panelFirmware) {
  // The block is filled with FF, so rows that are skipped or missing read as FF FF, meaning no
  // code.
  QByteArray out(zoneblock::CodesSize, char(0xFF));
  for (int r = 0; r < rowCount(rows); ++r) {
    bool ok = false;
    const QString text = rows[r].code.trimmed();
    // Empty text leaves ok false, so it is skipped like non-numeric text and stays FF FF.
    int value = text.isEmpty() ? 0 : text.toInt(&ok, 10);
    if (!ok) continue;  // no code (or no number): FF FF
    value &= 0xFF;
    // On firmware 0x53 or earlier, "25" is sent as 10. "300" becomes 44 after the mask and then
    // 10.
    if (panelFirmware <= zoneblock::LastFirmwareWithShortCodes && value >= 10) value = 10;
    out[2 * r] = char(quint8(value));
    out[2 * r + 1] = '\0';
  }
  return out;
}

bool DecodeZoneCodes(const QByteArray& bytes, ZoneBoardRows& rows) {
  if (bytes.size() < zoneblock::CodesSize) return false;
  for (int r = 0; r < rowCount(rows); ++r) {
    // Only the second byte marks a missing code; otherwise the first byte is shown with at least
    // two digits, so 05 00 reads as "05".
    if (quint8(bytes[2 * r + 1]) == 0xFF)
      rows[r].code.clear();
    else
      rows[r].code = zoneCodeText(quint8(bytes[2 * r]));
  }
  return true;
}

// --- Following bits ---

QByteArray EncodeFollowing(const ZoneBoardRows& rows, int board) {
  QByteArray out(zoneblock::FollowingSize, '\0');
  if (board < 0 || board >= kZoneBoards) return out;
  for (int r = 0; r < rowCount(rows); ++r) {
    // Board b's row r is bit position p = kRows*b + r. With 16 rows, board 2 row 3 gives p = 35,
    // which is byte 4, bit 3. The bit is set when the zone is not following, and other boards'
    // bits stay zero.
    const int p = kRows * board + r;
    if (!rows[r].following) out[p / 8] = char(quint8(out[p / 8]) | (1u << (p % 8)));
  }
  return out;
}

bool DecodeFollowing(const QByteArray& bytes, int board, ZoneBoardRows& rows) {
  // A board out of range is refused here just like a short block.
  if (bytes.size() < zoneblock::FollowingSize || board < 0 || board >= kZoneBoards) return false;
  for (int r = 0; r < rowCount(rows); ++r) {
    const int p = kRows * board + r;
    rows[r].following = (quint8(bytes[p / 8]) & (1u << (p % 8))) == 0;
  }
  return true;
}

// --- Descriptions ---

QByteArray EncodeDescriptions(const ZoneBoardRows& rows) {
  // The image starts as all spaces: 16 text bytes per row at 16r, then the row's preset byte at
  // 256+r. A preset byte of 0 means the text bytes are used.
  QByteArray out(zoneblock::DescriptionsImageSize, ' ');
  for (int r = 0; r < rowCount(rows); ++r) {
    const QString& d = rows[r].description;
    out[256 + r] = '\0';
    const int preset = DescriptionPresets().indexOf(d);
    if (preset >= 0) {
      // Presets are stored 1-based so that 0 can mean own text; the row's 16 text bytes stay
      // spaces.
      out[256 + r] = char(preset + 1);
      continue;
    }
    // Own text, as the keypad shows it: small letters go as their capitals.
    const QByteArray bytes = keypad::encode(d.left(16)).left(16);
    for (int i = 0; i < bytes.size(); ++i) out[16 * r + i] = bytes[i];
  }
  return out;
}

bool DecodeDescriptions(const QByteArray& bytes, ZoneBoardRows& rows) {
  if (bytes.size() < zoneblock::DescriptionsImageSize) return false;
  for (int r = 0; r < rowCount(rows); ++r) {
    const int preset = quint8(bytes[256 + r]);
    if (preset != 0) {
      // A preset number the table lacks keeps the row's description.
      if (const QString* t = nameAt(DescriptionPresets(), preset - 1)) rows[r].description = *t;
      continue;
    }
    // With preset 0, the row's 16 text bytes at 16r are decoded back into the description.
    rows[r].description = keypad::decode(bytes.mid(16 * r, 16));
  }
  return true;
}

}  // namespace orvane
