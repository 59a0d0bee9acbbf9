#pragma once
// Programming the communicator by SMS: one station address of the
// communicator page (with the SIM settings) goes to the communicator's phone
// as one SMS through the GSM modem, or a query for it is sent and the answer
// compared with the page (TFVerify). Needs no panel connection; refused while
// a panel connection holds the serial port.
#include <QDialog>
#include <array>
#include <memory>
#include <optional>

#include "peripherals/CommunicatorSms.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace orvane {

class PanelSession;
namespace gprs {
class SmsSession;
}

class TFGPRS_SMS : public QDialog {
  Q_OBJECT
 public:
  explicit TFGPRS_SMS(PanelSession* session, QWidget* parent = nullptr);
  ~TFGPRS_SMS() override;

  // The station address of the checked radio (0 to 3).
  int station() const;
  // Builds the text of the checked station from the stored rows.
  QList<gprs::SmsSegment> BuildSmsText(int station, bool query) const;
  void ShowSmsText(bool query);

  void btnSendClick();
  void btnVerifyClick();
  void btnCancelClick();
  // The values of the last successful comparison.
  const std::optional<gprs::VerifyValues>& verifyValues() const { return m_values; }

  QLineEdit* edtSMSPhone = nullptr;
  std::array<QRadioButton*, 4> rdbStation{};
  QTextEdit* RichEdit1 = nullptr;
  QPushButton* btnSend = nullptr;
  QPushButton* btnVerify = nullptr;
  QPushButton* btnCancel = nullptr;
  QProgressBar* VistaProBar1 = nullptr;

 Q_SIGNALS:
  // The query has gone out (the bar turns green).
  void querySent();
  // The comparison dialog is about to be shown (tests close it from here).
  void verifyShown(QDialog* dialog);

 protected:
  void done(int result) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // Checks shared by Send and Verify; false after the message.
  bool ready();
  void busyLook(bool busy);
  void setBarColour(const QString& css);
  void storePhone();

  std::unique_ptr<gprs::SmsSession> m_session;
 public:
  gprs::SmsSession* session() const { return m_session.get(); }

 private:
  std::optional<gprs::VerifyValues> m_values;
  bool m_running = false;
};

}  // namespace orvane
