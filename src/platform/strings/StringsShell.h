/*
 * Holds the Greek captions, hints, labels and messages for the main window, navigation tree,
 * system-information tab, status bar, main menu, login and first-start dialogs, placeholder pages
 * and message-box buttons, as inline const QString constants in orvane::str. Because they are
 * inline, every file that includes the header shares one object per name rather than getting its
 * own copy. Several texts are templates with %1 and %2 markers for QString::arg. The stopped-run
 * messages are built from smaller pieces: share names wrapped in qualifiers, turned into list
 * items, then passed in as %2.
 */
#pragma once
#include <QString>

namespace orvane::str {
// Main window
inline const QString MainTitle = QStringLiteral("Πρόγραμμα Διαχείρισης Πινάκων Orvane");
// Starts with a space and holds no number, so it only reads right once text is joined before it
// and a version after it; on its own it shows as " v".
inline const QString MainTitleVersion = QStringLiteral(" v");

// Navigation groups and items
inline const QString NavGroupCustomers = QStringLiteral("Πελάτες");
inline const QString NavItemCustomers = QStringLiteral("Στοιχεία πελατών");
inline const QString NavGroupStatus = QStringLiteral("Κατάσταση Συστήματος");
// Differs from NavGroupStatus only in the case of its second word, so the group and its item can
// be told apart by text.
inline const QString NavItemStatus = QStringLiteral("Κατάσταση συστήματος");
inline const QString NavItemEvents = QStringLiteral("Συμβάντα συστήματος");
inline const QString NavItemSystemInfo = QStringLiteral("Πληροφορίες συστήματος");
inline const QString NavGroupSettings = QStringLiteral("Ρυθμίσεις Πίνακα");
inline const QString NavItemParameters = QStringLiteral("Παράμετροι πίνακα");
inline const QString NavItemTimes = QStringLiteral("Προγραμματισμός χρόνων");
inline const QString NavItemZones = QStringLiteral("Προγραμματισμός ζωνών");
inline const QString NavItemCodes = QStringLiteral("Προγραμματισμός κωδικών");
// The apostrophe in "PGM's" is part of the shown text.
inline const QString NavItemPGM = QStringLiteral("Προγραμματισμός PGM's");
inline const QString NavItemPhones = QStringLiteral("Προγραμματισμός τηλεφώνων");
inline const QString NavItemEncoder = QStringLiteral("Παράμετροι κωδικοποιητή");
// The doubled ampersand shows as one.
inline const QString NavItemGPRS = QStringLiteral("Προγραμματισμός GPRS && TCP/IP");
inline const QString NavItemEventsPhones = QStringLiteral("Ενημέρωση με SMS");
inline const QString NavItemDownload = QStringLiteral("Ρυθμίσεις πρόσβασης");
inline const QString NavGroupPeripherals = QStringLiteral("Περιφερειακά");
inline const QString NavItemCardReaders = QStringLiteral("Προγραμματισμός καρταναγνωστών");
inline const QString NavItemWireless = QStringLiteral("Ασύρματα περιφερειακά");
inline const QString NavItemPowerSupply = QStringLiteral("Τροφοδοτικά bus");
inline const QString NavGroupModem = QStringLiteral("Επικοινωνία");
inline const QString NavItemCommunication = QStringLiteral("Ρυθμίσεις επικοινωνίας");
inline const QString NavGroupAccess = QStringLiteral("Πρόσβαση");
inline const QString NavItemUsers = QStringLiteral("Δικαιώματα χρηστών");
inline const QString NavGroupStations = QStringLiteral("Κέντρα Λήψης Σημάτων");
// Has the same text as NavGroupStations and StationsTop, but is a separate constant, so changing
// one leaves the others as they are.
inline const QString NavItemStations = QStringLiteral("Κέντρα Λήψης Σημάτων");
inline const QString NavGroupTemplates = QStringLiteral("Πρότυπα Ρυθμίσεων");
inline const QString NavItemTemplates = QStringLiteral("Πρότυπα");
inline const QString NavGroupTalvo = QStringLiteral("TALVO");
inline const QString NavItemTalvo = QStringLiteral("TALVO Settings");

// System-information tab
inline const QString SysInfoTop = QStringLiteral("Πληροφορίες συστήματος");
// The two leading spaces are part of the text and are shared by the other section headings here
// (Keypads, the network block, Cloud), while the field labels under them have none.
inline const QString SysInfoPanel = QStringLiteral("  Πίνακας");
// Single-value labels end in a colon; the keypad column headers SysInfoKeypadType and
// SysInfoKeypadFirmware below have none.
inline const QString SysInfoType = QStringLiteral("Τύπος:");
inline const QString SysInfoFirmware = QStringLiteral("Έκδοση firmware:");
inline const QString SysInfoKeypads = QStringLiteral("  Πληκτρολόγια");
inline const QString SysInfoKeypad = QStringLiteral("Πληκτρολόγιο");
inline const QString SysInfoKeypadType = QStringLiteral("Τύπος");
inline const QString SysInfoKeypadFirmware = QStringLiteral("Έκδοση firmware");
inline const QString SysInfoQavix = QStringLiteral("  Qavix");
inline const QString SysInfoIP = QStringLiteral("IP:");
inline const QString SysInfoMask = QStringLiteral("Mask:");
inline const QString SysInfoGateway = QStringLiteral("Gateway:");
inline const QString SysInfoExternalIP = QStringLiteral("Εξωτερική IP:");
inline const QString SysInfoCloud = QStringLiteral("  Cloud");
inline const QString SysInfoCloudActivated = QStringLiteral("Ενεργοποιημένο:");
inline const QString SysInfoCloudID = QStringLiteral("Cloud ID:");

// Status bar
inline const QString StatusOffLine = QStringLiteral("OFF LINE");
inline const QString StatusRXD = QStringLiteral("RXD");
inline const QString StatusTXD = QStringLiteral("TXD");
inline const QString StatusProgress = QStringLiteral("Πρόοδος");
inline const QString StatusText = QStringLiteral("Κατάσταση");

// Main menu: captions and hints
inline const QString MnuFile = QStringLiteral("Αρχείο");
inline const QString MnuSave = QStringLiteral("Αποθήκευση");
inline const QString MnuSaveHint = QStringLiteral("Αποθήκευση όλων των αλλαγών");
inline const QString MnuExit = QStringLiteral("Έξοδος");
inline const QString MnuExitHint = QStringLiteral("Έξοδος από το πρόγραμμα");
inline const QString MnuProgramming = QStringLiteral("Προγραμματισμοί");
inline const QString MnuParameters = QStringLiteral("Παράμετροι");
inline const QString MnuTimes = QStringLiteral("Χρόνοι");
inline const QString MnuZones = QStringLiteral("Ζώνες");
inline const QString MnuCodes = QStringLiteral("Κωδικοί");
inline const QString MnuPGM = QStringLiteral("PGM");
inline const QString MnuPhones = QStringLiteral("Τηλέφωνα");
inline const QString MnuEncoder = QStringLiteral("Κωδικοποιητής");
inline const QString MnuGPRS = QStringLiteral("GPRS");
inline const QString MnuEventsPhones = QStringLiteral("Ενημέρωση");
inline const QString MnuEventsPhonesHint = QStringLiteral("Ενημέρωση SMS");
inline const QString MnuDownload = QStringLiteral("Πρόσβαση");
inline const QString MnuEvents = QStringLiteral("Συμβάντα");
inline const QString MnuCommunication = QStringLiteral("Επικοινωνία");
inline const QString MnuComSettings = QStringLiteral("Ρυθμίσεις");
inline const QString MnuComSettingsHint = QStringLiteral("Ρυθμίσεις επικοινωνίας");
inline const QString MnuConnect = QStringLiteral("Σύνδεση");
inline const QString MnuConnectHint = QStringLiteral("Σύνδεση με πίνακα");
inline const QString MnuConnectModem = QStringLiteral("Σύνδεση μέσω modem");
// The parentheses are part of the caption.
inline const QString MnuConnectInterface = QStringLiteral("Απευθείας σύνδεση (μέσω interface)");
inline const QString MnuConnectGPRS = QStringLiteral("Σύνδεση μέσω GPRS");
inline const QString MnuConnectCloud = QStringLiteral("Σύνδεση μέσω Cloud");
// Differs from MnuConnectCloud only in the case of "cloud".
inline const QString MnuConnectCloudHint = QStringLiteral("Σύνδεση μέσω cloud");
inline const QString MnuDisconnect = QStringLiteral("Αποσύνδεση");
inline const QString MnuDisconnectHint = QStringLiteral("Αποσύνδεση από πίνακα");
inline const QString MnuGetAll = QStringLiteral("Λήψη όλων");
inline const QString MnuGetAllHint = QStringLiteral("Λήψη όλων των προγραμματισμών");
inline const QString MnuSendAll = QStringLiteral("Αποστολή όλων");
inline const QString MnuSendAllHint = QStringLiteral("Αποστολή όλων των προγραμματισμών");
inline const QString MnuAbort = QStringLiteral("Ακύρωση");
inline const QString MnuAbortHint = QStringLiteral("Ακύρωση ενέργειας");
inline const QString MnuDatabase = QStringLiteral("Βάση Δεδομένων");
inline const QString MnuDatabaseCompact = QStringLiteral("Συμπίεση");
inline const QString MnuDatabaseCompactHint = QStringLiteral("Συμπίεση βάσης δεδομένων");
inline const QString MnuDatabaseRepair = QStringLiteral("Επισκευή");
inline const QString MnuDatabaseRepairHint = QStringLiteral("Επισκευή βάσης δεδομένων");
inline const QString MnuDatabaseBackup = QStringLiteral("Δημιουργία αντίγραφου ασφαλείας");
inline const QString MnuDatabaseRestore = QStringLiteral("Ανάκτηση αντίγραφου ασφαλείας");
inline const QString MnuHelp = QStringLiteral("Βοήθεια");
inline const QString MnuOpenUser = QStringLiteral("Εγχειρίδιο χρήστη");
inline const QString MnuOpenInstaller = QStringLiteral("Εγχειρίδιο τεχνικού");
inline const QString MnuAbout = QStringLiteral("Περί...");
inline const QString MnuAboutHint = QStringLiteral("Πληροφορίες προγράμματος");
inline const QString MnuUpdate = QStringLiteral("Έλεγχος νέας έκδοσης...");
inline const QString MnuToolbar = QStringLiteral("Εργαλεία");
inline const QString NavBarName = QStringLiteral("Πλοήγηση");

// Get all / Send all confirmations
inline const QString GetAllQuestion = QStringLiteral("Είστε βέβαιοι ότι θέλετε να κάνετε λήψη όλων των προγραμματισμών;");
inline const QString GetAllCaption = QStringLiteral("Επιβεβαίωση λήψης όλων");
inline const QString SendAllQuestion = QStringLiteral("Είστε βέβαιοι ότι θέλετε να κάνετε αποστολή όλων των προγραμματισμών;");
inline const QString SendAllCaption = QStringLiteral("Επιβεβαίωση αποστολής όλων");
// A run that ended before its last page (a lost line, Abort, a page's
// refusal): %1 is the page it stopped at, as the navigation names it.
inline const QString GetAllStopped = QStringLiteral(
    "Η λήψη όλων των προγραμματισμών σταμάτησε στη σελίδα \"%1\". Η σελίδα αυτή και οι επόμενες δεν διαβάστηκαν "
    "από τον πίνακα.");
inline const QString GetAllStoppedCaption = QStringLiteral("Διακοπή λήψης όλων");
// The compiler joins adjacent literals with nothing between them, so the space that ends the first
// piece is what keeps its last word apart from the first word of the second; the same holds for
// GetAllStopped above.
inline const QString SendAllStopped = QStringLiteral(
    "Η αποστολή όλων των προγραμματισμών σταμάτησε στη σελίδα \"%1\". Η σελίδα αυτή και οι επόμενες δεν στάλθηκαν "
    "στον πίνακα.");
inline const QString SendAllStoppedCaption = QStringLiteral("Διακοπή αποστολής όλων");
// The same when some of that page had moved before the stop: %2 is what of
// it moved, one StoppedListItem a line.
inline const QString GetAllStoppedRead = QStringLiteral(
    "Η λήψη όλων των προγραμματισμών σταμάτησε στη σελίδα \"%1\". Από τη σελίδα αυτή διαβάστηκαν από τον "
    "πίνακα μόνο:\n%2\nΤα υπόλοιπα της σελίδας αυτής και οι επόμενες σελίδες δεν διαβάστηκαν.");
// QString::arg fills the lowest-numbered marker first, so a chained .arg(page).arg(list) puts the
// page name in %1 and the list in %2; the "\n" on either side of %2 puts the list on lines of its
// own.
inline const QString SendAllStoppedTaken = QStringLiteral(
    "Η αποστολή όλων των προγραμματισμών σταμάτησε στη σελίδα \"%1\". Από τη σελίδα αυτή ο πίνακας δέχτηκε "
    "μόνο:\n%2\nΤα υπόλοιπα της σελίδας αυτής και οι επόμενες σελίδες δεν στάλθηκαν στον πίνακα.");
// For example, StoppedListItem.arg("Ζώνες") gives "• Ζώνες", one line of the %2 list.
inline const QString StoppedListItem = QStringLiteral("• %1");
// Has a space on each side, so joining "Α" and "Β" with it gives "Α και Β".
inline const QString StoppedAnd = QStringLiteral(" και ");
// A share of the page whose Send ended part-way: the panel acknowledged some
// of its writes; or it acknowledged none, but one went out unanswered. When
// the unanswered write was the share's last, the panel may hold it whole:
// after some acknowledged writes, or as its one write.
inline const QString StoppedPartTaken = QStringLiteral("%1 (ένα μέρος)");
// Used when no write of the share was acknowledged but one went out unanswered, so the panel may
// hold part of it.
inline const QString StoppedPartPerhaps = QStringLiteral("%1 (ίσως ένα μέρος)");
// Example: a share of three writes, where the first two were acknowledged and the third, its last,
// went unanswered, may be held whole.
inline const QString StoppedPartPerhapsWhole = QStringLiteral("%1 (ένα μέρος, ίσως όλο)");
// Example: a share whose one write went unanswered is either held whole or not at all, so it
// carries no "part" wording.
inline const QString StoppedPerhapsWhole = QStringLiteral("%1 (ίσως όλο)");

// Quotes the customers page by name; the quoted text matches NavGroupCustomers and must be changed
// along with it to stay accurate.
inline const QString ConnectNoCustomer =
    QStringLiteral("Για να μπορέσετε να κάνετε κλήση δημιουργήστε καινούργιο πελάτη στη σελίδα \"Πελάτες\".");
inline const QString ConnectNoCustomerCaption = QStringLiteral("Σφάλμα πελατών");

// Login window
inline const QString LoginCaption = QStringLiteral("Orvane Login");
inline const QString LoginUserName = QStringLiteral("Χρήστης");
inline const QString LoginPassword = QStringLiteral("Κωδικός");
inline const QString LoginEnter = QStringLiteral("Είσοδος");
// Reads "Close", unlike the "Άκυρο" used by MsgButtonCancel and FirstAdminCancel.
inline const QString LoginCancel = QStringLiteral("Κλείσιμο");
inline const QString SplashCaption = QStringLiteral("Ostrale");

// First start: the administrator's account
inline const QString FirstAdminCaption = QStringLiteral("Διαχειριστής προγράμματος");
inline const QString FirstAdminIntro = QStringLiteral(
    "Δεν υπάρχει ακόμη κανένας χρήστης. Ορίστε το όνομα και τον κωδικό του διαχειριστή του προγράμματος.");
inline const QString FirstAdminUserName = QStringLiteral("Όνομα χρήστη:");
inline const QString FirstAdminPassword = QStringLiteral("Κωδικός:");
inline const QString FirstAdminRepeat = QStringLiteral("Επανάληψη κωδικού:");
// Same text as MnuSave, kept separate so the dialog button can be renamed on its own.
inline const QString FirstAdminOk = QStringLiteral("Αποθήκευση");
inline const QString FirstAdminCancel = QStringLiteral("Άκυρο");
inline const QString FirstAdminNameMissing = QStringLiteral("Συμπληρώστε το όνομα χρήστη του διαχειριστή.");
inline const QString FirstAdminPasswordMissing = QStringLiteral("Συμπληρώστε τον κωδικό του διαχειριστή.");
// Refers to the password and the repeated-password fields, FirstAdminPassword and
// FirstAdminRepeat.
inline const QString FirstAdminPasswordsDiffer = QStringLiteral("Οι δύο κωδικοί δεν είναι ίδιοι.");
// Reports a failed write to the user store, as opposed to the input checks above it.
inline const QString FirstAdminSaveFailed = QStringLiteral("Δεν στάθηκε δυνατόν να αποθηκευτεί ο διαχειριστής στη βάση χρηστών.");
inline const QString FirstAdminErrorCaption = QStringLiteral("Σφάλμα");

// Transfer and data controls of the pages that only carry the shell's part
inline const QString BtnGet = QStringLiteral("Λήψη");
inline const QString BtnSend = QStringLiteral("Αποστολή");
inline const QString BtnDeleteCard = QStringLiteral("Διαγραφή κάρτας");
inline const QString BtnRestoreSettings = QStringLiteral("Επαναφορά εργοστασιακών");
// Left untranslated, unlike the other button captions.
inline const QString BtnReset = QStringLiteral("Reset");
inline const QString BtnGetEvents = QStringLiteral("Λήψη συμβάντων");
// Same text as MnuAbort.
inline const QString BtnCancelEvents = QStringLiteral("Ακύρωση");
inline const QString BtnDeletePeripherals = QStringLiteral("Διαγραφή περιφερειακών");
inline const QString BtnRestoreWireless = QStringLiteral("Επαναφορά");
inline const QString BtnGPRSbySMS = QStringLiteral("Προγραμματισμός μέσω SMS");
// Placeholder text for pages that carry only these shell controls.
inline const QString PageNotReady = QStringLiteral("Η σελίδα αυτή ετοιμάζεται.");
inline const QString TamperLabel = QStringLiteral("Tamper");
inline const QString ZoneLabel = QStringLiteral("Ζώνη");
inline const QString PhoneConfirmLabel = QStringLiteral("Επιβεβαίωση");

// Buttons of the message boxes
inline const QString MsgButtonOk = QStringLiteral("OK");
// Same text as FirstAdminCancel and InputNameCancel, each kept as a separate constant.
inline const QString MsgButtonCancel = QStringLiteral("Άκυρο");
inline const QString MsgButtonYes = QStringLiteral("Ναι");
inline const QString MsgButtonNo = QStringLiteral("Όχι");
}  // namespace orvane::str
