#include "database/ui/UCustomers.h"

#include "platform/Reports.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/CustomerCloudId.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "database/ui/UFind.h"
#include "platform/Messages.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsCustomers.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/LockFocus.h"
#include "platform/ui/OctetEdit.h"

namespace orvane {

namespace {

const QString kCustomers = cols::customers::Table.text();

// The hourglass for the lifetime of the object, whatever path is taken.
struct BusyCursor {
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

template <class W>
W* named(W* w, const char* name, const QString& accessible) {
  w->setObjectName(QString::fromLatin1(name));
  w->setAccessibleName(accessible);
  return w;
}

// The panel of a group box of customer fields: a grid of captions and edits,
// centred in the box, which shows only while a customer exists.
QWidget* customerPanel(QGroupBox* box, const char* name) {
  markCustomerControl(box);
  auto* panel = new QWidget(box);
  panel->setObjectName(QString::fromLatin1(name));
  (new QGridLayout(panel))->setVerticalSpacing(4);
  (new QHBoxLayout(box))->addWidget(panel, 0, Qt::AlignHCenter);
  return panel;
}

}  // namespace

TfrmCustomers::TfrmCustomers(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmCustomers"));
  auto* root = new QVBoxLayout(this);
  // Tight enough that the whole page fits the window at its designed size
  // (1016 x 734) without scrolling.
  root->setContentsMargins(6, 4, 6, 4);
  root->setSpacing(4);

  m_lblTop = named(new QLabel(this), "lblCustomersTop", str::CustomersTop);
  m_lblTop->setFixedHeight(32);
  m_lblTop->setStyleSheet(QStringLiteral("background:#2d5f8b; color:white; font-weight:bold; font-size:16px;"
                                         "padding-left:8px;"));
  root->addWidget(m_lblTop);

  // Navigator.
  auto* nav = new QWidget(this);
  nav->setObjectName(QStringLiteral("dbvDataNavigator"));
  auto* navLayout = new QHBoxLayout(nav);
  navLayout->setContentsMargins(15, 10, 15, 0);
  const struct {
    Nav which;
    const char* name;
    const char* glyph;
    const QString& hint;
  } buttons[] = {{Nav::First, "btnNavFirst", "|<", str::CustNavFirst},
                 {Nav::Prior, "btnNavPrior", "<", str::CustNavPrior},
                 {Nav::Next, "btnNavNext", ">", str::CustNavNext},
                 {Nav::Last, "btnNavLast", ">|", str::CustNavLast},
                 {Nav::Insert, "btnNavInsert", "+", str::CustNavInsert},
                 {Nav::Delete, "btnNavDelete", "-", str::CustNavDelete},
                 {Nav::Post, "btnNavPost", "\u2713", str::CustNavPost}};
  for (const auto& b : buttons) {
    auto* btn = named(new QToolButton(nav), b.name, b.hint);
    btn->setToolTip(b.hint);
    btn->setText(QString::fromUtf8(b.glyph));
    btn->setMinimumSize(42, 32);
    navLayout->addWidget(btn);
    m_nav.insert(int(b.which), btn);
    const Nav which = b.which;
    connect(btn, &QToolButton::clicked, this, [this, which] { navigatorClicked(which); });
  }
  navLayout->addStretch();
  root->addWidget(nav);

  // Customer data.
  m_grbData = named(new QGroupBox(this), "grbCustomerData", str::CustomersDataGroup);
  QWidget* dataPanel = customerPanel(m_grbData, "pnlCustomerData");
  addEdit(dataPanel, 0, 0, "lblLastName", str::CustomersLastName, "edtLastName", cols::customers::LastName.name);
  addEdit(dataPanel, 1, 0, "lblFirstName", str::CustomersFirstName, "edtFirstName", cols::customers::FirstName.name);
  addEdit(dataPanel, 2, 0, "lblAddress", str::CustomersAddress, "edtAddress", cols::customers::Address.name);
  addEdit(dataPanel, 3, 0, "lblTown", str::CustomersTown, "edtTown", cols::customers::Town.name);
  addEdit(dataPanel, 4, 0, "lblZipCode", str::CustomersZipCode, "edtZipCode", cols::customers::ZipCode.name);
  addEdit(dataPanel, 0, 2, "lblOccupation", str::CustomersOccupation, "edtOccupation", cols::customers::Occupation.name);
  addEdit(dataPanel, 1, 2, "lblMail", str::CustomersMail, "edtMail", cols::customers::Email.name);
  addEdit(dataPanel, 2, 2, "lblCustomerCode", str::CustomersCode, "edtCustomerCode", cols::customers::Code.name);
  m_createDate = addEdit(dataPanel, 3, 2, "lblCreateDate", str::CustomersCreateDate, "edtCreateDate", cols::customers::CreateDate.name);
  m_createDate->setEnabled(false);  // stamped on insert, shown only
  root->addWidget(m_grbData);

  // Telephones and the communicator's address.
  m_grbPhones = named(new QGroupBox(this), "grbCustomerPhones", str::CustomersPhonesGroup);
  QWidget* phonesPanel = customerPanel(m_grbPhones, "pnlCustomerPhones");
  auto* pg = static_cast<QGridLayout*>(phonesPanel->layout());
  addEdit(phonesPanel, 0, 0, "lblFax", str::CustomersFax, "edtFax", cols::customers::Fax.name);
  addEdit(phonesPanel, 1, 0, "lblPhoneNo1", str::CustomersPhone1, "edtPhoneNo1", cols::customers::Phone1.name);
  addEdit(phonesPanel, 2, 0, "lblPhoneNo2", str::CustomersPhone2, "edtPhoneNo2", cols::customers::Phone2.name);
  addEdit(phonesPanel, 3, 0, "lblCellPhone", str::CustomersCellPhone, "edtCellPhone", cols::customers::Mobile.name);
  addEdit(phonesPanel, 4, 0, "lblPanelPhone", str::CustomersPanelPhone, "edtPanelPhone", cols::customers::PanelPhone.name);
  addEdit(phonesPanel, 5, 0, "lblPanelVersion", str::CustomersPanelVersion, "edtPanelVersion", cols::customers::PanelVersion.name);

  // Four octets, most significant first, in one row. A reader names them in
  // the order it reaches them: "QAVIX IP 1" is the address's first number
  // (column IP3), as on the communicator page.
  auto* lblIP = named(new QLabel(str::CustomersIP, phonesPanel), "lblIP", str::CustomersIP);
  pg->addWidget(lblIP, 0, 2);
  auto* ipRow = new QWidget(phonesPanel);
  auto* ipLayout = new QHBoxLayout(ipRow);
  ipLayout->setContentsMargins(0, 0, 0, 0);
  const char* octets[] = {"edtIP3", "edtIP2", "edtIP1", "edtIP0"};
  for (int i = 0; i < 4; ++i) {
    const Column& octet = cols::customers::Ip[i];
    const QString column = octet.text();
    auto* e = named(new TOctetEdit(TOctetEdit::Kind::Octet, ipRow), octets[i],
                    str::CustomersIP + QStringLiteral(" %1").arg(i + 1));
    e->setMaxLength(octet.width);
    e->setFixedWidth(44);
    ipLayout->addWidget(e);
    m_edits.insert(column, e);
    connect(e, &TOctetEdit::valueEdited, this, [this, column](const QString& t) { storeColumn(column, t); });
  }
  lblIP->setBuddy(m_edits.value(cols::customers::Ip[0].text()));
  pg->addWidget(ipRow, 0, 3);
  {
    // Captioned as the customer's address is; named apart, so that a reader
    // tells the two fields apart.
    QLineEdit* dynDns =
        addEdit(phonesPanel, 1, 2, "lblDynDns", str::CustomersDynDns, "edtDynDns", cols::customers::DynDns.name);
    dynDns->setAccessibleName(str::CustomersDynDnsName);
  }
  {
    auto* lbl = named(new QLabel(str::CustomersPort, phonesPanel), "lblPort", str::CustomersPort);
    auto* e = named(new TOctetEdit(TOctetEdit::Kind::Port, phonesPanel), "edtPort", str::CustomersPort);
    e->setMaxLength(cols::customers::Port.width);
    lbl->setBuddy(e);
    pg->addWidget(lbl, 2, 2);
    pg->addWidget(e, 2, 3);
    m_edits.insert(cols::customers::Port.text(), e);
    connect(e, &TOctetEdit::valueEdited, this,
            [this](const QString& t) { storeColumn(cols::customers::Port.text(), t); });
  }
  m_cloudId = addEdit(phonesPanel, 3, 2, "lblCloudID", str::CustomersCloudID, "edtCloudID", cols::customers::CloudId.name);
  m_cloudId->installEventFilter(this);
  root->addWidget(m_grbPhones);

  // Notes.
  m_grbNotes = named(new QGroupBox(this), "grbCustomerNotes", str::CustomersNotesGroup);
  markCustomerControl(m_grbNotes);
  m_notes = named(new QPlainTextEdit(m_grbNotes), "mmoCustomerNotes", str::CustomersNotesGroup);
  // Tab moves on to the find and print buttons, as in every other field.
  m_notes->setTabChangesFocus(true);
  (new QVBoxLayout(m_grbNotes))->addWidget(m_notes);
  connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_loading) storeColumn(cols::customers::Notes.text(), m_notes->toPlainText());
  });
  root->addWidget(m_grbNotes, 1);

  // Bottom panel: record label, find and print.
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("pnlCustomersBottom"));
  bottom->setFixedHeight(46);
  auto* bl = new QHBoxLayout(bottom);
  m_recordLabel = named(new QLabel(bottom), "lblRecord", QString());
  bl->addWidget(m_recordLabel, 1);
  m_btnFind = named(new QPushButton(bottom), "btnFindCustomer", str::CustomersFind);
  m_btnPrint = named(new QPushButton(bottom), "btnPrintCustomers", str::CustomersPrint);
  m_btnFind->setFixedWidth(100);
  m_btnPrint->setFixedWidth(100);
  bl->addWidget(m_btnFind);
  bl->addWidget(m_btnPrint);
  connect(m_btnFind, &QPushButton::clicked, this, &TfrmCustomers::btnFindCustomerClick);
  connect(m_btnPrint, &QPushButton::clicked, this, &TfrmCustomers::btnPrintCustomersClick);
  root->addWidget(bottom);
}

