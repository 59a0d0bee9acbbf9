#pragma once
// The connection to the panel as the rest of the program sees it: one object
// without widgets that owns the Link, the medium in use and the state of the
// connection, behind methods and signals. The communication page shows and
// drives it; every page moves its blocks through its link().
//
// How to add a medium
// -------------------
// One class: a LinkMedium (link/LinkMedium.h) with its value (a Medium of
// its own key), its transport made through ownTransport<T>() when attached
// (when it moves bytes its own way, a Transport of its own beside it), its
// connect and disconnect steps, its try count, its login rule, its required
// values, its connect-via item and the page controls it uses. One
// registration: a line in registerMedia(). The communication page then
// offers a radio button for it, the menu a connect-via item, and Connect
// runs its steps. Neither the session nor the link, the page or the menu
// asks which medium they hold.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "link/AtStep.h"
#include "link/Link.h"

namespace orvane {

class CloudTransport;
class SerialLineUse;
class SerialTransport;
class ServerTransport;
class TcpClientTransport;

class PanelSession : public QObject {
  Q_OBJECT
 public:
  explicit PanelSession(QObject* parent = nullptr);
  ~PanelSession() override;

  Link& link() { return m_link; }
  const Link& link() const { return m_link; }
  // What the GSM modem on the serial port still owes the AT dialogue
  // (link/AtDialogue.h), from one dialogue to the next.
  AtStep& atStep() { return m_atStep; }
  // The transports the media run on, made once by the first medium that
  // asks (media may share one: the interface and the modem share the
  // serial port) and owned by the session.
  template <class T>
  T& ownTransport() {
    for (const auto& t : m_transports) {
      Transport& held = *t;
      if (typeid(held) == typeid(T)) return static_cast<T&>(held);
    }
    auto made = std::make_unique<T>();
    T& kept = *made;
    m_transports.push_back(std::move(made));
    return kept;
  }
  // The serial port (the interface and the modem; the GSM modem's
  // sequences), and the network media's: a fixed address, the communicator
  // calling in (dynamic IP), and the cloud relay (its panel ID is the
  // current customer's).
  // The concrete transports are known only where they are used.
  SerialTransport& serial();
  TcpClientTransport& tcpClient();
  ServerTransport& tcpServer();
  CloudTransport& cloud();

  // ---- the medium ----
  // Every medium the session offers, each registered once, in the order the
  // page and the menu offer them.
  static void registerMedia(MediumRegistry& media);
  // One more medium, its transports made: false when one of its kind is there.
  bool addMedium(std::unique_ptr<LinkMedium> medium);
  const MediumRegistry& media() const { return m_media; }
  MediumRegistry& media() { return m_media; }
  // The transport and the registered medium of that kind; nothing changes
  // when none is registered.
  void setTransport(Transport* transport, Medium medium);
  Transport* transport() const { return m_link.transport(); }
  Medium medium() const { return m_link.medium(); }
  // True for the session's own transports; false for one handed to the link
  // from outside (a test's line) or none.
  bool ownsTransport(const Transport* t) const {
    for (const auto& owned : m_transports)
      if (t && owned.get() == t) return true;
    return false;
  }

  // The serial port for a while, for the GSM modem's sequences, which need
  // no panel connection (the SMS dialog, the dynamic-IP wake-up): while the
  // returned object lives the link talks on the serial port, with hardware
  // flow control off (the GSM modem is switched through its RTS line, which
  // RTS/CTS would keep); then the link's transport and the flow control are
  // as they were, the transport left open or listening as it was. A line
  // handed to the link from outside for a medium whose own transport is the
  // serial port (a tool's, a test's) is where the modem is, and stays. The
  // medium in use does not change: the sequences run none of its steps.
  std::unique_ptr<SerialLineUse> useSerialLine();

  // ---- state ----
  bool busy() const { return m_link.busy(); }
  bool connected() const { return m_link.connected(); }
  bool aborted() const { return m_link.aborted(); }
  bool powerSupplyOnly() const { return m_link.powerSupplyOnly(); }
  int packetTotal() const { return m_link.packetTotal(); }
  int errorTotal() const { return m_link.errorTotal(); }

