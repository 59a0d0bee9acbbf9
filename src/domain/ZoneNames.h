#pragma once
// The zones page's name tables: the option texts stored in the zone tables'
// columns and the panel codes they stand for. Fixed for the program's run.
// The new-customer defaults in the database library read them too.
#include <QString>
#include <QStringList>

#include "platform/strings/StringsZones.h"

namespace orvane {

// Zone types; panel type code = index + 1 (type 7 is the fire zone).
inline const QStringList& ZoneTypeNames() {
  static const QStringList t{str::ZoneType01, str::ZoneType02, str::ZoneType03, str::ZoneType04,
                             str::ZoneType05, str::ZoneType06, str::ZoneType07, str::ZoneType08,
                             str::ZoneType09, str::ZoneType10, str::ZoneType11, str::ZoneType12};
  return t;
}

// Terminations; panel code = index: "NC", "EOL", "DEOL", "DZONE".
inline const QStringList& TerminationNames() {
  static const QStringList t{str::ZoneTermNC, str::ZoneTermEOL, str::ZoneTermDEOL, str::ZoneTermDZONE};
  return t;
}

// Dialler channels; panel code = index.
inline const QStringList& DiallerNames() {
  static const QStringList t{str::ZoneDiallerNone, str::ZoneDiallerChannel1, str::ZoneDiallerChannel2,
                             str::ZoneDiallerBoth};
  return t;
}

// Zone restore; panel code = index (3 has no name).
inline const QStringList& RestoreNames() {
  static const QStringList t{str::ZoneRestoreNone, str::ZoneRestoreAtRest, str::ZoneRestoreAlarmEnd};
  return t;
}

// The 41 keypad descriptions the panel knows by number; preset = index + 1.
inline const QStringList& DescriptionPresets() {
  static const QStringList t{
      str::ZonePreset01, str::ZonePreset02, str::ZonePreset03, str::ZonePreset04, str::ZonePreset05,
      str::ZonePreset06, str::ZonePreset07, str::ZonePreset08, str::ZonePreset09, str::ZonePreset10,
      str::ZonePreset11, str::ZonePreset12, str::ZonePreset13, str::ZonePreset14, str::ZonePreset15,
      str::ZonePreset16, str::ZonePreset17, str::ZonePreset18, str::ZonePreset19, str::ZonePreset20,
      str::ZonePreset21, str::ZonePreset22, str::ZonePreset23, str::ZonePreset24, str::ZonePreset25,
      str::ZonePreset26, str::ZonePreset27, str::ZonePreset28, str::ZonePreset29, str::ZonePreset30,
      str::ZonePreset31, str::ZonePreset32, str::ZonePreset33, str::ZonePreset34, str::ZonePreset35,
      str::ZonePreset36, str::ZonePreset37, str::ZonePreset38, str::ZonePreset39, str::ZonePreset40,
      str::ZonePreset41};
  return t;
}

// Default TYPE of rows 0 to 15 of the panel's own board (expansion boards
// take entry 0 for every row).
inline const QStringList& DefaultZoneTypes() {
  static const QStringList t{str::ZoneType02, str::ZoneType02, str::ZoneType02, str::ZoneType02,
                             str::ZoneType03, str::ZoneType03, str::ZoneType03, str::ZoneType04,
                             str::ZoneType02, str::ZoneType02, str::ZoneType02, str::ZoneType02,
                             str::ZoneType02, str::ZoneType02, str::ZoneType02, str::ZoneType02};
  return t;
}

// The 80 zone names; entry n - 1 is "ΖΩΝΗ n" (the ZONE_NUMBER texts).
inline const QStringList& ZoneNames() {
  static const QStringList t = [] {
    QStringList l;
    for (int n = 1; n <= 80; ++n) l << str::ZonesZoneWord + QLatin1Char(' ') + QString::number(n);
    return l;
  }();
  return t;
}

// The 16 input captions of the INPUT_NUMBER column ("ΕΙΣΟΔΟΣ n").
inline const QStringList& InputNames() {
  static const QStringList t = [] {
    QStringList l;
    for (int n = 1; n <= 16; ++n) l << str::ZonesInputWord + QLatin1Char(' ') + QString::number(n);
    return l;
  }();
  return t;
}

// Boards and rows.
inline constexpr int kZoneBoards = 5;
inline constexpr int kZoneRowsPerBoard = 16;
inline constexpr int kZonePositions = kZoneBoards * kZoneRowsPerBoard;  // 80
inline constexpr int kFireZoneType = 7;

// The entry of a code, or nullptr when the code has no name (never indexes
// outside the table).
inline const QString* nameAt(const QStringList& table, int index) {
  return index >= 0 && index < table.size() ? &table.at(index) : nullptr;
}
// Type number (1 to 12) of a TYPE text, 0 when it names no type.
inline int zoneTypeNumber(const QString& typeText) { return ZoneTypeNames().indexOf(typeText) + 1; }
// The TYPE text of a type number 1 to 12 (empty outside).
inline QString zoneTypeText(int type) {
  return type >= 1 && type <= ZoneTypeNames().size() ? ZoneTypeNames().at(type - 1) : QString();
}

}  // namespace orvane
