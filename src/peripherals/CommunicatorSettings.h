#pragma once
// The communicator's settings in the program's settings file, section
// "Communicator Settings":
//
//   ProgramKey=<32 hexadecimal digits>
//       the key under which the two station keys travel enciphered in the
//       parameters block. It must equal the key of the communicators'
//       firmware; without the setting the placeholder DefaultProgramKey is
//       used.
//   Preset1=<name>|<main a.b.c.d:port>|<alternate a.b.c.d:port>
//   Preset2=...
//       the receiving centres offered by the station lists, numbered from 1
//       without gaps (the list ends at the first missing number). Either
//       address may be left empty ("Name||" carries none, "Name|1.2.3.4:80|"
//       the main one only).
#include <QList>
#include <QString>
#include <optional>

#include "peripherals/CommunicatorBlocks.h"

namespace orvane::gprs {

inline const QString kSettingsSection = QStringLiteral("Communicator Settings");
inline const QString kProgramKeyName = QStringLiteral("ProgramKey");
inline const QString kPresetName = QStringLiteral("Preset%1");
// A placeholder, not any communicator's key: replace it in the settings file.
inline const QString DefaultProgramKey = QStringLiteral("00000000000000000000000000000000");

struct StationPreset {
  QString name;
  std::optional<Endpoint> main;
  std::optional<Endpoint> alternate;
  bool operator==(const StationPreset&) const = default;
};

// One "Preset<n>" value; nullopt when it has no name, not three parts, or an
// address that is not four octets 0..255 and a port 1..65535.
std::optional<StationPreset> parsePreset(const QString& value);

// The program key of the settings file (upper case), DefaultProgramKey when
// the file has none. The text is returned as written otherwise: the caller
// refuses it when it is not 32 hexadecimal digits (isProgramKey).
QString programKey();
// The presets of the settings file, in order; malformed entries are left out
// (with a warning in the log).
QList<StationPreset> stationPresets();

// What choosing an entry of a station list does to that station's two
// addresses: nullopt (the empty entry) or a preset without addresses clears
// both; a preset with a main address only clears the alternate one.
void applyPreset(const std::optional<StationPreset>& preset, StationAddress& main, StationAddress& alternate);

}  // namespace orvane::gprs
