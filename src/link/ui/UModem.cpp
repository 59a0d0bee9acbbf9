#include "link/ui/UModem.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRegularExpressionValidator>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <type_traits>

#include "link/GsmModem.h"
#include "platform/ui/BlinkingFrame.h"
#include "link/LinkDatabase.h"
#include "link/ModemCommands.h"
#include "link/ModemSettings.h"
#include "database/DataModule.h"
#include "database/DirectoryTable.h"
#include "database/ModemTemplates.h"
#include "link/ui/UModemSettings.h"
#include "link/ui/UWakeUp.h"
#include "platform/Messages.h"
#include "link/PortList.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/ShellServices.h"
#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {

const QString kSection = QStringLiteral("Modem Settings");
constexpr int k9600 = 5;

template <class W>
W* make(QWidget* parent, const char* name, const QString& accessible) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setAccessibleName(accessible);
  // Captions: labels, buttons and group boxes show their text.
  if constexpr (std::is_base_of_v<QGroupBox, W>)
    w->setTitle(accessible);
  else if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QAbstractButton, W>)
    w->setText(accessible);
  return w;
}

}  // namespace

const QList<int>& TfrmModem::baudRates() {
  static const QList<int> rates = {300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 38400, 56000, 57600, 115200};
  return rates;
}

TfrmModem::TfrmModem(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmModem"));
  build();
  m_ownSession = std::make_unique<PanelSession>();
  setSession(m_ownSession.get());
}

TfrmModem::~TfrmModem() {
  if (m_cursorOverridden) QApplication::restoreOverrideCursor();
}

void TfrmModem::setSession(PanelSession* session) {
  if (!session || session == m_session) return;
  if (m_session) {
    QObject::disconnect(m_session, nullptr, this, nullptr);
    QObject::disconnect(&m_session->link(), nullptr, this, nullptr);
  }
  m_session = session;
  if (session != m_ownSession.get()) m_ownSession.reset();
  Link& l = session->link();
  l.setOwner(this);
  l.hooks().modemSetup = [this] { return modemSetup(); };
  l.hooks().modemSetupUsed = [this] { storeModemSettings(); };
  l.hooks().startDynamicIP = [this] {
    return rdbConnectDynamicIP->isChecked() ? StartDynamicIP() : link().OpenNetwork();
  };
  connect(session, &PanelSession::countersChanged, this, [this](int packets, int errors) {
    edtPacketTotals->setText(QString::number(packets));
    edtErrorTotals->setText(QString::number(errors));
  });
  connect(session, &PanelSession::lineStatusChanged, this, &TfrmModem::onLineStatus);
  connect(session, &PanelSession::connectRequested, this, &TfrmModem::connectFromMenu);
  connect(session, &PanelSession::disconnectRequested, btnDisconnect, &QPushButton::click);
  connect(session, &PanelSession::mediumRequested, this, &TfrmModem::chooseMedium);
  connect(&l, &Link::balloon, this, &TfrmModem::onBalloon);
  connect(&l, &Link::phoneMissing, this, [this](bool boxShown) {
    if (!boxShown) {
      Shape1->stop();
      return;
    }
    Shape1->blinkAround({edtModemPanelPhone});
    edtModemPanelPhone->setFocus();
  });
  connect(&l, &Link::received, this, [this] {
    lamp(lblRXD, m_rxTimer);
    if (QLabel* lb = mainLabel("gphRXD")) lb->setEnabled(true);
  });
  connect(&l, &Link::sent, this, [this] {
    lamp(lblTXD, m_txTimer);
    if (QLabel* lb = mainLabel("gphTXD")) lb->setEnabled(true);
  });
  connect(&l, &Link::mainCaptionChanged, this, [this](const QString& caption) {
    if (QWidget* w = window(); w && w != this) w->setWindowTitle(caption);
  });
  connect(&l, &Link::busyCursor, this, [this](bool on) {
    if (on && !m_cursorOverridden) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      m_cursorOverridden = true;
    } else if (!on && m_cursorOverridden) {
      QApplication::restoreOverrideCursor();
      m_cursorOverridden = false;
    }
  });
}

