/*
 * Reads the communicator section of the program's settings file: the program key and the numbered
 * station presets. Each preset value is split into a name and two addresses, and each address is
 * checked by parseEndpoint. applyPreset then copies a chosen preset's addresses into a station's
 * main and alternate entries.
 */
#include "peripherals/CommunicatorSettings.h"

#include <QLoggingCategory>

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/NumericText.h"

namespace orvane::gprs {

namespace {

Q_LOGGING_CATEGORY(lcCommunicator, "orvane.communicator")

std::optional<Endpoint> parseEndpoint(const QString& text, bool* bad) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const int colon = t.lastIndexOf(QLatin1Char(':'));
  const QStringList octets = t.left(colon).split(QLatin1Char('.'));
  const QString port = t.mid(colon + 1);
  bool ok = colon > 0 && octets.size() == 4 && IsNumericText(port, false) && port.size() <= 5 &&
            port.toInt() >= 1 && port.toInt() <= kPortLimit;
  Endpoint e;
  for (int i = 0; ok && i < 4; ++i) {
    ok = IsNumericText(octets[i], false) && octets[i].size() <= 3 && octets[i].toInt() <= kOctetLimit;
    // Octets pass through toInt, so leading zeros are dropped: "010" becomes "10".
    if (ok) e.octets[i] = QString::number(octets[i].toInt());
  }
  // Only a non-empty address that does not parse sets *bad; an empty one returns nullopt and
  // leaves the flag alone.
  if (!ok) {
    *bad = true;
    return std::nullopt;
  }
  e.port = QString::number(port.toInt());
  return e;
}

}  // namespace

std::optional<StationPreset> parsePreset(const QString& value) {
  const QStringList parts = value.split(QLatin1Char('|'));
  if (parts.size() != 3) return std::nullopt;
  StationPreset p;
  p.name = parts[0].trimmed();
  if (p.name.isEmpty()) return std::nullopt;
  bool bad = false;
  p.main = parseEndpoint(parts[1], &bad);
  p.alternate = parseEndpoint(parts[2], &bad);
  if (bad || (p.alternate && !p.main)) return std::nullopt;
  return p;
}

QString programKey() {
  IniFile ini(paths::iniPath());
  ini.load();
  if (!ini.hasKey(kSettingsSection, kProgramKeyName)) return DefaultProgramKey;
  return ini.readString(kSettingsSection, kProgramKeyName).trimmed().toUpper();
}

QList<StationPreset> stationPresets() {
  IniFile ini(paths::iniPath());
  ini.load();
  QList<StationPreset> out;
  // The list stops at the first missing number, but a malformed entry is only skipped. With
  // Preset1, a bad Preset2 and Preset3, the presets 1 and 3 are returned.
  for (int n = 1; ini.hasKey(kSettingsSection, kPresetName.arg(n)); ++n) {
    const auto preset = parsePreset(ini.readString(kSettingsSection, kPresetName.arg(n)));
    if (preset) out << *preset;
    else qCWarning(lcCommunicator) << "settings file: station preset" << n << "is malformed and left out";
  }
  return out;
}

void applyPreset(const std::optional<StationPreset>& preset, StationAddress& main, StationAddress& alternate) {
  main.at = preset && preset->main ? *preset->main : Endpoint{};
  // Only the endpoints change; each address keeps its encryption, protocol and channel flags. The
  // alternate is set only when a main address exists.
  alternate.at = preset && preset->main && preset->alternate ? *preset->alternate : Endpoint{};
}

}  // namespace orvane::gprs
