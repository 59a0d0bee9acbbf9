#pragma once
// The hidden service page. Two of its controls are live although the
// operator never sees the page: the default code of the user-codes block
// (the current customer's Technician.DEFAULT_CODE) and the show-codes switch
// that masks or shows the secret codes of the user-codes, communicator and
// access-settings pages.
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QMenu;
class QTextEdit;
class QAction;

#include "platform/ui/PageFrame.h"

namespace orvane {

template <class Row>
class RowBinder;
struct TechnicianRow;

// Masks a code edit (bullets) unless shown, as the show-codes switch says.
void applyCodeMask(QLineEdit* edit, bool shown);

class TfrmTalvo : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmTalvo(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // The page stays out of the navigation; its two boxes other pages read show.
  void InitFrame() override { showServiceBoxes(); }

  // The switch was clicked: the three pages mask or show their codes
  // (each reads the switch through codesShown()).
  Q_INVOKABLE void chkShowCodesClick();
  // The default code as the user-codes block reads and writes it.
  QString defaultCode() const;
  void setDefaultCode(const QString& code);
  // Re-reads the default code of the current customer.
  void loadDefaultCode();

  Q_INVOKABLE void rdtModemAnswersDblClick();
  void PopupMenu1Popup();
  // The two boxes other pages read (bypass codes, show codes) are shown
  // even though the page itself stays out of the navigation.
  void showServiceBoxes();

  QCheckBox* chkShowCodes = nullptr;
  QCheckBox* chkBypassCodes = nullptr;
  QLineEdit* edtDefaultCode = nullptr;
  QTextEdit* rdtModemAnswers = nullptr;
  QMenu* PopupMenu1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  RowBinder<TechnicianRow>* m_technician = nullptr;
  QAction* mnuUndo = nullptr;
  QAction* mnuCut = nullptr;
  QAction* mnuCopy = nullptr;
  QAction* mnuPaste = nullptr;
  QAction* mnuDelete = nullptr;
  QAction* mnuSelectAll = nullptr;
};

}  // namespace orvane
