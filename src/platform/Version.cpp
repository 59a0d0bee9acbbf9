#include "platform/Version.h"

#include <QStringList>

// ORVANE_VERSION is given to this file alone by the build (the project's
// version); everything else asks programVersion().
namespace orvane {

QString programVersion() {
  const QStringList parts = QStringLiteral(ORVANE_VERSION).split(QLatin1Char('.'));
  QStringList out;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const uint v = parts.value(i).toUInt(&ok);
    out << QString::number(ok ? v : 0u);
  }
  return out.join(QLatin1Char('.'));
}

}  // namespace orvane
