/*
 * Applies the zones grid's editing rules to one board's rows, held by reference. setValue is the
 * entry for an operator edit: mayEdit gates it, a per-column validation can refuse without
 * touching the row, setZoneCell writes, and the column's change rule (type, cross, pair,
 * partition) then adjusts the row and, through the partner row r ± 8, the other zone of the same
 * input. Rules that touch a paired input end in syncPairPartitions, which also leaves a focus
 * request for takeFocusRequest. cellStyle repeats most edit conditions, for painting only.
 */
#include "pages/ZoneRules.h"

#include "domain/ZoneNames.h"

namespace orvane {

namespace {

// The type-set helpers classify a number from zoneTypeNumber; any number not listed, including 0
// for an unknown text, is outside every set.
bool inTypes(int t, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), t) != set.end(); }
bool noBellTypes(int t) { return inTypes(t, {9, 10, 11, 12}); }
bool mayFollowTypes(int t) { return inTypes(t, {1, 2, 3, 4}); }
bool mayPairTypes(int t) { return inTypes(t, {2, 4}); }
bool singlePartitionTypes(int t) { return inTypes(t, {7, 9, 10, 11, 12}); }
// The termination names the rules use: index 1 is forced onto fire zones, and index 3 onto paired
// first zones and checked on partner rows.
const QString& eol() { return TerminationNames().at(1); }
const QString& dzone() { return TerminationNames().at(3); }

}  // namespace

QVariant zoneCell(const ZoneRow& z, ZoneColumn c) {
  switch (c) {
    case ZoneColumn::InputNumber: case ZoneColumn::InputNumber2: case ZoneColumn::InputNumber3:
      return z.inputNumber;
    case ZoneColumn::ZoneNumber: return z.zoneNumber;
    case ZoneColumn::Type: return z.type;
    case ZoneColumn::Description: return z.description;
    case ZoneColumn::Pair: return z.pair ? QVariant(*z.pair) : QVariant();
    case ZoneColumn::Cross: return z.cross;
    case ZoneColumn::Following: return z.following;
    case ZoneColumn::OnOff: return z.onOff;
    case ZoneColumn::Bell: return z.bell;
    case ZoneColumn::Delay: return z.delay;
    case ZoneColumn::Termination: return z.termination;
    case ZoneColumn::Dialler: return z.dialler;
    case ZoneColumn::Part1: case ZoneColumn::Part2: case ZoneColumn::Part3: case ZoneColumn::Part4:
      // Part1 to Part4 are consecutive enumerators, so the difference is the array index 0 to 3.
      return z.part[int(c) - int(ZoneColumn::Part1)];
    case ZoneColumn::GroupBypass: return z.groupBypass;
    case ZoneColumn::AffectArming: return z.affectArming;
    case ZoneColumn::Restore: return z.restore;
    case ZoneColumn::Code: return z.code;
    case ZoneColumn::Count: break;
  }
  return {};
}

void setZoneCell(ZoneRow& z, ZoneColumn c, const QVariant& v) {
  switch (c) {
    case ZoneColumn::InputNumber: case ZoneColumn::InputNumber2: case ZoneColumn::InputNumber3:
      z.inputNumber = v.toInt(); break;
    case ZoneColumn::ZoneNumber: z.zoneNumber = v.toString(); break;
    case ZoneColumn::Type: z.type = v.toString(); break;
    case ZoneColumn::Description: z.description = v.toString(); break;
    case ZoneColumn::Pair:
      // An invalid value empties PAIR instead of writing false, which matches how zoneCell reads
      // an empty PAIR back.
      if (v.isValid()) z.pair = v.toBool(); else z.pair.reset();
      break;
    case ZoneColumn::Cross: z.cross = v.toBool(); break;
    case ZoneColumn::Following: z.following = v.toBool(); break;
    case ZoneColumn::OnOff: z.onOff = v.toBool(); break;
    case ZoneColumn::Bell: z.bell = v.toBool(); break;
    case ZoneColumn::Delay: z.delay = v.toInt(); break;
    case ZoneColumn::Termination: z.termination = v.toString(); break;
    case ZoneColumn::Dialler: z.dialler = v.toString(); break;
    case ZoneColumn::Part1: case ZoneColumn::Part2: case ZoneColumn::Part3: case ZoneColumn::Part4:
      z.part[int(c) - int(ZoneColumn::Part1)] = v.toBool(); break;
    case ZoneColumn::GroupBypass: z.groupBypass = v.toBool(); break;
    case ZoneColumn::AffectArming: z.affectArming = v.toBool(); break;
    case ZoneColumn::Restore: z.restore = v.toString(); break;
    case ZoneColumn::Code: z.code = v.toString(); break;
    case ZoneColumn::Count: break;
  }
}

