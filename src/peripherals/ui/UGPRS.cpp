/*
 * Builds and runs the GPRS communicator page. Its three tabs are station parameters, callback
 * addresses and PGM phones, each shown from the first row of one customer table (gprs::Block
 * Parameters, Callback, PgmPhones), with Get, Send and a by-SMS dialog button under them. loadRows
 * shows all three rows under m_loading. Each control's handler goes through storeParams,
 * storeCallback or storePgmPhones, which rebuild that block from the stored row, apply one change,
 * and hand it to storeColumns, which writes only the columns that differ. m_storing marks this
 * page's own writes so that the rowEdited handler reloads only for writes made elsewhere. The rule
 * functions from the gprs namespace settle the test-period spins, channel boxes, key and SIM text,
 * and eventFilter drops keys that cannot belong in the octet, port and key edits.
 */
#include "peripherals/ui/UGPRS.h"

#include "pages/ui/SettingsBinding.h"
#include "peripherals/ui/UGPRS_SMS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "database/DataModule.h"
#include "pages/PageTransfer.h"
#include "pages/ShowCodes.h"
#include "pages/ui/UTalvo.h"
#include "peripherals/CommunicatorRules.h"
#include "peripherals/CommunicatorSettings.h"
#include "domain/PeripheralNames.h"
#include "platform/Messages.h"
#include "platform/NumericText.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsCommunicator.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/FrameBuilder.h"
#include "platform/ui/OctetEdit.h"

