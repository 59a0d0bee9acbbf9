#pragma once
// The one contract between the main window and a page frame.
//
// How to add a page
// -----------------
// 1. Derive the frame from PageFrame (not QWidget) in src/<area>/ui/UXxx.h and
//    give it its object name ("frmXxx") in the constructor.
// 2. Override placement(): frame and tab names, its navigation item, caption
//    and group, the right (a column of table Access, or every operator:
//    there is no default), the place of InitFrame in the start-up
//    order, the main-menu item that shows it (name, menu, caption, hint),
//    its steps in Get all / Send all (the run's progress at each), and
//    whether it stays for a bus power supply alone (it does not by default).
// 3. Build the controls. A grid is a ui::GridView (a SettingsGrid over a
//    RowsModel for the rows of a settings table) with a ui::BandHeader for
//    two-row captions, and its Edit menu comes from ui::addEditMenu, opened
//    on a cell by ui::popupOnCell (platform/ui/GridView.h). The rest:
//    ui::buttonRow / ui::addTransferButton / ui::addGroupBox, and a
//    labelled control as a row of a form whose caption is bound to it:
//    ui::addForm with ui::addField or ui::addLabelledRow (a list or number
//    box is named by its caption on the bus, never by the value it shows).
//    Transfer buttons are marked by ui::addTransferButton (or
//    markTransferControl); data group boxes that exist only while a customer
//    exists are marked with markCustomerControl. The default
//    transferControls() and customerControls() find the marked children.
//    Controls over the current customer's rows are bound, not wired to
//    writes by hand: a RowBinder or a RowsModel (pages/ui/SettingsBinding.h),
//    or, for a page over one row, the frame OneRowFrame
//    (peripherals/ui/OneRowFrame.h). The binding gives each kind of control
//    its rule of what one edit is; a spin box's typed number is one edit
//    when the typing ends, the value it holds typed again is none, and a
//    Send first takes what is being typed.
//    What the page puts into its fields (the rows, a Get's values, another
//    customer's) is each field's own text from then on: a refused edit falls
//    back to it, never to a text from before. That is the scope
//    ui::ShowingValues (platform/ui/FieldEntry.h), and the ways values are
//    shown open it: the binders and grid models, OneRowFrame::loadRow,
//    reloadOnCustomerChange and a settings frame's reload after a Get. A page
//    that fills fields by hand does it in one function that opens it with
//    its loading flag (`const ui::ShowingValues showing(m_loading);`), and
//    calls that function on every way in (the customer, a Get, a Cancel).
//    Text for the panel keypad's display is a KeypadLineEdit
//    (pages/ui/KeypadTextEdit.h): typing, pasting and a screen reader's
//    set-text all pass the keypad's one rule, so the field holds only what
//    the keypad shows. A field with checks of its own when its edit ends
//    (a code refused, a number clamped) runs them from ui::onFieldEnd
//    (platform/ui/FieldEntry.h), never from a focus-out or editingFinished
//    handler of its own: that one end is reached by leaving, by a set from
//    outside and by a transfer or Save taking the text, and a check that
//    refuses puts back the field's own text (ui::enteredText).
// 4. Override what applies: InitFrame, tabShow / tabHide, applyPanelModel,
//    applyPowerSupplyOnly, saveSettings, settleBeforeClose, checkBeforeSave,
//    and for a page with panel blocks wholePanelCalls + transfer (the
//    whole-panel transfer calls them with an explicit board, partition or
//    part; they never read which tab the page happens to show). A page with
//    Get and Send buttons derives from TransferFrame (pages/ui/SettingsFrame.h)
//    and gives only run() (and shownScope() when its buttons move what a tab
//    shows): its buttons, transfer() and one whole-panel call come from there,
//    and so does its link (link(), taken from the session; a page whose core
//    moves the blocks hands the core the link in linkSet()). run() moves what
//    its scope names and never reads the tab itself: shownScope() is also
//    what the transfer lock holds a press that waits to (a press made during
//    the status poll is refused when it would move another board, block or
//    partition by the time it acts).
//    What it needs of another page, or offers one, goes through the session
//    too (its zone map, its status poll, the menu's Connect or Get all), and
//    a page reaches the others by name through directory().
// 5. Register it once in TFMain::registerPages (src/shell/ui/UMain.cpp):
//        addPage(new TfrmXxx);
//    The main window creates its tab, its navigation and menu items and
//    their captions, the rights, the transfer and customer locks, the model
//    table and the close from that one line, and gives the page the rules
//    every page shares (applyPageRules), for the controls it makes later
//    too. Beyond the registration it
//    names only the customers page it opens on, the wireless page that a
//    panel without a receiver leaves, and the zones page's clipboard, which
//    it sets to the zones page's defaults at start-up.
//    The navigation bar shows its item in its group after the items of the
//    pages registered before it, and its right hides item and page; a page
//    of the whole-panel transfer names its steps in its placement too.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "platform/ShellServices.h"

