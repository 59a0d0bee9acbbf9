#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace orvane::paths {

namespace {
QString g_home;

bool writableDir(const QString& dir) {
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
  QTemporaryFile probe(dir + QStringLiteral("/.orvane-probe-XXXXXX"));
  return probe.open();
}
}  // namespace

QString programDir() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

QString home() {
  if (!g_home.isEmpty()) return g_home;
  const QString env = qEnvironmentVariable("ORVANE_HOME");
  if (!env.isEmpty()) {
    QDir().mkpath(env);
    g_home = QDir(env).absolutePath();
  } else if (writableDir(programDir())) {
    g_home = programDir();
  } else {
    g_home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (g_home.isEmpty()) g_home = QDir::homePath() + QStringLiteral("/.orvane");
    QDir().mkpath(g_home);
  }
  return g_home;
}

QString databasesDir() { return home() + QStringLiteral("/Databases"); }
QString reportsDir() { return home() + QStringLiteral("/Reports"); }
QString helpDir() { return home() + QStringLiteral("/Help"); }

QString iniPath() {
  if (home() == programDir() && QCoreApplication::instance())
    return QCoreApplication::applicationFilePath() + QStringLiteral(".ini");
  return home() + QStringLiteral("/orvane.ini");
}

void reset() { g_home.clear(); }

}  // namespace orvane::paths
