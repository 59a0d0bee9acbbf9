/*
 * Chooses where the program keeps its files and prepares that folder. home() picks the folder once
 * and caches it, and the other paths are built on it. makeOwnerOnlyPath creates missing folders
 * with owner-only rights. ensureDatabases copies the shipped databases in once, through
 * copyShippedDatabases, which stages them in a temporary sibling folder, syncs them to disk and
 * renames the folder into place. reset() clears the cache so home() chooses again.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/PlatformLog.h"
#include "platform/SqlDatabase.h"

namespace orvane::paths {

namespace {
// Empty until home() has chosen.
QString g_home;

bool writableDir(const QString& dir) {
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
  // The probe file is created to test writability and removed when the QTemporaryFile goes out of
  // scope.
  QTemporaryFile probe(dir + QStringLiteral("/.orvane-probe-XXXXXX"));
  return probe.open();
}
}  // namespace

QString programDir() {
  // Without an application object, the current directory stands in.
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

QString home() {
  // Chosen once; a later change of ORVANE_HOME has no effect until reset().
  if (!g_home.isEmpty()) return g_home;
  const QString env = qEnvironmentVariable("ORVANE_HOME");
  if (!env.isEmpty()) {
    g_home = QDir(env).absolutePath();
    // A folder that cannot be made is only logged; its path is still returned as home.
    if (!makeOwnerOnlyPath(g_home)) qCWarning(lcPlatform) << "the home folder could not be made:" << g_home;
  } else if (writableDir(programDir())) {
    g_home = programDir();
  } else {
    g_home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Used when Qt reports no per-user data location.
    if (g_home.isEmpty()) g_home = QDir::homePath() + QStringLiteral("/.orvane");
    if (!makeOwnerOnlyPath(g_home)) qCWarning(lcPlatform) << "the home folder could not be made:" << g_home;
  }
  return g_home;
}

bool makeOwnerOnlyPath(const QString& dir) {
  const QString path = QDir::cleanPath(QDir(dir).absolutePath());
  // An existing folder is accepted as it stands, and its rights are not changed.
  if (QFileInfo(path).isDir()) return true;
  const QString parent = QFileInfo(path).absolutePath();
  // Parents are made first; the recursion stops at the root, whose parent is itself.
  if (parent != path && !makeOwnerOnlyPath(parent)) return false;
  // mkdir(2) with the mode asked: the umask can only take rights away, and
  // no moment passes with the folder open to others.
  if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0) return true;
  // Another process may create the folder between the check and mkdir; that still counts as
  // success.
  return errno == EEXIST && QFileInfo(path).isDir();  // made meanwhile by another
}

QString databasesDir() { return home() + QStringLiteral("/Databases"); }
QString reportsDir() { return home() + QStringLiteral("/Reports"); }
QString helpDir() { return home() + QStringLiteral("/Help"); }

QString iniPath() {
  // When home is the program folder, the settings sit beside the program file as its name plus
  // ".ini".
  if (home() == programDir() && QCoreApplication::instance())
    return QCoreApplication::applicationFilePath() + QStringLiteral(".ini");
  return home() + QStringLiteral("/orvane.ini");
}

namespace {

const QString kPartialPrefix = QStringLiteral("Databases.partial-");

// Writes a file's or a folder's data to the disk, so that the rename that
// makes the copy visible never comes before the data it names.
bool syncPath(const QString& path) {
  // A read-only descriptor also opens a folder, so the same fsync makes folder entries durable.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Temporary folders of copies that a kill interrupted.
void removeInterruptedCopies(const QString& parent) {
  const QStringList left =
      QDir(parent).entryList({kPartialPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& dir : left) {
    qCWarning(lcPlatform) << "removing an interrupted copy of the databases:" << dir;
    QDir(parent + QLatin1Char('/') + dir).removeRecursively();
  }
}

}  // namespace

bool copyShippedDatabases(const QString& shipped, const QString& target, const QStringList& required) {
  // An existing target is taken as done, without checking its contents.
  if (QFileInfo::exists(target)) return true;
  const QString parent = QFileInfo(target).absolutePath();
  // Leftovers from an earlier interrupted copy are removed before a new temporary folder is made.
  removeInterruptedCopies(parent);
  const QStringList files =
      QDir(shipped).entryList({QStringLiteral("*.ABS")}, QDir::Files | QDir::Readable, QDir::Name);
  if (files.isEmpty()) return false;
  for (const QString& name : required)
    if (!files.contains(name)) return false;  // a broken installation: nothing is copied
  // The temporary folder sits beside the target, so the rename stays on one file system; on any
  // early return QTemporaryDir deletes it.
  QTemporaryDir partial(parent + QLatin1Char('/') + kPartialPrefix + QStringLiteral("XXXXXX"));
  if (!partial.isValid()) return false;
  for (const QString& f : files) {
    const QString to = partial.filePath(f);
    if (!QFile::copy(shipped + QLatin1Char('/') + f, to)) return false;
    restrictToOwner(to);
    if (!syncPath(to)) return false;
  }
  QFile::setPermissions(partial.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The folder's entries reach the disk before the rename makes them visible.
  if (!syncPath(partial.path())) return false;
  // rename(2) rather than QDir::rename: it never falls back to a copy.
  if (::rename(QFile::encodeName(partial.path()).constData(), QFile::encodeName(target).constData()) != 0)
    return false;
  // The folder now lives at target, so the destructor must not remove it.
  partial.setAutoRemove(false);
  // The parent is synced so the rename itself is durable; its result is ignored because the copy
  // is already in place.
  syncPath(parent);
  return true;
}

void ensureDatabases(const QStringList& required) {
  const QString target = databasesDir();
  const QString shipped = programDir() + QStringLiteral("/Databases");
  // Copies only when home is not the program folder, since there the shipped folder is already the
  // target.
  if (!QFileInfo(target).isDir() && QDir(home()) != QDir(programDir()) && QFileInfo(shipped).isDir()) {
    if (!copyShippedDatabases(shipped, target, required))
      qCWarning(lcPlatform) << "the shipped databases could not be copied into" << target;
  }
  // Runs on every call, whether the folder was copied now or existed before.
  if (QFileInfo(target).isDir()) removeGroupAndOtherAccess(target);
}

void reset() { g_home.clear(); }

}  // namespace orvane::paths
