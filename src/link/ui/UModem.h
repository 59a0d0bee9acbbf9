#pragma once
// The link page: the choice of medium, the serial port and baud rate, the
// connect and disconnect buttons, the link-state lamps and the packet and
// error totals. It shows and drives the panel session (link/PanelSession.h),
// which owns the link and the connection state; the page holds none of it.
#include <QWidget>
#include <memory>

#include "link/ConnectCheck.h"
#include "link/PanelSession.h"
#include "link/PublicAddress.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTimer;

#include "platform/ui/PageFrame.h"

namespace orvane {

class TFModemSettings;
class BlinkingFrame;

class TfrmModem : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmModem(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  ~TfrmModem() override;
  // One-time set-up: captions, port list, baud list, stored settings.
  void InitFrame() override;
  // Refreshes the page from the current customer and reselects the medium.
  void tabShow() override;
  void saveSettings() override { SaveSettings(); }
  // What a modem connection reads of the page and the modem settings
  // (the rings to answer a call-back too).
  ModemSetup modemSetup();
  // After the modem commands of a connection: the modem settings written
  // back as they stood.
  void storeModemSettings();

  // The session the page shows (its own until the main window gives it the
  // program's one).
  void setSession(PanelSession* session) override;
  PanelSession& session() { return *m_session; }
  Link& link() { return m_session->link(); }
  SerialTransport& serial() { return m_session->serial(); }
  TcpClientTransport& tcpClient() { return m_session->tcpClient(); }
  ServerTransport& tcpServer() { return m_session->tcpServer(); }
  CloudTransport& cloud() { return m_session->cloud(); }
  // Where the relay and the what-is-my-address services are (settings).
  PublicAddressServices& addressServices() { return m_addressServices; }

  bool isConnected() const { return m_session->connected(); }

  // ---- page operations ----
 public Q_SLOTS:
  // The menu's Connect: a missing value of the chosen medium shows this
  // page first; then Connect is pressed as here.
  void connectFromMenu();
  void btnConnectClick();
  void btnDisconnectClick();
  void RefreshComPorts();
  void cmbComPortChange();
  void cmbBaudRateChange();
  void rdbDirectConnectionClick();
  void rdbModemConnectionClick();
  void rdbGPRSConnectionClick();
  void rdbCloudConnectionClick();
  // The menu's choice of medium: the medium's radio button is pressed.
  void chooseMedium(orvane::Medium medium);
  void rdbConnectStaticIPClick();
  void rdbSMSByModemClick();
  void rdbSpeakerMutedClick();
  void chkUpdatePhoneClick();
  void chkUpdateIPClick();
  void SetSerialControlsEnabled(bool modemControls, bool portControls);
  void SetTcpControlsEnabled(bool enabled);
  // Dynamic IP: listen, wake the communicator, wait for it; true when it
  // has called in.
  bool StartDynamicIP();
  // Section "Modem Settings" (and the page's own "Cloud Settings" and
  // "Public Address Settings").
  void LoadSettings();
  void SaveSettings();
  // The Abort menu and closing the program.
  void Abort() { m_session->abort(); }
  void Disconnect(int reason) { m_session->disconnect(reason); }
  void ClosePort() { m_session->closePort(); }

 public:

  // The baud rates of cmbBaudRate, index 0 first.
  static const QList<int>& baudRates();

  // ---- controls ----
  QLabel* lblModemTop = nullptr;
  QGroupBox* grbPanelConnection = nullptr;
  QRadioButton* rdbModemConnection = nullptr;
  QRadioButton* rdbDirectConnection = nullptr;
  QRadioButton* rdbGPRSConnection = nullptr;
  QRadioButton* rdbCloudConnection = nullptr;
  QGroupBox* grbComPortSettings = nullptr;
  QLabel* lblComPort = nullptr;
  QComboBox* cmbComPort = nullptr;
  QPushButton* btnRefresh = nullptr;
  QLabel* lblBaudRate = nullptr;
  QComboBox* cmbBaudRate = nullptr;
  QLabel* lblV_NODE = nullptr;
  QCheckBox* chkV_NODE = nullptr;
  QLabel* lblModemPanelPhone = nullptr;
  QLineEdit* edtModemPanelPhone = nullptr;
  QLabel* lblUpdatePhone = nullptr;
  QCheckBox* chkUpdatePhone = nullptr;
  QRadioButton* rdbSpeakerMuted = nullptr;
  QRadioButton* rdbSpeakerUntilConnection = nullptr;
  QRadioButton* rdbSpeakerAlwaysOn = nullptr;
  QLabel* lblSpeakerVolume = nullptr;
  QComboBox* cmbSpeakerVolume = nullptr;
  QGroupBox* grbGPRSSettings = nullptr;
  QRadioButton* rdbConnectStaticIP = nullptr;
  QRadioButton* rdbStaticAddress = nullptr;
  QLabel* lblPanelAddress = nullptr;
  QLineEdit* edtPanelAddress = nullptr;
  QRadioButton* rdbStaticIP = nullptr;
  QLabel* lblPanelIP = nullptr;
  QLineEdit* edtPanelIP3 = nullptr;
  QLineEdit* edtPanelIP2 = nullptr;
  QLineEdit* edtPanelIP1 = nullptr;
  QLineEdit* edtPanelIP0 = nullptr;
  QLabel* lblPanelPort = nullptr;
  QLineEdit* edtPanelPort = nullptr;
  QLabel* lblUpdateIP = nullptr;
  QCheckBox* chkUpdateIP = nullptr;
  QRadioButton* rdbConnectDynamicIP = nullptr;
  QLabel* lblDynamicIPPhone = nullptr;
  QLineEdit* edtDynamicIPPhone = nullptr;
  QLabel* lblDynamicIPPort = nullptr;
  QLineEdit* edtDynamicIPPort = nullptr;
  QRadioButton* rdbSMSByPhone = nullptr;
  QRadioButton* rdbSMSByModem = nullptr;
  QRadioButton* rdbMissedCall = nullptr;
  QPushButton* btnModemAddons = nullptr;
  // The modem settings dialog behind btnModemAddons.
  TFModemSettings* FModemSettings = nullptr;
  QGroupBox* grbStatistics = nullptr;
  QLabel* lblPacketTotals = nullptr;
  QLineEdit* edtPacketTotals = nullptr;
  QLabel* lblErrorTotals = nullptr;
  QLineEdit* edtErrorTotals = nullptr;
  QLabel* lblLineState = nullptr;   // "ON LINE" / "OFF LINE"
  QLabel* lblRXD = nullptr;
  QLabel* lblTXD = nullptr;
  QLabel* lblBalloon = nullptr;
  QPushButton* btnConnect = nullptr;
  QPushButton* btnDisconnect = nullptr;
  // The blinking frames round a missing entry: the modem's phone, and the
  // TCP/IP fields (address, octets, port, dynamic-IP phone and port).
  BlinkingFrame* Shape1 = nullptr;
  BlinkingFrame* Shape2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The click handler of the selected medium's radio button (the modem
  // when none is selected) brings that medium's rules into force.
  void applyChosenMedium();
  void build();
  void buildModemControls(QGroupBox* group);
  void buildTcpControls();
  void useMedium(Medium medium);
  // The chosen TCP/IP way's fields, checked before it connects; a missing
  // one is pointed at.
  bool checkTcpFields();
  ConnectInputs connectInputs() const;
  void pointAtField(ConnectField field);
  // The error box about missing fields, Shape2 blinking round them meanwhile
  // and the first of them focused.
  void pointAtMissing(const QList<QWidget*>& fields, const QString& text, const QString& caption);
  void onLineStatus(bool online, const QString& text);
  void onBalloon(const QString& title, const QString& text);
  void lamp(QLabel* lamp, QTimer* timer);
  // A label of the main window's status bar, when there is one.
  QLabel* mainLabel(const char* name) const;

  std::unique_ptr<PanelSession> m_ownSession;
  PanelSession* m_session = nullptr;
  PublicAddressServices m_addressServices;
  bool m_remind = false;
  QTimer* m_rxTimer = nullptr;
  QTimer* m_txTimer = nullptr;
  QTimer* m_balloonTimer = nullptr;
  QTimer* m_blinkTimer = nullptr;
  bool m_blinkOn = false;
  bool m_cursorOverridden = false;
};

}  // namespace orvane