namespace orvane {

using namespace gprs;

namespace {

// Sets the object name and an accessible name passed through captionName, and returns the widget
// so that construction, naming and assignment fit in one statement.
template <typename T>
T* named(T* w, const QString& name, const QString& accessible) {
  w->setObjectName(name);
  w->setAccessibleName(captionName(accessible));
  return w;
}

// Turns a Latin-1 literal into a QString for object names.
QString n(const char* s) { return QString::fromLatin1(s); }

// A group box of one row keeps little space above and below the row, so the
// two stations and the buttons under them fit the page's height.
template <typename L>
L* oneRowLayout(QGroupBox* box) {
  auto* lay = new L(box);
  const QMargins m = lay->contentsMargins();
  lay->setContentsMargins(m.left(), 2, m.right(), 2);
  return lay;
}

QLabel* label(const QString& text, QWidget* buddy) {
  auto* l = new QLabel(text);
  l->setBuddy(buddy);
  return l;
}

// "Main" / "Secondary" in the control names of address a (0..3).
QString addressWord(int a) { return a % 2 == 0 ? n("Main") : n("Secondary"); }
// Addresses 0 and 1 belong to station 1, and 2 and 3 to station 2. The even index is the main
// address and the odd one the secondary.
int stationOf(int a) { return a / 2 + 1; }
QString stationTitle(int station) { return station == 1 ? str::GprsStation1 : str::GprsStation2; }

}  // namespace

TfrmGPRS::TfrmGPRS(QWidget* parent) : TransferFrame(parent) {
  setObjectName(n("frmGPRS"));
  setAccessibleName(captionName(str::NavItemGPRS));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);
  pagGPRS = named(new QTabWidget, n("pagGPRS"), str::NavItemGPRS);
  // The tabs must stay in gprs::Block order, because shownBlock casts the current tab index to the
  // block and wholePanelCalls names each block after the tab at the same index.
  pagGPRS->addTab(buildParametersTab(), str::GprsTabParameters);
  pagGPRS->addTab(buildCallbackTab(), str::GprsTabCallback);
  pagGPRS->addTab(buildPgmTab(), str::GprsTabPgm);
  root->addWidget(pagGPRS, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnGetGPRS = named(new QPushButton(str::BtnGet), n("btnGetGPRS"), str::BtnGet);
  btnSendGPRS = named(new QPushButton(str::BtnSend), n("btnSendGPRS"), str::BtnSend);
  btnGPRSbySMS = named(new QPushButton(str::GprsBySms), n("btnGPRSbySMS"), str::GprsBySms);
  markTransferControl(btnGetGPRS);
  markTransferControl(btnSendGPRS);
  // The by-SMS button is marked as a customer control, not a transfer control; it only opens a
  // dialog.
  markCustomerControl(btnGPRSbySMS);
  for (QPushButton* b : {btnGetGPRS, btnSendGPRS, btnGPRSbySMS}) buttons->addWidget(b);
  buttons->addStretch(1);
  root->addLayout(buttons);

  connectGetSend(btnGetGPRS, btnSendGPRS);
  connect(btnGPRSbySMS, &QPushButton::clicked, this, [this] { btnGPRSbySMSClick(btnGPRSbySMS); });
  // tabShown shows the by-SMS button on the first tab only.
  connect(pagGPRS, &QTabWidget::currentChanged, this, &TfrmGPRS::tabShown);

  if (DataModule1) {
    connect(DataModule1, &TDataModule1::customerTablesReopened, this, [this] { loadRows(); });
    connect(DataModule1, &TDataModule1::currentCustomerChanged, this, [this] { loadRows(); });
    // A Get (this page's or the whole-panel transfer's) rewrites the rows.
    connect(DataModule1, &TDataModule1::rowEdited, this, [this](const QString& table) {
      // Writes from this page set m_storing and are not reloaded, so text being typed is not shown
      // over. A change to any other table is ignored.
      if (!m_storing && (table == blockTable(gprs::Block::Parameters) || table == blockTable(gprs::Block::Callback) ||
                         table == blockTable(gprs::Block::PgmPhones)))
        loadRows();
    });
  }
  loadRows();
  ApplyShowCodes();  // the page starts masked
}

// ---- building ------------------------------------------------------------------

QWidget* TfrmGPRS::buildParametersTab() {
  auto* tab = named(new QWidget, n("tabGPRSParameters"), str::GprsTabParameters);
  auto* lay = new QVBoxLayout(tab);
  auto* stations = new QHBoxLayout;
  stations->addWidget(buildStation(1));
  stations->addWidget(buildStation(2));
  lay->addLayout(stations);

  auto* sim = named(new QGroupBox(str::GprsSimCodes), n("grbStationsCodes"), str::GprsSimCodes);
  markCustomerControl(sim);
  auto* grid = oneRowLayout<QHBoxLayout>(sim);
  edtAPN = named(new QLineEdit, n("edtAPN"), str::GprsApn);
  edtUserName = named(new QLineEdit, n("edtUserName"), str::GprsUserName);
  edtPassword = named(new QLineEdit, n("edtPassword"), str::GprsPassword);
  // The APN is held to ApnChars characters; the user name and password to SimNameChars.
  const std::pair<QLineEdit*, int> simEdits[] = {{edtAPN, ApnChars}, {edtUserName, SimNameChars},
                                                 {edtPassword, SimNameChars}};
  for (const auto& [edit, maxChars] : simEdits) {
    edit->setMaxLength(maxChars);
    grid->addWidget(label(edit->accessibleName(), edit));
    grid->addWidget(edit, 1);
    const int limit = maxChars;
    QLineEdit* e = edit;
    // simEdited puts back ui::enteredText when it refuses new text, so the edit's entry is tracked
    // from the start.
    ui::trackEntry(e);
    connect(e, &QLineEdit::textEdited, this, [this, e, limit](const QString& text) { simEdited(e, text, limit); });
  }
  lay->addWidget(sim);
  lay->addStretch(1);
  return tab;
}

QGroupBox* TfrmGPRS::buildStation(int station) {
  const QString title = stationTitle(station);
  auto* box = named(new QGroupBox(title), n("grbStation%1Parameters").arg(station), title);
  markCustomerControl(box);
  auto* lay = new QVBoxLayout(box);
  // m_station is indexed from 0, so station 1 uses m_station[0].
  StationControls& s = m_station[station - 1];

  auto* presetRow = new QHBoxLayout;
  s.presets = named(new QComboBox, n("cmbKnownStations%1").arg(station), groupedName(title, str::GprsKnownStations));
  presetRow->addWidget(label(str::GprsKnownStations, s.presets));
  presetRow->addWidget(s.presets, 1);
  lay->addLayout(presetRow);
  // activated fires only when the user chooses an item, so refilling the list in InitFrame applies
  // no preset.
  connect(s.presets, qOverload<int>(&QComboBox::activated), this,
          [this, station](int index) { choosePreset(station, index); });

  // Station 1 holds addresses 0 and 1, and station 2 holds 2 and 3.
  lay->addWidget(buildAddress((station - 1) * 2));
  lay->addWidget(buildAddress((station - 1) * 2 + 1));

  auto* keyBox = named(new QGroupBox(str::GprsKey), n("grbStation%1Key").arg(station), str::GprsKey);
  auto* keyLay = oneRowLayout<QHBoxLayout>(keyBox);
  s.key = named(new QLineEdit, n("edtStation%1EncryptionKey").arg(station), groupedName(title, str::GprsEncryptionKey));
  s.key->setMaxLength(KeyDigits);
  s.key->installEventFilter(this);
  keyLay->addWidget(label(str::GprsEncryptionKey, s.key));
  keyLay->addWidget(s.key, 1);
  // Each edit runs keyEdited, which may rewrite the text and stores a complete key. Leaving runs
  // keyLeft, which refuses a key that keyLeaveProblem objects to.
  connect(s.key, &QLineEdit::textEdited, this, [this, station](const QString& text) { keyEdited(station, text); });
  ui::onFieldEnd(s.key, this, [this, station](ui::FieldEnd how) { keyLeft(station, how); });
  lay->addWidget(keyBox);

  auto* testBox = named(new QGroupBox(str::GprsTestPeriod), n("grbStation%1Test").arg(station), str::GprsTestPeriod);
  auto* testLay = oneRowLayout<QHBoxLayout>(testBox);
  const QString test = groupedName(title, str::GprsTestPeriod);
  s.minutes = named(new QSpinBox, n("spnStation%1TestPerMinutes").arg(station), groupedName(test, str::GprsTestMinutes));
  s.hours = named(new QSpinBox, n("spnStation%1TestPerHours").arg(station), groupedName(test, str::GprsTestHours));
  s.minutesLabel = label(str::GprsTestMinutes, s.minutes);
  s.hoursLabel = label(str::GprsTestHours, s.hours);
  // Each spin allows 0 to 255.
  for (QSpinBox* spin : {s.minutes, s.hours}) spin->setRange(0, 255);
  testLay->addWidget(s.minutesLabel);
  testLay->addWidget(s.minutes);
  testLay->addWidget(s.hoursLabel);
  testLay->addWidget(s.hours);
  // Hours starts disabled; applyTestRule sets both spins' enabled state again whenever a value is
  // shown or edited.
  s.hours->setEnabled(false);
  s.hoursLabel->setEnabled(false);
  for (const bool minutesSpin : {true, false}) {
    QSpinBox* spin = minutesSpin ? s.minutes : s.hours;
    // The rule runs before the m_loading test, so shown values set the enabled state too. Only a
    // value the user changes is stored.
    binding::onEdited(spin, this, [this, spin, station, minutesSpin] {
      const int value = spin->value();
      applyTestRule(station, minutesSpin, value);
      if (m_loading) return;
      // value goes into testMinutes or testHours at index station - 1.
      storeParams([&](CommunicatorParams& p) {
        (minutesSpin ? p.testMinutes : p.testHours)[station - 1] = value;
      });
    });
  }
  lay->addWidget(testBox);
  return box;
}

QGroupBox* TfrmGPRS::buildAddress(int a) {
  const int station = stationOf(a);
  const QString word = addressWord(a);
  const QString title = a % 2 == 0 ? str::GprsMainIP : str::GprsSecondaryIP;
  auto* box = named(new QGroupBox(title), n("grbStation%1%2IP").arg(station).arg(word), title);
  const QString where = groupedName(stationTitle(station), title);
  auto* grid = new QGridLayout(box);
  AddressControls& c = m_addr[a];

  auto* ipRow = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    // Object names count the octets down from the left, so i = 0 gives _3 and i = 3 gives _0;
    // accessible names count 1 to 4 from the left. %2 is 1 for a main address and 2 for a
    // secondary one.
    c.octets[i] = named(new TOctetEdit(TOctetEdit::Kind::Octet), n("edtStation%1_IP%2_%3").arg(station).arg(a % 2 + 1).arg(3 - i),
                        groupedName(where, str::GprsIP + QStringLiteral(" %1").arg(i + 1)));
    c.octets[i]->setMaxLength(3);
    c.octets[i]->setAlignment(Qt::AlignCenter);
    c.octets[i]->installEventFilter(this);
    ipRow->addWidget(c.octets[i]);
    // valueEdited comes from TOctetEdit; each octet is stored on its own as text into
    // addresses[a].at.octets[i].
    connect(c.octets[i], &TOctetEdit::valueEdited, this, [this, a, i](const QString& text) {
      storeParams([&](CommunicatorParams& p) { p.addresses[a].at.octets[i] = text; });
    });
  }
  grid->addWidget(label(str::GprsIP, c.octets[0]), 0, 0);
  grid->addLayout(ipRow, 0, 1);
  c.port = named(new TOctetEdit(TOctetEdit::Kind::Port), n("edtStation%1%2IPPort").arg(station).arg(word),
                 groupedName(where, str::GprsPort));
  c.port->setMaxLength(5);
  c.port->setAlignment(Qt::AlignCenter);
  c.port->installEventFilter(this);
  connect(c.port, &TOctetEdit::valueEdited, this, [this, a](const QString& text) {
    storeParams([&](CommunicatorParams& p) { p.addresses[a].at.port = text; });
  });
  c.encryption = named(new QCheckBox(str::GprsEncryption), n("chkStation%1%2IPEncryption").arg(station).arg(word),
                       groupedName(where, str::GprsEncryption));
  // clicked, not toggled, so setChecked in showParams stores nothing.
  connect(c.encryption, &QCheckBox::clicked, this, [this, a](bool on) {
    storeParams([&](CommunicatorParams& p) { p.addresses[a].encryption = on; });
  });
  // The encryption box beside the port: the two stations and their buttons
  // fit the page's height.
  auto* portRow = new QHBoxLayout;
  portRow->addWidget(c.port, 1);
  portRow->addWidget(c.encryption);
  grid->addWidget(label(str::GprsPort, c.port), 1, 0);
  grid->addLayout(portRow, 1, 1);

