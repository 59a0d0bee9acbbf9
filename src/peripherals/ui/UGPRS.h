#pragma once
// The communicator page: the IP/GPRS module's receiving-centre addresses,
// SIM settings, station keys and test periods (tab "Παράμετροι"), the two
// call-back addresses (tab "Callback") and PGM switching by phone (tab
// "PGM"). Every edit goes straight into the current customer's rows
// (tables GPRS, GPRSCallback, PGMPhones); Get and Send move the block of the
// tab shown, through the core in peripherals/CommunicatorTransfer.h.
#include <QWidget>
#include <array>
#include <functional>

#include "link/TransferRunner.h"
#include "peripherals/CommunicatorBlocks.h"
#include "peripherals/CommunicatorSettings.h"
#include "peripherals/CommunicatorTransfer.h"
#include "link/PanelSession.h"
#include "pages/ui/SettingsFrame.h"
#include "platform/ui/FieldEntry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace orvane {

class Link;
class TOctetEdit;

class TfrmGPRS : public TransferFrame {
  Q_OBJECT
 public:
  explicit TfrmGPRS(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: the PGM and language lists, the station presets.
  void InitFrame() override;
  void tabShow() override;
  // The whole-panel transfer: parameters, call-back, PGM by phone, in this
  // order (scope.part is the block), whatever tab is shown.
  QList<TransferScope> wholePanelCalls(TransferDirection direction) const override;
  // The buttons move the block of the tab shown.
  TransferScope shownScope() const override;
  // The SMS dialog borrows the session's serial port for the GSM modem.
  void setSession(PanelSession* session) override {
    m_session = session;
    TransferFrame::setSession(session);
  }
  // The shared digit check of every address and port field (no state of
  // the page is used).
  static bool IsNumericText(const QString& text, bool allowHex);

  // Masks the station keys and the SIM password unless codes are shown.
  Q_INVOKABLE void ApplyShowCodes();

  Q_INVOKABLE void btnGPRSbySMSClick(QObject* sender);

  // Shows the current customer's rows (empty controls without a customer).
  void loadRows();

  QTabWidget* pagGPRS = nullptr;

 protected:
  // One block (scope.part), whatever tab is shown.
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct AddressControls {
    std::array<TOctetEdit*, 4> octets{};
    TOctetEdit* port = nullptr;
    QCheckBox* encryption = nullptr;
    QGroupBox* protocol = nullptr;
    QRadioButton* tcp = nullptr;
    QRadioButton* udp = nullptr;
    QCheckBox* gprs = nullptr;
    QCheckBox* tcpip = nullptr;
  };
  struct StationControls {
    QComboBox* presets = nullptr;
    QLineEdit* key = nullptr;
    QSpinBox* minutes = nullptr;
    QSpinBox* hours = nullptr;
    QLabel* minutesLabel = nullptr;
    QLabel* hoursLabel = nullptr;
  };
  struct CallbackControls {
    std::array<TOctetEdit*, 4> octets{};
    TOctetEdit* port = nullptr;
    std::array<QLineEdit*, gprs::CallbackPhones> phones{};
  };
  struct PhoneControls {
    QComboBox* pgm = nullptr;
    QGroupBox* confirm = nullptr;
    QRadioButton* missedCall = nullptr;
    QRadioButton* sms = nullptr;
  };

  QWidget* buildParametersTab();
  QWidget* buildCallbackTab();
  QWidget* buildPgmTab();
  QGroupBox* buildStation(int station);
  QGroupBox* buildAddress(int address);
  QGroupBox* buildCallback(int entry);
  QGroupBox* buildPhone(int phone);

  // Changes one row of the current customer (only the columns that differ).
  void storeParams(const std::function<void(gprs::CommunicatorParams&)>& change);
  void storeCallback(const std::function<void(gprs::CallbackSettings&)>& change);
  void storePgmPhones(const std::function<void(gprs::PgmPhoneSettings&)>& change);
  void storeColumns(gprs::Block block, const QVariantMap& after);

  void showParams(const gprs::CommunicatorParams& p);
  void showCallback(const gprs::CallbackSettings& c);
  void showPgmPhones(const gprs::PgmPhoneSettings& p);
  void applyTestRule(int station, bool minutesSpin, int value);
  void choosePreset(int station, int index);
  void keyEdited(int station, const QString& text);
  void keyLeft(int station, ui::FieldEnd how);
  void simEdited(QLineEdit* edit, const QString& text, int maxChars);
  void tabShown(int index);
  gprs::Block shownBlock() const;

  PanelSession* m_session = nullptr;
  std::array<AddressControls, gprs::StationAddresses> m_addr;
  std::array<StationControls, 2> m_station;
  std::array<CallbackControls, 2> m_callback;
  std::array<PhoneControls, gprs::PgmPhoneCount> m_phone;
  QLineEdit* edtAPN = nullptr;
  QLineEdit* edtUserName = nullptr;
  QLineEdit* edtPassword = nullptr;
  QCheckBox* chkActivateByAnyPhone = nullptr;
  QComboBox* cmbSMSLanguage = nullptr;
  QPushButton* btnGetGPRS = nullptr;
  QPushButton* btnSendGPRS = nullptr;
  QPushButton* btnGPRSbySMS = nullptr;
  QList<gprs::StationPreset> m_presets;
  bool m_loading = false;
  bool m_storing = false;
};

}  // namespace orvane
