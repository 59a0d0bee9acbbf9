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
// Forgets cached answers (tests change ORVANE_HOME between cases).
void reset();
}  // namespace paths

}  // namespace orvane
