#include "link/PortList.h"

#include <QSerialPortInfo>
#include <QSet>
#include <algorithm>

namespace orvane {

QStringList portEntries(const QList<PortInfo>& ports, const QStringList& extraPaths) {
  // The paths the operator named come first, in the order given: a
  // remembered port that has gone then falls back to one of them rather than
  // to whichever system port sorts first.
  QStringList unique;
  QSet<QString> seen;
  QSet<QString> named;
  for (const auto& path : extraPaths) {
    const QString trimmed = path.trimmed();
    const QString key = trimmed.toCaseFolded();
    if (trimmed.isEmpty() || named.contains(key)) continue;
    named.insert(key);
    unique << trimmed;
  }
  QStringList system;
  for (const auto& p : ports) {
    if (p.name.isEmpty() || named.contains(p.name.toCaseFolded())) continue;
    const QString description = p.description.trimmed();
    system << (description.isEmpty() ? p.name : p.name + QStringLiteral("  (") + description + QLatin1Char(')'));
  }
  std::stable_sort(system.begin(), system.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (const auto& e : system) {
    const QString key = e.toCaseFolded();
    if (seen.contains(key)) continue;
    seen.insert(key);
    unique << e;
  }
  return unique;
}

QStringList GetComPorts() {
  QList<PortInfo> ports;
  for (const auto& info : QSerialPortInfo::availablePorts())
    ports.append({info.systemLocation(), info.description()});
  const QString extra = qEnvironmentVariable("ORVANE_SERIAL_PORTS");
  return portEntries(ports, extra.split(QLatin1Char(':'), Qt::SkipEmptyParts));
}

QString portNameOfEntry(const QString& entry) {
  const qsizetype blank = entry.indexOf(QLatin1Char(' '));
  return blank < 0 ? entry : entry.left(blank);
}

}  // namespace orvane
