/*
 * Serves a folder given on the command line, with an optional port (absent or 0: any free port)
 * and optional user and password, then prints the base URL for callers to read.
 */
#include <QCoreApplication>
#include <QTextStream>

#include "UpdateServer.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    QTextStream(stderr) << "usage: orvane-update-server <folder> [port] [user password]\n";
    return 2;
  }
  orvane::tools::UpdateServer server(args[1]);
  // Credentials apply only when both user and password follow the port.
  if (args.size() >= 5) server.setAccount(args[3], args[4]);
  if (!server.listen(args.size() >= 3 ? quint16(args[2].toUInt()) : 0)) {
    QTextStream(stderr) << "cannot listen\n";
    return 1;
  }
  QTextStream(stdout) << server.baseUrl() << "\n" << Qt::flush;
  return app.exec();
}