  // The protocol is shown, not chosen here.
  const QString protocol = groupedName(where, str::GprsProtocol);
  c.protocol = named(new QGroupBox(str::GprsProtocol), n("grbStation%1%2IPProtocol").arg(station).arg(word), protocol);
  auto* protoLay = oneRowLayout<QHBoxLayout>(c.protocol);
  c.tcp = named(new QRadioButton(str::GprsTcp), c.protocol->objectName() + n("Tcp"), groupedName(protocol, str::GprsTcp));
  c.udp = named(new QRadioButton(str::GprsUdp), c.protocol->objectName() + n("Udp"), groupedName(protocol, str::GprsUdp));
  protoLay->addWidget(c.tcp);
  protoLay->addWidget(c.udp);
  // The protocol box is disabled; its radio buttons only show the stored protocol, ProtocolTcp or
  // ProtocolUdp.
  c.protocol->setEnabled(false);
  grid->addWidget(c.protocol, 2, 0, 1, 2);

  auto* channelLabel = named(new QLabel(str::GprsChannel), n("lblStation%1%2IPChannel").arg(station).arg(word),
                             str::GprsChannel);
  c.gprs = named(new QCheckBox(str::GprsChannelGprs), n("chkStation%1%2IPChannelGPRS").arg(station).arg(word),
                 groupedName(where, str::GprsChannel + QStringLiteral(" ") + str::GprsChannelGprs));
  c.tcpip = named(new QCheckBox(str::GprsChannelTcpip), n("chkStation%1%2IPChannelTCPIP").arg(station).arg(word),
                  groupedName(where, str::GprsChannel + QStringLiteral(" ") + str::GprsChannelTcpip));
  auto* channels = new QHBoxLayout;
  channels->addWidget(c.gprs);
  channels->addWidget(c.tcpip);
  grid->addWidget(channelLabel, 3, 0);
  grid->addLayout(channels, 3, 1);
  for (const bool gprsBox : {true, false}) {
    QCheckBox* clicked = gprsBox ? c.gprs : c.tcpip;
    // channelsAfterClick works out both boxes from their current checks and from which box was
    // clicked. Both boxes are set from its result, so the other box may change too, and both
    // channels are stored together.
    connect(clicked, &QCheckBox::clicked, this, [this, a, gprsBox] {
      AddressControls& ac = m_addr[a];
      const Channels now = channelsAfterClick({ac.gprs->isChecked(), ac.tcpip->isChecked()},
                                              gprsBox ? ChannelBox::Gprs : ChannelBox::Tcpip);
      ac.gprs->setChecked(now.gprs);
      ac.tcpip->setChecked(now.tcpip);
      storeParams([&](CommunicatorParams& p) {
        p.addresses[a].channelGprs = now.gprs;
        p.addresses[a].channelTcpip = now.tcpip;
      });
    });
  }
  // The alternate addresses carry their channels but do not show them.
  if (a % 2 == 1) {
    channelLabel->setVisible(false);
    c.gprs->setVisible(false);
    c.tcpip->setVisible(false);
  }
  return box;
}

