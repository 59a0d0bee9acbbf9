#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

void ensureDatabases() {
  const QString target = databasesDir();
  const QString shipped = programDir() + QStringLiteral("/Databases");
  const QFileDevice::Permissions dirPerms =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  const QFileDevice::Permissions filePerms = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (!QFileInfo(target).isDir() && QDir(home()) != QDir(programDir()) && QFileInfo(shipped).isDir()) {
    QDir().mkpath(target);
    QFile::setPermissions(target, dirPerms);
    const QStringList files =
        QDir(shipped).entryList({QStringLiteral("*.ABS")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& f : files) {
      const QString to = target + QLatin1Char('/') + f;
      if (QFile::copy(shipped + QLatin1Char('/') + f, to)) QFile::setPermissions(to, filePerms);
    }
  }
  if (QFileInfo(target).isDir()) QFile::setPermissions(target, dirPerms);
}

void reset() { g_home.clear(); }

}  // namespace orvane::paths