namespace orvane {

class PageFrame;
class PanelSession;

// The other pages as one page sees them, without the main window: the
// whole-panel transfer runs over them. The main window gives it to every
// page it registers.
class PageDirectory {
 public:
  virtual ~PageDirectory() = default;
  // A page by its frame name ("frmZones"); null when there is none.
  virtual PageFrame* page(const QString& frame) const = 0;
  // Every page, in the order they were registered.
  virtual QList<PageFrame*> pages() const = 0;
  // Whether the page's navigation item shows now (rights, the kind of panel).
  virtual bool navigationShown(const QString& frame) const = 0;
  // Whether a navigation group shows now ("nvbGroupPeripherals").
  virtual bool navigationGroupShown(const QString& group) const = 0;
  // Whether the window shows the page's tab now.
  virtual bool pageShown(const QString& frame) const = 0;
};

// One step of Get all and Send all: where the run's progress bar stands
// when it begins, and which group of the page's calls it makes (the zones
// page moves its boards' settings first, then their descriptions).
struct WholePanelPlace {
  int getPercent = 0;
  int sendPercent = 0;
  int part = -1;  // -1: every call the page offers
};

// A main-menu item that shows the page.
struct PageMenuItem {
  QString name;     // "mnuZones"; empty for none
  QString menu;     // the menu it joins, after the items before it: "mnuProgramming"
  QString caption;
  QString hint;     // its tool tip
};

// Where a frame lives in the main window.
struct PagePlacement {
  QString frame;       // "frmZones"
  QString tab;         // "tabZones"
  QString navItem;     // "nvbItemZones"; empty when no navigation item shows it
  QString navCaption;  // the navigation item's caption
  // The navigation group the item joins ("nvbGroupSettings"), after the
  // items of the pages registered before it.
  QString navGroup;
  // The right of table Access that shows the page and its item and moves
  // it in Get all and Send all, or PageRight::everyOperator(). Required:
  // a placement that names neither does not compile.
  PageRight right;
  // Position of InitFrame in the start-up sequence (lower first); the
  // option-name tables a page fills there are read by later set-ups and by
  // the new-customer defaults.
  int initOrder = 100;
  PageMenuItem menuItem = {};  // none by default
  // Its steps in Get all and Send all (none: it takes no part). The run
  // goes through the steps of every page in the order of their Get percent.
  QList<WholePanelPlace> wholePanel = {};
  // Its steps are also skipped while its navigation item is hidden.
  bool wholePanelNeedsNavItem = false;
  // Whether its navigation and menu items stay when a bus power supply
  // answered the login on its own. Such a unit has no programming,
  // communicator or event log, so a page stays only when it says it serves one.
  bool keptForPowerSupplyAlone = false;
};

enum class TransferDirection { Get, Send };

// One call of a page's Get or Send, fixed before it runs: the whole-panel
// transfer names the board, partition or part instead of switching tabs.
struct TransferScope {
  QObject* sender = nullptr;  // the control that asked (none for the whole-panel run)
  int board = -1;             // zones: board 0 (main) to 4
  int partition = -1;         // weekly schedules: partition 0 to 3
  int part = -1;              // the page's own numbering of its blocks groups
  // What the call moves, in the words of a whole-panel run that stopped on
  // the page: its own share first ("Προγραμματισμός ζωνών πίνακα"; none:
  // the page as a whole), then what it moves along with other calls of the
  // page (the zone numbering every board's settings carry).
  QStringList what = {};