void TfrmModem::build() {
  QVBoxLayout* layout = ui::frameLayout(this);
  lblModemTop = ui::addTitle(this, "lblModemTop", str::ModemTop);

  grbPanelConnection = make<QGroupBox>(this, "grbPanelConnection", str::PanelConnectionGroup);
  auto* connectionLayout = new QVBoxLayout(grbPanelConnection);
  rdbModemConnection = make<QRadioButton>(grbPanelConnection, "rdbModemConnection", str::ModemConnectionRadio);
  rdbDirectConnection = make<QRadioButton>(grbPanelConnection, "rdbDirectConnection", str::DirectConnectionRadio);
  rdbGPRSConnection = make<QRadioButton>(grbPanelConnection, "rdbGPRSConnection", str::GprsConnectionRadio);
  rdbCloudConnection = make<QRadioButton>(grbPanelConnection, "rdbCloudConnection", str::CloudConnectionRadio);
  for (auto* r : {rdbModemConnection, rdbDirectConnection, rdbGPRSConnection, rdbCloudConnection})
    connectionLayout->addWidget(r);
  layout->addWidget(grbPanelConnection);

  grbComPortSettings = make<QGroupBox>(this, "grbComPortSettings", str::ComPortSettingsGroup);
  auto* portLayout = new QFormLayout(grbComPortSettings);
  lblComPort = make<QLabel>(grbComPortSettings, "lblComPort", str::ComPortLabel);
  cmbComPort = make<QComboBox>(grbComPortSettings, "cmbComPort", str::ComPortLabel);
  btnRefresh = make<QPushButton>(grbComPortSettings, "btnRefresh", str::RefreshPorts);
  auto* portRow = new QHBoxLayout;
  portRow->addWidget(cmbComPort, 1);
  portRow->addWidget(btnRefresh);
  portLayout->addRow(lblComPort, portRow);
  lblBaudRate = make<QLabel>(grbComPortSettings, "lblBaudRate", str::BaudRateLabel);
  cmbBaudRate = make<QComboBox>(grbComPortSettings, "cmbBaudRate", str::BaudRateLabel);
  portLayout->addRow(lblBaudRate, cmbBaudRate);
  lblComPort->setBuddy(cmbComPort);
  lblBaudRate->setBuddy(cmbBaudRate);
  buildModemControls(grbComPortSettings);
  layout->addWidget(grbComPortSettings);
  buildTcpControls();
  layout->addWidget(grbGPRSSettings);

  grbStatistics = make<QGroupBox>(this, "grbStatistics", str::StatisticsGroup);
  auto* statsLayout = new QFormLayout(grbStatistics);
  lblPacketTotals = make<QLabel>(grbStatistics, "lblPacketTotals", str::PacketTotalsLabel);
  edtPacketTotals = make<QLineEdit>(grbStatistics, "edtPacketTotals", str::PacketTotalsLabel);
  lblErrorTotals = make<QLabel>(grbStatistics, "lblErrorTotals", str::ErrorTotalsLabel);
  edtErrorTotals = make<QLineEdit>(grbStatistics, "edtErrorTotals", str::ErrorTotalsLabel);
  for (auto* e : {edtPacketTotals, edtErrorTotals}) {
    e->setReadOnly(true);
    e->setText(QStringLiteral("0"));
  }
  statsLayout->addRow(lblPacketTotals, edtPacketTotals);
  statsLayout->addRow(lblErrorTotals, edtErrorTotals);
  auto* lamps = new QHBoxLayout;
  lblLineState = make<QLabel>(grbStatistics, "lblLineState", str::LinkStateLabel);
  lblLineState->setText(str::OffLine);
  lblRXD = make<QLabel>(grbStatistics, "lblRXD", str::RxLamp);
  lblTXD = make<QLabel>(grbStatistics, "lblTXD", str::TxLamp);
  lblRXD->setText(str::RxLamp);
  lblTXD->setText(str::TxLamp);
  lblRXD->setEnabled(false);
  lblTXD->setEnabled(false);
  lamps->addWidget(lblLineState, 1);
  lamps->addWidget(lblRXD);
  lamps->addWidget(lblTXD);
  statsLayout->addRow(lamps);
  layout->addWidget(grbStatistics);

  lblBalloon = make<QLabel>(this, "lblBalloon", QString());
  lblBalloon->setTextFormat(Qt::RichText);
  lblBalloon->setVisible(false);
  layout->addWidget(lblBalloon);

  auto* buttons = new QHBoxLayout;
  btnConnect = make<QPushButton>(this, "btnConnect", str::ConnectButton);
  btnDisconnect = make<QPushButton>(this, "btnDisconnect", str::DisconnectButton);
  btnModemAddons = make<QPushButton>(this, "btnModemAddons", str::ModemAddons);
  btnModemAddons->setVisible(false);  // kept hidden, as the page always had it
  buttons->addWidget(btnModemAddons);
  FModemSettings = new TFModemSettings(this);
  connect(btnModemAddons, &QPushButton::clicked, FModemSettings, &QDialog::exec);
  buttons->addStretch(1);
  buttons->addWidget(btnConnect);
  buttons->addWidget(btnDisconnect);
  layout->addLayout(buttons);
  layout->addStretch(1);
  markTransferControl(btnConnect, TransferRole::Connect);

  Shape1 = new BlinkingFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape2 = new BlinkingFrame(this);
  Shape2->setObjectName(QStringLiteral("Shape2"));

  m_rxTimer = new QTimer(this);
  m_txTimer = new QTimer(this);
  m_balloonTimer = new QTimer(this);
  for (auto* t : {m_rxTimer, m_txTimer}) {
    t->setSingleShot(true);
    t->setInterval(50);
  }
  m_balloonTimer->setSingleShot(true);
  m_balloonTimer->setInterval(5000);
  connect(m_rxTimer, &QTimer::timeout, this, [this] {
    lblRXD->setEnabled(false);
    if (QLabel* l = mainLabel("gphRXD")) l->setEnabled(false);
  });
  connect(m_txTimer, &QTimer::timeout, this, [this] {
    lblTXD->setEnabled(false);
    if (QLabel* l = mainLabel("gphTXD")) l->setEnabled(false);
  });
  // ON LINE blinks on the main window's status bar.
  m_blinkTimer = new QTimer(this);
  m_blinkTimer->setInterval(500);
  connect(m_blinkTimer, &QTimer::timeout, this, [this] {
    m_blinkOn = !m_blinkOn;
    if (QLabel* l = mainLabel("gphOnLineStatus")) l->setStyleSheet(m_blinkOn ? QStringLiteral("color: red;") : QString());
  });
  connect(m_balloonTimer, &QTimer::timeout, lblBalloon, &QWidget::hide);

  // The hourglass of a connection attempt gives way to the normal pointer
  // over the disconnect button, which still works during the attempt.
  btnDisconnect->installEventFilter(this);
  connect(btnConnect, &QPushButton::clicked, this, &TfrmModem::btnConnectClick);
  connect(btnDisconnect, &QPushButton::clicked, this, &TfrmModem::btnDisconnectClick);
  connect(btnRefresh, &QPushButton::clicked, this, &TfrmModem::RefreshComPorts);
  connect(cmbComPort, &QComboBox::activated, this, &TfrmModem::cmbComPortChange);
  connect(cmbBaudRate, &QComboBox::activated, this, &TfrmModem::cmbBaudRateChange);
  // A radio button takes effect however it comes to be checked: a click, a
  // key, the accessibility action or the program.
  const auto whenChecked = [this](QRadioButton* radio, void (TfrmModem::*handler)()) {
    connect(radio, &QRadioButton::toggled, this, [this, handler](bool checked) {
      if (checked) (this->*handler)();
    });
  };
  whenChecked(rdbDirectConnection, &TfrmModem::rdbDirectConnectionClick);
  whenChecked(rdbModemConnection, &TfrmModem::rdbModemConnectionClick);
  whenChecked(rdbGPRSConnection, &TfrmModem::rdbGPRSConnectionClick);
  whenChecked(rdbCloudConnection, &TfrmModem::rdbCloudConnectionClick);
  for (auto* r : {rdbConnectStaticIP, rdbConnectDynamicIP, rdbStaticAddress, rdbStaticIP})
    whenChecked(r, &TfrmModem::rdbConnectStaticIPClick);
  for (auto* r : {rdbSMSByPhone, rdbSMSByModem, rdbMissedCall}) whenChecked(r, &TfrmModem::rdbSMSByModemClick);
  for (auto* r : {rdbSpeakerMuted, rdbSpeakerUntilConnection, rdbSpeakerAlwaysOn})
    whenChecked(r, &TfrmModem::rdbSpeakerMutedClick);
  connect(chkUpdatePhone, &QCheckBox::clicked, this, &TfrmModem::chkUpdatePhoneClick);
  connect(chkUpdateIP, &QCheckBox::clicked, this, &TfrmModem::chkUpdateIPClick);
  for (auto* e : {edtModemPanelPhone, edtDynamicIPPhone})
    connect(e, &QLineEdit::returnPressed, btnConnect, &QPushButton::click);

}

