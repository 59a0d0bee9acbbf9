#pragma once
#include <QString>

namespace orvane {

// Where the program keeps its files. The home folder is, in order:
// $ORVANE_HOME when set; the folder of the program file when it is
// writable; otherwise the per-user data folder.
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
// copies the shipped programDir()/Databases/*.ABS there. The folder is made
// owner-only (0700) and the files owner-read/write (0600).
void ensureDatabases();
// Forgets cached answers (tests change ORVANE_HOME between cases).
void reset();
}  // namespace paths

}  // namespace orvane
