#include "link/PortList.h"

#include <QSerialPortInfo>
#include <QSet>
#include <algorithm>

namespace orvane {

QStringList portEntries(const QList<PortInfo>& ports, const QStringList& extraPaths) {
  QStringList entries;
  for (const auto& p : ports) {
    if (p.name.isEmpty()) continue;
    const QString description = p.description.trimmed();
    entries << (description.isEmpty() ? p.name : p.name + QStringLiteral("  (") + description + QLatin1Char(')'));
  }
  for (const auto& path : extraPaths) {
    const QString trimmed = path.trimmed();
    if (!trimmed.isEmpty()) entries << trimmed;
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QStringList unique;
  QSet<QString> seen;
  for (const auto& e : entries) {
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
