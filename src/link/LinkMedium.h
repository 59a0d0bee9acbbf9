#pragma once
// What differs between the ways of reaching the panel, beyond moving bytes
// (that is the Transport's): how a connection is made and ended, whose try
// count a request keeps, and what the login may ask of the panel.
//
// One class per medium (SerialMedia.h: the serial interface and the PSTN
// modem; NetworkMedia.h: TCP/IP and the cloud relay). The objects hold no
// state: they drive the link they are given with its own helpers (Login,
// OpenPort, OpenNetwork, Delay, WaitReply...). The panel session registers
// each once in a MediumRegistry and hands the chosen one to its link.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "link/Medium.h"

namespace orvane {

class Link;

class LinkMedium {
 public:
  LinkMedium() = default;
  virtual ~LinkMedium() = default;
  LinkMedium(const LinkMedium&) = delete;
  LinkMedium& operator=(const LinkMedium&) = delete;

  // The value the communication page and the menu show for it.
  virtual Medium kind() const = 0;
  // The connect button's steps, up to the link's closing step of every
  // attempt (Link::Connect then announces a standing connection).
  virtual void connect(Link& link) const = 0;
  // Ends the connection, after the link has stopped the status poll.
  virtual void disconnect(Link& link) const = 0;
  // True: a request is tried as often as the link's own count says
  // (Link::setMaxRetries) and its last failed try is not counted as an
  // error. False: the transport's rules give the tries and every bad answer
  // counts.
  virtual bool usesLinkRetries() const = 0;
  // True when the login may carry the call-back code, which lets the panel
  // answer at once instead of calling back.
  virtual bool loginCarriesCallbackCode() const { return true; }
  // True when the panel's status may end the connection with a reason
  // (the link then disconnects); false: a reason is ignored.
  virtual bool panelMayEndConnection() const { return true; }

 protected:
  // What a medium may do to the link beyond its public face.
  // False, after its box, when there is no customer to call.
  static bool customerChosen(Link& link);
  // Forgets whatever arrived outside a wait.
  static void clearReceived(Link& link);
  // Runs the connection steps; an exception ends them without a connection.
  // Then the closing step of every attempt, whatever its outcome.
  static void runConnect(Link& link, const std::function<void()>& steps);
  // Shows the link off line with this text (the end of every disconnect).
  static void markOffline(Link& link, const QString& text);
  // A disconnect that cannot run while the connect steps wait (it needs a
  // wait of its own): ends their wait and leaves the disconnect to them.
  static void deferDisconnect(Link& link);
  // True, once, when the wait just ended left a disconnect to run.
  static bool takeDeferredDisconnect(Link& link);
};

// The media a session offers, each once.
class MediumRegistry {
 public:
  // False, and the first one stays, when a medium of that kind is there already.
  bool add(std::unique_ptr<LinkMedium> medium);
  // Null when none of that kind was registered.
  const LinkMedium* find(Medium kind) const;

 private:
  std::vector<std::unique_ptr<LinkMedium>> m_media;
};

}  // namespace orvane
