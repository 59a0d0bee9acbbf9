/*
 * The communication settings page: it builds one radio button per registered medium plus the
 * serial, modem, TCP/IP and statistics groups, and hands connection work to a
 * CommunicationController it owns. The widgets are the only store of the settings: values() reads
 * them into a CommunicationSettings, and showValues() writes one back. Checking a radio runs a
 * handler that enables the controls the chosen medium and way of connecting use. The page also
 * follows the session's link and the controller, showing counters, lamps, balloons, captions and
 * cursors. InitFrame must run after construction: it fills the combo boxes, loads the stored
 * settings and then applies the chosen medium.
 */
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
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <type_traits>

#include "platform/ui/BlinkingFrame.h"
#include "link/ui/UModemSettings.h"
#include "link/ui/UWakeUp.h"
#include "platform/Messages.h"
#include "link/PortList.h"
#include "link/ServerTransport.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsMedia.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {

// Labels and every QAbstractButton, check boxes and radios included, also get the caption as their
// text. A check box whose caption sits in a separate label must clear its text again afterwards.
// Line edits and combo boxes get only the object and accessible names.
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

// A long caption and its check box as one row of a form: in the caption
// column it would leave the other fields of a half-width group no room.
QHBoxLayout* captionBeforeBox(QLabel* caption, QCheckBox* box) {
  // The buddy lets the label's mnemonic move focus to the box. The trailing stretch keeps both
  // items at the left edge instead of spreading them across the row.
  caption->setBuddy(box);
  auto* row = new QHBoxLayout;
  row->addWidget(caption);
  row->addWidget(box);
  row->addStretch(1);
  return row;
}

}  // namespace

// The controller is parented to the page, so Qt deletes it with the page. build() has to come
// first, because the handlers connected afterwards use its widgets (lblBalloon, the lamps,
// btnDisconnect).
TfrmModem::TfrmModem(QWidget* parent) : PageFrame(parent), m_controller(new CommunicationController(this)) {
  setObjectName(QStringLiteral("frmModem"));
  build();
  // The controller reads the page's values each time it needs them, so it always sees the widgets
  // as they stand and never a copy.
  m_controller->pageValues = [this] { return values(); };
  m_controller->dialogs = wakeUpDialogs();
  listenToController();
  listenToSession(session());
}

// The page's own wait cursor may still be on when the page goes. One restore undoes the one
// override that m_cursorOverridden records.
TfrmModem::~TfrmModem() {
  if (m_cursorOverridden) QApplication::restoreOverrideCursor();
}

// A null session, or the one already in use, changes nothing.
void TfrmModem::setSession(PanelSession* session) {
  if (!session || session == &this->session()) return;
  // This drops every signal from the session and link in use that reaches this page before the new
  // session is listened to. Without it, counters and requests from both sessions would arrive.
  QObject::disconnect(&this->session(), nullptr, this, nullptr);
  QObject::disconnect(&link(), nullptr, this, nullptr);
  m_controller->setSession(session);
  listenToSession(*session);
}

