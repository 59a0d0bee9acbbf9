#pragma once
#include <QObject>
#include <QString>
#include <array>
#include <optional>

namespace orvane {

// What the connected panel told us at login, kept by the main window and read
// by every page to choose limits and features.
struct PanelIdentity {
  int firmware = 0;          // firmware number: high nibble major, low nibble minor
  QString firmwareText;      // the same as shown ("5.1")
  int model = 0;             // 0 = 80 zones, 1 = 64, 2 = 32
  // Versions and types of keypads 1 to 8 (index 0 to 7), as the status
  // page's system-information read fills them; "0.00" = no keypad.
  std::array<QString, 8> keypadVersions;
  std::array<QString, 8> keypadTypes;
  QString communicatorType;      // the communicator module's type, as shown
  QString communicatorFirmware;  // and its firmware, as shown
};

// One Boolean right per page, as the operator table holds them (the column
// names are the names of the rights).
enum class Right {
  Customers, Status, Parameters, Times, Zones, Codes, PGM, Phones, Encoder, Download,
  Events, Users, Communication, Stations, Templates, GPRS, EventsPhones, CardReaders,
  Wireless, PowerSupplies
};
constexpr int RightCount = 20;
// The column of table Access that holds a right ("CUSTOMERS", "EVENTSPHONES").
QString rightColumn(Right right);
// Every right, in the operator table's column order.
const std::array<Right, RightCount>& allRights();

// Who may use a page: the operators whose row holds one right, or every
// operator. A page chooses one or the other when it registers; there is no
// default, since a page that chose nothing would be every operator's, in
// the navigation and in Get all and Send all.
class PageRight {
 public:
  // The operators holding `right` (`.right = Right::Zones`).
  constexpr PageRight(Right right) : m_required(right) {}
  // Every operator, whatever the row holds.
  static constexpr PageRight everyOperator() { return PageRight(std::nullopt); }
  // The right the page requires; none: every operator's.
  constexpr std::optional<Right> required() const { return m_required; }

 private:
  constexpr explicit PageRight(std::nullopt_t) {}
  std::optional<Right> m_required;
};

// The logged-in operator and the rights of the operator's row. The one
// instance lives in shell().rights; every page asks it (never whether a
// widget happens to be visible).
class OperatorRights {
 public:
  bool loggedIn() const { return m_accessId >= 0; }
  qint64 accessId() const { return m_accessId; }
  const QString& userName() const { return m_userName; }
  // The administrator is the operator row with the lowest ACCESS_ID: the
  // navigation never restricts it.
  bool isAdministrator() const { return m_administrator; }
  // The right as the operator's row holds it (false when nobody is logged in).
  bool has(Right right) const { return m_rights[int(right)]; }

  void setOperator(qint64 accessId, const QString& userName, bool administrator);
  void set(Right right, bool value) { m_rights[int(right)] = value; }
  void clear() { *this = OperatorRights(); }

 private:
  qint64 m_accessId = -1;
  QString m_userName;
  bool m_administrator = false;
  std::array<bool, RightCount> m_rights{};
};

// Controls that every panel transfer locks. A page marks its own controls
// when it builds them; the main window gathers the marked controls of every
// page and switches them in SetTransferControlsEnabled. A control is any
// QObject with an "enabled" property (a widget or an action).
enum class TransferRole {
  Transfer,        // takes Enabled (Get, Send and action buttons)
  Connect,         // takes ConnectEnabled (the link page's Connect button)
  EventsDownload,  // the event-log download button: takes Enabled and
                   // drives its cancel button
  EventsCancel,    // the event-log cancel button
  EventsDelete,    // the event-log delete button: greyed only while a
                   // transfer holds the link (off line it is still tried)
};
void markTransferControl(QObject* control, TransferRole role = TransferRole::Transfer);
// The role a control was marked with, or nothing.
bool transferRole(const QObject* control, TransferRole* role);

// What a press on the control a lock greyed in place does while the lock
// holds (ui::switchUnderLock).
enum class PressUnderLock {
  // Refused with a beep: the person started the run and sees it going on.
  Refused,
  // Acts once the lock lifts, while it is still the person's (the status
  // poll, which comes by itself).
  Waits,
};

// The main window's services as core code sees them. The widgets' main
// window installs itself; without it (tests, tools) a quiet default answers
// so that core code never needs a window.
class ShellServices {
 public:
  virtual ~ShellServices() = default;
  // Locks (Enabled false) or unlocks every page's transfer controls.
  virtual void setTransferControlsEnabled(QObject* sender, bool enabled, bool connectEnabled) {}
  // Locks them for a run that ends by itself (a page's Get or Send, an
  // action, Get all, the status poll, a connection attempt): the control
  // that holds the focus is greyed with the focus left on it, and a press
  // on it meanwhile is refused or waits for the unlock (ui::switchUnderLock).
  // A lock that lasts (no connection) is setTransferControlsEnabled, which
  // moves the focus on.
  virtual void lockTransferControlsInPlace(QObject* sender, PressUnderLock press) {
    setTransferControlsEnabled(sender, false, false);
  }
  // Enables the data pages' group boxes while a customer exists.
  virtual void setCustomerControlsEnabled(bool enabled) {}
  virtual void showStatusText(const QString& text) {}
  // Status-bar progress, 0 to 100.
  virtual void setProgress(int percent) {}
  // The record label of the customers page ("Εγγραφή 2 από 3").
  virtual void setRecordLabel(const QString& text) {}
  // True once the main window exists.
  virtual bool mainWindowExists() const { return false; }
  // Brings up the customers page (a value of the customer's record that a
  // medium cannot use, before its box).
  virtual void showCustomersPage() {}

  // The link page's abort request (FAbort), raised by the Abort menu and by
  // closing the program.
  virtual void raiseAbort() {}

  // What a press that waits for a lock belongs to besides its page: the
  // customer current when it was made (a count of the changes of the
  // current customer, so that one made current again is another still), and
  // the program, which may have begun to close meanwhile.
  virtual quint64 customerGeneration() const { return 0; }
  virtual bool closing() const { return false; }

  PanelIdentity panel;
  OperatorRights rights;
};

// The installed services (never null).
ShellServices& shell();
// Installs services (nullptr restores the quiet default). Returns the old one.
ShellServices* setShell(ShellServices* services);

}  // namespace orvane