QWidget* TfrmGPRS::buildCallbackTab() {
  auto* tab = named(new QWidget, n("tabGPRSCallback"), str::GprsTabCallback);
  auto* lay = new QHBoxLayout(tab);
  // Each callback box keeps its natural height at the top of the tab.
  lay->addWidget(buildCallback(0), 0, Qt::AlignTop);
  lay->addWidget(buildCallback(1), 0, Qt::AlignTop);
  return tab;
}

QGroupBox* TfrmGPRS::buildCallback(int entry) {
  const QString title = entry == 0 ? str::GprsCallbackIP1 : str::GprsCallbackIP2;
  auto* box = named(new QGroupBox(title), n("grbCallbackIP%1").arg(entry + 1), title);
  markCustomerControl(box);
  auto* grid = new QGridLayout(box);
  CallbackControls& c = m_callback[entry];
  auto* ipRow = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    // Octet object names count down from 3 as at the station addresses; %1 is the entry number, 1
    // or 2.
    c.octets[i] = named(new TOctetEdit(TOctetEdit::Kind::Octet), n("edt_IP%1_%2").arg(entry + 1).arg(3 - i),
                        groupedName(title, str::GprsIP + QStringLiteral(" %1").arg(i + 1)));
    c.octets[i]->setMaxLength(3);
    c.octets[i]->setAlignment(Qt::AlignCenter);
    c.octets[i]->installEventFilter(this);
    ipRow->addWidget(c.octets[i]);
    connect(c.octets[i], &TOctetEdit::valueEdited, this, [this, entry, i](const QString& text) {
      storeCallback([&](CallbackSettings& s) { s.entries[entry].at.octets[i] = text; });
    });
  }
  grid->addWidget(label(str::GprsIP, c.octets[0]), 0, 0);
  grid->addLayout(ipRow, 0, 1);
  c.port = named(new TOctetEdit(TOctetEdit::Kind::Port), n("edtIP%1Port").arg(entry + 1),
                 groupedName(title, str::GprsPort));
  c.port->setMaxLength(5);
  c.port->setAlignment(Qt::AlignCenter);
  c.port->installEventFilter(this);
  connect(c.port, &TOctetEdit::valueEdited, this, [this, entry](const QString& text) {
    storeCallback([&](CallbackSettings& s) { s.entries[entry].at.port = text; });
  });
  grid->addWidget(label(str::GprsPort, c.port), 1, 0);
  grid->addWidget(c.port, 1, 1);

  auto* phones = named(new QGroupBox(str::GprsPhones), n("grbCallbackIP%1Phones").arg(entry + 1), str::GprsPhones);
  auto* phoneGrid = new QGridLayout(phones);
  // Phone i of entry e is stored into entries[e].phones[i] on each edit, already held to digits
  // and commas by the validator.
  for (int i = 0; i < CallbackPhones; ++i) {
    const QString caption = str::GprsPhoneN.arg(i + 1);
    QLineEdit* e = named(new QLineEdit, n("edt_IP%1_Phone%2").arg(entry + 1).arg(i + 1),
                         groupedName(title, caption));
    e->setMaxLength(PhoneChars);
    // Digits and commas only, typed or pasted.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]{0,20}")), e));
    c.phones[i] = e;
    phoneGrid->addWidget(label(caption, e), i, 0);
    phoneGrid->addWidget(e, i, 1);
    connect(e, &QLineEdit::textEdited, this, [this, entry, i](const QString& text) {
      storeCallback([&](CallbackSettings& s) { s.entries[entry].phones[i] = text; });
    });
  }
  grid->addWidget(phones, 2, 0, 1, 2);
  return box;
}