QLineEdit* TfrmCustomers::addEdit(QWidget* panel, int row, int col, const char* labelName, const QString& caption,
                                  const char* editName, const QString& column) {
  auto* grid = static_cast<QGridLayout*>(panel->layout());
  auto* lbl = named(new QLabel(caption, panel), labelName, caption);
  auto* e = named(new QLineEdit(panel), editName, caption);
  if (const int w = columnWidth(kCustomers, column); w > 0) e->setMaxLength(w);
  lbl->setBuddy(e);
  grid->addWidget(lbl, row, col);
  grid->addWidget(e, row, col + 1);
  m_edits.insert(column, e);
  connect(e, &QLineEdit::textEdited, this, [this, column, e](const QString& t) {
    if (e == m_cloudId) {
      // Whatever reached the edit (typing or pasting) passes the same filter.
      const QString filtered = filterCloudIdText(t);
      if (filtered != t) {
        const int pos = e->cursorPosition() - (t.size() - filtered.size());
        e->setText(filtered);
        e->setCursorPosition(qMax(0, pos));
      }
      storeColumn(column, filtered);
      return;
    }
    storeColumn(column, t);
  });
  return e;
}

void TfrmCustomers::InitFrame() {
  // Captions and hints are set where the controls are built; set again here
  // as every frame does in its set-up.
  m_lblTop->setText(str::CustomersTop);
  m_grbData->setTitle(str::CustomersDataGroup);
  m_grbPhones->setTitle(str::CustomersPhonesGroup);
  m_grbNotes->setTitle(str::CustomersNotesGroup);
  m_btnFind->setText(str::CustomersFind);
  m_btnPrint->setText(str::CustomersPrint);

  if (DataModule1) {
    // Every new customer receives its default rows; a failure has shown its
    // box and leaves no customer behind.
    DataModule1->createCustomerPages = [](qint64 custId) {
      return CreateCustomerPages(DataModule1->ostrale(), custId).ok;
    };
    connect(DataModule1, &TDataModule1::currentCustomerChanged, this, [this] { loadCurrentCustomer(); });
    connect(DataModule1, &TDataModule1::customerTablesReopened, this, [this] { loadCurrentCustomer(); });
    connect(DataModule1, &TDataModule1::rowEdited, this, [this](const QString& table, const QVariant& key) {
      // A change made elsewhere (the panel version a login writes) shows at once.
      if (table == kCustomers && DataModule1 && key.toLongLong() == DataModule1->currentCustomerId())
        showChangedValues();
      updatePostButton();
    });
    // Saved from the main menu or toolbar: nothing is left for Post.
    connect(DataModule1, &TDataModule1::customerEditsSaved, this, [this] {
      rememberStoredCloudId();
      updatePostButton();
    });
    connect(DataModule1, &TDataModule1::customerHeldChanged, this, &TfrmCustomers::showCustomerHeld);
  }
  loadCurrentCustomer();
  showCustomerHeld();
}

