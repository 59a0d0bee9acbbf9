// orvane-mkdb <folder>: the five database files with the current schema.
// Generates into a scratch folder and then, per file: copies it when the
// target is missing; replaces a target that holds no rows and whose schema
// differs; keeps every target that holds data.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "database/Schema.h"
#include "platform/SqlDatabase.h"

using namespace orvane;

namespace {

struct FileState {
  bool readable = false;
  bool holdsData = false;
  QStringList schema;
};

FileState inspect(const QString& path, const QString& connection) {
  FileState s;
  SqlDatabase db(connection);
  if (!db.open(path)) return s;
  auto sql = db.select(QStringLiteral(
      "SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
      "ORDER BY type, name"));
  if (!sql) return s;
  s.readable = true;
  for (const QSqlRecord& r : *sql) s.schema << r.value(0).toString();
  for (const QString& t : db.tables()) {
    if (t == QLatin1String("Version")) continue;
    if (db.count(t) != 0) s.holdsData = true;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // An option is never taken for a folder name ("--help" prints the usage).
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: orvane-mkdb <folder>\n");
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "orvane-mkdb: cannot create %s\n", qPrintable(folder));
    return 1;
  }
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  QTemporaryDir scratch(folder + QStringLiteral("/.mkdb-XXXXXX"));
  QString error;
  if (!scratch.isValid() || !createDatabases(scratch.path() + QStringLiteral("/db"), &error)) {
    std::fprintf(stderr, "orvane-mkdb: %s\n", qPrintable(error));
    return 1;
  }
  int failures = 0;
  for (Db which : allDatabases()) {
    const QString name = databaseFileName(which);
    const QString fresh = scratch.path() + QStringLiteral("/db/") + name;
    const QString target = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(target)) {
      const FileState have = inspect(target, QStringLiteral("mkdb-have"));
      if (have.holdsData || !have.readable) {
        if (!have.readable) std::fprintf(stderr, "orvane-mkdb: %s is not readable; left as it is\n", qPrintable(target));
        continue;
      }
      if (have.schema == inspect(fresh, QStringLiteral("mkdb-fresh")).schema) continue;
      if (!QFile::remove(target)) {
        std::fprintf(stderr, "orvane-mkdb: cannot replace %s\n", qPrintable(target));
        ++failures;
        continue;
      }
    }
    if (!QFile::copy(fresh, target)) {
      std::fprintf(stderr, "orvane-mkdb: cannot write %s\n", qPrintable(target));
      ++failures;
      continue;
    }
    restrictToOwner(target);
    std::printf("orvane-mkdb: wrote %s\n", qPrintable(target));
  }
  return failures ? 1 : 0;
}
