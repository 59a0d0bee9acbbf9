#include "link/ui/UModem.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <type_traits>

#include "link/LinkDatabase.h"
#include "link/PortList.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/ShellServices.h"
#include "platform/Strings.h"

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
  connect(session, &PanelSession::countersChanged, this, [this](int packets, int errors) {
    edtPacketTotals->setText(QString::number(packets));
    edtErrorTotals->setText(QString::number(errors));
  });
  connect(session, &PanelSession::lineStatusChanged, this, &TfrmModem::onLineStatus);
  connect(&l, &Link::balloon, this, &TfrmModem::onBalloon);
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
  auto* layout = new QVBoxLayout(this);
  lblModemTop = make<QLabel>(this, "lblModemTop", str::ModemTop);
  layout->addWidget(lblModemTop);

  grbPanelConnection = make<QGroupBox>(this, "grbPanelConnection", str::PanelConnectionGroup);
  auto* connectionLayout = new QVBoxLayout(grbPanelConnection);
  rdbModemConnection = make<QRadioButton>(grbPanelConnection, "rdbModemConnection", str::ModemConnectionRadio);
  rdbDirectConnection = make<QRadioButton>(grbPanelConnection, "rdbDirectConnection", str::DirectConnectionRadio);
  rdbGPRSConnection = make<QRadioButton>(grbPanelConnection, "rdbGPRSConnection", str::GprsConnectionRadio);
  rdbCloudConnection = make<QRadioButton>(grbPanelConnection, "rdbCloudConnection", str::CloudConnectionRadio);
  for (auto* r : {rdbModemConnection, rdbDirectConnection, rdbGPRSConnection, rdbCloudConnection})
    connectionLayout->addWidget(r);
  // This build reaches the panel through the serial interface only.
  rdbModemConnection->setEnabled(false);
  rdbGPRSConnection->setEnabled(false);
  rdbCloudConnection->setEnabled(false);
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
  layout->addWidget(grbComPortSettings);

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
  buttons->addStretch(1);
  buttons->addWidget(btnConnect);
  buttons->addWidget(btnDisconnect);
  layout->addLayout(buttons);
  layout->addStretch(1);
  markTransferControl(btnConnect, TransferRole::Connect);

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
  connect(rdbDirectConnection, &QRadioButton::clicked, this, &TfrmModem::rdbDirectConnectionClick);

}

void TfrmModem::InitFrame() {
  cmbBaudRate->clear();
  for (int rate : baudRates()) cmbBaudRate->addItem(QString::number(rate));
  RefreshComPorts();
  LoadSettings();
  rdbDirectConnection->setChecked(true);
  rdbDirectConnectionClick();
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
  m_session->setTransport(&serial(), Medium::Interface);
  serial().setHardwareFlowControl(false);
  cmbBaudRate->setCurrentIndex(k9600);
  cmbBaudRate->setEnabled(false);
  lblBaudRate->setEnabled(false);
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
  m_session->connectPanel();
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
  // The other media add their own customer refresh and radio handlers here.
  if (rdbDirectConnection->isChecked()) rdbDirectConnectionClick();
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

void TfrmModem::LoadSettings() {
  IniFile ini(paths::iniPath());
  ini.load();
  const int port = ini.readInteger(kSection, QStringLiteral("ComPort"), 0);
  if (port >= 0 && port < cmbComPort->count()) cmbComPort->setCurrentIndex(port);
  const int baud = ini.readInteger(kSection, QStringLiteral("Baudrate"), 2);
  if (baud >= 0 && baud < cmbBaudRate->count()) cmbBaudRate->setCurrentIndex(baud);
  serial().setPortName(portNameOfEntry(cmbComPort->currentText()));
  cmbBaudRateChange();
}

void TfrmModem::SaveSettings() {
  IniFile ini(paths::iniPath());
  ini.load();
  ini.writeInteger(kSection, QStringLiteral("ComPort"), cmbComPort->currentIndex() < 0 ? 0 : cmbComPort->currentIndex());
  ini.writeInteger(kSection, QStringLiteral("Baudrate"), cmbBaudRate->currentIndex() < 0 ? 2 : cmbBaudRate->currentIndex());
  ini.save();
}

PagePlacement TfrmModem::placement() const {
  return {QStringLiteral("frmModem"), QStringLiteral("tabCommunication"), QStringLiteral("nvbItemCommunication"), Right::Communication, 3,
          QStringLiteral("mnuComSettings")};
}

}  // namespace orvane