void TfrmCustomers::showCustomerHeld() {
  // While a panel transfer works on the current customer's rows, whatever
  // would change the customer is greyed (Post and the fields stay: the
  // edits join the same transaction). The hold ends with the transfer: a
  // greyed button keeps the focus, as under the transfer lock, and a press
  // on it meanwhile is refused.
  const bool free = !DataModule1 || !DataModule1->customerHeld();
  QList<ui::LockSwitch> switches;
  for (Nav which : {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Delete})
    switches.append({m_nav.value(int(which)), free});
  switches.append({m_btnFind, free});
  ui::switchUnderLock(switches, ui::FocusUnderLock::StaysPut, PressUnderLock::Refused);
}

void TfrmCustomers::loadCurrentCustomer() {
  const bool have = DataModule1 && DataModule1->currentCustomerId() >= 0;
  {
    const ui::ShowingValues showing(m_loading);
    const QSqlRecord rec = have ? DataModule1->currentCustomer() : QSqlRecord();
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it) {
      const QString v = rec.contains(it.key()) ? rec.value(it.key()).toString() : QString();
      if (auto* octet = qobject_cast<TOctetEdit*>(it.value()))
        octet->setValue(v);
      else
        it.value()->setText(v);
    }
    m_notes->setPlainText(rec.contains(cols::customers::Notes.text())
                              ? rec.value(cols::customers::Notes.text()).toString()
                              : QString());
  }
  // With edits pending the row holds them; what was stored is kept from
  // before (only a commit or a roll-back ends them, and both reload).
  const qint64 id = have ? DataModule1->currentCustomerId() : -1;
  if (!DataModule1 || id != m_storedCloudIdOf || !DataModule1->ostrale().inTransaction()) rememberStoredCloudId();
  updatePostButton();
}

