/*
 * Asks for a single name in a dialog that has one edit, capped at 64 characters, plus OK and
 * Cancel buttons. askName runs the dialog with exec(), trims what was typed and returns it. It
 * returns nothing after Cancel, and also after OK on an empty or blank entry, which first shows an
 * error box. Each showing clears the edit, so no earlier name carries over.
 */
#include "database/ui/UInputName.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/strings/StringsStations.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TFInputName::TFInputName(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FInputName"));
  setWindowTitle(str::InputNameCaption);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  edtInputName = ui::named(new QLineEdit(this), "edtInputName", str::InputNameCaption);
  edtInputName->setMaxLength(64);
  layout->addWidget(edtInputName);
  auto* buttons = new QHBoxLayout;
  btnInputNameOK = ui::named(new QPushButton(str::InputNameOk, this), "btnInputNameOK", str::InputNameOk);
  btnInputNameCancel = ui::named(new QPushButton(str::InputNameCancel, this), "btnInputNameCancel", str::InputNameCancel);
  btnInputNameOK->setDefault(true);  // Enter in the edit presses OK
  buttons->addStretch(1);
  buttons->addWidget(btnInputNameOK);
  buttons->addWidget(btnInputNameCancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(btnInputNameOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnInputNameCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFInputName::name() const { return edtInputName->text(); }

std::optional<QString> TFInputName::askName() {
  if (this->exec() != QDialog::Accepted) return std::nullopt;
  // Input made only of spaces trims to empty and is refused like an empty edit.
  const QString typed = name().trimmed();
  if (typed.isEmpty()) {
    messageBox(str::InvalidName, str::InvalidNameCaption, mb::Error);
    return std::nullopt;
  }
  return typed;
}

void TFInputName::showEvent(QShowEvent* event) {
  edtInputName->clear();
  edtInputName->setFocus();
  QDialog::showEvent(event);
}

}  // namespace orvane