QWidget* TfrmGPRS::buildPgmTab() {
  auto* tab = named(new QWidget, n("tabGPRSPGM"), str::GprsTabPgm);
  auto* lay = new QVBoxLayout(tab);
  auto* grid = new QGridLayout;
  // Phones fill the grid column by column, three to a column: phone 4 goes to row 1, column 1.
  for (int phone = 0; phone < PgmPhoneCount; ++phone) grid->addWidget(buildPhone(phone), phone % 3, phone / 3);
  lay->addLayout(grid);

  auto* any = named(new QGroupBox(str::GprsAnyPhone), n("grbActivateByAnyPhone"), str::GprsAnyPhone);
  markCustomerControl(any);
  auto* anyLay = oneRowLayout<QHBoxLayout>(any);
  chkActivateByAnyPhone = named(new QCheckBox(str::GprsActivate), n("chkActivateByAnyPhone"), str::GprsActivate);
  cmbSMSLanguage = named(new QComboBox, n("cmbSMSLanguage"), str::GprsSmsLanguage);
  anyLay->addWidget(chkActivateByAnyPhone);
  anyLay->addSpacing(24);
  anyLay->addWidget(label(str::GprsSmsLanguage, cmbSMSLanguage));
  anyLay->addWidget(cmbSMSLanguage);
  anyLay->addStretch(1);
  connect(chkActivateByAnyPhone, &QCheckBox::clicked, this,
          [this](bool on) { storePgmPhones([&](PgmPhoneSettings& p) { p.anyPhone = on; }); });
  // The language is stored as the item's text, not its index, and showPgmPhones finds it again by
  // that text.
  connect(cmbSMSLanguage, qOverload<int>(&QComboBox::activated), this, [this](int) {
    storePgmPhones([&](PgmPhoneSettings& p) { p.smsLanguage = cmbSMSLanguage->currentText(); });
  });
  lay->addWidget(any);
  lay->addStretch(1);
  return tab;
}

QGroupBox* TfrmGPRS::buildPhone(int phone) {
  // The title numbers the phone by its column and its place in the column: phone 4 gives 2 and 2.
  const QString title = str::GprsChannelPhone.arg(phone / 3 + 1).arg(phone % 3 + 1);
  auto* box = named(new QGroupBox(title), n("grbPhone%1").arg(phone + 1), title);
  markCustomerControl(box);
  // The PGM choice above its confirmation keeps two phones side by side
  // within the page's width.
  auto* lay = new QVBoxLayout(box);
  PhoneControls& c = m_phone[phone];
  c.pgm = named(new QComboBox, n("cmbPhonePGM%1").arg(phone + 1), groupedName(title, str::GprsPgmByMissedCall));
  auto* pgmBox = new QGroupBox(str::GprsPgmByMissedCall);
  auto* pgmLay = oneRowLayout<QHBoxLayout>(pgmBox);
  pgmLay->addWidget(label(str::GprsPgm, c.pgm));
  pgmLay->addWidget(c.pgm, 1);
  lay->addWidget(pgmBox, 1);
  connect(c.pgm, qOverload<int>(&QComboBox::activated), this, [this, phone](int) {
    // Stores the shown PGM text for this phone; showPgmPhones finds it again with findText.
    storePgmPhones([&](PgmPhoneSettings& p) { p.pgm[phone] = m_phone[phone].pgm->currentText(); });
  });
  // The confirmation is shown, not chosen here.
  const QString confirmation = groupedName(title, str::GprsConfirmation);
  // The confirmation box is disabled: showPgmPhones checks SMS when the stored confirm value is 1,
  // and missed call for any other value.
  c.confirm = named(new QGroupBox(str::GprsConfirmation), n("rdbPhoneConfirm%1").arg(phone + 1), confirmation);
  auto* confirmLay = oneRowLayout<QHBoxLayout>(c.confirm);
  c.missedCall = named(new QRadioButton(str::GprsConfirmMissedCall), c.confirm->objectName() + n("Call"),
                       groupedName(confirmation, str::GprsConfirmMissedCall));
  c.sms = named(new QRadioButton(str::GprsConfirmSms), c.confirm->objectName() + n("Sms"),
                groupedName(confirmation, str::GprsConfirmSms));
  confirmLay->addWidget(c.missedCall);
  confirmLay->addWidget(c.sms);
  c.confirm->setEnabled(false);
  lay->addWidget(c.confirm);
  return box;
}

