/*
 * Builds and runs the access-settings page. It has three hexadecimal code edits, the rings spin,
 * the answering-machine checkbox, and the group that starts the whole-panel Get all / Send all.
 * loadRow shows the current customer's access row. While it does so, m_loading is set, so the
 * change handlers do not write those values back. After that, every edit goes into the row through
 * store, which loads the row, applies one change and writes only when something differs. Leaving a
 * code edit or the rings spin runs the leave checks, which may put back the last entered text and
 * show a message or a question. run does this page's own Get or Send over the session's link, and
 * setSession gives the login a hook that reads the codes as the edits show them.
 */
#include "peripherals/ui/UDownload.h"

#include "pages/ui/SettingsBinding.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "database/DataModule.h"
#include "link/Link.h"
#include "link/PanelSession.h"
#include "link/TransferRunner.h"
#include "platform/ShellServices.h"
#include "pages/ShowCodes.h"
#include "pages/ui/UTalvo.h"
#include "platform/Messages.h"
#include "platform/strings/StringsAccess.h"
#include "platform/strings/StringsShell.h"

namespace orvane {

namespace {

// Sets the object name that InitFrame's caption table later finds with findChild, and returns the
// widget so that creating and naming fit in one expression.
template <typename T>
T* named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Puts the text where this kind of widget shows a caption: the title of a group box, or the text
// of a button or a label. Any other widget gets only the accessible name.
void caption(QWidget* w, const QString& text) {
  if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  // The accessible name is set for every kind of widget, including those that show no caption.
  w->setAccessibleName(text);
}

}  // namespace

TfrmDownload::TfrmDownload(QWidget* parent) : TransferFrame(parent) {
  setObjectName(QStringLiteral("frmDownload"));
  auto* root = new QVBoxLayout(this);
  auto* top = named(new QLabel, "lblDownloadTop");
  QFont f = top->font();
  f.setBold(true);
  top->setFont(f);
  root->addWidget(top);

  auto* options = named(new QGroupBox, "grbDownloadOptions");
  markCustomerControl(options);
  auto* optLay = new QHBoxLayout(options);
  auto* panel = named(new QWidget, "pnlDownloadOptions");
  optLay->addWidget(panel, 0, Qt::AlignHCenter);  // kept centred across the box
  auto* grid = new QGridLayout(panel);
  // The three code edits share one builder. Each gets a maximum length of access::CodeDigits, a
  // validator that holds pasted text to at most four hexadecimal digits, this page's key filter,
  // the leave check and upper-casing.
  auto codeEdit = [&](const char* name) {
    auto* e = named(new QLineEdit, name);
    e->setMaxLength(access::CodeDigits);
    // Pasted text is held to hexadecimal digits as typed text is.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), e));
    // eventFilter below drops each printable key that access::isCodeKey refuses before the edit
    // sees it.
    e->installEventFilter(this);
    // ui::onFieldEnd calls edtPanelCodeExit however the edit ends, and how tells the refusal path
    // where the focus should go.
    ui::onFieldEnd(e, this, [this, e](ui::FieldEnd how) { edtPanelCodeExit(e, how); });
    // Letters show in upper case.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
      const QString upper = text.toUpper();
      // Text that is already upper case is left alone, so the cursor is not moved for nothing.
      if (upper == text) return;
      // setText puts the cursor at the end, so its place is taken first and restored afterwards.
      // For example, typing "a" between "1" and "F" gives "1aF"; the edit becomes "1AF" with the
      // cursor still at 2.
      const int pos = e->cursorPosition();
      e->setText(upper);
      e->setCursorPosition(pos);
    });
    return e;
  };
  edtPanelCode = codeEdit("edtPanelCode");
  edtPanelAccessCode = codeEdit("edtPanelAccessCode");
  edtCallbackBypassCode = codeEdit("edtCallbackBypassCode");
  // A complete code goes into the row as soon as it is typed: the login
  // reads the row, and a Connect from the menu or the toolbar does not take
  // the focus from the edit.
  for (QLineEdit* e : {edtPanelCode, edtPanelAccessCode, edtCallbackBypassCode}) {
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      // The field is found by comparing the edit pointer; any edit other than the first two is the
      // callback-bypass code.
      const access::CodeField field = e == edtPanelCode         ? access::CodeField::Panel
                                      : e == edtPanelAccessCode ? access::CodeField::Access
                                                                : access::CodeField::Callback;
      const QString text = e->text();
      // Only text that access::codeTextStays accepts is stored while typing. A partial code waits
      // for the leave check, which either stores it or puts back the entered text.
      if (!m_loading && access::codeTextStays(field, text)) storeCode(field, text);
    });
  }
  spnRingsNumber = named(new QSpinBox, "spnRingsNumber");
  // The spin allows 0 to access::MaxRings.
  spnRingsNumber->setRange(0, access::MaxRings);
  ui::onFieldEnd(spnRingsNumber, this, [this](ui::FieldEnd how) { spnRingsNumberExit(how); });
  // A new number of rings goes into the row at once (a Save from the toolbar
  // leaves the focus where it is); only 0 waits for the question on leaving.
  binding::onEdited(spnRingsNumber, this, [this] {
    const int value = spnRingsNumber->value();
    if (!m_loading && value != 0) store([value](access::AccessValues& v) { v.rings = value; });
  });
  chkAnswerMachineBypass = named(new QCheckBox, "chkAnswerMachineBypass");
  // Each label takes its control as buddy, so the label's mnemonic moves the focus to the control.
  // The rows go down the grid in this order, one per row.
  const std::pair<const char*, QWidget*> rows[] = {{"lblPanelCode", edtPanelCode},
                                                   {"lblPanelAccessCode", edtPanelAccessCode},
                                                   {"lblCallbackBypassCode", edtCallbackBypassCode},
                                                   {"lblRingsNumber", spnRingsNumber},
                                                   {"lblAnswerMachineBypass", chkAnswerMachineBypass}};
  int r = 0;
  for (const auto& [label, control] : rows) {
    auto* l = named(new QLabel, label);
    l->setBuddy(control);
    grid->addWidget(l, r, 0);
    grid->addWidget(control, r++, 1);
  }
  auto* buttons = new QHBoxLayout;
  auto* get = named(new QPushButton, "btnGetDownload");
  auto* send = named(new QPushButton, "btnSendDownload");
  markTransferControl(get);
  markTransferControl(send);
  buttons->addWidget(get);
  buttons->addWidget(send);
  // The Get/Send pair spans both columns in the row after the last label; r is 5 here.
  grid->addLayout(buttons, r, 0, 1, 2);
  root->addWidget(options);

  auto* all = named(new QGroupBox, "grbSendGetAll");
  markCustomerControl(all);
  auto* allLay = new QHBoxLayout(all);
  auto* getAll = named(new QPushButton, "btnGetAll");
  // The two whole-panel buttons are kept so that asksFirst can tell a click on them from a call
  // made by any other sender.
  m_btnGetAll = getAll;
  auto* sendAll = named(new QPushButton, "btnSendAll");
  m_btnSendAll = sendAll;
  markTransferControl(getAll);
  markTransferControl(sendAll);
  prgSendGetAll = named(new QProgressBar, "prgSendGetAll");
  prgSendGetAll->setRange(0, 100);
  prgSendGetAll->setValue(0);
  allLay->addWidget(getAll);
  allLay->addWidget(sendAll);
  allLay->addWidget(prgSendGetAll, 1);
  // WholePanelRun gets the progress bar and this page, and is created before any connection or
  // setSession call that reaches m_wholePanel.
  m_wholePanel = std::make_unique<WholePanelRun>(*this, *prgSendGetAll);
  root->addWidget(all);
  root->addStretch();

  connectGetSend(get, send);
  connect(getAll, &QPushButton::clicked, this, [this, getAll] { btnGetAllClick(getAll); });
  connect(sendAll, &QPushButton::clicked, this, [this, sendAll] { btnSendAllClick(sendAll); });
  // toggled also fires for setChecked in loadRow; the m_loading test keeps such a shown value from
  // being written back.
  connect(chkAnswerMachineBypass, &QCheckBox::toggled, this, [this](bool on) {
    if (!m_loading) store([on](access::AccessValues& v) { v.answerMachineBypass = on; });
  });

  // Without a data module, the page shows its values only once, from the loadRow call below.
  if (DataModule1) {
    connect(DataModule1, &TDataModule1::customerTablesReopened, this, [this] { loadRow(); });
    connect(DataModule1, &TDataModule1::currentCustomerChanged, this, [this] { loadRow(); });
  }
  loadRow();
  ApplyShowCodes();  // the page starts masked
}

