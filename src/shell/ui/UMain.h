#pragma once
// The main window: hosts every page frame, the navigation, the menus and the
// status bar, and carries the services every page reaches through shell().
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ShellServices.h"
#include "platform/ui/LockFocus.h"
#include "platform/ui/PageFrame.h"
#include "shell/Navigation.h"
#include "shell/ui/GridStyles.h"

namespace orvane {

class MainMenus;
class PanelSession;

class TFMain : public QMainWindow, public ShellServices, public PageDirectory {
  Q_OBJECT
 public:
  // What the main window asks of the panel session and the pages. The
  // defaults reach the link page's session and loop over the pages; tests
  // replace them.
  struct Hooks {
    std::function<bool()> connected;                 // a panel is logged in
    std::function<bool()> busy;                      // a transfer or connection attempt runs
    std::function<void()> abort;                     // raises the link's abort flag
    std::function<void(int code)> disconnect;        // ends the connection to the panel
    std::function<void()> closePort;                 // closes the serial port
    std::function<void()> saveSettings;              // every page's saveSettings()
  };

  // Builds the window (the creation sequence) and installs it as the
  // program's shell services.
  explicit TFMain(QWidget* parent = nullptr);
  ~TFMain() override;

  // ---- status bar ----
  QProgressBar* prgActionProgress = nullptr;
  QLabel* stpInfo = nullptr;
  QLabel* gphOnLineStatus = nullptr;
  QLabel* gphRXD = nullptr;
  QLabel* gphTXD = nullptr;

  // The one connection to the panel.
  PanelSession& session() { return *m_session; }
  // Every registered page, in creation order.
  QList<PageFrame*> pages() const override { return m_pages; }
  // A page by its frame name ("frmZones"); null when unknown.
  PageFrame* page(const QString& frameName) const override { return m_frames.value(frameName); }
  // The registered page of a class (TfrmZones); null when there is none.
  template <class T>
  T* pageOf() const {
    for (PageFrame* p : m_pages)
      if (auto* t = qobject_cast<T*>(p)) return t;
    return nullptr;
  }
  bool navigationShown(const QString& frameName) const override;
  bool navigationGroupShown(const QString& group) const override;
  bool pageShown(const QString& frameName) const override;

  QStackedWidget* pagAllPages = nullptr;
  // A tab by name ("tabZones"); null when unknown.
  QWidget* tab(const QString& name) const { return m_tabs.value(name); }
  // A navigation group or item by name ("nvbGroupStatus", "nvbItemZones").
  QWidget* navigationElement(const QString& name) const { return m_nav.value(name); }
  // The navigation bar's groups and items in order.
  const QList<NavGroupDef>& navigation() const { return m_navigation; }
  // Menus and commands by name ("mnuDatabase" is the menu's action).
  QAction* menuAction(const QString& name) const;

  GridStyles cxStyleRepository1;
  Hooks hooks;

  // ---- services ----
  void SetTransferControlsEnabled(QObject* sender, bool enabled, bool connectEnabled);
  void SetCustomerControlsEnabled(bool enabled);
  void ShowStatusText(const QString& text);
  static void SetChildrenEnabled(QWidget* control, bool enabled);
  // The program's version as four numbers joined by "." (from the build).
  static QString GetFileVersionString();
  void LoadCaptions();
  void LoadMenuCaptions();
  QList<QObject*> transferControls() const;
  // Makes a tab the active page (the navigation handlers).
  void showTab(const QString& name);

  // ShellServices
  void setTransferControlsEnabled(QObject* sender, bool enabled, bool connectEnabled) override {
    SetTransferControlsEnabled(sender, enabled, connectEnabled);
  }
  void lockTransferControlsInPlace(QObject* sender, PressUnderLock press) override;
  void setCustomerControlsEnabled(bool enabled) override { SetCustomerControlsEnabled(enabled); }
  void showStatusText(const QString& text) override { ShowStatusText(text); }
  void setProgress(int percent) override;
  void setRecordLabel(const QString& text) override;
  bool mainWindowExists() const override { return true; }
  void showCustomersPage() override { showTab(QStringLiteral("tabCustomers")); }
  void raiseAbort() override;
  quint64 customerGeneration() const override;
  bool closing() const override { return m_closeBegun; }

  // ---- menu commands ----
  void mnuSaveClick();
  void mnuExitClick() { close(); }
  void mnuConnectClick();
  void mnuDisconnectClick();
  void mnuAbortClick() { raiseAbort(); }
  void mnuGetAllClick();
  void mnuSendAllClick();
  void mnuOpenUserClick();
  void mnuOpenInstallerClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void FormClose();
  void FormDestroy();
  void buildStatusBar();
  QWidget* buildNavigation();
  // The one list of pages: each line creates and registers one frame.
  void registerPages();
  void addPage(PageFrame* frame);
  // The pages by their navigation items' order, then the others.
  QList<PageFrame*> pagesInNavigationOrder() const;
  void createTabs();
  void initFrames();
  void applyRights();
  void collectTransferControls();
  void alignTallBoxes();
  // Exit as the link's wait and the held customer allow.
  void showExitAllowed();
  // The first control of the page shown takes the focus (the window's
  // first show, after the operator's login).
  void focusShownPage();
  void registerDisplayFont();
  // A bus power supply answered the login: what it does not have disappears.
  void applyPowerSupplyOnly();
  // The status page's wireless receiver bit: the wireless page's item, and
  // a window showing that page moves to the status page.
  void applyWirelessReceiver(bool present);
  void onTabShown(int index);
  void markShownNavigationItem();

  // What the transfer lock switches (SetTransferControlsEnabled switches it
  // under the lock's focus rule).
  QList<ui::LockSwitch> transferSwitches(QObject* sender, bool enabled, bool connectEnabled) const;

  // The steps after a login: the zone map, then one status poll.
  void afterLogin();

  PanelSession* m_session = nullptr;
  QList<PageFrame*> m_pages;
  QMap<QString, PageFrame*> m_frames;
  QMap<QString, QWidget*> m_tabs;
  QMap<QString, QWidget*> m_nav;
  // The navigation bar's groups and items, the pages' items among them.
  QList<NavGroupDef> m_navigation;
  std::unique_ptr<MainMenus> m_menus;
  // A page's transfer control, and its page, whose share shown is what a
  // press on it moves.
  struct Control {
    QPointer<QObject> object;
    TransferRole role;
    QPointer<PageFrame> page;
  };
  QList<Control> m_transfer;
  QWidget* m_shownTab = nullptr;
  bool m_activated = false;
  bool m_closing = false;
  // From the first close request until the close is refused (the save
  // question's Cancel) or done.
  bool m_closeBegun = false;
  bool m_waitRunning = false;  // the link waits for a reply (Close greyed)
  int m_fontId = -1;
  QString m_fontFamily;
  ShellServices* m_previousShell = nullptr;
};

// The one main window (null before it is created and after it is gone).
extern TFMain* FMain;

}  // namespace orvane
