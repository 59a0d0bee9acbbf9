#pragma once
// The communication page's state and flows, without widgets: its stored
// values, the medium in force and its switching, the connect decisions,
// the dynamic-IP start and the line-status lamps. The page copies its
// controls to and from CommunicationSettings, shows the boxes and dialogs
// the controller asks for and listens to its signals; it never holds what
// a connection needs.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "link/ConnectCheck.h"
#include "link/Link.h"
#include "link/PublicAddress.h"
#include "link/SerialMedia.h"

class QTimer;

namespace orvane {

class PanelSession;

// What the communication page shows, as stored in section "Modem Settings".
struct CommunicationSettings : ConnectInputs {
  QString comPortName;    // cmbComPort's port, kept by name
  int comPortIndex = 0;   // and its entry, for a list stored without a name (-1: none)
  int baudIndex = 2;      // cmbBaudRate: 1200 (-1: none)
  bool vNode = false;     // chkV_NODE
  bool updatePhone = false;  // chkUpdatePhone
  ModemSetup::Speaker speaker = ModemSetup::Speaker::UntilConnection;
  int speakerVolume = 1;  // cmbSpeakerVolume 0..2 (-1: none)
  bool updateIp = false;  // chkUpdateIP
};

// The dialogs of the dynamic-IP start, which the page shows. Unset, the
// operator is taken to have cancelled and nothing is shown.
struct WakeUpDialogs {
  // The public address typed by hand (four octets joined by dots).
  std::function<std::optional<QString>()> typedAddress;
  // A GSM modem's sequence behind a progress box with Cancel; its result.
  std::function<bool(const QString& caption, std::function<bool()> work, std::function<void()> cancel)> progress;
  // The wake-up SMS to send from a phone; without a public address
  // (nullopt) the sample line with the port instead.
  std::function<void(const std::optional<QString>& wakeup, const QString& phone, const QString& portText)> smsByPhone;
  // The waiting box until the communicator calls in; false: cancelled.
  std::function<bool()> waitForCall;
};

class CommunicationController : public QObject {
  Q_OBJECT
 public:
  explicit CommunicationController(QObject* parent = nullptr);
  ~CommunicationController() override;

  // The session driven (its own until the program's one is given).
  void setSession(PanelSession* session);
  PanelSession& session() { return *m_session; }
  // Where the relay and the what-is-my-address services are (settings).
  PublicAddressServices& addressServices() { return m_addressServices; }

  // What the controller asks of the page: its values as they stand.
  std::function<CommunicationSettings()> pageValues;
  WakeUpDialogs dialogs;

  // The baud rates of the baud list, index 0 first; the interface's own.
  static const QList<int>& baudRates();
  static constexpr int kInterfaceBaudIndex = 5;  // 9600

  // ---- stored values ------------------------------------------------------
  // Reads the page's values and puts the cloud relay's and the address
  // services' settings into force.
  CommunicationSettings loadSettings();
  void saveSettings(const CommunicationSettings& values);
  // The port list's entry to select: the stored port by name, else (no name
  // stored) by index; -1 when neither fits and the selection stays.
  static int portEntry(const QStringList& entries, const QString& name, int index);

  // ---- the medium ---------------------------------------------------------
  // Puts the medium's transport into force (dynamic IP: the server).
  void useMedium(Medium medium, bool dynamicIp);
  // A medium chosen on the page: its transport and its serial line rules.
  void chooseMedium(Medium medium, bool dynamicIp);
  void setBaudIndex(int index);
  // The page's serial port and baud rate into force.
  void applySerialSettings(const CommunicationSettings& values);
  // The port list's choice: another port ends what runs on the old one.
  void choosePort(const QString& entry);

  // ---- the customer's values ------------------------------------------------
  // With their boxes ticked, the current customer's phone / fixed address
  // replace the page's; true when they did.
  static bool takeCustomerPhone(CommunicationSettings& values);
  static bool takeCustomerAddress(CommunicationSettings& values);

  // ---- connecting -----------------------------------------------------------
  // Whether an attempt may start: the operator's right, no exchange running.
  bool mayConnect() const;
  // The Connect button: the chosen medium's values checked, then connect.
  void connectPanel(const CommunicationSettings& values);
  // Opens the TCP/IP medium as the page says: a fixed address, or the
  // dynamic-IP start.
  bool openTcp();
  // Dynamic IP: listen, wake the communicator, wait for it; true when it
  // has called in.
  bool startDynamicIP();
  // What a modem connection reads of the page and the modem settings (the
  // rings to answer a call-back too), and the settings written back after.
  ModemSetup modemSetup();
  void storeModemSettings();

  // ---- line status ----------------------------------------------------------
  bool online() const { return m_online; }
  bool rxLit() const { return m_rxLit; }
  bool txLit() const { return m_txLit; }

 Q_SIGNALS:
  // A value the chosen medium needs is missing: the page points at it.
  void fieldMissing(orvane::ConnectField field);
  void lineStatusChanged(bool online);
  // ON LINE blinks: red or plain.
  void onlineBlink(bool red);
  void rxLampChanged(bool lit);
  void txLampChanged(bool lit);
  void balloonShown(const QString& title, const QString& text);
  void balloonHidden();
  // A wait without a box of its own (the public address lookup).
  void waitCursor(bool on);

 private:
  CommunicationSettings values() const { return pageValues ? pageValues() : CommunicationSettings{}; }
  void listenToLink(Link& link);
  bool wakeCommunicator(const CommunicationSettings& values, const std::optional<QString>& address);

  std::unique_ptr<PanelSession> m_ownSession;
  PanelSession* m_session = nullptr;
  PublicAddressServices m_addressServices;
  bool m_remind = false;
  bool m_online = false;
  bool m_blinkRed = false;
  bool m_rxLit = false;
  bool m_txLit = false;
  QTimer* m_rxTimer;
  QTimer* m_txTimer;
  QTimer* m_balloonTimer;
  QTimer* m_blinkTimer;
};

}  // namespace orvane