// ---- set-up and show-codes -------------------------------------------------------

void TfrmGPRS::InitFrame() {
  {
    // The guard covers the refilling of the lists, so the handlers store nothing meanwhile. It
    // ends before loadRows, which sets up its own guard.
    const ui::ShowingValues showing(m_loading);
    for (PhoneControls& c : m_phone) {
      c.pgm->clear();
      c.pgm->addItems(PgmItemNames());
      c.pgm->setCurrentIndex(0);
    }
    cmbSMSLanguage->clear();
    cmbSMSLanguage->addItems(SmsLanguageNames());
    m_presets = stationPresets();
    for (StationControls& s : m_station) {
      s.presets->clear();
      // The empty first item stands for no preset; choosePreset maps item n > 0 to m_presets[n -
      // 1].
      s.presets->addItem(QString());
      for (const StationPreset& p : m_presets) s.presets->addItem(p.name);
    }
  }
  loadRows();
  // Sets the by-SMS button's visibility for the tab shown at start.
  tabShown(pagGPRS->currentIndex());
}

bool TfrmGPRS::IsNumericText(const QString& text, bool allowHex) { return orvane::IsNumericText(text, allowHex); }

PagePlacement TfrmGPRS::placement() const {
  return {.frame = QStringLiteral("frmGPRS"),
          .tab = QStringLiteral("tabGPRS"),
          .navItem = QStringLiteral("nvbItemGPRS"),
          .navCaption = str::NavItemGPRS,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::GPRS,
          .initOrder = 15,
          .menuItem = {QStringLiteral("mnuGPRS"), QStringLiteral("mnuProgramming"), str::MnuGPRS, str::MnuGPRS},
          .wholePanel = {{61, 63}}};
}

void TfrmGPRS::tabShow() { ui::relayout(this); }

// One scope per block, with part the block number and what the caption of the tab at the same
// index. For example, Callback is part 1 and is named str::GprsTabCallback.
QList<TransferScope> TfrmGPRS::wholePanelCalls(TransferDirection) const {
  QList<TransferScope> calls;
  // Each named as its tab is.
  const QStringList shares{str::GprsTabParameters, str::GprsTabCallback, str::GprsTabPgm};
  for (const gprs::Block b : {gprs::Block::Parameters, gprs::Block::Callback, gprs::Block::PgmPhones}) {
    TransferScope scope;
    scope.part = static_cast<int>(b);
    scope.what = QStringList{shares.value(scope.part)};
    calls << scope;
  }
  return calls;
}

TransferScope TfrmGPRS::shownScope() const {
  TransferScope scope;
  scope.part = static_cast<int>(shownBlock());
  return scope;
}

void TfrmGPRS::ApplyShowCodes() {
  const bool shown = codesShown();
  for (QLineEdit* e : {m_station[0].key, m_station[1].key, edtPassword}) applyCodeMask(e, shown);
}

void TfrmGPRS::tabShown(int index) { btnGPRSbySMS->setVisible(index == 0); }

// qBound keeps the index in 0..2, so -1 (no current tab) gives the parameters block.
gprs::Block TfrmGPRS::shownBlock() const { return static_cast<gprs::Block>(qBound(0, pagGPRS->currentIndex(), 2)); }

// ---- rows ------------------------------------------------------------------------

void TfrmGPRS::loadRows() {
  // A missing data module or a table with no row gives an empty QSqlRecord to the fromRecord
  // functions.
  const auto first = [](const QString& table) {
    const QList<QSqlRecord> rows = DataModule1 ? DataModule1->customerRows(table) : QList<QSqlRecord>();
    return rows.isEmpty() ? QSqlRecord() : rows.first();
  };
  const ui::ShowingValues showing(m_loading);
  showParams(paramsFromRecord(first(blockTable(gprs::Block::Parameters))));
  showCallback(callbackFromRecord(first(blockTable(gprs::Block::Callback))));
  showPgmPhones(pgmPhonesFromRecord(first(blockTable(gprs::Block::PgmPhones))));
}