void TfrmCustomers::showChangedValues() {
  // A change of this page's own is already on show as it was typed.
  if (m_loading || m_storing || !DataModule1 || DataModule1->currentCustomerId() < 0) return;
  const QSqlRecord rec = DataModule1->currentCustomer();
  const ui::ShowingValues showing(m_loading);
  // Only what differs: the edit being typed in already holds its stored text.
  for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it) {
    if (!rec.contains(it.key())) continue;
    const QString v = rec.value(it.key()).toString();
    if (it.value()->text() == v) continue;
    if (auto* octet = qobject_cast<TOctetEdit*>(it.value()))
      octet->setValue(v);
    else
      it.value()->setText(v);
  }
}

void TfrmCustomers::rememberStoredCloudId() {
  m_storedCloudId = m_cloudId->text();
  m_storedCloudIdOf = DataModule1 ? DataModule1->currentCustomerId() : -1;
}

bool TfrmCustomers::cloudIdEdited() const {
  return normalizeCloudId(m_cloudId->text()) != normalizeCloudId(m_storedCloudId);
}

void TfrmCustomers::storeColumn(const QString& column, const QVariant& value) {
  if (m_loading || !DataModule1) return;
  const qint64 id = DataModule1->currentCustomerId();
  if (id < 0) return;
  // The first edit opens the customer transaction.
  m_storing = true;
  const bool stored = DataModule1->editRow(kCustomers, id, {{column, value}});
  m_storing = false;
  if (!stored)
    messageBox(str::CustomerSaveFailed + QStringLiteral("\n\n") + DataModule1->lastError(), str::DatabaseErrorCaption,
               mb::Error);
  updatePostButton();
}

void TfrmCustomers::updatePostButton() {
  const bool open = DataModule1 && DataModule1->ostrale().isOpen() && DataModule1->ostrale().inTransaction();
  if (auto* post = m_nav.value(int(Nav::Post))) post->setEnabled(open);
}

void TfrmCustomers::setRecordLabel(const QString& text) {
  m_recordLabel->setText(text);
  m_recordLabel->setAccessibleName(text);
}

bool TfrmCustomers::checkBeforeSave() {
  if (!cloudIdEdited()) return true;
  if (isValidCloudId(m_cloudId->text())) {
    // Stored in its plain form: no blanks, lower case.
    const QString normal = normalizeCloudId(m_cloudId->text());
    if (normal != m_cloudId->text()) {
      m_cloudId->setText(normal);
      storeColumn(cols::customers::CloudId.text(), normal);
    }
    return true;
  }
  messageBox(str::CustCloudIdInvalid, str::CustErrorCaption, mb::Error);
  m_cloudId->setFocus();
  return false;
}

