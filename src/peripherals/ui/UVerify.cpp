/*
 * Fills the communicator comparison dialog: a grid with a heading row and then one row per
 * setting, holding the name, the received value, the expected value and a match icon. The
 * constructor lays out the grid and calls FillRows once. FillRows sets text, font weight, colour,
 * icon and accessible name on every row for both outcomes, so calling it again with new values
 * replaces any earlier highlighting.
 */
#include "peripherals/ui/UVerify.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/strings/StringsCommunicator.h"
#include "platform/ui/AccessibleWidgets.h"

namespace orvane {

using namespace gprs;

namespace {

QLabel* named(QLabel* l, const QString& name) {
  l->setObjectName(name);
  return l;
}

// Built without a parent; the grid takes ownership when the label is added. Bold and centred marks
// it as a heading.
QLabel* heading(const QString& text, const char* name) {
  auto* l = named(new QLabel(text), QString::fromLatin1(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

TFVerify::TFVerify(const VerifyValues& values, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FVerify"));
  setWindowTitle(str::VerifyCaption);
  auto* root = new QVBoxLayout(this);
  auto* box = new QGroupBox(str::VerifyResults);
  box->setObjectName(QStringLiteral("grbVerify"));
  box->setAccessibleName(str::VerifyResults);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(24);
  grid->addWidget(heading(str::VerifyReceived, "lblReceivedValues"), 0, 1);
  grid->addWidget(heading(str::VerifyExpected, "lblExpectedValues"), 0, 2);
  grid->addWidget(heading(str::VerifyResult, "lblResult"), 0, 3);
  // Row indices follow this order, and the same indices are used for values.received,
  // values.expected and RowPassword.
  const QString rowNames[VerifyRows] = {str::VerifyRowIP, str::VerifyRowPort, str::VerifyRowUser,
                                        str::VerifyRowPassword, str::VerifyRowApn};
  for (int row = 0; row < VerifyRows; ++row) {
    // The heading helper gives a fixed name, which is then replaced by an indexed one so that each
    // row's label has its own name.
    auto* name = heading(rowNames[row], "lblDescription");
    name->setObjectName(QStringLiteral("lblDescription%1").arg(row));
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(name, row + 1, 0);
    lblReceivedValues[row] = named(new QLabel, QStringLiteral("lblReceivedValues%1").arg(row));
    lblExpectedValues[row] = named(new QLabel, QStringLiteral("lblExpectedValues%1").arg(row));
    imgResult[row] = named(new QLabel, QStringLiteral("imgResult%1").arg(row));
    for (QLabel* l : {lblReceivedValues[row], lblExpectedValues[row], imgResult[row]}) l->setAlignment(Qt::AlignCenter);
    markValueLabel(lblReceivedValues[row], rowNames[row] + QStringLiteral(" - ") + str::VerifyReceived);
    markValueLabel(lblExpectedValues[row], rowNames[row] + QStringLiteral(" - ") + str::VerifyExpected);
    grid->addWidget(lblReceivedValues[row], row + 1, 1);
    grid->addWidget(lblExpectedValues[row], row + 1, 2);
    grid->addWidget(imgResult[row], row + 1, 3);
  }
  root->addWidget(box);
  auto* buttons = new QDialogButtonBox;
  auto* ok = buttons->addButton(str::VerifyOK, QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setAccessibleName(str::VerifyOK);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  root->addWidget(buttons);
  FillRows(values);
}

void TFVerify::FillRows(const VerifyValues& values) {
  const QIcon match = style()->standardIcon(QStyle::SP_DialogApplyButton);
  const QIcon mismatch = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  for (int row = 0; row < VerifyRows; ++row) {
    QString received = values.received[row];
    QString expected = values.expected[row];
    // The password is masked only after the values are copied. values.matches compares the real
    // values, so two different passwords of equal length show the same bullets yet a mismatch
    // mark.
    if (row == RowPassword) {
      received = QString(received.size(), QChar(0x25CF));
      expected = QString(expected.size(), QChar(0x25CF));
    }
    lblReceivedValues[row]->setText(received);
    lblExpectedValues[row]->setText(expected);
    const bool same = values.matches(row);
    // Bold and the red style sheet are also cleared when the row matches, so a refill with
    // matching values removes an earlier highlight.
    for (QLabel* l : {lblReceivedValues[row], lblExpectedValues[row]}) {
      QFont f = l->font();
      f.setBold(!same);
      l->setFont(f);
      l->setStyleSheet(same ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
    }
    // The same icon name is given as tooltip and accessible name, so the outcome is not shown by
    // the picture alone.
    imgResult[row]->setPixmap((same ? match : mismatch).pixmap(20, 20));
    imgResult[row]->setAccessibleName(same ? str::VerifyMatch : str::VerifyMismatch);
    imgResult[row]->setToolTip(same ? str::VerifyMatch : str::VerifyMismatch);
  }
}

}  // namespace orvane