void TfrmGPRS::showParams(const CommunicatorParams& p) {
  for (int a = 0; a < StationAddresses; ++a) {
    AddressControls& c = m_addr[a];
    const StationAddress& s = p.addresses[a];
    for (int i = 0; i < 4; ++i) c.octets[i]->setValue(s.at.octets[i]);
    c.port->setValue(s.at.port);
    c.encryption->setChecked(s.encryption);
    c.tcp->setChecked(s.protocol == ProtocolTcp);
    c.udp->setChecked(s.protocol == ProtocolUdp);
    c.gprs->setChecked(s.channelGprs);
    c.tcpip->setChecked(s.channelTcpip);
  }
  // Index s is 0 or 1, while applyTestRule takes the station number, s + 1.
  for (int s = 0; s < 2; ++s) {
    StationControls& c = m_station[s];
    c.key->setText(p.keys[s]);
    c.minutes->setValue(p.testMinutes[s]);
    c.hours->setValue(p.testHours[s]);
    // The spins' change rules run on the shown values, minutes first.
    applyTestRule(s + 1, true, p.testMinutes[s]);
    applyTestRule(s + 1, false, p.testHours[s]);
  }
  edtAPN->setText(p.apn);
  edtUserName->setText(p.userName);
  edtPassword->setText(p.password);
}

void TfrmGPRS::showCallback(const CallbackSettings& cb) {
  for (int e = 0; e < 2; ++e) {
    CallbackControls& c = m_callback[e];
    for (int i = 0; i < 4; ++i) c.octets[i]->setValue(cb.entries[e].at.octets[i]);
    c.port->setValue(cb.entries[e].at.port);
    for (int i = 0; i < CallbackPhones; ++i) c.phones[i]->setText(cb.entries[e].phones[i]);
  }
}

void TfrmGPRS::showPgmPhones(const PgmPhoneSettings& p) {
  for (int i = 0; i < PgmPhoneCount; ++i) {
    PhoneControls& c = m_phone[i];
    c.pgm->setCurrentIndex(c.pgm->findText(p.pgm[i]));  // none shown for an unknown text
    // Any confirm value other than 1 shows missed call.
    c.missedCall->setChecked(p.confirm[i] != 1);
    c.sms->setChecked(p.confirm[i] == 1);
  }
  chkActivateByAnyPhone->setChecked(p.anyPhone);
  // A language text not in the list gives -1 from findText, and no item is shown.
  cmbSMSLanguage->setCurrentIndex(cmbSMSLanguage->findText(p.smsLanguage));
}

// Compares the wanted columns with the table's first row and writes only those that differ, keyed
// by tableKey. With no data module, no row or no difference, nothing is written. A failed write is
// reported with the data module's last error.
void TfrmGPRS::storeColumns(gprs::Block block, const QVariantMap& after) {
  if (!DataModule1) return;
  const QString table = blockTable(block);
  const QList<QSqlRecord> rows = DataModule1->customerRows(table);
  if (rows.isEmpty()) return;
  const QVariantMap changes = changedColumns(rows.first(), after);
  if (changes.isEmpty()) return;
  // m_storing covers only editRow, so the rowEdited handler ignores this page's own write and
  // other writes still reload.
  m_storing = true;
  if (!DataModule1->editRow(table, rows.first().value(tableKey(table)), changes))
    reportStoreFailure(DataModule1->lastError());
  m_storing = false;
}

void TfrmGPRS::storeParams(const std::function<void(CommunicatorParams&)>& change) {
  // Nothing is stored while values are being shown. A customer with no row in the table gets no
  // row created.
  if (m_loading || !DataModule1) return;
  const QList<QSqlRecord> rows = DataModule1->customerRows(blockTable(gprs::Block::Parameters));
  if (rows.isEmpty()) return;
  // The block is rebuilt from the stored row, not from the controls, so only the one change
  // differs from what is stored.
  CommunicatorParams p = paramsFromRecord(rows.first());
  change(p);
  storeColumns(gprs::Block::Parameters, paramsColumns(p));
}

void TfrmGPRS::storeCallback(const std::function<void(CallbackSettings&)>& change) {
  if (m_loading || !DataModule1) return;
  const QList<QSqlRecord> rows = DataModule1->customerRows(blockTable(gprs::Block::Callback));
  if (rows.isEmpty()) return;
  CallbackSettings c = callbackFromRecord(rows.first());
  change(c);
  storeColumns(gprs::Block::Callback, callbackColumns(c));
}

void TfrmGPRS::storePgmPhones(const std::function<void(PgmPhoneSettings&)>& change) {
  if (m_loading || !DataModule1) return;
  const QList<QSqlRecord> rows = DataModule1->customerRows(blockTable(gprs::Block::PgmPhones));
  if (rows.isEmpty()) return;
  PgmPhoneSettings p = pgmPhonesFromRecord(rows.first());
  change(p);
  storeColumns(gprs::Block::PgmPhones, pgmPhonesColumns(p));
}

// ---- input rules -----------------------------------------------------------------

void TfrmGPRS::applyTestRule(int station, bool minutesSpin, int value) {
  StationControls& c = m_station[station - 1];
  // The rule gets the spins' current enabled states and which spin took the value, and returns the
  // new enabled state for both spins and their labels.
  const TestPeriodState now = testPeriodAfterChange({c.minutes->isEnabled(), c.hours->isEnabled()},
                                                    minutesSpin ? TestSpin::Minutes : TestSpin::Hours, value);
  c.minutes->setEnabled(now.minutesEnabled);
  c.minutesLabel->setEnabled(now.minutesEnabled);
  c.hours->setEnabled(now.hoursEnabled);
  c.hoursLabel->setEnabled(now.hoursEnabled);
}

