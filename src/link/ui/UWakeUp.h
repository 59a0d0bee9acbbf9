#pragma once
// The small dialogs of the dynamic-IP mode: the waiting box, the SMS the
// operator sends by phone, the public address typed by hand or sent by SMS,
// and the progress boxes of the GSM modem's SMS and missed call.
#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace orvane {

class BlinkingFrame;

// "Αναμονή για σύνδεση...": a running bar and Cancel; accept() when the
// communicator has connected.
class TFConnection : public QDialog {
  Q_OBJECT
 public:
  explicit TFConnection(QWidget* parent = nullptr);
};

// Shows a text to send from a phone (TFSMS) or the sample line (TFIPError).
QDialog* makeSmsDialog(QWidget* parent, const QString& text, const QString& phone);
QDialog* makeIpErrorDialog(QWidget* parent, const QString& portText);

// The public address typed by hand; OK only with four octets.
class TFIPAddress : public QDialog {
  Q_OBJECT
 public:
  explicit TFIPAddress(QWidget* parent = nullptr);
  QStringList octets() const;
  void done(int result) override;

 private:
  QList<QLineEdit*> m_octets;
  // Blinks round the four octets while the box about a missing one is open.
  BlinkingFrame* m_marker = nullptr;
};

// A running bar and Cancel while `work` runs (started by the first timer
// tick once the box is up); cancel() is called by the Cancel button.
class TFProgress : public QDialog {
  Q_OBJECT
 public:
  TFProgress(QWidget* parent, const QString& caption, std::function<bool()> work, std::function<void()> cancel);
  bool result() const { return m_result; }

 private:
  bool m_result = false;
};

// Clamps a numeric edit: digits only (else the text it had when entered),
// at most max.
void makeNumericEdit(QLineEdit* edit, int max);

}  // namespace orvane
