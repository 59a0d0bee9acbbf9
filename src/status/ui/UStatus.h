#pragma once
// The status page: live state of the connected panel. This unit holds the
// page's header, its tabs (one class each: StatusZonesTab and the others
// beside it) and its bottom bar, and its name tables; the state, the poll
// timer and the commands' flows are the controller's
// (status/StatusController.h), whose signals the page hands to its tabs.
#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "status/StatusController.h"
#include "status/ui/StatusLamps.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

#include "platform/ui/PageFrame.h"

namespace orvane {

class Link;
class StatusBypassTab;
class StatusOperationTab;
class StatusPgmTab;
class StatusPowerTab;
class StatusTimer;
class StatusWirelessTab;
class StatusZonesTab;

class TfrmStatus : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmStatus(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  ~TfrmStatus() override;

  // One-time set-up: captions, peripheral list rows, hints, name tables,
  // control arrays, stored poll interval.
  Q_INVOKABLE void InitFrame() override;
  Q_INVOKABLE void LoadSettings();
  Q_INVOKABLE void SaveSettings();
  // Restarts the poll timer: the next poll one whole interval from now.
  Q_INVOKABLE void RestartStatusTimer();
  Q_INVOKABLE void spnUpdateIntervalChange();
  Q_INVOKABLE void tmrStatusTimer();
  // One status poll (the Get button, the timer, the connect sequence).
  Q_INVOKABLE void btnGetStatusClick(QObject* sender);
  // The twelve arming buttons, the bypass send and the clock update.
  void btnFullArm1Click(int partition, int action);
  Q_INVOKABLE void btnSendBypassClick();
  Q_INVOKABLE void btnUpdateDateTimeClick();
  // The bypass page bytes from the boxes (index = input position).
  QByteArray BuildBypassMask() const;
  // What the bypass boxes ask (index zone - 1).
  status::BypassRequests bypassRequests() const;

  // Decoded replies, through the controller's rules to the controls.
  void showStatus(const status::StatusView& v);
  void showWireless(const std::array<status::WirelessSlotView, status::kWirelessSlots>& v);
  void showPowerSupplies(const std::array<status::SupplyView, 4>& v);

  // The zones page's zone map (entry p = zone at input position p).
  std::function<QByteArray()> zoneMap;
  // Whether the main window shows its peripheral navigation group; the
  // receiver bit shows or hides the wireless tab only then (unset: the
  // page directory is asked; without one, always).
  std::function<bool()> peripheralsShown;
  // The status tabs open on the zones.
  void showZonesTab();
  status::StatusPoll* poll() { return m_controller->poll(); }
  status::StatusController& controller() { return *m_controller; }

  // Connects the page to the link: the link's timer and poll hooks, and the
  // model, power-supply and header signals of its login.
  void setLink(Link* link);
  // Takes the session's link and zone map, and offers its poll for the
  // login and its controller's reports for the system-information page.
  void setSession(PanelSession* session) override;
  // The status part of the login's model table (PanelModelRow as int).
  void applyPanelModel(int row) override;
  // A bus power supply answered the login: only its page stays.
  void applyPowerSupplyOnly() override;
  void tabShow() override;
  void applyDisplayFont(const QString& family) override;
  void saveSettings() override { SaveSettings(); }

  StatusTimer& tmrStatus() { return m_controller->timer(); }

 Q_SIGNALS:
  // A decoding's wireless receiver bit (firmware 0x88 on), reported while
  // the peripheral group shows.
  void wirelessReceiverReported(bool present);

 public:

  // Control arrays (filled by InitFrame, never changed afterwards).
  QList<TGlyphStatus*> ZoneGlyphs;
  QList<TGlyphStatus*> TamperGlyphs;
  QList<QCheckBox*> BypassOnChecks;
  QList<QCheckBox*> BypassOffChecks;
  QList<TGlyphStatus*> WirelessGlyphs;
  // Name tables; MonthNames[1..12], DayNames[1..7] (Monday 1), index 0 empty.
  QStringList MonthNames;
  QStringList DayNames;
  QStringList ArmStateNames;    // 0..7
  QStringList ZoneWiringNames;  // 0..6

 private:
  void buildForm();
  QWidget* buildBottomBar();
  void listen();
  void viewStatus(const status::StatusView& v);
  void viewTabs();
  void viewZoneCount(int zones);

  status::StatusController* m_controller;
  QLabel* lblStatusTop = nullptr;
  QTabWidget* pagStatus = nullptr;
  StatusOperationTab* m_operation = nullptr;
  StatusZonesTab* m_zones = nullptr;
  StatusBypassTab* m_bypass = nullptr;
  StatusPgmTab* m_pgm = nullptr;
  StatusWirelessTab* m_wireless = nullptr;
  StatusPowerTab* m_power = nullptr;
  QLabel* lblDateTimeCaption = nullptr;
  QLabel* lblDateTime = nullptr;
  QPushButton* btnUpdateDateTime = nullptr;
  QLabel* lblUpdateInterval = nullptr;
  QSpinBox* spnUpdateInterval = nullptr;
  QPushButton* btnGetStatus = nullptr;
};

}  // namespace orvane
