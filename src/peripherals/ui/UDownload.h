#pragma once
// The access-settings page: the panel code, access code and callback-bypass
// code with which the program reaches the panel, the answering-machine
// bypass and the rings, moved as panel page 8. The same frame carries the
// buttons and progress bar of the whole-panel transfer.
#include <QWidget>
#include <functional>

#include "link/Link.h"
#include "peripherals/AccessSettings.h"
#include "peripherals/WholePanelTransfer.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

#include "pages/ui/SettingsFrame.h"

namespace orvane {

class Link;

class TfrmDownload : public TransferFrame {
  Q_OBJECT
 public:
  explicit TfrmDownload(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // Captions from the string table (once).
  void InitFrame() override;
  // Takes the session's link; the login takes the codes this page shows.
  void setSession(PanelSession* session) override;

  // Masks the three code edits unless the service page's switch shows codes.
  Q_INVOKABLE void ApplyShowCodes();
  // Get all / Send all over every page the operator may use. From the
  // page's own buttons they ask first; any other sender has asked already.
  Q_INVOKABLE void btnGetAllClick(QObject* sender);
  Q_INVOKABLE void btnSendAllClick(QObject* sender);

  // Shows the current customer's row (empty controls without a customer).
  void loadRow();
  // The three codes as their edits hold them this moment, saved or not:
  // what the login sends and compares.
  AccessCodes codesAsShown() const;
  // Settles the edit that has the focus as if it were left (stores it, or
  // puts back its text with the message), before a transfer reads the row.
  void commitPendingEdit();

  // Focus handlers of the edits (the code edits share the code handlers).
  void edtPanelCodeEnter(QLineEdit* edit);
  void edtPanelCodeExit(QLineEdit* edit);
  void spnRingsNumberEnter();
  void spnRingsNumberExit();

  QLineEdit* edtPanelCode = nullptr;
  QLineEdit* edtPanelAccessCode = nullptr;
  QLineEdit* edtCallbackBypassCode = nullptr;
  QSpinBox* spnRingsNumber = nullptr;
  QCheckBox* chkAnswerMachineBypass = nullptr;
  QProgressBar* prgSendGetAll = nullptr;

  // The steps of Get all and Send all the registered pages declare.
  QList<WholePanelStep> wholePanelSteps() const;

 protected:
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void store(const std::function<void(access::AccessValues&)>& change);
  void storeCode(access::CodeField field, const QString& text);
  void runWholePanel(bool get, QObject* sender);
  QPushButton* m_btnGetAll = nullptr;
  QPushButton* m_btnSendAll = nullptr;
  bool m_wholePanelRunning = false;
  QString m_codeOnEntry;
  int m_ringsOnEntry = 0;
  bool m_loading = false;
};

}  // namespace orvane
