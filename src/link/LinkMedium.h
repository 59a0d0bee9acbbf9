#pragma once
// A way of reaching the panel, whole: the transport it moves bytes on (made
// through the panel session, which owns it), the key its choice is stored
// under and any settings of its own, the values it needs before a
// connection, its item in the connect-via menu, the controls of the
// communication page it uses, how a connection is made and ended, whose try
// count a request keeps, what the login may ask of the panel, and what its
// own verdicts on a request (the relay's) lead to.
//
// One class per medium (SerialMedia.h: the serial interface and the PSTN
// modem; NetworkMedia.h: TCP/IP and the cloud relay). Besides what the
// session and the communication page hand them, the objects hold no state
// but what their line says of itself (the PSTN modem's carrier and the
// rings of the panel's call): they drive the link they are given with its
// own helpers (Login, OpenPort, OpenNetwork, Delay, WaitReply...) and the
// steps below, the only way the link's connection state changes. The link
// tells its medium what arrives and keeps only the conversation with the
// panel for itself. The panel session registers each once
// in a MediumRegistry and hands the chosen one to its link; nobody asks
// which one it holds.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "link/ConnectCheck.h"
#include "link/Medium.h"

namespace orvane {

class CommunicationController;
class IniFile;
class Link;
class PanelSession;
class ReplyScan;
class Transport;
enum class MediumFailure;

// The medium's item of the connect-via menu.
struct ConnectViaItem {
  QString action;       // the item's object name
  QString caption;
  QString hint;         // the item's own tool tip
  QString connectHint;  // Connect's tool tip while the medium is chosen
};

// The controls of the communication page a medium uses while it is chosen.
struct MediumControls {
  QString caption;            // its radio button
  bool serialPort = false;    // the port list and the baud rate (its own line)
  bool modemSettings = false; // baud rate, V-NODE, phone, speaker; the customer's phone
  bool address = false;       // the TCP/IP group; the customer's address
  int fixedBaudRate = 0;      // the line's own rate, not chosen by the operator (0: none)
};

class LinkMedium {
 public:
  LinkMedium() = default;
  virtual ~LinkMedium() = default;
  LinkMedium(const LinkMedium&) = delete;
  LinkMedium& operator=(const LinkMedium&) = delete;

  // The value the communication page and the menu show for it, and the key
  // its choice is stored under.
  virtual Medium kind() const = 0;

  // ---- the session and the communication page ----
  // Makes its transports through the session, once, when registered there.
  virtual void attach(PanelSession& session) = 0;
  // The transport a connection with these values runs on (null before attach).
  virtual Transport* transport(const ConnectInputs& values) const = 0;
  // The line rules that come with choosing it.
  virtual void chosen() const {}
  // Takes from the page's controller what its steps ask of the page.
  virtual void useController(CommunicationController&) {}
  // Its own settings, beside its choice (which the controller stores).
  virtual void loadSettings(const IniFile&) {}
  virtual void saveSettings(IniFile&) const {}
  // The first value it lacks before a connection.
  virtual ConnectField missingField(const ConnectInputs&) const { return ConnectField::None; }
  // Right before Connect, with the page's values and the transport the link
  // has: its transport told where to go. A value that keeps it from going
  // is returned (nothing goes).
  virtual ConnectField prepareConnect(const ConnectInputs&, const Transport*) const { return ConnectField::None; }
  virtual ConnectViaItem connectVia() const = 0;
  virtual MediumControls controls() const = 0;

  // ---- the link ----
  // The connect button's steps, up to the link's closing step of every
  // attempt (Link::Connect then announces a standing connection).
  virtual void connect(Link& link) const = 0;
  // Ends the connection, after the link has stopped the status poll.
  virtual void disconnect(Link& link) const = 0;
  // True when the disconnect button, pressed now, is a step of the connect
  // steps rather than the person's end of the attempt.
  virtual bool disconnectIsStep(const Link&) const { return false; }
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
  // The connection's own verdict on a request (the relay's: an ID it cannot
  // use, the panel gone, the request refused), once the request's wait has
  // ended: the medium shows its box and does what follows. False leaves it
  // to the link, which takes it for a bad answer.
  virtual bool reactToFailure(Link& link, MediumFailure why) const { return false; }

  // ---- what the line says besides the panel's frames (a modem's words) ----
  // Everything that arrives, inside a wait for a reply or not, before the
  // wait takes it.
  virtual void heard(Link&, const QByteArray&) const {}
  // A wait for a reply begins (its buffer is empty, nothing taken yet).
  virtual void replyWaitBegins(Link&) const {}
  // What a wait in a reply mode of the medium's own has taken in so far
  // (received, looked through by scan); true when the wait is complete.
  virtual bool replyArrived(Link&, ReplyScan&, const QByteArray&) const { return false; }
  // True while a carrier stands whose NO CARRIER ends the connection: the
  // word is then the line's loss, never an answer.
  virtual bool carrierUp() const { return false; }
  // The line ends (our own hang-up, a lost line, another transport, a new
  // attempt): no carrier from now on.
  virtual void carrierDown() const {}

 protected:
  // What a medium may do to the link beyond its public face.
  // False, after its box, when there is no customer to call.
  static bool customerChosen(Link& link);
  // Forgets whatever arrived outside a wait.
  static void clearReceived(Link& link);
  // Runs the connection steps as one attempt (link/ConnectAttempt.h): the
  // transfer controls locked with the focus in place, then the steps (an
  // exception ends them without a connection), then the closing step of
  // every attempt, whatever its outcome. While they run, the person's Abort
  // or disconnect ends the attempt: every later wait of it ends at once and
  // every later login fails without a word (Link::attemptEnded).
  static void runConnect(Link& link, const std::function<void()>& steps);
  // The link's state as the steps change it.
  static void setBusy(Link& link, bool busy);
  static void setConnected(Link& link, bool connected);
  static void setAborted(Link& link, bool aborted);
  // Shows the link off line with this text (the end of every disconnect).
  static void markOffline(Link& link, const QString& text);
  // A disconnect that cannot run while the connect steps wait (it needs a
  // wait of its own): ends their wait and leaves the disconnect to them.
  static void deferDisconnect(Link& link);
  // True, once, when the wait just ended left a disconnect to run.
  static bool takeDeferredDisconnect(Link& link);
  // The line is gone from under the connection (the modem's carrier lost):
  // every wait ends, whatever runs in several steps stops, off line with
  // this text.
  static void lineLost(Link& link, const QString& text);
};

// The media a session offers, each once.
class MediumRegistry {
 public:
  // False, and the first one stays, when a medium of that kind is there already.
  bool add(std::unique_ptr<LinkMedium> medium);
  // Null when none of that kind was registered.
  const LinkMedium* find(Medium kind) const;
  LinkMedium* find(Medium kind);
  // In the order registered (the page's and the menu's order).
  const std::vector<std::unique_ptr<LinkMedium>>& all() const { return m_media; }
  // The media every panel session registers, without a session (their
  // transports unmade): for their rules alone.
  static const MediumRegistry& standard();

 private:
  std::vector<std::unique_ptr<LinkMedium>> m_media;
};

}  // namespace orvane
