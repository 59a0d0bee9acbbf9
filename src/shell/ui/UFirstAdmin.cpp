/*
 * Asks for the first administrator's name and a password typed twice, then stores the account. The
 * constructor lays out the form. btnOkClick validates the three entries through
 * validateFirstAdministrator, shows any problem it reports and moves the focus there; otherwise it
 * creates the account and accepts. Cancel only rejects, and the caller decides what a rejection
 * means.
 */
#include "shell/ui/UFirstAdmin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/strings/StringsShell.h"
#include "shell/Login.h"

namespace orvane {

TFFirstAdmin::TFFirstAdmin(SqlDatabase& users, QWidget* parent) : QDialog(parent), m_users(users) {
  setObjectName(QStringLiteral("FFirstAdmin"));
  setWindowTitle(str::FirstAdminCaption);
  setAccessibleName(str::FirstAdminCaption);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* v = new QVBoxLayout(this);
  auto* intro = new QLabel(str::FirstAdminIntro, this);
  intro->setWordWrap(true);
  intro->setAccessibleName(str::FirstAdminIntro);
  v->addWidget(intro);
  auto* form = new QFormLayout;
  // Every field is limited to 64 characters; the two password fields hide what is typed.
  auto edit = [this](const char* name, const QString& label, bool secret) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(label);
    e->setMaxLength(64);
    if (secret) e->setEchoMode(QLineEdit::Password);
    return e;
  };
  edtAdminName = edit("edtAdminName", str::FirstAdminUserName, false);
  edtAdminPassword = edit("edtAdminPassword", str::FirstAdminPassword, true);
  edtAdminRepeat = edit("edtAdminRepeat", str::FirstAdminRepeat, true);
  form->addRow(str::FirstAdminUserName, edtAdminName);
  form->addRow(str::FirstAdminPassword, edtAdminPassword);
  form->addRow(str::FirstAdminRepeat, edtAdminRepeat);
  v->addLayout(form);
  auto* buttons = new QHBoxLayout;
  btnOk = new QPushButton(str::FirstAdminOk, this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setAccessibleName(str::FirstAdminOk);
  btnOk->setDefault(true);
  btnCancel = new QPushButton(str::FirstAdminCancel, this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAccessibleName(str::FirstAdminCancel);
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  v->addLayout(buttons);
  connect(btnOk, &QPushButton::clicked, this, &TFFirstAdmin::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFFirstAdmin::btnOkClick() {
  const QString problem =
      validateFirstAdministrator(edtAdminName->text(), edtAdminPassword->text(), edtAdminRepeat->text());
  if (!problem.isEmpty()) {
    messageBox(problem, str::FirstAdminErrorCaption, mb::Error);
    // The operator types again where the fault is: two passwords that
    // differ are both typed anew, from the first.
    if (problem == str::FirstAdminPasswordsDiffer) {
      edtAdminPassword->clear();
      edtAdminRepeat->clear();
    }
    // The message text itself picks the field: a missing name puts the focus in the name field,
    // any other problem in the password field. Example: differing passwords are both cleared and
    // the focus lands in the emptied first one.
    QLineEdit* retype = problem == str::FirstAdminNameMissing ? edtAdminName : edtAdminPassword;
    retype->setFocus(Qt::OtherFocusReason);
    return;
  }
  QString error;
  // A negative result means the account was not stored. The error text is not shown, only the
  // fixed message, and the dialog stays open with its entries.
  if (createFirstAdministrator(m_users, edtAdminName->text(), edtAdminPassword->text(), &error) < 0) {
    messageBox(str::FirstAdminSaveFailed, str::FirstAdminErrorCaption, mb::Error);
    return;
  }
  // The passwords are cleared before closing, so they do not stay in the dialog's fields.
  edtAdminPassword->clear();
  edtAdminRepeat->clear();
  accept();
}

}  // namespace orvane