bool ZoneGridRules::mayEdit(int r, ZoneColumn c) const {
  if (!valid(r)) return false;
  const int t = typeOf(r);
  switch (c) {
    case ZoneColumn::InputNumber: case ZoneColumn::InputNumber2: case ZoneColumn::InputNumber3:
    case ZoneColumn::ZoneNumber: case ZoneColumn::Count:
      return false;  // read-only
    case ZoneColumn::Bell: case ZoneColumn::Dialler:
      return !noBellTypes(t);
    case ZoneColumn::Pair:
      return r < 8;
    case ZoneColumn::Cross:
      // A second zone's CROSS is locked while its first zone (r - 8) is paired.
      return !(r >= 8 && valid(r - 8) && m_rows[r - 8].paired());
    case ZoneColumn::Following:
      return mayFollowTypes(t);
    case ZoneColumn::Termination:
      if (t == kFireZoneType || m_rows[r].paired()) return false;
      // On the panel's own board, a second zone's termination is never editable. On other boards,
      // it is locked only while the first zone uses the dzone() termination.
      if (r >= 8 && isMainBoard()) return false;
      if (r >= 8 && valid(r - 8) && m_rows[r - 8].termination == dzone()) return false;
      return true;
    default:
      return true;
  }
}

bool ZoneGridRules::setValue(int r, ZoneColumn c, const QVariant& value) {
  if (!mayEdit(r, c)) return false;
  ZoneRow& z = m_rows[r];
  QVariant v = value;
  // Validation: everything that can refuse the value comes before any change.
  switch (c) {
    case ZoneColumn::Type: {
      const int t = zoneTypeNumber(v.toString());
      if (t == 0) return false;  // fixed list
      if (isMainBoard() && r >= 8 && t == kFireZoneType) return false;  // a second zone is never a fire zone
      break;
    }
    case ZoneColumn::Termination:
      if (!TerminationNames().contains(v.toString())) return false;
      if (!isMainBoard() && r >= 8 && v.toString() == dzone()) return false;
      break;
    case ZoneColumn::Dialler:
      if (!DiallerNames().contains(v.toString())) return false;
      break;
    case ZoneColumn::Restore:
      if (!RestoreNames().contains(v.toString())) return false;
      break;
    case ZoneColumn::Description: {
      const QString text = v.toString();
      // A preset is stored whole even if it is longer than 16 characters; only free text is cut,
      // so a 20-character text keeps its first 16.
      if (!DescriptionPresets().contains(text)) v = text.left(16);  // own text: 16 characters at most
      break;
    }
    case ZoneColumn::Delay: {
      bool ok = false;
      // Delay arrives as text: " 12 " becomes 12, while "300", "-1" or "abc" are refused.
      const int d = v.toString().trimmed().toInt(&ok);
      if (!ok || d < 0 || d > 255) return false;
      v = d;
      break;
    }
    case ZoneColumn::Code: {
      const auto code = normalizeAlarmCode(v.toString());
      if (!code) return false;
      v = *code;
      break;
    }
    default:
      // Check columns are coerced to bool so that the comparison below sees the same type that
      // zoneCell returns.
      if (isCheckColumn(c)) v = v.toBool();
      break;
  }
  // Equal values skip the change rule, so entering the same value again never resets partner rows
  // or requests focus. Two invalid values do not count as equal here, so the write and rule still
  // run.
  if (zoneCell(z, c) == v && zoneCell(z, c).isValid()) return true;  // no change, no rule
  setZoneCell(z, c, v);
  switch (c) {
    case ZoneColumn::Type: typeChanged(r); break;
    case ZoneColumn::Cross: crossChanged(r); break;
    case ZoneColumn::Pair: pairChanged(r); break;
    case ZoneColumn::Part1: partitionChanged(r, 1); break;
    case ZoneColumn::Part2: partitionChanged(r, 2); break;
    case ZoneColumn::Part3: partitionChanged(r, 3); break;
    case ZoneColumn::Part4: partitionChanged(r, 4); break;
    default: break;
  }
  return true;
}

