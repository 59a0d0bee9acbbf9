#pragma once
// What the benchmarks over a pseudo-terminal share: the simulated panel
// serving its side paced at a baud rate, and the serial port on the other
// side as the link's interface medium.
#include <QTextStream>

#include "PanelSimulator.h"
#include "SimChannel.h"
#include "link/Link.h"
#include "link/SerialTransport.h"

namespace orvane::bench {

struct PtyLink {
  explicit PtyLink(sim::PanelSimulator& panel) : server(panel) {}

  // Starts the panel's side and puts `link` on the port; with `open` the
  // port is opened here (otherwise the link's Connect opens it). False, with
  // the reason written to `out`, when either cannot be done.
  bool start(Link& link, int baud, QTextStream& out, bool open = true) {
    QString error;
    if (!server.startPty(baud, &error)) {
      out << "cannot open a pseudo-terminal: " << error << Qt::endl;
      return false;
    }
    port.setPortName(server.ptyPath());
    port.setBaudRate(baud);
    link.setTransport(&port);
    link.setMedium(nullptr);  // the serial interface
    if (open && !port.open()) {
      out << "cannot open " << server.ptyPath() << ": " << port.errorText() << Qt::endl;
      return false;
    }
    return true;
  }

  sim::SimThread server;
  SerialTransport port;
};

// The link marked connected as a medium's connect steps mark it, where the
// benchmark measures transfers without a login.
struct StandInMedium : LinkMedium {
  static void markConnected(Link& link) { setConnected(link, true); }
};

}  // namespace orvane::bench
