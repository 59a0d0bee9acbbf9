/*
 * Builds the small dialogs of the dynamic-IP mode. They are a waiting box whose Cancel rejects,
 * message boxes whose single OK accepts, a four-box address entry that refuses OK while an octet
 * is empty, and a progress box that runs its work once shown and then accepts. The helpers give
 * each label and button its own text as accessible name, and makeNumericEdit keeps each octet box
 * to ASCII digits up to 255.
 */
#include "link/ui/UWakeUp.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/ui/BlinkingFrame.h"
#include "platform/ui/FieldEntry.h"
#include "platform/strings/StringsMedia.h"

namespace orvane {

namespace {

QProgressBar* marquee(QWidget* parent, const char* colour) {
  auto* bar = new QProgressBar(parent);
  // A range of 0 to 0 makes Qt draw a busy indicator instead of a fill level.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setAccessibleName(str::WaitingForConnection);
  bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(QString::fromLatin1(colour)));
  return bar;
}

QLabel* label(QWidget* parent, const QString& text, bool red = false) {
  auto* l = new QLabel(text, parent);
  l->setAccessibleName(text);
  if (red) l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  return l;
}

QPushButton* button(QWidget* parent, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setAccessibleName(text);
  return b;
}

}  // namespace

void makeNumericEdit(QLineEdit* edit, int max) {
  // Remembers the text for the restore below; textEdited fires only on user edits, not on setText,
  // so the corrections made here do not re-enter the lambda.
  ui::trackEntry(edit);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, max](const QString& text) {
    // Empty text is let through so the box can be cleared; TFIPAddress::done catches an empty
    // octet.
    if (text.isEmpty()) return;
    bool digits = true;
    // The below-0x80 check keeps only ASCII 0 to 9, since QChar::isDigit also accepts other
    // scripts' digits.
    for (const QChar c : text) digits = digits && c.isDigit() && c.unicode() < 0x80;
    if (!digits) {
      edit->setText(ui::enteredText(edit));
      return;
    }
    // With max 255, typing 300 becomes 255, while 007 reads as 7 and stays as typed.
    if (text.toLongLong() > max) {
      edit->setText(QString::number(max));
      ui::acceptText(edit, edit->text());
    }
  });
}

TFConnection::TFConnection(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FConnection"));
  setWindowTitle(str::WaitingForConnection);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(marquee(this, "green"));
  auto* cancel = button(this, str::CancelButton);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QDialog* makeSmsDialog(QWidget* parent, const QString& text, const QString& phone) {
  // The dialog is parented to parent, and text and phone appear in red bold labels.
  auto* d = new QDialog(parent);
  d->setObjectName(QStringLiteral("FSMS"));
  d->setWindowTitle(str::SmsDialogCaption);
  auto* layout = new QVBoxLayout(d);
  layout->addWidget(label(d, str::SmsSendPrompt));
  layout->addWidget(label(d, text, true));
  layout->addWidget(label(d, str::SmsToPhone));
  layout->addWidget(label(d, phone, true));
  layout->addWidget(label(d, str::PressOk));
  auto* ok = button(d, QStringLiteral("OK"));
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  return d;
}

QDialog* makeIpErrorDialog(QWidget* parent, const QString& portText) {
  auto* d = new QDialog(parent);
  d->setObjectName(QStringLiteral("FIPError"));
  d->setWindowTitle(str::IpLookupCaption);
  auto* layout = new QVBoxLayout(d);
  layout->addWidget(label(d, str::IpLookupFailed));
  layout->addWidget(label(d, str::IpSendPrompt));
  layout->addWidget(label(d, str::IpSample + portText, true));
  layout->addWidget(label(d, str::PressOk));
  auto* ok = button(d, QStringLiteral("OK"));
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  return d;
}

TFIPAddress::TFIPAddress(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FIPAddress"));
  setWindowTitle(str::IpLookupCaption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label(this, str::IpLookupFailed));
  layout->addWidget(label(this, str::IpEnterPrompt));
  auto* row = new QHBoxLayout;
  // Counting down names the boxes edtPanelIP3 to edtPanelIP0 from left to right, while the
  // accessible names number them 1 to 4 in that same order.
  for (int i = 3; i >= 0; --i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("edtPanelIP%1").arg(i));
    e->setAccessibleName(str::OctetHint + QStringLiteral(" %1").arg(4 - i));
    e->setMaxLength(3);
    makeNumericEdit(e, 255);
    m_octets << e;
    row->addWidget(e);
  }
  layout->addLayout(row);
  auto* box = new QDialogButtonBox(this);
  auto* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  auto* cancel = box->addButton(str::CancelButton, QDialogButtonBox::RejectRole);
  ok->setAccessibleName(QStringLiteral("OK"));
  cancel->setAccessibleName(str::CancelButton);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);
  m_marker = new BlinkingFrame(this);
  m_marker->setObjectName(QStringLiteral("shpIPAddress"));
}

QStringList TFIPAddress::octets() const {
  QStringList out;
  for (auto* e : m_octets) out << e->text().trimmed();
  return out;
}

void TFIPAddress::done(int result) {
  if (result == QDialog::Accepted) {
    // Only OK is checked; Cancel or closing goes straight to QDialog::done.
    for (auto* e : m_octets)
      if (e->text().trimmed().isEmpty()) {
        // The Scope lasts until the return, so the blinking covers the whole message box call.
        const BlinkingFrame::Scope blink(*m_marker, {m_octets.begin(), m_octets.end()});
        m_octets.first()->setFocus();
        messageBox(str::InvalidIp, str::InvalidIpCaption, mb::Error);
        return;  // the dialog stays open
      }
  }
  QDialog::done(result);
}

TFProgress::TFProgress(QWidget* parent, const QString& caption, std::function<bool()> work,
                       std::function<void()> cancel)
    : QDialog(parent) {
  setWindowTitle(caption);
  setWindowFlag(Qt::Tool);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(marquee(this, "red"));
  auto* b = button(this, str::CancelButton);
  b->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(b, 0, Qt::AlignHCenter);
  // Cancel does not close the box; it only calls cancel, and the box closes when work returns.
  connect(b, &QPushButton::clicked, this, [cancel] {
    if (cancel) cancel();
  });
  // Runs 100 ms later with this as context, so work starts after construction and is dropped if
  // the box is destroyed first; accept() follows any outcome, and a missing work gives false.
  QTimer::singleShot(100, this, [this, work] {
    m_result = work ? work() : false;
    accept();
  });
}

}  // namespace orvane