void TfrmDownload::InitFrame() {
  // Each caption is found by object name; a name with no matching child is skipped.
  const std::pair<const char*, QString> captions[] = {
      {"lblDownloadTop", str::AccessTop},
      {"grbDownloadOptions", str::AccessOptions},
      {"lblPanelCode", str::AccessPanelCode},
      {"lblPanelAccessCode", str::AccessAccessCode},
      {"lblCallbackBypassCode", str::AccessCallbackCode},
      {"lblRingsNumber", str::AccessRings},
      {"lblAnswerMachineBypass", str::AccessAnswerMachineBypass},
      {"btnGetDownload", str::AccessGet},
      {"btnSendDownload", str::AccessSend},
      {"grbSendGetAll", str::AccessSendGetAll},
      {"btnGetAll", str::AccessGetAll},
      {"btnSendAll", str::AccessSendAll},
  };
  for (const auto& [name, text] : captions)
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) caption(w, text);
  // The edits and the progress bar carry no caption of their own, so their accessible names are
  // set here from the same strings as their labels.
  edtPanelCode->setAccessibleName(str::AccessPanelCode);
  edtPanelAccessCode->setAccessibleName(str::AccessAccessCode);
  edtCallbackBypassCode->setAccessibleName(str::AccessCallbackCode);
  spnRingsNumber->setAccessibleName(str::AccessRings);
  chkAnswerMachineBypass->setAccessibleName(str::AccessAnswerMachineBypass);
  prgSendGetAll->setAccessibleName(str::AccessSendGetAllProgress);
}

