/*
 * Converts between the 80-byte zone map and the boards' ZONE_NUMBER texts, checks whether a map is
 * a valid numbering, and builds the two standard numberings. FindMapFault gates ApplyZoneMap here
 * and the page's sends elsewhere, and ZoneAtPosition filters each single lookup, so a byte outside
 * 1 to 80 never becomes a table index.
 */
#include "pages/ZoneMap.h"

#include "domain/ZoneNames.h"

namespace orvane {

int FindMapDuplicate(const ZoneMapBytes& map, int high) {
  // Clamping to the map's size keeps the scan inside a short map; an empty map gives last = -1,
  // and no loop runs.
  const int last = qMin(high, int(map.size()) - 1);
  for (int i = 0; i <= last; ++i)
    for (int j = i + 1; j <= last; ++j)
      if (map[i] == map[j]) return i;
  return -1;
}

int FindMapFault(const ZoneMapBytes& map) {
  // A map shorter than 80 bytes is faulty at its first missing position. For example, a 50-byte
  // map gives 50, and an empty map gives 0.
  if (map.size() < kZonePositions) return qMax(0, int(map.size()));
  int fault = FindMapDuplicate(map);
  for (int p = 0; p < kZonePositions; ++p) {
    const int v = quint8(map[p]);
    if (v < 1 || v > kZonePositions) {
      // The smaller of the first repeated position and the first out-of-range position is
      // returned. Only the first out-of-range entry can be that smaller one, so the loop stops
      // there.
      if (fault < 0 || p < fault) fault = p;
      break;
    }
  }
  return fault;
}

int ZoneAtPosition(const ZoneMapBytes& map, int p) {
  if (p < 0 || p >= kZonePositions || p >= map.size()) return 0;
  const int zone = quint8(map[p]);
  return zone >= 1 && zone <= kZonePositions ? zone : 0;
}

std::array<int, 80> ZoneMapPositions(const ZoneMapBytes& map) {
  static_assert(kZonePositions == 80);
  std::array<int, 80> positions;
  positions.fill(-1);
  for (int p = 0; p < kZonePositions; ++p) {
    const int zone = ZoneAtPosition(map, p);
    if (zone != 0 && positions[zone - 1] < 0) positions[zone - 1] = p;
  }
  return positions;
}

ZoneMapBytes ZoneNumberingA() {
  ZoneMapBytes m(kZonePositions, '\0');
  for (int p = 0; p < kZonePositions; ++p) m[p] = char(p + 1);
  return m;
}

std::optional<ZoneMapBytes> ZoneNumberingB(int panelModel) {
  int n = 0;
  switch (panelModel) {
    case 0: n = 80; break;
    case 1: n = 64; break;
    case 2: n = 32; break;
    default: return std::nullopt;
  }
  ZoneMapBytes m = ZoneNumberingA();  // positions n to 79 keep numbering A
  for (int p = 0; p < n; ++p) {
    const int block = p / 8;
    const int j = block / 2;
    // Positions go in blocks of eight that alternate between the low and high halves of n. For n =
    // 64, p = 8 is block 1, j = 0, zone 32 + 0 + 0 + 1 = 33; p = 16 is block 2, j = 1, zone 8 + 0
    // + 1 = 9.
    const int zone = (block % 2 == 0 ? 0 : n / 2) + 8 * j + (p % 8) + 1;
    m[p] = char(zone);
  }
  return m;
}

void BuildZoneMap(const QList<ZoneBoardRows>& boards, ZoneMapBytes& map) {
  if (map.size() < kZonePositions) map.resize(kZonePositions, '\0');
  for (int b = 0; b < kZoneBoards && b < boards.size(); ++b) {
    const ZoneBoardRows& rows = boards[b];
    for (int r = 0; r < kZoneRowsPerBoard && r < rows.size(); ++r) {
      const int k = ZoneNames().indexOf(rows[r].zoneNumber);
      if (k >= 0) map[kZoneRowsPerBoard * b + r] = char(k + 1);
    }
  }
}

bool ApplyZoneMap(const ZoneMapBytes& map, QList<ZoneBoardRows>& boards, ZoneNumbering* numbering) {
  if (FindMapFault(map) != -1) return false;
  for (int b = 0; b < kZoneBoards && b < boards.size(); ++b) {
    ZoneBoardRows& rows = boards[b];
    for (int r = 0; r < kZoneRowsPerBoard && r < rows.size(); ++r)
      rows[r].zoneNumber = ZoneNames().at(quint8(map[kZoneRowsPerBoard * b + r]) - 1);
  }
  // FindMapFault has passed, so index 8 exists. Numbering A puts 9 there; numbering B puts 41, 33
  // or 17 there for models 0, 1 and 2.
  if (numbering) *numbering = quint8(map[8]) == 9 ? ZoneNumbering::A : ZoneNumbering::B;
  return true;
}

}  // namespace orvane
