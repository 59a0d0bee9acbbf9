#pragma once
// The access-settings page: the panel code, access code and callback-bypass
// code with which the program reaches the panel, the answering-machine
// bypass and the rings, moved as panel page 8. The same frame carries the
// buttons and progress bar of the whole-panel transfer, whose run is a
// WholePanelRun of its own.
#include <QWidget>
#include <functional>
#include <memory>

#include "link/Link.h"
#include "peripherals/AccessSettings.h"
#include "peripherals/ui/WholePanelRun.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

#include "pages/ui/SettingsFrame.h"
#include "platform/ui/FieldEntry.h"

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

  // Entering and the end of the edits (the code edits share the code
  // handlers), each edit with its own entered text, however the edit ends.
  void edtPanelCodeEnter(QLineEdit* edit);
  void edtPanelCodeExit(QLineEdit* edit, ui::FieldEnd how = ui::FieldEnd::Left);
  void spnRingsNumberEnter();
  void spnRingsNumberExit(ui::FieldEnd how = ui::FieldEnd::Left);

  QLineEdit* edtPanelCode = nullptr;
  QLineEdit* edtPanelAccessCode = nullptr;
  QLineEdit* edtCallbackBypassCode = nullptr;
  QSpinBox* spnRingsNumber = nullptr;
  QCheckBox* chkAnswerMachineBypass = nullptr;
  QProgressBar* prgSendGetAll = nullptr;

  // The run its buttons start.
  WholePanelRun& wholePanel() { return *m_wholePanel; }

 protected:
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;
  void linkSet(Link* link) override { m_wholePanel->setLink(link); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void store(const std::function<void(access::AccessValues&)>& change);
  void storeCode(access::CodeField field, const QString& text);
  // Asks whether the rings may be 0; No brings back `entered`.
  void askRingsZero(int entered, ui::FieldEnd how);
  // The page's own buttons ask first; any other sender has asked already.
  bool asksFirst(QObject* sender) const { return sender && (sender == m_btnGetAll || sender == m_btnSendAll); }
  QPushButton* m_btnGetAll = nullptr;
  QPushButton* m_btnSendAll = nullptr;
  std::unique_ptr<WholePanelRun> m_wholePanel;
  bool m_loading = false;
};

}  // namespace orvane