void TfrmGPRS::choosePreset(int station, int index) {
  std::optional<StationPreset> preset;
  // Item 0 (the empty item) or an index past the list leaves preset empty, and applyPreset
  // receives it so.
  if (index > 0 && index <= m_presets.size()) preset = m_presets[index - 1];
  const int main = (station - 1) * 2;
  // main is the station's main address: station 2 gives 2, and its secondary address is 3.
  storeParams([&](CommunicatorParams& p) { applyPreset(preset, p.addresses[main], p.addresses[main + 1]); });
  // The whole page is reloaded to show the addresses the preset wrote.
  loadRows();
}

void TfrmGPRS::keyEdited(int station, const QString& text) {
  QLineEdit* e = m_station[station - 1].key;
  // keyAfterChange gets the new text and the last entered text. If it returns something else, the
  // edit is rewritten and the cursor clamped to the new length: position 9 in an 8-digit key goes
  // to 8.
  const QString kept = keyAfterChange(text, ui::enteredText(e));
  if (kept != text) {
    const int pos = e->cursorPosition();
    e->setText(kept);
    e->setCursorPosition(qMin(pos, int(kept.size())));
  }
  // A complete key goes into the row at once (a Save from the toolbar does
  // not take the focus from the edit).
  if (!keyLeaveProblem(kept)) storeParams([&](CommunicatorParams& p) { p.keys[station - 1] = kept; });
}

void TfrmGPRS::keyLeft(int station, ui::FieldEnd how) {
  QLineEdit* e = m_station[station - 1].key;
  // An empty problem means the key may stand as it is, so nothing is changed.
  const auto problem = keyLeaveProblem(e->text());
  if (!problem) return;
  const QString kept = ui::enteredText(e);
  e->setText(kept);
  // The key that was put back is stored too, so the row matches what the edit shows.
  storeParams([&](CommunicatorParams& p) { p.keys[station - 1] = kept; });
  messageBox(*problem, str::GprsKeyErrorCaption, mb::Error);
  ui::focusAfterRefusal(e, how);
}

void TfrmGPRS::simEdited(QLineEdit* edit, const QString& text, int maxChars) {
  if (!isSimText(text, maxChars)) {
    // Greek letters, control characters and '#' have no place in the block
    // or in the programming SMS.
    edit->setText(ui::enteredText(edit));
    messageBox(str::GprsSimTextBad.arg(edit->accessibleName()).arg(maxChars), str::GprsSimErrorCaption, mb::Error);
    return;
  }
  // The accepted text becomes what a later refusal puts back.
  ui::acceptText(edit, text);
  storeParams([&](CommunicatorParams& p) {
    (edit == edtAPN ? p.apn : edit == edtUserName ? p.userName : p.password) = text;
  });
}

bool TfrmGPRS::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString t = key->text();
  // Only a single printable character typed without Ctrl is checked; other keys, and Ctrl
  // combinations, reach the edit.
  const bool typesOne = !(key->modifiers() & Qt::ControlModifier) && t.size() == 1 && t.at(0).isPrint();
  // Only digits reach an octet or port edit, only hexadecimal digits a key
  // edit; Ctrl keys are the edit's own.
  if (typesOne && qobject_cast<TOctetEdit*>(watched) && !t.at(0).isDigit()) return true;
  const bool keyEdit = watched == m_station[0].key || watched == m_station[1].key;
  if (typesOne && keyEdit && !isKeyChar(t.at(0))) return true;
  return QWidget::eventFilter(watched, event);
}

// ---- transfers -------------------------------------------------------------------

TransferResult TfrmGPRS::run(TransferDirection direction, const TransferScope& scope) {
  // Only parts 0 to 2, the three blocks, are moved; any other part, or no link, fails.
  if (!link() || scope.part < 0 || scope.part > 2) return TransferResult::Failed;
  const auto block = static_cast<gprs::Block>(scope.part);
  const PagePin pin = PagePin::current(scope.part);
  if (direction == TransferDirection::Send) {
    // Typing still under way in this page's controls is settled before the block is sent.
    binding::finishTypingWithin(this);
    return gprs::sendBlock(*link(), this, block, pin);
  }
  const TransferResult r = gprs::getBlock(*link(), this, block, pin);
  // A Busy result leaves the controls as they are; any other result shows the rows again.
  if (r != TransferResult::Busy) loadRows();
  return r;
}

void TfrmGPRS::btnGPRSbySMSClick(QObject*) {
  // Without a session, the button does nothing.
  if (!m_session) return;
  // The dialog is modal and is destroyed when this method returns.
  TFGPRS_SMS dialog(m_session, this);
  dialog.exec();
}

}  // namespace orvane
