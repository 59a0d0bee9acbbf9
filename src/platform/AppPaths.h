#pragma once
#include <QString>
#include <QStringList>

namespace orvane {

// Where the program keeps its files. The home folder is, in order:
// $ORVANE_HOME when set; the folder of the program file when it is
// writable; otherwise the per-user data folder. A home folder the program
// makes is its owner's alone, as the databases in it are.
namespace paths {
QString home();
QString databasesDir();   // home()/Databases
QString reportsDir();     // home()/Reports
QString helpDir();        // home()/Help
// The settings file: the program file's path with ".ini" appended when the
// program's own folder is home, otherwise home()/orvane.ini.
QString iniPath();
// The folder of the program file (where the shipped databases are).
QString programDir();
// When home is not the program folder and has no Databases folder yet,
// copies the shipped programDir()/Databases/*.ABS there, all or nothing
// (copyShippedDatabases). The folder keeps no right of group and others.
void ensureDatabases(const QStringList& required = {});
// Copies shipped/*.ABS into a temporary folder beside `target`, writes it
// to the disk and only then renames it to `target`: a start killed part-way
// leaves no `target`, only a temporary folder that the next call clears away
// before it copies again. The new files are owner read/write (0600), the
// folder owner-only (0700). False, and no `target`, when a `required` file
// is not shipped or a copy fails; true at once when `target` exists.
bool copyShippedDatabases(const QString& shipped, const QString& target, const QStringList& required);
// Makes a folder and the folders above it that are missing, each the
// owner's alone (0700) from the moment it exists, whatever the umask; a
// folder that exists already keeps its rights. False when one could not be
// made.
bool makeOwnerOnlyPath(const QString& dir);
// Forgets cached answers (tests change ORVANE_HOME between cases).
void reset();
}  // namespace paths

}  // namespace orvane