bool TfrmCustomers::settleBeforeMove() {
  if (!DataModule1->ostrale().inTransaction()) return true;
  // A valid cloud ID joins the pending edits in its plain form, so that Yes
  // to the save question stores it as Post and Save do.
  if (!cloudIdEdited() || isValidCloudId(m_cloudId->text())) return checkBeforeSave();
  // Pending edits that cannot be saved as they are: Yes points at the cloud
  // ID and stays, No discards them.
  if (messageBox(str::SaveChangesQuestion, str::SaveChangesCaption, mb::WarningYesNo) == mb::IdYes) {
    checkBeforeSave();
    return false;
  }
  DataModule1->ostrale().rollback();
  DataModule1->ReopenCustomerTables(false);
  return true;
}

namespace {
// A panel transfer is writing the current customer's rows: no move, insert,
// deletion or find until it ends (their buttons are greyed meanwhile).
bool customerPinned() { return DataModule1->customerHeld(); }
}  // namespace

void TfrmCustomers::navigatorClicked(Nav which) {
  if (!DataModule1) return;
  if (which != Nav::Post && customerPinned()) return;
  const bool move = which != Nav::Delete && which != Nav::Post;
  if (move && !settleBeforeMove()) return;
  bool inserted = false;
  switch (which) {
    case Nav::First: DataModule1->first(); break;
    case Nav::Prior: DataModule1->prior(); break;
    case Nav::Next: DataModule1->next(); break;
    case Nav::Last: DataModule1->last(); break;
    case Nav::Insert: {
      // The save question comes first, under the normal cursor.
      if (!DataModule1->beforeScroll()) break;
      BusyCursor busy;
      inserted = DataModule1->insertCustomer() >= 0;
      break;
    }
    case Nav::Delete:
      if (DataModule1->currentCustomerId() < 0) break;
      if (messageBox(str::CustDeleteCustomerQuestion, str::CustDeleteCustomerCaption, mb::WarningOkCancel) ==
          mb::IdOk)
        DeleteCustomerPages();
      break;
    case Nav::Post:
      if (checkBeforeSave()) DataModule1->save();
      break;
  }
  loadCurrentCustomer();
  // The new customer is filled in from its first field on.
  if (inserted) m_edits.value(cols::customers::LastName.text())->setFocus(Qt::OtherFocusReason);
}

bool TfrmCustomers::DeleteCustomerPages() {
  if (!DataModule1 || DataModule1->currentCustomerId() < 0) return false;
  BusyCursor busy;
  // The navigator is greyed while the customer goes; the focus its button
  // had comes back with it, as after any lock.
  auto* nav = findChild<QWidget*>(QStringLiteral("dbvDataNavigator"));
  ui::changeUnderLock([nav] { nav->setEnabled(false); });
  const bool deleted = DataModule1->deleteCurrentCustomer();
  ui::changeUnderLock([nav] { nav->setEnabled(true); });
  return deleted;
}

void TfrmCustomers::btnFindCustomerClick() {
  if (!DataModule1 || DataModule1->customerCount() < 1 || customerPinned()) return;
  // The save question when edits are pending (Yes commits, No rolls back).
  if (DataModule1->ostrale().inTransaction()) {
    if (messageBox(str::SaveChangesQuestion, str::SaveChangesCaption, mb::WarningYesNo) == mb::IdYes) {
      if (!checkBeforeSave() || !DataModule1->save()) return;
    } else {
      DataModule1->ostrale().rollback();
    }
    DataModule1->ReopenCustomerTables(false);
  }
  if (!FFind) {
    FFind = new TFFind(window());
    connect(FFind, &QObject::destroyed, [] { FFind = nullptr; });
  }
  FFind->exec();
  loadCurrentCustomer();
}

void TfrmCustomers::btnPrintCustomersClick() {
  // The preview reads the current customer's rows by key, so the pages'
  // selected rows are not moved by printing.
  reports::print(QStringLiteral("Customer"));
}

bool TfrmCustomers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_cloudId && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Only printable characters are filtered; editing keys pass.
    if (typed.size() == 1 && !cloudIdCharAllowed(typed.at(0))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmCustomers::tabShow() {
  if (DataModule1) DataModule1->UpdateRecordLabel();
}

QList<QWidget*> TfrmCustomers::tallBoxes() const { return {m_grbNotes}; }

PagePlacement TfrmCustomers::placement() const {
  return {.frame = QStringLiteral("frmCustomers"),
          .tab = QStringLiteral("tabCustomers"),
          .navItem = QStringLiteral("nvbItemCustomers"),
          .navCaption = str::NavItemCustomers,
          .navGroup = QStringLiteral("nvbGroupCustomers"),
          .right = Right::Customers,
          .initOrder = 1,
          .keptForPowerSupplyAlone = true};
}

}  // namespace orvane
