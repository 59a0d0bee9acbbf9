#include "link/NetworkMedia.h"

#include "link/Link.h"
#include "platform/ShellServices.h"
#include "platform/Strings.h"

namespace orvane {

void NetworkMedium::connect(Link& link) const {
  if (!customerChosen(link)) return;
  if (link.busy()) return;  // one connection attempt or transfer at a time
  shell().setTransferControlsEnabled(nullptr, false, false);
  link.setAborted(false);
  link.setBusy(true);
  runConnect(link, [this, &link] {
    const bool opened = open(link);
    link.setConnected(false);
    if (!opened) return;
    link.setReplyMode(rmFrame);
    if (!login(link)) {
      link.Disconnect(0);
      return;
    }
    link.setConnected(true);
    link.SetLineStatus(true, str::PanelConnected);
    Q_EMIT link.balloon(str::ConnectedTitle, str::GprsConnectedText);
    link.Delay(1000);
  });
}

void NetworkMedium::disconnect(Link& link) const {
  // Nothing on the way can fail the disconnect: the link ends off line.
  link.CancelWait();
  if (Transport* t = link.transport(); t && t->isOpen()) {
    t->purge();
    t->writeGoodbye({DisconnectFrame});
    link.Pause(2000);
  }
  if (Transport* t = link.transport()) t->close();
  link.setConnected(false);
  markOffline(link, str::PanelDisconnected);
}

bool NetworkMedium::open(Link& link) const { return link.OpenNetwork(); }

bool NetworkMedium::login(Link& link) const { return link.Login(); }

bool TcpMedium::open(Link& link) const {
  return link.hooks().startDynamicIP ? link.hooks().startDynamicIP() : link.OpenNetwork();
}

bool CloudMedium::login(Link& link) const {
  link.takeMediumVerdict();
  link.Login();
  // An ID the relay does not know is not known a moment later either: its
  // box is shown once.
  if (link.takeMediumVerdict() == MediumFailure::InvalidId) return false;
  // The relay's first answer may be stale: the second login decides, also
  // after the first one's reply ended the connection.
  if (Transport* t = link.transport(); t && !t->isOpen()) {
    t->open();
    link.setAborted(false);
  }
  return link.Login();
}

}  // namespace orvane