void TfrmModem::InitFrame() {
  cmbBaudRate->clear();
  for (int rate : baudRates()) cmbBaudRate->addItem(QString::number(rate));
  cmbSpeakerVolume->clear();
  cmbSpeakerVolume->addItems({str::VolumeLow, str::VolumeMedium, str::VolumeHigh});
  cmbSpeakerVolume->setCurrentIndex(1);
  RefreshComPorts();
  LoadSettings();
  applyChosenMedium();
}

void TfrmModem::RefreshComPorts() {
  const QString current = cmbComPort->currentText();
  cmbComPort->clear();
  cmbComPort->addItems(GetComPorts());
  const int again = cmbComPort->findText(current);
  if (again >= 0) cmbComPort->setCurrentIndex(again);
}

void TfrmModem::cmbComPortChange() {
  const QString name = portNameOfEntry(cmbComPort->currentText());
  if (name == serial().portName()) return;
  // Another port: the next connection opens it. A live connection on the old
  // one is ended properly rather than left marked as connected.
  if (m_session->connected())
    m_session->disconnect();
  else
    m_session->closePort();
  serial().setPortName(name);
}

void TfrmModem::cmbBaudRateChange() {
  const int i = cmbBaudRate->currentIndex();
  if (i >= 0 && i < baudRates().size()) serial().setBaudRate(baudRates()[i]);
}

void TfrmModem::rdbDirectConnectionClick() {
  rdbDirectConnection->setChecked(true);
  useMedium(Medium::Interface);
  serial().setHardwareFlowControl(false);
  SetTcpControlsEnabled(false);
  cmbBaudRate->setCurrentIndex(k9600);
  SetSerialControlsEnabled(false, true);
  cmbBaudRateChange();
}

void TfrmModem::btnConnectClick() {
  // An operator without the communication right connects nothing, whether
  // the attempt comes from this page, the menu or the toolbar. The rights
  // object decides, never the page's visibility.
  const OperatorRights& rights = shell().rights;
  if (rights.loggedIn() && !rights.isAdministrator() && !rights.has(Right::Communication)) return;
  if (m_session->busy()) return;
  if (!m_session->transport() || m_session->transport() == &serial()) {
    serial().setPortName(portNameOfEntry(cmbComPort->currentText()));
    cmbBaudRateChange();
  }
  if (rdbModemConnection->isChecked()) chkUpdatePhoneClick();
  if (rdbGPRSConnection->isChecked() && rdbConnectStaticIP->isChecked()) {
    chkUpdateIPClick();
    if (m_session->transport() == &tcpClient()) {
      if (!checkTcpFields()) return;
      const QString host = rdbStaticAddress->isChecked()
                               ? edtPanelAddress->text().trimmed()
                               : QStringList{edtPanelIP3->text().trimmed(), edtPanelIP2->text().trimmed(),
                                             edtPanelIP1->text().trimmed(), edtPanelIP0->text().trimmed()}
                                     .join(QLatin1Char('.'));
      tcpClient().setTarget(host, quint16(edtPanelPort->text().trimmed().toUInt()));
    }
  }
  m_session->connectPanel();
}

void TfrmModem::connectFromMenu() {
  if (connectNeedsCommunicationPage(connectInputs())) Q_EMIT showRequested();
  btnConnect->click();
}

ConnectInputs TfrmModem::connectInputs() const {
  ConnectInputs in;
  in.medium = rdbDirectConnection->isChecked() ? Medium::Interface
              : rdbGPRSConnection->isChecked() ? Medium::Tcp
              : rdbCloudConnection->isChecked() ? Medium::Cloud
                                                : Medium::Modem;
  in.modemPanelPhone = edtModemPanelPhone->text();
  in.dynamicIp = rdbConnectDynamicIP->isChecked();
  in.dynamicIpPhone = edtDynamicIPPhone->text();
  in.dynamicIpPort = edtDynamicIPPort->text();
  in.wakeUp = rdbMissedCall->isChecked() ? WakeUp::MissedCall : rdbSMSByModem->isChecked() ? WakeUp::SmsByModem : WakeUp::SmsByPhone;
  in.staticIp = !rdbStaticAddress->isChecked();
  in.ip = {edtPanelIP3->text(), edtPanelIP2->text(), edtPanelIP1->text(), edtPanelIP0->text()};
  in.port = edtPanelPort->text();
  in.address = edtPanelAddress->text();
  return in;
}

void TfrmModem::chooseMedium(Medium medium) {
  switch (medium) {
    case Medium::Modem: rdbModemConnection->click(); break;
    case Medium::Interface: rdbDirectConnection->click(); break;
    case Medium::Tcp: rdbGPRSConnection->click(); break;
    case Medium::Cloud: rdbCloudConnection->click(); break;
  }
}

void TfrmModem::btnDisconnectClick() { m_session->disconnectClick(); }