void ZoneGridRules::keepFirstPartition(ZoneRow& z) {
  bool kept = false;
  // Keeps the lowest set partition and clears the rest; a row with none set stays with none.
  for (bool& p : z.part) {
    if (p && !kept) kept = true;
    else p = false;
  }
}

void ZoneGridRules::typeChanged(int r) {
  if (!valid(r)) return;
  ZoneRow& z = m_rows[r];
  const int t = typeOf(r);
  if (t == kFireZoneType) {
    z.termination = eol();
    if (r < 8) z.pair = false;  // the second zones keep their empty PAIR
    z.cross = false;
  }
  // Following: on for types 1 and 3, off for every other type.
  z.following = (t == 1 || t == 3);
  if (inTypes(t, {5, 6, 8, 9, 10, 11, 12})) z.cross = false;
  if (!mayPairTypes(t)) {
    // A type that cannot pair clears PAIR on the input's first zone, whichever of the input's two
    // rows changed type.
    const int owner = r < 8 ? r : r - 8;
    if (valid(owner) && m_rows[owner].pair) m_rows[owner].pair = false;
  }
  // Single-partition types keep only their lowest partition; other types get Part1 when they are
  // left with none.
  if (singlePartitionTypes(t)) {
    keepFirstPartition(z);
  } else if (!(z.part[0] || z.part[1] || z.part[2] || z.part[3])) {
    z.part[0] = true;
  }
  if (z.paired()) syncPairPartitions();
}

void ZoneGridRules::crossChanged(int r) {
  if (!valid(r)) return;
  ZoneRow& z = m_rows[r];
  const int t = typeOf(r);
  // Turning CROSS on forces type 1 unless the type is 1 to 4. Turning it off on a paired row
  // forces type 2 unless the type is 2 or 4. Only the text changes; typeChanged does not run for
  // the new type.
  if (z.cross && !mayFollowTypes(t))
    z.type = zoneTypeText(1);
  else if (!z.cross && z.paired() && !mayPairTypes(t))
    z.type = zoneTypeText(2);
}

void ZoneGridRules::pairChanged(int r) {
  if (!valid(r)) return;
  ZoneRow& z = m_rows[r];
  if (z.paired()) {
    // Pairing forces the dzone() termination and a pairable type on the first zone. It also sets
    // up the second zone: CROSS off, a delay of 0 raised to 10, and type 2 if its type cannot
    // pair. Partitions are then cut to one and copied across.
    z.termination = dzone();
    if (!mayPairTypes(typeOf(r))) z.type = zoneTypeText(2);
    if (r < 8 && valid(r + 8)) {
      ZoneRow& second = m_rows[r + 8];
      second.cross = false;
      if (second.delay == 0) second.delay = 10;
      if (!mayPairTypes(zoneTypeNumber(second.type))) second.type = zoneTypeText(2);
    }
    keepFirstPartition(z);
    syncPairPartitions();
  } else if (!(z.part[0] || z.part[1] || z.part[2] || z.part[3])) {
    z.part[0] = true;
  }
}

