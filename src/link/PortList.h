#pragma once
// The serial ports offered on the link page: the system's ports, each with
// its device's description when there is one ("ttyUSB0  (FT232R USB UART)"),
// plus the device paths listed, separated by colons, in the environment
// variable ORVANE_SERIAL_PORTS (pseudo-terminals and other virtual ports
// that the system does not list).
#include <QString>
#include <QStringList>

namespace orvane {

struct PortInfo {
  QString name;         // what opens the port (a device path or system name)
  QString description;  // the device's own name; empty when unknown
};

// Entries from the given extra paths, in their order, then the given ports:
// "name  (description)" or the bare name, sorted without regard to case,
// duplicates (ignoring case) removed; a port also named as an extra path is
// listed once, as named.
QStringList portEntries(const QList<PortInfo>& ports, const QStringList& extraPaths);

// The list for the link page, from QSerialPortInfo and ORVANE_SERIAL_PORTS.
QStringList GetComPorts();

// The port name of an entry: its text up to the first blank.
QString portNameOfEntry(const QString& entry);

}  // namespace orvane