void TfrmDownload::ApplyShowCodes() {
  const bool shown = codesShown();
  for (QLineEdit* e : {edtPanelCode, edtPanelAccessCode, edtCallbackBypassCode}) applyCodeMask(e, shown);
}

// The codes go in the order AccessCodes takes them: access code, callback code, then panel code.
AccessCodes TfrmDownload::codesAsShown() const {
  return AccessCodes{edtPanelAccessCode->text(), edtCallbackBypassCode->text(), edtPanelCode->text()};
}

void TfrmDownload::loadRow() {
  // While this guard lives, m_loading stops the toggled and onEdited handlers from storing what is
  // only being shown.
  const ui::ShowingValues showing(m_loading);
  // With no current row, v is empty and each control is cleared: empty codes, 0 rings and an
  // unchecked box.
  const auto v = access::loadCurrent();
  edtPanelCode->setText(v ? v->panelCode : QString());
  edtPanelAccessCode->setText(v ? v->accessCode : QString());
  edtCallbackBypassCode->setText(v ? v->callbackCode : QString());
  // A stored value above the range shows as 99, as it is sent.
  spnRingsNumber->setValue(v ? access::shownValues(*v).rings : 0);
  chkAnswerMachineBypass->setChecked(v && v->answerMachineBypass);
}

// With no current row, nothing is stored. Comparing with before means that setting, for example,
// the same ring count again writes nothing.
void TfrmDownload::store(const std::function<void(access::AccessValues&)>& change) {
  auto v = access::loadCurrent();
  if (!v) return;
  const access::AccessValues before = *v;
  change(*v);
  if (*v != before) access::storeCurrent(*v);
}

void TfrmDownload::storeCode(access::CodeField field, const QString& text) {
  // The field picks which of the three members receives the text. text is captured by reference,
  // and store calls the change before it returns.
  store([field, &text](access::AccessValues& v) {
    (field == access::CodeField::Panel ? v.panelCode
     : field == access::CodeField::Access ? v.accessCode
                                          : v.callbackCode) = text;
  });
}

void TfrmDownload::edtPanelCodeEnter(QLineEdit* edit) { ui::enterField(edit); }

// Accepted text is stored and the edit is left as it is. Refused text is replaced by the edit's
// last entered text, which is then stored. After that, the focus follows how, and a message is
// shown for the panel or access code.
void TfrmDownload::edtPanelCodeExit(QLineEdit* edit, ui::FieldEnd how) {
  const access::CodeField field = edit == edtPanelCode         ? access::CodeField::Panel
                                  : edit == edtPanelAccessCode ? access::CodeField::Access
                                                               : access::CodeField::Callback;
  const QString text = edit->text();
  if (access::codeTextStays(field, text)) {
    storeCode(field, text);
    return;
  }
  // The wrong number of digits: the edit's own entered text comes back.
  const QString kept = ui::enteredText(edit);
  edit->setText(kept);
  storeCode(field, kept);
  ui::focusAfterRefusal(edit, how);
  // A refused callback-bypass code is put back without a message.
  if (field == access::CodeField::Panel)
    messageBox(str::AccessPanelCodeDigits, str::AccessPanelCodeDigitsCaption, mb::Error);
  else if (field == access::CodeField::Access)
    messageBox(str::AccessAccessCodeDigits, str::AccessAccessCodeDigitsCaption, mb::Error);
}

void TfrmDownload::spnRingsNumberEnter() { ui::enterField(spnRingsNumber); }

void TfrmDownload::spnRingsNumberExit(ui::FieldEnd how) {
  binding::finishTyping(spnRingsNumber);  // the box reads its text only after this
  const int value = spnRingsNumber->value();
  // entered is the spin's last accepted text, so the question comes only when the value has just
  // become 0.
  const int entered = ui::enteredText(spnRingsNumber).toInt();
  // For example, entered 5 and value 0 asks. Entered 0 and value 0 falls through, and the stored
  // value already matches.
  if (value == 0 && entered != 0) {
    // The question holds whoever is waiting for it: a set from outside has
    // returned before it is asked.
    if (how == ui::FieldEnd::Outside)
      QTimer::singleShot(0, this, [this, entered, how] { askRingsZero(entered, how); });
    else
      askRingsZero(entered, how);
    return;
  }
  // For example, entered 3 and value 7 stores 7. If onEdited has already stored it, store finds no
  // difference and writes nothing.
  if (value != entered) store([value](access::AccessValues& v) { v.rings = value; });
}

