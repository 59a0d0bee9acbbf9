/*
 * Builds the SMS that programs or queries one of four station choices of the IP/GPRS communicator,
 * and shows it as coloured text. The text comes from the current customer's stored parameters and
 * access code. Send and Verify go through an SmsSession built on the page's panel session. Verify
 * parses the answer and opens it in a TFVerify dialog. The target phone number is read from the
 * ini file when the dialog is built and written back on every close.
 */
#include "peripherals/ui/UGPRS_SMS.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QVBoxLayout>

#include "database/DataModule.h"
#include "pages/ShowCodes.h"
#include "peripherals/AccessSettings.h"
#include "peripherals/CommunicatorBlocks.h"
#include "peripherals/CommunicatorTransfer.h"
#include "peripherals/SmsSession.h"
#include "peripherals/ui/UVerify.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsCommunicator.h"
#include "platform/ui/LockFocus.h"

namespace orvane {

using namespace gprs;

namespace {

// Ini section and key of the target phone number. The constructor reads them and storePhone writes
// them, so both must stay the same.
const QString kSection = QStringLiteral("SMS Settings");
const QString kPhoneKey = QStringLiteral("PhoneNumber");

// Sets the object name and the accessible name, then returns the same pointer, so creating and
// naming a widget is one expression.
template <typename T>
T* named(T* w, const char* name, const QString& accessible) {
  w->setObjectName(QString::fromLatin1(name));
  w->setAccessibleName(accessible);
  return w;
}

// Colour per segment kind: blue for the code, green for separators, red for settings. A kind not
// listed gives an empty string.
QString colourOf(SmsSegment::Kind kind) {
  switch (kind) {
    case SmsSegment::Code: return QStringLiteral("#0000ff");
    case SmsSegment::Separator: return QStringLiteral("#008000");
    case SmsSegment::Setting: return QStringLiteral("#ff0000");
  }
  return {};
}

// Every preview, send and parse reads the stored row again, so the SMS follows edits made on the
// communicator page while this dialog is open. Without a data module or a customer row, the
// default params are used.
CommunicatorParams storedParams() {
  const QList<QSqlRecord> rows =
      DataModule1 ? DataModule1->customerRows(blockTable(gprs::Block::Parameters)) : QList<QSqlRecord>();
  return rows.isEmpty() ? CommunicatorParams{} : paramsFromRecord(rows.first());
}

// Gives an empty code when there is no current access row; the segments are then built with that
// empty code.
QString storedAccessCode() {
  const auto row = access::loadCurrent();
  return row ? row->accessCode : QString();
}

}  // namespace

TFGPRS_SMS::TFGPRS_SMS(PanelSession* session, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FGPRS_SMS"));
  setWindowTitle(str::SmsCaption);
  // Without a session, m_session stays null, and ready() then refuses every exchange with the
  // port-in-use message.
  if (session) m_session = std::make_unique<SmsSession>(*session);
  auto* root = new QVBoxLayout(this);

  auto* phoneBox = named(new QGroupBox(str::SmsPhoneGroup), "grbPhoneNumber", str::SmsPhoneGroup);
  auto* phoneLay = new QHBoxLayout(phoneBox);
  edtSMSPhone = named(new QLineEdit, "edtSMSPhone", str::SmsPhone);
  // Digits only, typed or pasted (a pasted text with anything else is refused whole).
  edtSMSPhone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtSMSPhone));
  auto* phoneLabel = named(new QLabel(str::SmsPhone), "lblSMSPhone", str::SmsPhone);
  phoneLabel->setBuddy(edtSMSPhone);
  phoneLay->addStretch(1);
  phoneLay->addWidget(phoneLabel);
  phoneLay->addWidget(edtSMSPhone);
  phoneLay->addStretch(1);
  root->addWidget(phoneBox);

  auto* typeBox = named(new QGroupBox(str::SmsProgrammingType), "grbProgrammingType", str::SmsProgrammingType);
  auto* typeLay = new QHBoxLayout(typeBox);
  const std::pair<const char*, QString> radios[4] = {{"rdbStation1A", str::SmsStation1A},
                                                     {"rdbStation1B", str::SmsStation1B},
                                                     {"rdbStation2A", str::SmsStation2A},
                                                     {"rdbStation2B", str::SmsStation2B}};
  for (int i = 0; i < 4; ++i) {
    rdbStation[i] = named(new QRadioButton(radios[i].second), radios[i].first, radios[i].second);
    typeLay->addWidget(rdbStation[i]);
    // Any station click shows the programming text, even if the last preview was a query.
    connect(rdbStation[i], &QRadioButton::clicked, this, [this] { ShowSmsText(false); });
  }
  rdbStation[0]->setChecked(true);
  root->addWidget(typeBox);

  RichEdit1 = named(new QTextEdit, "RichEdit1", str::SmsText);
  RichEdit1->setReadOnly(true);
  RichEdit1->setMinimumHeight(80);
  root->addWidget(RichEdit1, 1);

  auto* buttons = new QHBoxLayout;
  btnSend = named(new QPushButton(str::SmsSend), "btnSend", str::SmsSend);
  btnVerify = named(new QPushButton(str::SmsVerify), "btnVerify", str::SmsVerify);
  btnCancel = named(new QPushButton(str::SmsCancel), "btnCancel", str::SmsCancel);
  // Cancel is only live during an exchange; busyLook switches it on and off.
  btnCancel->setEnabled(false);
  buttons->addStretch(1);
  for (QPushButton* b : {btnSend, btnVerify, btnCancel}) buttons->addWidget(b);
  buttons->addStretch(1);
  root->addLayout(buttons);
  VistaProBar1 = named(new QProgressBar, "VistaProBar1", str::SmsProgress);
  VistaProBar1->setTextVisible(false);
  VistaProBar1->setRange(0, 100);
  VistaProBar1->setValue(0);
  VistaProBar1->setMaximumHeight(12);
  root->addWidget(VistaProBar1);

  connect(btnSend, &QPushButton::clicked, this, &TFGPRS_SMS::btnSendClick);
  connect(btnVerify, &QPushButton::clicked, this, &TFGPRS_SMS::btnVerifyClick);
  connect(btnCancel, &QPushButton::clicked, this, &TFGPRS_SMS::btnCancelClick);

  // The saved phone is shown before the first preview. A missing key simply leaves the field as it
  // is.
  IniFile ini(paths::iniPath());
  ini.load();
  edtSMSPhone->setText(ini.readString(kSection, kPhoneKey));
  ShowSmsText(false);
  resize(640, 320);
}

