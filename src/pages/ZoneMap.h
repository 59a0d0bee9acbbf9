#pragma once
// The zone numbering map: for each input position p (board * 16 + row,
// 0 to 79) the zone number (1 to 80) the panel gives the zone wired there.
// The map's bytes come from the panel, so they are outside input: an entry
// of 0 or above 80 never indexes a table, and a map that is not a valid
// numbering (a repeated number, or an entry outside 1 to 80) changes no row.
#include <QByteArray>
#include <QList>
#include <array>
#include <optional>

#include "pages/ZoneCodec.h"

namespace orvane {

// 80 bytes, index = input position.
using ZoneMapBytes = QByteArray;

// The index of the first position whose value occurs again at a later
// position (up to and including `high`), or -1 when no value repeats.
int FindMapDuplicate(const ZoneMapBytes& map, int high = 79);
// -1 when the map is a valid numbering; else the first position that is
// repeated later or holds a value outside 1 to 80.
int FindMapFault(const ZoneMapBytes& map);

// Numbering A (zone p + 1 at position p).
ZoneMapBytes ZoneNumberingA();
// Numbering B for a panel model (0: 80 zones, 1: 64, 2: 32); nullopt for any
// other model.
std::optional<ZoneMapBytes> ZoneNumberingB(int panelModel);

// The map read from the ZONE_NUMBER texts of the five boards' rows. A text
// that names no zone leaves that position of `map` as it was.
void BuildZoneMap(const QList<ZoneBoardRows>& boards, ZoneMapBytes& map);

// Readers of the map (the status page: zone states, bypass flags, a zone's
// board and input) go through these two, so that a blank or broken map
// never indexes outside the 80 zones or positions.
//
// The zone number (1 to 80) at position p; 0 when p is outside the map or
// its entry is 0 or above 80.
int ZoneAtPosition(const ZoneMapBytes& map, int p);
// The inverse map: index n - 1 is the position (0 to 79) that carries zone
// n, or -1 when no position does. Entries outside 1 to 80 are skipped; a
// number found at several positions gives the first of them.
std::array<int, 80> ZoneMapPositions(const ZoneMapBytes& map);

enum class ZoneNumbering { A, B };
// Writes ZONE_NUMBER of the five boards' rows from the map. Refused (false,
// nothing changed) when the map is not a valid numbering. On success,
// `numbering` tells which radio button to select: A when position 8 (the
// second zone of the panel's first input) carries zone 9.
bool ApplyZoneMap(const ZoneMapBytes& map, QList<ZoneBoardRows>& boards, ZoneNumbering* numbering = nullptr);

}  // namespace orvane