void ZoneGridRules::partitionChanged(int r, int n) {
  if (!valid(r) || n < 1 || n > 4) return;
  ZoneRow& z = m_rows[r];
  const int i = n - 1;
  // Single-partition types and paired rows hold one partition. Checking n clears the others;
  // unchecking n keeps only the lowest other one still set.
  if (singlePartitionTypes(typeOf(r)) || z.paired()) {
    if (z.part[i]) {
      for (int k = 0; k < 4; ++k)
        if (k != i) z.part[k] = false;
    } else {
      bool kept = false;
      for (int k = 0; k < 4; ++k) {
        if (k == i) continue;
        if (z.part[k] && !kept) kept = true;
        else z.part[k] = false;
      }
    }
  }
  // For example, unchecking Part1 when it was the only one sets Part2, and unchecking Part3 sets
  // Part1.
  if (!(z.part[0] || z.part[1] || z.part[2] || z.part[3])) {
    // Never without a partition; the cell just cleared is not set again.
    if (n == 1) z.part[1] = true;
    else z.part[0] = true;
  }
  if (z.paired()) syncPairPartitions();
}

void ZoneGridRules::syncPairPartitions() {
  // Bounded by the row count, so a board with fewer than 16 rows syncs only the pairs it has.
  for (int i = 0; i < 8 && i + 8 < m_rows.size(); ++i)
    if (m_rows[i].paired()) m_rows[i + 8].part = m_rows[i].part;
  // The focus request is set on every call, even when no row is paired.
  m_focus = 0;
}

ZoneCellStyle ZoneGridRules::cellStyle(int r, ZoneColumn c) const {
  if (!valid(r)) return ZoneCellStyle::Default;
  const ZoneRow& z = m_rows[r];
  const int t = typeOf(r);
  const int partner = partnerOf(r);
  switch (c) {
    case ZoneColumn::InputNumber: case ZoneColumn::InputNumber2: case ZoneColumn::InputNumber3:
      return r < 8 ? ZoneCellStyle::Panel : ZoneCellStyle::Expansion;
    case ZoneColumn::Type:
      return t == kFireZoneType ? ZoneCellStyle::FireZone : ZoneCellStyle::Default;
    case ZoneColumn::Bell: case ZoneColumn::Dialler:
      return noBellTypes(t) ? ZoneCellStyle::MasterFieldDisabled : ZoneCellStyle::Default;
    case ZoneColumn::Pair: {
      auto noPair = [](int type) { return inTypes(type, {5, 6, 7, 9, 10, 11, 12}); };
      // PAIR is painted disabled on every second zone, and on a first zone when either zone of the
      // input has type 5, 6, 7 or 9 to 12.
      if (r >= 8 || noPair(t) || (valid(partner) && noPair(typeOf(partner))))
        return ZoneCellStyle::MasterFieldDisabled;
      return ZoneCellStyle::Default;
    }
    case ZoneColumn::Termination:
      if ((isMainBoard() && r >= 8) || (r >= 8 && valid(partner) && m_rows[partner].termination == dzone()) ||
          t == kFireZoneType || z.paired())
        return ZoneCellStyle::MasterFieldDisabled;
      return ZoneCellStyle::Default;
    case ZoneColumn::Part1: case ZoneColumn::Part2: case ZoneColumn::Part3: case ZoneColumn::Part4:
      // A second zone's partitions are painted disabled while its first zone is paired, since
      // syncPairPartitions overwrites them.
      return r >= 8 && valid(partner) && m_rows[partner].paired() ? ZoneCellStyle::MasterFieldDisabled
                                                                   : ZoneCellStyle::Default;
    default:
      return ZoneCellStyle::Default;
  }
}

std::optional<QString> ZoneGridRules::normalizeAlarmCode(const QString& text) {
  const QString s0 = text.trimmed();
  if (s0.isEmpty()) return QString();
  if (s0.size() > 2) return std::nullopt;
  for (QChar ch : s0)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
  auto clamp = [](const QString& s) {
    const int n = s.toInt();
    // Values of 11 and above become "11" and zero becomes "00"; the rest keep their digits as
    // typed.
    if (n >= 11) return QStringLiteral("11");
    if (n == 0) return QStringLiteral("00");
    return s;
  };
  QString s = clamp(s0);
  // A single digit is read as tens: "2" becomes "20" and then "11". "0" already became "00" above,
  // so it skips this step.
  if (s.size() == 1) s = clamp(s + QLatin1Char('0'));  // one digit d becomes d0
  return s;
}

}  // namespace orvane