void TfrmModem::listenToSession(PanelSession& session) {
  Link& l = session.link();
  l.setOwner(this);
  // Counts are formatted in the user's locale; in an English locale, 12345 shows as "12,345".
  connect(&session, &PanelSession::countersChanged, this, [this](int packets, int errors) {
    edtPacketTotals->setText(QLocale().toString(packets));
    edtErrorTotals->setText(QLocale().toString(errors));
  });
  connect(&session, &PanelSession::connectRequested, this, &TfrmModem::connectFromMenu);
  // A disconnect the session asks for clicks the button, so it takes the same path as the
  // operator's click.
  connect(&session, &PanelSession::disconnectRequested, btnDisconnect, &QPushButton::click);
  connect(&session, &PanelSession::mediumRequested, this, &TfrmModem::chooseMedium);
  // With no box shown, the phone field's blink ends. With a box, Shape1 blinks round the phone
  // field and the field takes the focus.
  connect(&l, &Link::phoneMissing, this, [this](bool boxShown) {
    if (!boxShown) {
      Shape1->stop();
      return;
    }
    Shape1->blinkAround({edtModemPanelPhone});
    edtModemPanelPhone->setFocus();
  });
  // The title is set only when the page sits inside another window. A page that is its own window
  // keeps its title.
  connect(&l, &Link::mainCaptionChanged, this, [this](const QString& caption) {
    if (QWidget* w = window(); w && w != this) w->setWindowTitle(caption);
  });
  // The flag makes repeated "on" or "off" signals harmless. Qt stacks override cursors, so two
  // sets would need two restores.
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

// The RX and TX lamps exist on both the page and the main window's status bar. mainLabel() is null
// when there is no main window, and then only the page's lamp changes.
void TfrmModem::listenToController() {
  CommunicationController* c = m_controller;
  connect(c, &CommunicationController::fieldMissing, this, &TfrmModem::pointAtField);
  connect(c, &CommunicationController::lineStatusChanged, this, &TfrmModem::onLineStatus);
  // ON LINE blinks on the main window's status bar.
  connect(c, &CommunicationController::onlineBlink, this, [this](bool red) {
    if (QLabel* l = mainLabel("gphOnLineStatus")) l->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
  });
  connect(c, &CommunicationController::rxLampChanged, this, [this](bool lit) {
    lblRXD->setEnabled(lit);
    if (QLabel* l = mainLabel("gphRXD")) l->setEnabled(lit);
  });
  connect(c, &CommunicationController::txLampChanged, this, [this](bool lit) {
    lblTXD->setEnabled(lit);
    if (QLabel* l = mainLabel("gphTXD")) l->setEnabled(lit);
  });
  connect(c, &CommunicationController::balloonShown, this, &TfrmModem::onBalloon);
  connect(c, &CommunicationController::balloonHidden, lblBalloon, &QWidget::hide);
  // Each "on" pushes an override cursor and each "off" pops one, so the controller must send them
  // in pairs.
  connect(c, &CommunicationController::waitCursor, this, [](bool on) {
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
}

// These are the modal dialogs the controller's wake-up flow calls. Each blocks until the person
// answers.
WakeUpDialogs TfrmModem::wakeUpDialogs() {
  WakeUpDialogs d;
  d.typedAddress = [this]() -> std::optional<QString> {
    TFIPAddress manual(this);
    if (manual.exec() != QDialog::Accepted) return std::nullopt;
    return manual.octets().join(QLatin1Char('.'));
  };
  // The dialog runs work and may call cancel. The returned value is the dialog's own result, which
  // the controller reads.
  d.progress = [this](const QString& caption, std::function<bool()> work, std::function<void()> cancel) {
    TFProgress box(this, caption, std::move(work), std::move(cancel));
    box.exec();
    return box.result();
  };
  // A wake-up text opens the SMS dialog; no text opens the IP error dialog with the port text.
  // unique_ptr deletes whichever dialog opened, once it closes.
  d.smsByPhone = [this](const std::optional<QString>& wakeup, const QString& phone, const QString& portText) {
    std::unique_ptr<QDialog> box(wakeup ? makeSmsDialog(this, *wakeup, phone) : makeIpErrorDialog(this, portText));
    box->exec();
  };
  d.waitForCall = [this] {
    TFConnection waiting(this);
    // A peer connecting to the TCP server accepts the wait dialog. The connection ends when the
    // dialog is destroyed on return.
    connect(&tcpServer(), &ServerTransport::peerConnected, &waiting, &QDialog::accept);
    return waiting.exec() == QDialog::Accepted;
  };
  return d;
}

void TfrmModem::build() {
  QVBoxLayout* layout = ui::frameLayout(this);
  lblModemTop = ui::addTitle(this, "lblModemTop", str::ModemTop);

  grbPanelConnection = make<QGroupBox>(this, "grbPanelConnection", str::PanelConnectionGroup);
  buildMediumRadios();
  // Two columns, read down the first and then the second (the groups' own
  // order), so the page and its buttons fit the window without scrolling.
  auto* columns = new QHBoxLayout;
  // Both columns get stretch factor 1, so they share the width equally.
  auto* firstColumn = new QVBoxLayout;
  auto* secondColumn = new QVBoxLayout;
  columns->addLayout(firstColumn, 1);
  columns->addLayout(secondColumn, 1);
  layout->addLayout(columns);
  firstColumn->addWidget(grbPanelConnection);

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
  firstColumn->addWidget(grbComPortSettings);
  firstColumn->addStretch(1);
  buildTcpControls();
  secondColumn->addWidget(grbGPRSSettings);

  grbStatistics = make<QGroupBox>(this, "grbStatistics", str::StatisticsGroup);
  auto* statsLayout = new QFormLayout(grbStatistics);
  lblPacketTotals = make<QLabel>(grbStatistics, "lblPacketTotals", str::PacketTotalsLabel);
  edtPacketTotals = make<QLineEdit>(grbStatistics, "edtPacketTotals", str::PacketTotalsLabel);
  lblErrorTotals = make<QLabel>(grbStatistics, "lblErrorTotals", str::ErrorTotalsLabel);
  edtErrorTotals = make<QLineEdit>(grbStatistics, "edtErrorTotals", str::ErrorTotalsLabel);
  // The counters are read-only and start at "0" until the session's first countersChanged signal.
  for (auto* e : {edtPacketTotals, edtErrorTotals}) {
    e->setReadOnly(true);
    e->setText(QStringLiteral("0"));
  }
  ui::addLabelledRow(statsLayout, lblPacketTotals, edtPacketTotals);
  ui::addLabelledRow(statsLayout, lblErrorTotals, edtErrorTotals);
  auto* lamps = new QHBoxLayout;
  lblLineState = make<QLabel>(grbStatistics, "lblLineState", str::LinkStateLabel);
  // make() set the label's text to its accessible name. The text is replaced here while the
  // accessible name stays.
  lblLineState->setText(str::OffLine);
  lblRXD = make<QLabel>(grbStatistics, "lblRXD", str::RxLamp);
  lblTXD = make<QLabel>(grbStatistics, "lblTXD", str::TxLamp);
  lblRXD->setText(str::RxLamp);
  lblTXD->setText(str::TxLamp);
  // Disabled labels are the unlit lamps. rxLampChanged and txLampChanged switch them on and off.
  lblRXD->setEnabled(false);
  lblTXD->setEnabled(false);
  lamps->addWidget(lblLineState, 1);
  lamps->addWidget(lblRXD);
  lamps->addWidget(lblTXD);
  statsLayout->addRow(lamps);
  secondColumn->addWidget(grbStatistics);
  secondColumn->addStretch(1);

  // The balloon stays hidden until onBalloon fills and shows it, and balloonHidden hides it again.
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
  // The dialog is parented to the page and opened modally on each click of the add-ons button.
  FModemSettings = new TFModemSettings(this);
  connect(btnModemAddons, &QPushButton::clicked, FModemSettings, &QDialog::exec);
  buttons->addStretch(1);
  buttons->addWidget(btnConnect);
  buttons->addWidget(btnDisconnect);
  layout->addLayout(buttons);
  layout->addStretch(1);
  markTransferControl(btnConnect, TransferRole::Connect);

  // Shape1 blinks round the modem phone (phoneMissing), and Shape2 round the fields that
  // pointAtMissing names.
  Shape1 = new BlinkingFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape2 = new BlinkingFrame(this);
  Shape2->setObjectName(QStringLiteral("Shape2"));

  // The hourglass of a connection attempt gives way to the normal pointer
  // over the disconnect button, which still works during the attempt.
  btnDisconnect->installEventFilter(this);
  connect(btnConnect, &QPushButton::clicked, this, &TfrmModem::btnConnectClick);
  connect(btnDisconnect, &QPushButton::clicked, this, &TfrmModem::btnDisconnectClick);
  connect(btnRefresh, &QPushButton::clicked, this, &TfrmModem::RefreshComPorts);
  // The activated signal fires only on the person's choice. setCurrentIndex calls in showValues
  // and mediumChecked reach the controller only where code passes them on explicitly
  // (cmbBaudRateChange).
  connect(cmbComPort, &QComboBox::activated, this, &TfrmModem::cmbComPortChange);
  connect(cmbBaudRate, &QComboBox::activated, this, &TfrmModem::cmbBaudRateChange);
  // A radio button takes effect however it comes to be checked: a click, a
  // key, the accessibility action or the program.
  const auto whenChecked = [this](QRadioButton* radio, void (TfrmModem::*handler)()) {
    // Only the radio that becomes checked runs its handler, so one switch between two radios runs
    // it once, not twice.
    connect(radio, &QRadioButton::toggled, this, [this, handler](bool checked) {
      if (checked) (this->*handler)();
    });
  };
  for (const auto& [medium, radio] : m_mediumRadios)
    connect(radio, &QRadioButton::toggled, this, [this, medium = medium](bool checked) {
      if (checked) mediumChecked(medium);
    });
  // These are two separate choices, the way of connecting and the address form, but one handler
  // serves both, because both decide which TCP/IP fields are enabled.
  for (auto* r : {rdbConnectStaticIP, rdbConnectDynamicIP, rdbStaticAddress, rdbStaticIP})
    whenChecked(r, &TfrmModem::rdbConnectStaticIPClick);
  for (auto* r : {rdbSMSByPhone, rdbSMSByModem, rdbMissedCall}) whenChecked(r, &TfrmModem::rdbSMSByModemClick);
  for (auto* r : {rdbSpeakerMuted, rdbSpeakerUntilConnection, rdbSpeakerAlwaysOn})
    whenChecked(r, &TfrmModem::rdbSpeakerMutedClick);
  // clicked fires only on the person's action, so the setChecked calls in showValues do not fetch
  // customer values.
  connect(chkUpdatePhone, &QCheckBox::clicked, this, &TfrmModem::chkUpdatePhoneClick);
  connect(chkUpdateIP, &QCheckBox::clicked, this, &TfrmModem::chkUpdateIPClick);
  // Enter in either phone field connects, as the Connect button does.
  for (auto* e : {edtModemPanelPhone, edtDynamicIPPhone})
    connect(e, &QLineEdit::returnPressed, btnConnect, &QPushButton::click);
}

// Radios appear in the order the session's media list gives them. All share grbPanelConnection as
// their parent, so Qt's auto-exclusion makes them a single choice.
void TfrmModem::buildMediumRadios() {
  auto* connectionLayout = new QVBoxLayout(grbPanelConnection);
  // The page's own buttons, each tied to its medium; a medium registered
  // besides gets a button of its own, named after its key.
  const struct {
    QRadioButton** radio;
    const char* name;
    Medium medium;
  } tied[] = {{&rdbModemConnection, "rdbModemConnection", Medium::Modem},
              {&rdbDirectConnection, "rdbDirectConnection", Medium::Interface},
              {&rdbGPRSConnection, "rdbGPRSConnection", Medium::Tcp},
              {&rdbCloudConnection, "rdbCloudConnection", Medium::Cloud}};
  for (const auto& medium : session().media().all()) {
    // A medium not in the table below is named "rdb" followed by its key. A table entry overrides
    // that name and fills the matching member pointer.
    QByteArray name = QByteArray("rdb") + medium->kind().key();
    QRadioButton** member = nullptr;
    for (const auto& t : tied)
      if (t.medium == medium->kind()) {
        name = t.name;
        member = t.radio;
      }
    auto* radio = make<QRadioButton>(grbPanelConnection, name.constData(), medium->controls().caption);
    if (member) *member = radio;
    connectionLayout->addWidget(radio);
    m_mediumRadios.append({medium->kind(), radio});
  }
}

// The order matters: the combo boxes are filled and the ports listed before LoadSettings, so
// showValues' range checks and port lookup find entries. applyChosenMedium comes last, so the
// controls follow the loaded medium.
void TfrmModem::InitFrame() {
  cmbBaudRate->clear();
  for (int rate : baudRates()) cmbBaudRate->addItem(QString::number(rate));
  cmbSpeakerVolume->clear();
  cmbSpeakerVolume->addItems({str::VolumeLow, str::VolumeMedium, str::VolumeHigh});
  cmbSpeakerVolume->setCurrentIndex(1);
  // The middle volume is the default until the stored settings choose another.
  RefreshComPorts();
  LoadSettings();
  applyChosenMedium();
}

// A port that is still listed stays selected after the refresh. Otherwise the combo box keeps
// whatever clear and addItems left.
void TfrmModem::RefreshComPorts() {
  const QString current = cmbComPort->currentText();
  cmbComPort->clear();
  cmbComPort->addItems(GetComPorts());
  const int again = cmbComPort->findText(current);
  if (again >= 0) cmbComPort->setCurrentIndex(again);
}

void TfrmModem::cmbComPortChange() { m_controller->choosePort(cmbComPort->currentText()); }

void TfrmModem::cmbBaudRateChange() { m_controller->setBaudIndex(cmbBaudRate->currentIndex()); }

// A connect that may not start returns before the customer's values are taken, so a refused click
// changes no field.
void TfrmModem::btnConnectClick() {
  if (!m_controller->mayConnect()) return;
  takeCustomerValues();
  m_controller->connectPanel(values());
}

void TfrmModem::connectFromMenu() {
  // The page is shown exactly when its Connect would refuse a value, so it
  // is judged on the customer's values that Connect takes first.
  if (m_controller->mayConnect()) takeCustomerValues();
  if (connectNeedsCommunicationPage(values())) Q_EMIT showRequested();
  btnConnect->click();
}

// The phone is taken for a medium with modem settings. The address is taken only for a medium with
// an address when the static way is checked, unlike tabShow, which takes it for either way.
void TfrmModem::takeCustomerValues() {
  const MediumControls controls = checkedControls();
  if (controls.modemSettings) chkUpdatePhoneClick();
  if (controls.address && rdbConnectStaticIP->isChecked()) chkUpdateIPClick();
}

void TfrmModem::btnDisconnectClick() { session().disconnectClick(); }

// With no radio checked, the first radio's medium is used; with no radios at all, a default
// Medium.
Medium TfrmModem::checkedMedium() const {
  for (const auto& [medium, radio] : m_mediumRadios)
    if (radio->isChecked()) return medium;
  return m_mediumRadios.isEmpty() ? Medium() : m_mediumRadios.first().first;
}

// With no radio checked, or a medium the session cannot find, the result is a default-constructed
// MediumControls.
MediumControls TfrmModem::checkedControls() const {
  for (const auto& [medium, radio] : m_mediumRadios)
    if (radio->isChecked())
      if (const LinkMedium* m = m_controller->session().media().find(medium)) return m->controls();
  return {};
}

// A medium without a radio gets the first radio.
QRadioButton* TfrmModem::mediumRadio(Medium medium) const {
  for (const auto& [kind, radio] : m_mediumRadios)
    if (kind == medium) return radio;
  return m_mediumRadios.first().second;
}

// click() goes through toggled and mediumChecked, as a person's click does. Clicking a radio that
// is already checked leaves it checked and emits nothing, so nothing runs.
void TfrmModem::chooseMedium(Medium medium) { mediumRadio(medium)->click(); }

void TfrmModem::mediumChecked(Medium medium) {
  // When called from applyChosenMedium the radio is already checked, and this changes nothing.
  mediumRadio(medium)->setChecked(true);
  m_controller->chooseMedium(medium, rdbConnectDynamicIP->isChecked());
  const LinkMedium* chosen = session().media().find(medium);
  const MediumControls controls = chosen ? chosen->controls() : MediumControls{};
  if (controls.serialPort) {
    SetTcpControlsEnabled(false);
    // A line with its own rate runs at it, not at one the operator chose.
    if (controls.fixedBaudRate > 0) cmbBaudRate->setCurrentIndex(int(baudRates().indexOf(controls.fixedBaudRate)));
    // A medium on a serial port always enables the port row. The modem's own fields follow
    // modemSettings. cmbBaudRateChange then passes the baud index on, because the setCurrentIndex
    // above emits no activated signal.
    SetSerialControlsEnabled(controls.modemSettings, true);
    rdbSpeakerMutedClick();
    cmbBaudRateChange();
  } else {
    // The port row is enabled first, and SetTcpControlsEnabled then decides it: it stays on only
    // when the dynamic way with SMS by modem is chosen.
    SetSerialControlsEnabled(false, true);
    SetTcpControlsEnabled(controls.address);
    if (controls.address) rdbConnectStaticIPClick();
  }
  session().showMediumChosen(medium);
}

// The handler shared by the way and address-form radios. When the checked medium has no address,
// it disables the TCP/IP group and tells the controller nothing.
void TfrmModem::rdbConnectStaticIPClick() {
  const bool address = checkedControls().address;
  SetTcpControlsEnabled(address);
  if (address) m_controller->useMedium(checkedMedium(), rdbConnectDynamicIP->isChecked());
  // In the static way, only the field of the chosen form stays enabled: the host name for the
  // address radio, the four octets for the IP radio. This narrows what SetTcpControlsEnabled
  // enabled.
  if (address && rdbConnectStaticIP->isChecked()) {
    lblPanelAddress->setEnabled(rdbStaticAddress->isChecked());
    edtPanelAddress->setEnabled(rdbStaticAddress->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{lblPanelIP, edtPanelIP3, edtPanelIP2, edtPanelIP1, edtPanelIP0})
      w->setEnabled(rdbStaticIP->isChecked());
  }
}

void TfrmModem::chkUpdatePhoneClick() {
  CommunicationSettings v = values();
  // When the controller takes no customer phone, the field keeps its text.
  if (!CommunicationController::takeCustomerPhone(v)) return;
  // The customer's phone is the field's own text, as the address is.
  const ui::ShowingValues showing;
  edtModemPanelPhone->setText(v.modemPanelPhone);
}

void TfrmModem::chkUpdateIPClick() {
  CommunicationSettings v = values();
  if (!CommunicationController::takeCustomerAddress(v)) return;
  // setChecked emits toggled only on an unchecked radio. The explicit call below reapplies the
  // enabling when the radio was already checked.
  showFixedAddress(v);
  (v.staticIp ? rdbStaticIP : rdbStaticAddress)->setChecked(true);
  rdbConnectStaticIPClick();
}

// ip[0] goes to the leftmost field edtPanelIP3, in the same order values() reads them back. For
// example, {"192","168","1","20"} puts 192 first.
void TfrmModem::showFixedAddress(const CommunicationSettings& v) {
  // The customer's address, or the stored one, is each field's own text.
  const ui::ShowingValues showing;
  edtPanelAddress->setText(v.address);
  edtPanelIP3->setText(v.ip[0]);
  edtPanelIP2->setText(v.ip[1]);
  edtPanelIP1->setText(v.ip[2]);
  edtPanelIP0->setText(v.ip[3]);
  edtPanelPort->setText(v.port);
}

// Both the page's state label and the main window's get the text, with bold meaning on line.
void TfrmModem::onLineStatus(bool online) {
  const QString state = online ? str::OnLine : str::OffLine;
  QList<QLabel*> labels{lblLineState};
  if (QLabel* l = mainLabel("gphOnLineStatus")) labels << l;
  for (QLabel* l : labels) {
    l->setText(state);
    QFont f = l->font();
    f.setBold(online);
    l->setFont(f);
  }
  // Clearing the style sheet ends any red from onlineBlink when the state changes.
  if (QLabel* l = mainLabel("gphOnLineStatus")) {
    l->setAccessibleName(state);
    l->setStyleSheet(QString());
  }
}

void TfrmModem::onBalloon(const QString& title, const QString& text) {
  // Title and text are HTML-escaped before going into the rich-text label, so a "<" in either
  // shows as itself and not as markup.
  lblBalloon->setText(QStringLiteral("<B>") + title.toHtmlEscaped() + QStringLiteral("</B><BR><BR>") +
                      text.toHtmlEscaped());
  lblBalloon->setAccessibleName(title);
  lblBalloon->setVisible(true);
}

// ---------------------------------------------------------------- values

void TfrmModem::LoadSettings() {
  // The controller gets the values read back from the widgets and not the stored ones. An
  // out-of-range baud or volume index from the store is replaced by what the combo box actually
  // shows.
  showValues(m_controller->loadSettings());
  m_controller->applySerialSettings(values());
}

void TfrmModem::SaveSettings() { m_controller->saveSettings(values()); }

CommunicationSettings TfrmModem::values() const {
  using Speaker = ModemSetup::Speaker;
  CommunicationSettings v;
  v.medium = checkedMedium();
  v.modemPanelPhone = edtModemPanelPhone->text();
  v.dynamicIp = rdbConnectDynamicIP->isChecked();
  v.dynamicIpPhone = edtDynamicIPPhone->text();
  v.dynamicIpPort = edtDynamicIPPort->text();
  // When neither SMS by modem nor missed call is checked, SMS by phone is chosen; likewise Muted
  // is the remaining case for the speaker.
  v.wakeUp = rdbMissedCall->isChecked()   ? WakeUp::MissedCall
             : rdbSMSByModem->isChecked() ? WakeUp::SmsByModem
                                          : WakeUp::SmsByPhone;
  // Any state other than the host-name radio counts as the four-octet form.
  v.staticIp = !rdbStaticAddress->isChecked();
  v.ip = {edtPanelIP3->text(), edtPanelIP2->text(), edtPanelIP1->text(), edtPanelIP0->text()};
  v.port = edtPanelPort->text();
  v.address = edtPanelAddress->text();
  // The port is stored both by name and by list position; showValues gives both to
  // CommunicationController::portEntry.
  v.comPortName = portNameOfEntry(cmbComPort->currentText());
  v.comPortIndex = cmbComPort->currentIndex();
  v.baudIndex = cmbBaudRate->currentIndex();
  v.vNode = chkV_NODE->isChecked();
  v.updatePhone = chkUpdatePhone->isChecked();
  v.speaker = rdbSpeakerAlwaysOn->isChecked()          ? Speaker::AlwaysOn
              : rdbSpeakerUntilConnection->isChecked() ? Speaker::UntilConnection
                                                       : Speaker::Muted;
  v.speakerVolume = cmbSpeakerVolume->currentIndex();
  v.updateIp = chkUpdateIP->isChecked();
  return v;
}

void TfrmModem::showValues(const CommunicationSettings& v) {
  // In the order a checked radio's handler expects the values before it.
  using Speaker = ModemSetup::Speaker;
  const ui::ShowingValues showing;
  chkUpdatePhone->setChecked(v.updatePhone);
  chkV_NODE->setChecked(v.vNode);
  QStringList entries;
  for (int i = 0; i < cmbComPort->count(); ++i) entries << cmbComPort->itemText(i);
  // A negative entry leaves the current port selected.
  if (const int entry = CommunicationController::portEntry(entries, v.comPortName, v.comPortIndex); entry >= 0)
    cmbComPort->setCurrentIndex(entry);
  // An index outside the combo box's range keeps the current choice, so a stored index from a
  // longer list does no harm.
  if (v.baudIndex >= 0 && v.baudIndex < cmbBaudRate->count()) cmbBaudRate->setCurrentIndex(v.baudIndex);
  if (v.speakerVolume >= 0 && v.speakerVolume < cmbSpeakerVolume->count())
    cmbSpeakerVolume->setCurrentIndex(v.speakerVolume);
  (v.speaker == Speaker::Muted              ? rdbSpeakerMuted
   : v.speaker == Speaker::UntilConnection ? rdbSpeakerUntilConnection
                                           : rdbSpeakerAlwaysOn)
      ->setChecked(true);
  // Checking the radio runs mediumChecked through toggled. The speaker radios were set before it,
  // so that handler's volume check sees the loaded speaker.
  mediumRadio(v.medium)->setChecked(true);
  (v.dynamicIp ? rdbConnectDynamicIP : rdbConnectStaticIP)->setChecked(true);
  (v.wakeUp == WakeUp::SmsByModem  ? rdbSMSByModem
   : v.wakeUp == WakeUp::MissedCall ? rdbMissedCall
                                    : rdbSMSByPhone)
      ->setChecked(true);
  edtModemPanelPhone->setText(v.modemPanelPhone);
  (v.staticIp ? rdbStaticIP : rdbStaticAddress)->setChecked(true);
  showFixedAddress(v);
  chkUpdateIP->setChecked(v.updateIp);
  edtDynamicIPPhone->setText(v.dynamicIpPhone);
  edtDynamicIPPort->setText(v.dynamicIpPort);
  // A muted speaker disables the volume, but only for a medium with modem settings; for other
  // media the controls stay as mediumChecked left them.
  if (checkedControls().modemSettings) cmbSpeakerVolume->setEnabled(!rdbSpeakerMuted->isChecked());
}

// Unlike takeCustomerValues, the address is taken whenever the medium has one, whichever way of
// connecting is checked.
void TfrmModem::tabShow() {
  // The customer's phone and address, then the chosen medium's rules.
  const MediumControls controls = checkedControls();
  if (controls.modemSettings) chkUpdatePhoneClick();
  if (controls.address) chkUpdateIPClick();
  applyChosenMedium();
}

// This reruns the medium handler for the checked radio even when no toggle happened, for example
// after InitFrame or tabShow.
void TfrmModem::applyChosenMedium() { mediumChecked(checkedMedium()); }

// Returns null when the page has no other top-level window, or when that window has no label of
// that name.
QLabel* TfrmModem::mainLabel(const char* name) const {
  QWidget* w = window();
  if (!w || w == this) return nullptr;
  return w->findChild<QLabel*>(QString::fromLatin1(name));
}

// Only while the page's own wait cursor is on: entering the disconnect button shows the arrow.
// Leaving it brings the wait cursor back only while Connect is disabled and no connection exists,
// that is, while an attempt still runs.
bool TfrmModem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == btnDisconnect && m_cursorOverridden) {
    if (event->type() == QEvent::Enter)
      QApplication::changeOverrideCursor(Qt::ArrowCursor);
    else if (event->type() == QEvent::Leave && !btnConnect->isEnabled() && !session().connected())
      QApplication::changeOverrideCursor(Qt::WaitCursor);
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmModem::pointAtField(ConnectField field) {
  switch (field) {
    // The modem phone gets no box here, because the link's phoneMissing box points at it.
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
  // The blink lasts as long as the Scope, which covers the modal message box. The first field
  // takes focus, so the list must not be empty.
  const BlinkingFrame::Scope blink(*Shape2, fields);
  fields.first()->setFocus();
  messageBox(text, caption, mb::Error);
}

PagePlacement TfrmModem::placement() const {
  return {.frame = QStringLiteral("frmModem"),
          .tab = QStringLiteral("tabCommunication"),
          .navItem = QStringLiteral("nvbItemCommunication"),
          .navCaption = str::NavItemCommunication,
          .navGroup = QStringLiteral("nvbGroupModem"),
          .right = Right::Communication,
          .initOrder = 3,
          .menuItem = {QStringLiteral("mnuComSettings"), QStringLiteral("mnuCommunication"), str::MnuComSettings, str::MnuComSettingsHint},
          .keptForPowerSupplyAlone = true};
}

// ---------------------------------------------------------------- media controls

void TfrmModem::buildModemControls(QGroupBox* group) {
  // The cast relies on the group's layout being the QFormLayout that build() creates before
  // calling this.
  auto* form = static_cast<QFormLayout*>(group->layout());
  lblV_NODE = make<QLabel>(group, "lblV_NODE", str::VNodeLabel);
  chkV_NODE = make<QCheckBox>(group, "chkV_NODE", str::VNodeLabel);
  // make() gave the check box its caption as text; the separate label carries it instead.
  chkV_NODE->setText(QString());
  ui::addLabelledRow(form, lblV_NODE, chkV_NODE);
  lblModemPanelPhone = make<QLabel>(group, "lblModemPanelPhone", str::ModemPanelPhoneLabel);
  edtModemPanelPhone = make<QLineEdit>(group, "edtModemPanelPhone", str::ModemPanelPhoneLabel);
  ui::addLabelledRow(form, lblModemPanelPhone, edtModemPanelPhone);
  lblUpdatePhone = make<QLabel>(group, "lblUpdatePhone", str::UpdateFromCustomer);
  chkUpdatePhone =
      make<QCheckBox>(group, "chkUpdatePhone", groupedName(str::ComPortSettingsGroup, str::UpdateFromCustomer));
  chkUpdatePhone->setText(QString());
  form->addRow(captionBeforeBox(lblUpdatePhone, chkUpdatePhone));
  rdbSpeakerMuted = make<QRadioButton>(group, "rdbSpeakerMuted", str::SpeakerMuted);
  rdbSpeakerUntilConnection = make<QRadioButton>(group, "rdbSpeakerUntilConnection", str::SpeakerUntilConnection);
  rdbSpeakerAlwaysOn = make<QRadioButton>(group, "rdbSpeakerAlwaysOn", str::SpeakerAlwaysOn);
  // The speaker choice defaults to on until connection, and the three radios share the speakers
  // widget, which makes them one exclusive choice.
  rdbSpeakerUntilConnection->setChecked(true);
  auto* speakers = new QWidget(group);
  auto* speakerLayout = new QVBoxLayout(speakers);
  speakerLayout->setContentsMargins(0, 0, 0, 0);
  for (auto* r : {rdbSpeakerMuted, rdbSpeakerUntilConnection, rdbSpeakerAlwaysOn}) speakerLayout->addWidget(r);
  form->addRow(speakers);
  lblSpeakerVolume = make<QLabel>(group, "lblSpeakerVolume", str::SpeakerVolumeLabel);
  cmbSpeakerVolume = make<QComboBox>(group, "cmbSpeakerVolume", str::SpeakerVolumeLabel);
  ui::addLabelledRow(form, lblSpeakerVolume, cmbSpeakerVolume);
  // Digits and the dialling pause only.
  for (QLineEdit* e : {edtModemPanelPhone})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
}

// The TCP/IP group: the static way's address forms, port and customer-address box, then the
// dynamic way's phone, port and wake-up choice.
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
  // The TCP/IP fields are named by the way of connecting they belong to:
  // both ways have a port, and the address's radio shows its caption.
  edtPanelAddress = make<QLineEdit>(g, "edtPanelAddress", groupedName(str::ConnectStaticIP, str::PanelAddressLabel));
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
    // Fields are named from edtPanelIP3 on the left to edtPanelIP0 on the right; their accessible
    // names number them 1 to 4 in the same order.
    const QByteArray name = "edtPanelIP" + QByteArray::number(3 - i);
    *octets[i] = make<QLineEdit>(g, name.constData(), str::OctetHint + QStringLiteral(" %1").arg(i + 1));
    (*octets[i])->setMaxLength(3);
    makeNumericEdit(*octets[i], 255);
    ipRow->addWidget(*octets[i]);
  }
  formGroup->addLayout(ipRow);
  form->addRow(addressForms);
  lblPanelPort = make<QLabel>(g, "lblPanelPort", str::PortLabel);
  edtPanelPort = make<QLineEdit>(g, "edtPanelPort", groupedName(str::ConnectStaticIP, str::PortLabel));
  makeNumericEdit(edtPanelPort, 65535);
  ui::addLabelledRow(form, lblPanelPort, edtPanelPort);
  lblUpdateIP = make<QLabel>(g, "lblUpdateIP", str::UpdateFromCustomer);
  chkUpdateIP = make<QCheckBox>(g, "chkUpdateIP", groupedName(str::ConnectStaticIP, str::UpdateFromCustomer));
  chkUpdateIP->setText(QString());
  form->addRow(captionBeforeBox(lblUpdateIP, chkUpdateIP));

  form->addRow(rdbConnectDynamicIP);
  lblDynamicIPPhone = make<QLabel>(g, "lblDynamicIPPhone", str::DynamicIPPhoneLabel);
  edtDynamicIPPhone = make<QLineEdit>(g, "edtDynamicIPPhone", str::DynamicIPPhoneLabel);
  edtDynamicIPPhone->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edtDynamicIPPhone));
  ui::addLabelledRow(form, lblDynamicIPPhone, edtDynamicIPPhone);
  lblDynamicIPPort = make<QLabel>(g, "lblDynamicIPPort", str::PortLabel);
  edtDynamicIPPort = make<QLineEdit>(g, "edtDynamicIPPort", groupedName(str::ConnectDynamicIP, str::PortLabel));
  makeNumericEdit(edtDynamicIPPort, 65535);
  ui::addLabelledRow(form, lblDynamicIPPort, edtDynamicIPPort);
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

// The port row follows portControls. Baud rate, V_NODE, phone, customer box and speaker follow
// modemControls.
void TfrmModem::SetSerialControlsEnabled(bool modemControls, bool portControls) {
  for (QWidget* w : std::initializer_list<QWidget*>{lblComPort, cmbComPort, btnRefresh}) w->setEnabled(portControls);
  for (QWidget* w : std::initializer_list<QWidget*>{lblBaudRate, cmbBaudRate, lblV_NODE, chkV_NODE, lblModemPanelPhone,
                                                    edtModemPanelPhone, lblUpdatePhone, chkUpdatePhone, rdbSpeakerMuted,
                                                    rdbSpeakerUntilConnection, rdbSpeakerAlwaysOn, lblSpeakerVolume,
                                                    cmbSpeakerVolume})
    w->setEnabled(modemControls);
}

// For example, with the group enabled, the dynamic way and SMS by modem checked: the port row and
// dynamic fields are on, and every static field is off. A disabled group turns all of them off.
void TfrmModem::SetTcpControlsEnabled(bool enabled) {
  const bool gsmPort = rdbSMSByModem->isChecked() && rdbConnectDynamicIP->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblComPort, cmbComPort, btnRefresh})
    w->setEnabled(enabled && gsmPort);
  rdbConnectStaticIP->setEnabled(enabled);
  rdbConnectDynamicIP->setEnabled(enabled);
  // Each side is tested as "the other way is not checked", so each follows the radio of the
  // opposite way.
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

// This applies the port-row rule of SetTcpControlsEnabled alone, without the group's enabled flag.
void TfrmModem::rdbSMSByModemClick() {
  const bool gsmPort = rdbSMSByModem->isChecked() && rdbConnectDynamicIP->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblComPort, cmbComPort, btnRefresh}) w->setEnabled(gsmPort);
}

// The volume is live only when the speaker is not muted and the checked medium has modem settings.
void TfrmModem::rdbSpeakerMutedClick() {
  cmbSpeakerVolume->setEnabled(!rdbSpeakerMuted->isChecked() && checkedControls().modemSettings);
}

}  // namespace orvane