QLabel* TfrmModem::mainLabel(const char* name) const {
  QWidget* w = window();
  if (!w || w == this) return nullptr;
  return w->findChild<QLabel*>(QString::fromLatin1(name));
}

void TfrmModem::onLineStatus(bool online, const QString&) {
  const QString state = online ? str::OnLine : str::OffLine;
  QList<QLabel*> labels{lblLineState};
  if (QLabel* l = mainLabel("gphOnLineStatus")) labels << l;
  for (QLabel* l : labels) {
    l->setText(state);
    QFont f = l->font();
    f.setBold(online);
    l->setFont(f);
  }
  if (QLabel* l = mainLabel("gphOnLineStatus")) {
    l->setAccessibleName(state);
    l->setStyleSheet(QString());
  }
  m_blinkOn = false;
  if (online)
    m_blinkTimer->start();
  else
    m_blinkTimer->stop();
}

bool TfrmModem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == btnDisconnect && m_cursorOverridden) {
    if (event->type() == QEvent::Enter)
      QApplication::changeOverrideCursor(Qt::ArrowCursor);
    else if (event->type() == QEvent::Leave && !btnConnect->isEnabled() && !m_session->connected())
      QApplication::changeOverrideCursor(Qt::WaitCursor);
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmModem::tabShow() {
  // The customer's phone and address, then the chosen medium's rules.
  if (rdbModemConnection->isChecked()) chkUpdatePhoneClick();
  if (rdbGPRSConnection->isChecked()) chkUpdateIPClick();
  applyChosenMedium();
}

void TfrmModem::applyChosenMedium() {
  if (rdbDirectConnection->isChecked())
    rdbDirectConnectionClick();
  else if (rdbGPRSConnection->isChecked())
    rdbGPRSConnectionClick();
  else if (rdbCloudConnection->isChecked())
    rdbCloudConnectionClick();
  else
    rdbModemConnectionClick();
}

void TfrmModem::onBalloon(const QString& title, const QString& text) {
  lblBalloon->setText(QStringLiteral("<B>") + title.toHtmlEscaped() + QStringLiteral("</B><BR><BR>") +
                      text.toHtmlEscaped());
  lblBalloon->setAccessibleName(title);
  lblBalloon->setVisible(true);
  m_balloonTimer->start();
}

void TfrmModem::lamp(QLabel* l, QTimer* timer) {
  l->setEnabled(true);
  timer->start();
}

namespace {

const QString kCloudSection = QStringLiteral("Cloud Settings");
const QString kAddressSection = QStringLiteral("Public Address Settings");

}  // namespace

void TfrmModem::LoadSettings() {
  IniFile ini(paths::iniPath());
  ini.load();
  const auto b = [&ini](const char* key, bool def) { return ini.readBool(kSection, QString::fromLatin1(key), def); };
  const auto t = [&ini](const char* key) { return ini.readString(kSection, QString::fromLatin1(key), QString()); };
  chkUpdatePhone->setChecked(b("AutoUpdatePanelPhone", false));
  chkV_NODE->setChecked(b("V-NODE", false));
  // The port by name first: a changed port list must not pick another port.
  const int port = ini.readInteger(kSection, QStringLiteral("ComPort"), 0);
  const QString portName = ini.readString(kSection, QStringLiteral("ComPortName"), QString());
  int byName = -1;
  for (int i = 0; i < cmbComPort->count() && !portName.isEmpty(); ++i)
    if (portNameOfEntry(cmbComPort->itemText(i)) == portName) byName = i;
  if (byName >= 0)
    cmbComPort->setCurrentIndex(byName);
  else if (portName.isEmpty() && port >= 0 && port < cmbComPort->count())
    cmbComPort->setCurrentIndex(port);
  const int baud = ini.readInteger(kSection, QStringLiteral("Baudrate"), 2);
  if (baud >= 0 && baud < cmbBaudRate->count()) cmbBaudRate->setCurrentIndex(baud);
  const int volume = ini.readInteger(kSection, QStringLiteral("SpeakerVolume"), 1);
  if (volume >= 0 && volume < cmbSpeakerVolume->count()) cmbSpeakerVolume->setCurrentIndex(volume);
  rdbSpeakerMuted->setChecked(b("SpeakerMuted", false));
  rdbSpeakerUntilConnection->setChecked(b("SpeakerUntilConnection", true));
  rdbSpeakerAlwaysOn->setChecked(b("SpeakerAlwaysOn", false));
  rdbModemConnection->setChecked(b("ModemConnection", true));
  rdbDirectConnection->setChecked(b("InterfaceConnection", false));
  rdbGPRSConnection->setChecked(b("GPRSConnection", false));
  rdbCloudConnection->setChecked(b("CloudConnection", false));
  rdbConnectStaticIP->setChecked(b("StaticIPConnection", true));
  rdbConnectDynamicIP->setChecked(b("DynamicIPConnection", false));
  rdbSMSByModem->setChecked(b("SMSByModem", false));
  rdbSMSByPhone->setChecked(b("SMSByPhone", true));
  rdbMissedCall->setChecked(b("MissedCall", false));
  edtModemPanelPhone->setText(t("PanelPhone"));
  rdbStaticAddress->setChecked(b("rdbStaticAddress", true));
  rdbStaticIP->setChecked(b("rdbStaticIP", false));
  edtPanelAddress->setText(t("edtPanelAddress"));
  edtPanelIP3->setText(t("PanelIP3"));
  edtPanelIP2->setText(t("PanelIP2"));
  edtPanelIP1->setText(t("PanelIP1"));
  edtPanelIP0->setText(t("PanelIP0"));
  edtPanelPort->setText(t("PanelPort"));
  chkUpdateIP->setChecked(b("AutoUpdatePanelIP", false));
  edtDynamicIPPhone->setText(t("DynamicIPPhone"));
  edtDynamicIPPort->setText(t("DynamicIPPort"));
  m_remind = b("Remind", false);
  if (rdbModemConnection->isChecked()) cmbSpeakerVolume->setEnabled(!rdbSpeakerMuted->isChecked());

  CloudSettings cloudSettings;
  cloudSettings.host = ini.readString(kCloudSection, QStringLiteral("Host"), cloudSettings.host);
  cloudSettings.port = quint16(ini.readInteger(kCloudSection, QStringLiteral("Port"), cloudSettings.port));
  const QByteArray key = ini.readString(kCloudSection, QStringLiteral("Key"), QString::fromLatin1(cloudSettings.key)).toLatin1();
  if (cloud::isEnvelopeKey(key)) cloudSettings.key = key;
  cloud().setSettings(cloudSettings);
  for (int i = 0; i < 3; ++i)
    m_addressServices.urls[i] =
        ini.readString(kAddressSection, QStringLiteral("Service%1").arg(i + 1), m_addressServices.urls[i]);

  serial().setPortName(portNameOfEntry(cmbComPort->currentText()));
  cmbBaudRateChange();
}

void TfrmModem::SaveSettings() {
  IniFile ini(paths::iniPath());
  ini.load();
  const auto b = [&ini](const char* key, bool value) { ini.writeBool(kSection, QString::fromLatin1(key), value); };
  const auto t = [&ini](const char* key, const QString& value) { ini.writeString(kSection, QString::fromLatin1(key), value); };
  b("AutoUpdatePanelPhone", chkUpdatePhone->isChecked());
  b("V-NODE", chkV_NODE->isChecked());
  ini.writeInteger(kSection, QStringLiteral("ComPort"), cmbComPort->currentIndex() < 0 ? 0 : cmbComPort->currentIndex());
  ini.writeInteger(kSection, QStringLiteral("Baudrate"), cmbBaudRate->currentIndex() < 0 ? 2 : cmbBaudRate->currentIndex());
  ini.writeInteger(kSection, QStringLiteral("SpeakerVolume"), cmbSpeakerVolume->currentIndex() < 0 ? 1 : cmbSpeakerVolume->currentIndex());
  b("SpeakerMuted", rdbSpeakerMuted->isChecked());
  b("SpeakerUntilConnection", rdbSpeakerUntilConnection->isChecked());
  b("SpeakerAlwaysOn", rdbSpeakerAlwaysOn->isChecked());
  b("ModemConnection", rdbModemConnection->isChecked());
  b("InterfaceConnection", rdbDirectConnection->isChecked());
  b("GPRSConnection", rdbGPRSConnection->isChecked());
  b("CloudConnection", rdbCloudConnection->isChecked());
  b("StaticIPConnection", rdbConnectStaticIP->isChecked());
  b("DynamicIPConnection", rdbConnectDynamicIP->isChecked());
  b("SMSByModem", rdbSMSByModem->isChecked());
  b("SMSByPhone", rdbSMSByPhone->isChecked());
  b("MissedCall", rdbMissedCall->isChecked());
  t("PanelPhone", edtModemPanelPhone->text());
  b("rdbStaticAddress", rdbStaticAddress->isChecked());
  b("rdbStaticIP", rdbStaticIP->isChecked());
  t("edtPanelAddress", edtPanelAddress->text());
  t("PanelIP3", edtPanelIP3->text());
  t("PanelIP2", edtPanelIP2->text());
  t("PanelIP1", edtPanelIP1->text());
  t("PanelIP0", edtPanelIP0->text());
  t("PanelPort", edtPanelPort->text());
  b("AutoUpdatePanelIP", chkUpdateIP->isChecked());
  t("DynamicIPPhone", edtDynamicIPPhone->text());
  t("DynamicIPPort", edtDynamicIPPort->text());
  b("Remind", m_remind);
  // Our own: the port by name, beside its index.
  t("ComPortName", portNameOfEntry(cmbComPort->currentText()));
  ini.writeString(kCloudSection, QStringLiteral("Host"), cloud().settings().host);
  ini.writeInteger(kCloudSection, QStringLiteral("Port"), cloud().settings().port);
  ini.writeString(kCloudSection, QStringLiteral("Key"), QString::fromLatin1(cloud().settings().key));
  for (int i = 0; i < 3; ++i)
    ini.writeString(kAddressSection, QStringLiteral("Service%1").arg(i + 1), m_addressServices.urls[i]);
  ini.save();
}

PagePlacement TfrmModem::placement() const {
  return {.frame = QStringLiteral("frmModem"),
          .tab = QStringLiteral("tabCommunication"),
          .navItem = QStringLiteral("nvbItemCommunication"),
          .navCaption = str::NavItemCommunication,
          .right = Right::Communication,
          .initOrder = 3,
          .menuItem = {QStringLiteral("mnuComSettings"), QStringLiteral("mnuCommunication"), str::MnuComSettings, str::MnuComSettingsHint}};
}

// ---------------------------------------------------------------- media controls

void TfrmModem::buildModemControls(QGroupBox* group) {
  auto* form = static_cast<QFormLayout*>(group->layout());
  lblV_NODE = make<QLabel>(group, "lblV_NODE", str::VNodeLabel);
  chkV_NODE = make<QCheckBox>(group, "chkV_NODE", str::VNodeLabel);
  chkV_NODE->setText(QString());
  form->addRow(lblV_NODE, chkV_NODE);
  lblModemPanelPhone = make<QLabel>(group, "lblModemPanelPhone", str::ModemPanelPhoneLabel);
  edtModemPanelPhone = make<QLineEdit>(group, "edtModemPanelPhone", str::ModemPanelPhoneLabel);
  form->addRow(lblModemPanelPhone, edtModemPanelPhone);
  lblUpdatePhone = make<QLabel>(group, "lblUpdatePhone", str::UpdateFromCustomer);
  chkUpdatePhone = make<QCheckBox>(group, "chkUpdatePhone", str::UpdateFromCustomer);
  chkUpdatePhone->setText(QString());
  form->addRow(lblUpdatePhone, chkUpdatePhone);
  rdbSpeakerMuted = make<QRadioButton>(group, "rdbSpeakerMuted", str::SpeakerMuted);
  rdbSpeakerUntilConnection = make<QRadioButton>(group, "rdbSpeakerUntilConnection", str::SpeakerUntilConnection);
  rdbSpeakerAlwaysOn = make<QRadioButton>(group, "rdbSpeakerAlwaysOn", str::SpeakerAlwaysOn);
  rdbSpeakerUntilConnection->setChecked(true);
  auto* speakers = new QWidget(group);
  auto* speakerLayout = new QHBoxLayout(speakers);
  speakerLayout->setContentsMargins(0, 0, 0, 0);
  for (auto* r : {rdbSpeakerMuted, rdbSpeakerUntilConnection, rdbSpeakerAlwaysOn}) speakerLayout->addWidget(r);
  form->addRow(speakers);
  lblSpeakerVolume = make<QLabel>(group, "lblSpeakerVolume", str::SpeakerVolumeLabel);
  cmbSpeakerVolume = make<QComboBox>(group, "cmbSpeakerVolume", str::SpeakerVolumeLabel);
  form->addRow(lblSpeakerVolume, cmbSpeakerVolume);
  // Digits and the dialling pause only.
  for (QLineEdit* e : {edtModemPanelPhone})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
}

void TfrmModem::buildTcpControls() {
  grbGPRSSettings = make<QGroupBox>(this, "grbGPRSSettings", str::GprsSettingsGroup);
  auto* form = new QFormLayout(grbGPRSSettings);
  QWidget* g = grbGPRSSettings;
  rdbConnectStaticIP = make<QRadioButton>(g, "rdbConnectStaticIP", str::ConnectStaticIP);
  rdbConnectDynamicIP = make<QRadioButton>(g, "rdbConnectDynamicIP", str::ConnectDynamicIP);
  rdbConnectStaticIP->setChecked(true);
  form->addRow(rdbConnectStaticIP);
  // The address form: a host name, or four octets.
  auto* addressForms = new QWidget(g);
  auto* formGroup = new QVBoxLayout(addressForms);
  formGroup->setContentsMargins(0, 0, 0, 0);
  rdbStaticAddress = make<QRadioButton>(addressForms, "rdbStaticAddress", str::PanelAddressLabel);
  rdbStaticIP = make<QRadioButton>(addressForms, "rdbStaticIP", str::PanelIPLabel);
  rdbStaticAddress->setChecked(true);
  lblPanelAddress = make<QLabel>(g, "lblPanelAddress", str::PanelAddressLabel);
  edtPanelAddress = make<QLineEdit>(g, "edtPanelAddress", str::PanelAddressLabel);
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(rdbStaticAddress);
  addressRow->addWidget(edtPanelAddress, 1);
  formGroup->addLayout(addressRow);
  lblPanelAddress->setVisible(false);  // the radio carries the caption
  lblPanelIP = make<QLabel>(g, "lblPanelIP", str::PanelIPLabel);
  lblPanelIP->setVisible(false);
  auto* ipRow = new QHBoxLayout;
  ipRow->addWidget(rdbStaticIP);
  QLineEdit** octets[] = {&edtPanelIP3, &edtPanelIP2, &edtPanelIP1, &edtPanelIP0};
  for (int i = 0; i < 4; ++i) {
    const QByteArray name = "edtPanelIP" + QByteArray::number(3 - i);
    *octets[i] = make<QLineEdit>(g, name.constData(), str::OctetHint + QStringLiteral(" %1").arg(i + 1));
    (*octets[i])->setMaxLength(3);
    makeNumericEdit(*octets[i], 255);
    ipRow->addWidget(*octets[i]);
  }
  formGroup->addLayout(ipRow);
  form->addRow(addressForms);
  lblPanelPort = make<QLabel>(g, "lblPanelPort", str::PortLabel);
  edtPanelPort = make<QLineEdit>(g, "edtPanelPort", str::PortLabel);
  makeNumericEdit(edtPanelPort, 65535);
  form->addRow(lblPanelPort, edtPanelPort);
  lblUpdateIP = make<QLabel>(g, "lblUpdateIP", str::UpdateFromCustomer);
  chkUpdateIP = make<QCheckBox>(g, "chkUpdateIP", str::UpdateFromCustomer);
  chkUpdateIP->setText(QString());
  form->addRow(lblUpdateIP, chkUpdateIP);

  form->addRow(rdbConnectDynamicIP);
  lblDynamicIPPhone = make<QLabel>(g, "lblDynamicIPPhone", str::DynamicIPPhoneLabel);
  edtDynamicIPPhone = make<QLineEdit>(g, "edtDynamicIPPhone", str::DynamicIPPhoneLabel);
  edtDynamicIPPhone->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edtDynamicIPPhone));
  form->addRow(lblDynamicIPPhone, edtDynamicIPPhone);
  lblDynamicIPPort = make<QLabel>(g, "lblDynamicIPPort", str::PortLabel);
  edtDynamicIPPort = make<QLineEdit>(g, "edtDynamicIPPort", str::PortLabel);
  makeNumericEdit(edtDynamicIPPort, 65535);
  form->addRow(lblDynamicIPPort, edtDynamicIPPort);
  auto* wake = new QWidget(g);
  auto* wakeLayout = new QVBoxLayout(wake);
  wakeLayout->setContentsMargins(0, 0, 0, 0);
  rdbSMSByPhone = make<QRadioButton>(wake, "rdbSMSByPhone", str::SmsByPhone);
  rdbSMSByModem = make<QRadioButton>(wake, "rdbSMSByModem", str::SmsByModem);
  rdbMissedCall = make<QRadioButton>(wake, "rdbMissedCall", str::MissedCallRadio);
  rdbSMSByPhone->setChecked(true);
  for (auto* r : {rdbSMSByPhone, rdbSMSByModem, rdbMissedCall}) wakeLayout->addWidget(r);
  form->addRow(wake);
  // The two ways of reaching the communicator are one choice.
  auto* ways = new QButtonGroup(g);
  ways->addButton(rdbConnectStaticIP);
  ways->addButton(rdbConnectDynamicIP);
}