TFGPRS_SMS::~TFGPRS_SMS() = default;

// Index 0 to 3 in radio order (1A, 1B, 2A, 2B), with 0 if no radio is checked. This index picks
// the station for both the text and the reply parse.
int TFGPRS_SMS::station() const {
  for (int i = 0; i < 4; ++i)
    if (rdbStation[i]->isChecked()) return i;
  return 0;
}

QList<SmsSegment> TFGPRS_SMS::BuildSmsText(int st, bool query) const {
  return query ? querySegments(storedAccessCode(), st) : programmingSegments(storedAccessCode(), st, storedParams());
}

void TFGPRS_SMS::ShowSmsText(bool query) {
  // The SMS itself carries the access code and password (the communicator
  // needs them); the screen shows them only when codes are shown.
  QString html;
  for (const SmsSegment& s : BuildSmsText(station(), query))
    html += QStringLiteral("<b><span style=\"color:%1\">%2</span></b>")
                .arg(colourOf(s.kind), previewText(s, codesShown()).toHtmlEscaped());
  RichEdit1->setHtml(html);
}

// The checks run in this order: empty phone, phone format, then a missing or busy port. Only the
// first failure is reported.
bool TFGPRS_SMS::ready() {
  const QString phone = edtSMSPhone->text();
  if (phone.isEmpty()) {
    messageBox(str::SmsNoPhone, str::SmsNoPhoneCaption, mb::Error);
    return false;
  }
  if (!SmsSession::phoneAccepted(phone)) {
    messageBox(str::SmsBadPhone, str::SmsNoPhoneCaption, mb::Error);
    return false;
  }
  if (!m_session || m_session->portInUse()) {
    messageBox(str::SmsPortInUse, str::SmsPortInUseCaption, mb::Error);
    return false;
  }
  return true;
}

void TFGPRS_SMS::setBarColour(const QString& css) {
  VistaProBar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(css));
}

