#pragma once
// What the modem peers' programs share: the --link option, and starting the
// modem with its "PTY <path>" line (and "LINK <path>" for the link asked for).
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

namespace orvane::sim {

inline QCommandLineOption linkOption() {
  return QCommandLineOption(QStringLiteral("link"), QStringLiteral("Also make a symbolic link to the pseudo-terminal."),
                            QStringLiteral("path"));
}

// Starts the modem and prints where it is; false after the reason is written
// to standard error (the program exits with 2).
template <class Modem>
bool startModem(Modem& modem, const char* program, const QCommandLineParser& p, const QCommandLineOption& optLink) {
  QString error;
  if (!modem.start(&error)) {
    QTextStream(stderr) << program << ": " << error << Qt::endl;
    return false;
  }
  QTextStream out(stdout);
  out << "PTY " << modem.devicePath() << Qt::endl;
  if (p.isSet(optLink)) {
    QFile::remove(p.value(optLink));
    QFile::link(modem.devicePath(), p.value(optLink));
    out << "LINK " << p.value(optLink) << Qt::endl;
  }
  return true;
}

}  // namespace orvane::sim