void TfrmModem::useMedium(Medium medium) {
  Transport* wanted = &serial();
  if (medium == Medium::Cloud)
    wanted = &cloud();
  else if (medium == Medium::Tcp)
    wanted = rdbConnectDynamicIP->isChecked() ? static_cast<Transport*>(&tcpServer()) : &tcpClient();
  // Nothing changes under a running exchange; a live connection on the old
  // medium is ended properly by the session.
  if (m_session->busy()) return;
  m_session->setTransport(wanted, medium);
}

void TfrmModem::SetSerialControlsEnabled(bool modemControls, bool portControls) {
  for (QWidget* w : std::initializer_list<QWidget*>{lblComPort, cmbComPort, btnRefresh}) w->setEnabled(portControls);
  for (QWidget* w : std::initializer_list<QWidget*>{lblBaudRate, cmbBaudRate, lblV_NODE, chkV_NODE, lblModemPanelPhone,
                                                    edtModemPanelPhone, lblUpdatePhone, chkUpdatePhone, rdbSpeakerMuted,
                                                    rdbSpeakerUntilConnection, rdbSpeakerAlwaysOn, lblSpeakerVolume,
                                                    cmbSpeakerVolume})
    w->setEnabled(modemControls);
}

void TfrmModem::SetTcpControlsEnabled(bool enabled) {
  const bool gsmPort = rdbSMSByModem->isChecked() && rdbConnectDynamicIP->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblComPort, cmbComPort, btnRefresh})
    w->setEnabled(enabled && gsmPort);
  rdbConnectStaticIP->setEnabled(enabled);
  rdbConnectDynamicIP->setEnabled(enabled);
  const bool dynamicSide = enabled && !rdbConnectStaticIP->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblDynamicIPPhone, lblDynamicIPPort, edtDynamicIPPhone,
                                                    edtDynamicIPPort, rdbSMSByPhone, rdbSMSByModem, rdbMissedCall})
    w->setEnabled(dynamicSide);
  const bool staticSide = enabled && !rdbConnectDynamicIP->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblPanelAddress, edtPanelAddress, lblPanelIP, edtPanelIP3,
                                                    edtPanelIP2, edtPanelIP1, edtPanelIP0, lblPanelPort, edtPanelPort,
                                                    rdbStaticAddress, rdbStaticIP, lblUpdateIP, chkUpdateIP})
    w->setEnabled(staticSide);
}