void TFGPRS_SMS::busyLook(bool busy) {
  m_running = busy;
  // An exchange is a run that ends by itself, under the program's one lock
  // rule: the button pressed is greyed with the focus left on it and refuses
  // a second press. At its end Cancel, greyed until the next exchange,
  // moves the focus on if it holds it.
  if (busy)
    ui::switchUnderLock({{btnSend, false}, {btnVerify, false}, {btnCancel, true}}, ui::FocusUnderLock::StaysPut,
                        PressUnderLock::Refused);
  else
    ui::switchUnderLock({{btnSend, true}, {btnVerify, true}, {btnCancel, false}});
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Red while the SMS goes out. For Verify, the query callback turns the bar green once the
    // query is sent, so green means waiting for the answer.
    setBarColour(QStringLiteral("rgb(255, 0, 0)"));
    VistaProBar1->setRange(0, 0);  // running marquee
  } else {
    VistaProBar1->setRange(0, 100);
    VistaProBar1->setValue(0);
    QApplication::restoreOverrideCursor();
  }
}

void TFGPRS_SMS::btnSendClick() {
  // The preview is refreshed first so the screen shows the programming text that is about to be
  // sent.
  ShowSmsText(false);
  if (!ready()) return;
  busyLook(true);
  const QString text = joined(BuildSmsText(station(), false));
  // The text sent is joined from the same segments as the preview, with the real codes, whether or
  // not codes are shown.
  if (!m_session->send(edtSMSPhone->text(), text))
    messageBox(str::SmsSendFailed, str::SmsSendFailedCaption, mb::Error);
  // The busy look is cleared whether the send succeeded, failed or was cancelled.
  busyLook(false);
}

void TFGPRS_SMS::btnVerifyClick() {
  ShowSmsText(true);
  if (!ready()) return;
  busyLook(true);
  // The station is read once, so the query text and the parse of its answer use the same station.
  const int st = station();
  QString answer;
  const SmsSession::Outcome outcome =
      m_session->query(edtSMSPhone->text(), joined(BuildSmsText(st, true)), answer,
                       [this] {
                         setBarColour(QStringLiteral("rgb(0, 255, 0)"));
                         Q_EMIT querySent();
                       });
  // Every failure branch leaves values empty. The assignment inside the last condition only runs
  // after the other outcomes are ruled out, so only a parsed answer reaches the verify dialog.
  std::optional<VerifyValues> values;
  if (outcome == SmsSession::Outcome::SendFailed) {
    messageBox(str::SmsSendFailed, str::SmsSendFailedCaption, mb::Error);
  } else if (outcome == SmsSession::Outcome::StoreFull) {
    messageBox(str::SmsStoreFull, str::SmsVerifyFailedCaption, mb::Error);
  } else if (outcome == SmsSession::Outcome::StoreBusy) {
    messageBox(str::SmsStoreBusy, str::SmsVerifyFailedCaption, mb::Error);
  } else if (outcome == SmsSession::Outcome::StoreUnknown) {
    messageBox(str::SmsStoreUnknown, str::SmsVerifyFailedCaption, mb::Error);
  } else if (outcome == SmsSession::Outcome::NoAnswer ||
             !(values = ParseVerifyReply(answer, st, storedParams()))) {
    messageBox(str::SmsVerifyFailed, str::SmsVerifyFailedCaption, mb::Error);
  }
  // The busy look ends before the result dialog opens, so the buttons are live again behind it.
  busyLook(false);
  if (!values) return;
  // The parsed values are kept on the dialog after TFVerify closes.
  m_values = values;
  TFVerify verify(*values, this);
  // Emitted before exec, so a listener gets the dialog before its modal loop starts.
  Q_EMIT verifyShown(&verify);
  verify.exec();
}

void TFGPRS_SMS::btnCancelClick() {
  // This only asks the session to stop; the running send or query returns on its own, and its
  // handler then clears the busy look.
  if (m_session) m_session->cancel();
}

void TFGPRS_SMS::storePhone() {
  IniFile ini(paths::iniPath());
  ini.load();
  // Whatever is in the field is saved, even an empty or refused number.
  ini.writeString(kSection, kPhoneKey, edtSMSPhone->text());
  ini.save();
}

bool TFGPRS_SMS::focusNextPrevChild(bool next) {
  // Qt moves the focus off a button being greyed; greyed in place, it stays.
  if (ui::greyingInPlace()) return true;
  return QDialog::focusNextPrevChild(next);
}

void TFGPRS_SMS::done(int result) {
  // Closing while a send or read runs cancels it first; the window closes
  // once the running step has ended.
  if (m_running) {
    btnCancelClick();
    return;
  }
  // Reached only when no exchange runs, so the phone is saved on each real close, whatever the
  // result code.
  storePhone();
  QDialog::done(result);
}

}  // namespace orvane
