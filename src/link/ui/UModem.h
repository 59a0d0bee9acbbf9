#pragma once
// The communication page: the choice of medium, the serial port and baud
// rate, the connect and disconnect buttons, the link-state lamps and the
// packet and error totals. The state and the flows are the controller's
// (link/CommunicationController.h), which drives the panel session; the
// page copies its controls to and from the controller's values, shows its
// boxes and dialogs, and listens to it.
#include <QWidget>

#include "link/CommunicationController.h"
#include "link/PanelSession.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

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
  ModemSetup modemSetup() { return m_controller->modemSetup(); }
  // After the modem commands of a connection: the modem settings written
  // back as they stood.
  void storeModemSettings() { m_controller->storeModemSettings(); }

  // The session the page shows (its own until the main window gives it the
  // program's one).
  void setSession(PanelSession* session) override;
  CommunicationController& controller() { return *m_controller; }
  PanelSession& session() { return m_controller->session(); }
  Link& link() { return session().link(); }
  SerialTransport& serial() { return session().serial(); }
  TcpClientTransport& tcpClient() { return session().tcpClient(); }
  ServerTransport& tcpServer() { return session().tcpServer(); }
  CloudTransport& cloud() { return session().cloud(); }
  // Where the relay and the what-is-my-address services are (settings).
  PublicAddressServices& addressServices() { return m_controller->addressServices(); }

  bool isConnected() const { return m_controller->session().connected(); }
  // The page's values as its controls show them.
  CommunicationSettings values() const;

  // ---- page operations ----
 public Q_SLOTS:
  // The menu's Connect: a value of the chosen medium that this page's
  // Connect would refuse shows the page first; then Connect is pressed.
  void connectFromMenu();
  void btnConnectClick();
  void btnDisconnectClick();
  void RefreshComPorts();
  void cmbComPortChange();
  void cmbBaudRateChange();
  // The menu's choice of medium: the medium's radio button is pressed.
  void chooseMedium(orvane::Medium medium);
  void rdbConnectStaticIPClick();
  void rdbSMSByModemClick();
  void rdbSpeakerMutedClick();
  void chkUpdatePhoneClick();
  void chkUpdateIPClick();
  void SetSerialControlsEnabled(bool modemControls, bool portControls);
  void SetTcpControlsEnabled(bool enabled);
  // Section "Modem Settings" (and the page's own "Cloud Settings" and
  // "Public Address Settings").
  void LoadSettings();
  void SaveSettings();
  // The Abort menu and closing the program.
  void Abort() { session().abort(); }
  void Disconnect(int reason) { session().disconnect(reason); }
  void ClosePort() { session().closePort(); }

 public:

  // The baud rates of cmbBaudRate, index 0 first.
  static const QList<int>& baudRates() { return CommunicationController::baudRates(); }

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
  // The click handler of the selected medium's radio button (the first
  // medium's when none is selected) brings that medium's rules into force.
  void applyChosenMedium();
  // A medium's radio button checked: its transport and line rules, and the
  // controls it uses.
  void mediumChecked(Medium medium);
  Medium checkedMedium() const;
  // The controls the checked medium uses (none when no button is checked).
  MediumControls checkedControls() const;
  QRadioButton* mediumRadio(Medium medium) const;
  void buildMediumRadios();
  void build();
  void buildModemControls(QGroupBox* group);
  void buildTcpControls();
  void listenToController();
  void listenToSession(PanelSession& session);
  WakeUpDialogs wakeUpDialogs();
  void showValues(const CommunicationSettings& v);
  void showFixedAddress(const CommunicationSettings& v);
  // The customer's phone or fixed address, where their boxes are ticked,
  // for the chosen medium.
  void takeCustomerValues();
  void pointAtField(ConnectField field);
  // The error box about missing fields, Shape2 blinking round them meanwhile
  // and the first of them focused.
  void pointAtMissing(const QList<QWidget*>& fields, const QString& text, const QString& caption);
  void onLineStatus(bool online);
  void onBalloon(const QString& title, const QString& text);
  // A label of the main window's status bar, when there is one.
  QLabel* mainLabel(const char* name) const;

  CommunicationController* m_controller;
  // One radio button per registered medium, in the session's order.
  QList<QPair<Medium, QRadioButton*>> m_mediumRadios;
  bool m_cursorOverridden = false;
};

}  // namespace orvane