void TfrmModem::rdbModemConnectionClick() {
  rdbModemConnection->setChecked(true);
  useMedium(Medium::Modem);
  serial().setHardwareFlowControl(true);
  SetTcpControlsEnabled(false);
  SetSerialControlsEnabled(true, true);
  rdbSpeakerMutedClick();
  cmbBaudRateChange();
  if (QWidget* w = window(); w && w != this)
    if (auto* a = w->findChild<QAction*>(QStringLiteral("mnuConnect"))) a->setToolTip(str::HintConnectModem);
}

void TfrmModem::rdbGPRSConnectionClick() {
  rdbGPRSConnection->setChecked(true);
  useMedium(Medium::Tcp);
  SetSerialControlsEnabled(false, true);
  SetTcpControlsEnabled(true);
  rdbConnectStaticIPClick();
}

void TfrmModem::rdbCloudConnectionClick() {
  rdbCloudConnection->setChecked(true);
  useMedium(Medium::Cloud);
  SetSerialControlsEnabled(false, true);
  SetTcpControlsEnabled(false);
}

void TfrmModem::rdbConnectStaticIPClick() {
  SetTcpControlsEnabled(rdbGPRSConnection->isChecked());
  if (rdbGPRSConnection->isChecked()) useMedium(Medium::Tcp);
  if (rdbGPRSConnection->isChecked() && rdbConnectStaticIP->isChecked()) {
    lblPanelAddress->setEnabled(rdbStaticAddress->isChecked());
    edtPanelAddress->setEnabled(rdbStaticAddress->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{lblPanelIP, edtPanelIP3, edtPanelIP2, edtPanelIP1, edtPanelIP0})
      w->setEnabled(rdbStaticIP->isChecked());
  }
}