void TfrmDownload::askRingsZero(int entered, ui::FieldEnd how) {
  if (spnRingsNumber->value() != 0) return;  // changed again meanwhile
  // Only No keeps the earlier count. Any other answer stores 0.
  const bool kept = messageBox(str::AccessRingsZero, str::AccessRingsZeroCaption, mb::WarningYesNo) == mb::IdNo;
  const int rings = kept ? entered : 0;
  if (kept) {
    // The blocker keeps onEdited from firing for the restored value; the store below writes it in
    // either case.
    const QSignalBlocker quiet(spnRingsNumber);
    spnRingsNumber->setValue(rings);
  }
  store([rings](access::AccessValues& v) { v.rings = rings; });
  // Making rings the accepted text means that leaving the spin later compares against it and does
  // not ask again.
  ui::acceptText(spnRingsNumber, QString::number(rings));
  ui::focusAfterRefusal(spnRingsNumber, how);
}

bool TfrmDownload::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  const bool codeEdit = edit && (edit == edtPanelCode || edit == edtPanelAccessCode || edit == edtCallbackBypassCode);
  if (codeEdit && event->type() == QEvent::KeyPress) {
    // Only hexadecimal digits, Backspace and the keys that move or delete pass.
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    // A key press whose text is one printable character that is not a code key is swallowed. Keys
    // with empty or non-printable text, such as arrows, Delete and Backspace, pass to the edit.
    if (t.size() == 1 && t.at(0).isPrint() && !access::isCodeKey(t.at(0))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmDownload::commitPendingEdit() {
  // What is being typed is settled as if the edit were left, so that a Get or
  // Send started from the menu or the whole-panel transfer sees the stored row.
  // The edit keeps the focus, so it is entered again at once: leaving it
  // later does not ask a second time.
  ui::endFocusedField(this);
}

TransferResult TfrmDownload::run(TransferDirection direction, const TransferScope&) {
  // Without a link, nothing is moved and the transfer counts as failed.
  if (!link()) return TransferResult::Failed;
  // Both access functions receive commitPendingEdit, so that the focused edit can be settled
  // before the row is read.
  if (direction == TransferDirection::Send) return access::sendToPanel(*link(), this, [this] { commitPendingEdit(); });
  const TransferResult r = access::getFromPanel(*link(), this, [this] { commitPendingEdit(); });
  // A Busy result leaves the controls as they are; any other result, Failed included, shows the
  // row again.
  if (r != TransferResult::Busy) loadRow();
  return r;
}

void TfrmDownload::setSession(PanelSession* session) {
  TransferFrame::setSession(session);
  // The login gets no codes when there is no data module or no current customer (an id below 0).
  // Otherwise it gets the codes as typed, saved or not.
  session->link().hooks().accessCodes = [this]() -> std::optional<AccessCodes> {
    if (!DataModule1 || DataModule1->currentCustomerId() < 0) return std::nullopt;
    return codesAsShown();
  };
  connect(session, &PanelSession::wholePanelRequested, this, [this](bool get) {
    // From the menu or the toolbar: this page is shown for the run and the
    // operator starts on its first field, wherever the focus was before
    // (on a page now hidden, or on a button of this page kept from before).
    if (edtPanelCode->isEnabled()) edtPanelCode->setFocus(Qt::OtherFocusReason);
    Q_EMIT showRequested();
    // false: a request from the menu or the toolbar starts without asking first.
    m_wholePanel->run(get, false);
  });
}

// asksFirst is true only when the sender is this page's own Get all button, so only a click there
// asks before the run.
void TfrmDownload::btnGetAllClick(QObject* sender) { m_wholePanel->run(true, asksFirst(sender)); }

void TfrmDownload::btnSendAllClick(QObject* sender) { m_wholePanel->run(false, asksFirst(sender)); }

PagePlacement TfrmDownload::placement() const {
  return {.frame = QStringLiteral("frmDownload"),
          .tab = QStringLiteral("tabDownload"),
          .navItem = QStringLiteral("nvbItemDownload"),
          .navCaption = str::NavItemDownload,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::Download,
          .initOrder = 7,
          .menuItem = {QStringLiteral("mnuDownload"), QStringLiteral("mnuProgramming"), str::MnuDownload, str::MnuDownload},
          .wholePanel = {{90, 90}}};
}

}  // namespace orvane
