#pragma once
#include <QObject>
#include <QString>

namespace orvane {

// What the connected panel told us at login, kept by the main window and read
// by every page to choose limits and features.
struct PanelIdentity {
  int firmware = 0;          // FPanelFirmware
  QString firmwareText;      // FPanelFirmwareText
  int model = 0;             // FPanelModel: 0 = 80 zones, 1 = 64, 2 = 32
  QString keypadVersions;    // keypad versions and types, as the status page fills them
  QString keypadTypes;
  QString communicatorType;
  QString communicatorFirmware;
};

// The main window's services as core code sees them. The widgets' main
// window installs itself; without it (tests, tools) a quiet default answers
// so that core code never needs a window.
class ShellServices {
 public:
  virtual ~ShellServices() = default;
  // Locks (Enabled false) or unlocks every page's transfer controls.
  virtual void setTransferControlsEnabled(QObject* sender, bool enabled, bool connectEnabled) {}
  // Enables the data pages' group boxes while a customer exists.
  virtual void setCustomerControlsEnabled(bool enabled) {}
  virtual void showStatusText(const QString& text) {}
  // Status-bar progress, 0 to 100.
  virtual void setProgress(int percent) {}
  // The record label of the customers page ("Εγγραφή 2 από 3").
  virtual void setRecordLabel(const QString& text) {}
  // True once the main window exists.
  virtual bool mainWindowExists() const { return false; }

  PanelIdentity panel;
};

// The installed services (never null).
ShellServices& shell();
// Installs services (nullptr restores the quiet default). Returns the old one.
ShellServices* setShell(ShellServices* services);

}  // namespace orvane