  // The share alone (board, partition, part), as one value to compare.
  QVariant share() const { return QVariantList{board, partition, part}; }
};

// What one call of a page's transfer() came to: true when every block of
// the call moved. endsRun: the call stopped with an error that ends the
// whole-panel run making it (the rest of the run is skipped). A call that
// did not move whole may still have given the panel some of its writes: how
// many the panel acknowledged, and how many more went out without an answer
// (taken or not, nobody knows), and whether that unanswered write was the
// call's last (the panel may then hold the call whole). A Get keeps nothing
// of a call that did not move whole.
struct TransferDone {
  bool moved = false;
  bool endsRun = false;
  int writesAcknowledged = 0;
  int writesUnanswered = 0;
  bool lastWriteUnanswered = false;
  explicit operator bool() const { return moved; }
};

struct LockedControl {
  QObject* control = nullptr;
  TransferRole role = TransferRole::Transfer;
};

class PageFrame : public QWidget {
  Q_OBJECT
 public:
  explicit PageFrame(QWidget* parent = nullptr) : QWidget(parent) {}
  ~PageFrame() override = default;

  virtual PagePlacement placement() const = 0;

  // One-time set-up at creation (captions, option-name tables, stored settings).
  virtual void InitFrame() {}
  // The page's tab has become the active page (not when it is merely
  // chosen again while already shown); and it has stopped being it.
  virtual void tabShow() {}
  virtual void tabHide() {}

  // Controls that every panel transfer locks (marked children by default).
  virtual QList<LockedControl> transferControls() const;
  // Controls enabled only while a customer exists (marked children by default).
  virtual QList<QWidget*> customerControls() const;

  // The model table of the login: 0 = 80 zones, 1 = 64, 2 = 32, 3 = the
  // older 80-zone panel.
  virtual void applyPanelModel(int modelRow) {}
  // A bus power supply answered the login on its own.
  virtual void applyPowerSupplyOnly() {}
  // The program-wide panel session (link, connection state); set once at
  // creation, before InitFrame.
  virtual void setSession(PanelSession* session) {}
  // The other pages; set once at creation, before InitFrame.
  void setDirectory(PageDirectory* directory) { m_directory = directory; }
  PageDirectory* directory() const { return m_directory; }
  // Group boxes that fill their page on a screen 1024 pixels high or more.
  virtual QList<QWidget*> tallBoxes() const { return {}; }
  // The seven-segment display font, when it could be registered.
  virtual void applyDisplayFont(const QString& family) {}
  // The data module's record label ("3 / 12"), for the page that shows it.
  virtual void setRecordLabel(const QString& text) {}
  // Save was chosen: false refuses it (the page has shown why).
  virtual bool checkBeforeSave() { return true; }
  // Settings the page keeps in the settings file, written when the program closes.
  virtual void saveSettings() {}
  // The program closes (the save question answered): what the page keeps
  // open is settled.
  virtual void settleBeforeClose() {}

  // The whole-panel transfer: the calls of this page in their order (empty:
  // the page takes no part), and one call.
  virtual QList<TransferScope> wholePanelCalls(TransferDirection direction) const { return {}; }
  virtual TransferDone transfer(TransferDirection direction, const TransferScope& scope) { return {}; }
  // What the page's transfer controls move now: the board, partition or
  // block of the tab shown; none for a page that shows one thing.
  virtual TransferScope shownScope() const { return {}; }

 Q_SIGNALS:
  // The page wants to be the one shown (a menu command that needs its fields).
  void showRequested();

 private:
  PageDirectory* m_directory = nullptr;
};

// The rules every page gets as it is registered, however it built and wired
// its controls: each form row's caption is bound to the control beside it
// (ui::bindRowCaptions), and each number box takes a typed number as one
// edit once the typing ends (ui::typedNumbersEndTheirEdit). The main window
// applies them to every page it registers, before the page's InitFrame; a
// control the page makes afterwards (in InitFrame, when it is shown, for a
// panel model) gets them too, once the event loop turns or before it first
// shows, whichever comes first. Applying them twice changes nothing.
void applyPageRules(PageFrame* page);

// Marks a control enabled only while a customer exists.
void markCustomerControl(QWidget* control);
bool isCustomerControl(const QWidget* control);

}  // namespace orvane
