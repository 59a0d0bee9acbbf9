/*
 * Checks how serial port entries are built for the port list: named paths first and system ports
 * after them, sorted and without duplicates, each with its description; how a port name is taken
 * back out of an entry; and how paths given in ORVANE_SERIAL_PORTS are listed.
 */
#include <gtest/gtest.h>

#include "link/PortList.h"

using namespace orvane;

TEST(PortList, NamedPathsFirstThenTheSystemsPortsSortedAndUnique) {
  const QList<PortInfo> ports = {{"/dev/ttyS2", ""},
                                 {"/dev/ttyUSB0", "FT232R USB UART"},
                                 {"/dev/ttyS10", " "},
                                 {"/dev/ttyACM0", "Modem (v2)"}};
  const QStringList extra = {"/dev/pts/7", "/dev/ttyS2", " ", "/DEV/PTS/7"};
  // "/DEV/PTS/7" and the second "/dev/ttyS2" are dropped as duplicates regardless of case, blank
  // names are dropped, and a blank description adds no suffix.
  const QStringList expected = {"/dev/pts/7", "/dev/ttyS2", "/dev/ttyACM0  (Modem (v2))", "/dev/ttyS10",
                                "/dev/ttyUSB0  (FT232R USB UART)"};
  EXPECT_EQ(portEntries(ports, extra), expected);
  EXPECT_TRUE(portEntries({}, {}).isEmpty());
  // A named path that sorts after every system port still comes first.
  EXPECT_EQ(portEntries({{"/dev/ttyS0", ""}}, {"/tmp/orvane-panel"}),
            (QStringList{"/tmp/orvane-panel", "/dev/ttyS0"}));
}

TEST(PortList, PortNameIsTheEntryUpToItsFirstBlank) {
  EXPECT_EQ(portNameOfEntry("COM3  (USB Serial Port (COM3))"), "COM3");
  EXPECT_EQ(portNameOfEntry("/dev/pts/4"), "/dev/pts/4");
  EXPECT_EQ(portNameOfEntry(""), "");
}

TEST(PortList, EnvironmentPathsAreListed) {
  // The empty entry between "::" must not be listed.
  qputenv("ORVANE_SERIAL_PORTS", "/tmp/fake-port-a::/tmp/fake-port-b");
  const QStringList list = GetComPorts();
  qunsetenv("ORVANE_SERIAL_PORTS");
  EXPECT_TRUE(list.contains("/tmp/fake-port-a"));
  EXPECT_TRUE(list.contains("/tmp/fake-port-b"));
  EXPECT_FALSE(list.contains(""));
}