void TfrmModem::rdbSMSByModemClick() {
  const bool gsmPort = rdbSMSByModem->isChecked() && rdbConnectDynamicIP->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblComPort, cmbComPort, btnRefresh}) w->setEnabled(gsmPort);
}

void TfrmModem::rdbSpeakerMutedClick() {
  cmbSpeakerVolume->setEnabled(!rdbSpeakerMuted->isChecked() && rdbModemConnection->isChecked());
}

void TfrmModem::chkUpdatePhoneClick() {
  if (!chkUpdatePhone->isChecked()) return;
  if (const auto linkData = currentCustomerLinkData()) edtModemPanelPhone->setText(linkData->panelPhone);
}

void TfrmModem::chkUpdateIPClick() {
  if (!chkUpdateIP->isChecked()) return;
  const auto linkData = currentCustomerLinkData();
  if (!linkData) return;
  edtPanelAddress->setText(linkData->hostName);
  edtPanelIP3->setText(linkData->ip3);
  edtPanelIP2->setText(linkData->ip2);
  edtPanelIP1->setText(linkData->ip1);
  edtPanelIP0->setText(linkData->ip0);
  edtPanelPort->setText(linkData->port);
  if (linkData->hostName.trimmed().isEmpty())
    rdbStaticIP->setChecked(true);
  else
    rdbStaticAddress->setChecked(true);
  rdbConnectStaticIPClick();
}

bool TfrmModem::checkTcpFields() {
  const ConnectField missing = missingConnectField(connectInputs());
  if (missing == ConnectField::None) return true;
  pointAtField(missing);
  return false;
}