  // ---- commands ----
  void connectPanel() { m_link.Connect(); }
  // The disconnect button (the status information is read again next time).
  void disconnectClick() { m_link.DisconnectClick(); }
  void disconnect(int reason = 0) { m_link.Disconnect(reason); }
  void abort() { m_link.Abort(); }
  void closePort() { m_link.ClosePort(); }

  // ---- what pages offer each other ----
  // Each offer is made by the page that owns it when it gets the session;
  // without one, the asking side gets nothing and nothing happens.
  // The zones page: the zone numbering map it holds (empty until read), and
  // reading it from the panel then applying it, which a login starts.
  void offerZoneMap(std::function<QByteArray()> map, std::function<bool()> read, std::function<void()> apply);
  QByteArray zoneMap() const { return m_zoneMap ? m_zoneMap() : QByteArray(); }
  bool readZoneMap() { return m_readZoneMap && m_readZoneMap(); }
  void applyZoneMap() {
    if (m_applyZoneMap) m_applyZoneMap();
  }
  // The status page: one status poll, which a login starts after the map.
  void offerStatusPoll(std::function<void()> poll) { m_statusPoll = std::move(poll); }
  void pollStatus() {
    if (m_statusPoll) m_statusPoll();
  }
  // The status page: the object whose signals carry what its poll reads
  // (its status controller), which the system-information page shows; null
  // until the status page offers it.
  void offerStatusReports(QObject* reports) { m_statusReports = reports; }
  QObject* statusReports() const { return m_statusReports; }
  // The menu's Connect and Disconnect and its choice of medium: the page
  // that drives the connection carries them out as its own controls do.
  void requestConnect() { Q_EMIT connectRequested(); }
  void requestDisconnect() { Q_EMIT disconnectRequested(); }
  void requestMedium(Medium medium) { Q_EMIT mediumRequested(medium); }
  // The medium the communication page shows, the one its Connect uses: the
  // menu's connect-via items and Connect's hint follow it.
  void showMediumChosen(Medium medium) { Q_EMIT mediumChosen(medium); }
  // The menu's Get all (true) and Send all, asked already: the page that
  // runs the whole-panel transfer runs it.
  void requestWholePanel(bool get) { Q_EMIT wholePanelRequested(get); }
  // The status page: whether the panel reports a wireless receiver.
  void reportWirelessReceiver(bool present) { Q_EMIT wirelessReceiverReported(present); }

 Q_SIGNALS:
  void connectRequested();
  void disconnectRequested();
  void mediumRequested(orvane::Medium medium);
  void mediumChosen(orvane::Medium medium);
  void wholePanelRequested(bool get);
  void wirelessReceiverReported(bool present);

  // The link's own signals, passed on unchanged.
  void loggedIn();
  void disconnectClicked();
  void lineStatusChanged(bool online, const QString& text);
  void countersChanged(int packets, int errors);
  void panelModelApplied(orvane::PanelModelRow row);
  void powerSupplyDetected(int major, int minor);
  void pollTimerStop();
  void pollTimerStart();
  void pollTimerRestart();
  void closeAllowed(bool allowed);

 private:
  // Every medium and transport goes before the link, which ends using them first.
  MediumRegistry m_media;
  std::vector<std::unique_ptr<Transport>> m_transports;
  Link m_link;
  AtStep m_atStep;
  std::function<QByteArray()> m_zoneMap;
  std::function<bool()> m_readZoneMap;
  std::function<void()> m_applyZoneMap;
  std::function<void()> m_statusPoll;
  QPointer<QObject> m_statusReports;
};

// The serial port lent by PanelSession::useSerialLine().
class SerialLineUse {
 public:
  explicit SerialLineUse(PanelSession& session);
  ~SerialLineUse();
  SerialLineUse(const SerialLineUse&) = delete;
  SerialLineUse& operator=(const SerialLineUse&) = delete;

 private:
  PanelSession& m_session;
  bool m_swapped = false;
  bool m_flow = false;
};

}  // namespace orvane