void TfrmModem::pointAtField(ConnectField field) {
  switch (field) {
    case ConnectField::None:
    case ConnectField::ModemPhone:  // the link's own box, round the phone
      return;
    case ConnectField::PanelIp:
      return pointAtMissing({edtPanelIP3, edtPanelIP2, edtPanelIP1, edtPanelIP0}, str::InvalidIp, str::InvalidIpCaption);
    case ConnectField::PanelAddress:
      return pointAtMissing({edtPanelAddress}, str::InvalidAddress, str::AddressCaption);
    case ConnectField::PanelPort:
      return pointAtMissing({edtPanelPort}, str::NoPort, str::NoPortCaption);
    case ConnectField::DynamicIpPhone:
      return pointAtMissing({edtDynamicIPPhone}, str::NoSmsPhone, str::NoPhoneCaption);
    case ConnectField::DynamicIpPort:
      return pointAtMissing({edtDynamicIPPort}, str::NoPort, str::NoPortCaption);
  }
}

void TfrmModem::pointAtMissing(const QList<QWidget*>& fields, const QString& text, const QString& caption) {
  const BlinkingFrame::Scope blink(*Shape2, fields);
  fields.first()->setFocus();
  messageBox(text, caption, mb::Error);
}

ModemSetup TfrmModem::modemSetup() {
  ModemSetup setup;
  setup.phone = edtModemPanelPhone->text();
  setup.vNode = chkV_NODE->isChecked();
  setup.speakerVolume = cmbSpeakerVolume->currentIndex();
  setup.speaker = rdbSpeakerAlwaysOn->isChecked()          ? ModemSetup::Speaker::AlwaysOn
                  : rdbSpeakerUntilConnection->isChecked() ? ModemSetup::Speaker::UntilConnection
                                                           : ModemSetup::Speaker::Muted;
  IniFile ini(paths::iniPath());
  ini.load();
  const ModemDialogSettings settings = ModemDialogSettings::load(ini);
  applyInitialization(setup, settings, DataModule1 && DataModule1->isOpen() ? DataModule1 : nullptr);
  m_session->link().setRingsToAnswer(qMax(1, settings.callBackAnswerDials));
  return setup;
}

void TfrmModem::storeModemSettings() {
  // Each modem connection writes the modem settings back as they stood,
  // the selected template held within the templates there are.
  IniFile ini(paths::iniPath());
  ini.load();
  ModemDialogSettings settings = ModemDialogSettings::load(ini);
  if (DataModule1 && DataModule1->isOpen()) {
    const int count = int(modemtemplates::all(*DataModule1).size());
    if (count > 0) settings.currentRecord = qBound(1, settings.currentRecord, count);
    directory::settle(DataModule1->modems(), true);
  }
  settings.store(ini);
  ini.save();
}

bool TfrmModem::StartDynamicIP() {
  const QString phone = edtDynamicIPPhone->text();
  const QString portText = edtDynamicIPPort->text().trimmed();
  if (!checkTcpFields()) return false;
  if (m_session->transport() != &tcpServer()) link().setTransport(&tcpServer());
  // Every start waits afresh: a communicator that called in while nobody
  // waited (after a failed SMS, between two connects) is dropped here, and
  // a start that ends without one stops listening and lets go of any.
  if (!tcpServer().listen(quint16(portText.toUInt()))) return false;
  bool calledIn = false;
  const auto stopUnlessCalledIn = qScopeGuard([this, &calledIn] {
    if (!calledIn) tcpServer().close();
  });

  QString wakeup;
  std::optional<QString> address;
  if (!rdbMissedCall->isChecked()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    address = GetExternalIP(m_addressServices);
    QApplication::restoreOverrideCursor();
    if (address) wakeup = QStringLiteral("IP:") + *address + QLatin1Char(':') + portText;
  }
  const auto gsmPortReady = [this] {
    serial().setPortName(portNameOfEntry(cmbComPort->currentText()));
    serial().setHardwareFlowControl(false);
    cmbBaudRateChange();
  };
  if (rdbSMSByModem->isChecked()) {
    if (!address) {
      TFIPAddress manual(this);
      if (manual.exec() != QDialog::Accepted) return false;
      wakeup = QStringLiteral("IP:") + manual.octets().join(QLatin1Char('.')) + QLatin1Char(':') + portText;
    }
    gsmPortReady();
    link().setAborted(false);
    // The GSM modem sits on the serial port for the time of the sequence.
    link().setTransport(&serial());
    TFProgress gsm(this, str::GsmDialogCaption, [this, phone, wakeup] { return GsmModem(link()).SendSMS(phone, wakeup); },
                   [this] { link().Abort(); });
    gsm.exec();
    link().ClosePort();
    link().setTransport(&tcpServer());
    if (link().aborted()) return false;
    if (!gsm.result()) {
      messageBox(str::SmsFailed, str::SmsFailedCaption, mb::Error);
      return false;
    }
  } else if (rdbSMSByPhone->isChecked()) {
    std::unique_ptr<QDialog> d(address ? makeSmsDialog(this, wakeup, phone) : makeIpErrorDialog(this, portText));
    d->exec();
  } else {
    gsmPortReady();
    link().setTransport(&serial());
    TFProgress call(this, str::MissedCallDialogCaption,
                    [this, phone] { return GsmModem(link()).MissedCall(phone.trimmed()); }, [this] { link().Abort(); });
    call.exec();
    link().ClosePort();
    link().setTransport(&tcpServer());
    if (!call.result()) {
      messageBox(str::MissedCallFailed, str::MissedCallFailedCaption, mb::Error);
      return false;
    }
  }
  link().setAborted(false);
  // A communicator that called in during this start's wake-up is taken at
  // once; one that came and went meanwhile leaves the server to listen anew.
  if (!tcpServer().hasPeer()) {
    if (!tcpServer().isListening() && !tcpServer().listen(quint16(portText.toUInt()))) return false;
    TFConnection waiting(this);
    connect(&tcpServer(), &ServerTransport::peerConnected, &waiting, &QDialog::accept);
    if (waiting.exec() != QDialog::Accepted) {
      tcpServer().close();
      return false;
    }
  }
  if (!tcpServer().hasPeer()) {
    shell().showStatusText(str::ServerDisconnected);
    return false;
  }
  calledIn = true;
  return true;
}

}  // namespace orvane
