// Greek for the texts of Qt's own dialogs and standard controls that the
// program opens: the file dialog (save as PDF, save the event list), the
// print dialog with its properties, the message boxes' standard buttons and
// the edit and scroll bar menus. Keys are Qt's translation context and
// source text; a text not listed stays as Qt has it (shortcuts such as
// "Alt+Left" must stay untranslated, units such as "%1 KB" read the same).
#include <QByteArray>
#include <QHash>
#include <QTranslator>

#include "shell/ProgramLanguage.h"

namespace orvane {

namespace {

// One row of the table: where Qt asks for a text, what it asks with and what comes back. Lookups
// match all of these exactly, case included.
struct Text {
  // The context Qt passes with the text, such as "QFileDialog". The same English text under two
  // contexts needs two rows, as "Help" shows for QPlatformTheme and QMessageBox.
  const char* context;
  // Qt's English text byte for byte, with its & mark and %1 places. A text that differs in any
  // character, even case, as with "All Files (*)" and "All files (*)", needs its own row.
  const char* source;
  // The text returned as UTF-8. It keeps each %1 place, and its & mark may fall on a different
  // letter than the English one.
  const char* greek;
};

// clang-format off
const Text kTexts[] = {
    // The file dialog and its folder model.
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nΟ φάκελος δεν βρέθηκε.\nΕλέγξτε ότι δόθηκε το σωστό όνομα φακέλου."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nΤο αρχείο δεν βρέθηκε.\nΕλέγξτε ότι δόθηκε το σωστό όνομα αρχείου."},
    {"QFileDialog", "%1 File", "Αρχείο %1"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "Το %1 υπάρχει ήδη.\nΘέλετε να αντικατασταθεί;"},
    {"QFileDialog", "&Choose", "&Επιλογή"},
    {"QFileDialog", "&Delete", "&Διαγραφή"},
    {"QFileDialog", "&New Folder", "&Νέος φάκελος"},
    {"QFileDialog", "&Open", "Άν&οιγμα"},
    {"QFileDialog", "&Rename", "&Μετονομασία"},
    {"QFileDialog", "&Save", "&Αποθήκευση"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "Το '%1' προστατεύεται από εγγραφή.\nΘέλετε να διαγραφεί παρ' όλα αυτά;"},
    {"QFileDialog", "Alias", "Ψευδώνυμο"},
    {"QFileDialog", "All Files (*)", "Όλα τα αρχεία (*)"},
    {"QFileDialog", "All files (*)", "Όλα τα αρχεία (*)"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Θέλετε σίγουρα να διαγραφεί το '%1';"},
    {"QFileDialog", "Back", "Πίσω"},
    {"QFileDialog", "Change to detail view mode", "Προβολή λεπτομερειών"},
    {"QFileDialog", "Change to list view mode", "Προβολή λίστας"},
    {"QFileDialog", "Could not delete directory.", "Ο φάκελος δεν μπόρεσε να διαγραφεί."},
    {"QFileDialog", "Create New Folder", "Δημιουργία νέου φακέλου"},
    {"QFileDialog", "Create a New Folder", "Δημιουργία νέου φακέλου"},
    {"QFileDialog", "Delete", "Διαγραφή"},
    {"QFileDialog", "Detail View", "Λεπτομέρειες"},
    {"QFileDialog", "Directories", "Φάκελοι"},
    {"QFileDialog", "Directory:", "Φάκελος:"},
    {"QFileDialog", "Drive", "Μονάδα δίσκου"},
    {"QFileDialog", "File", "Αρχείο"},
    {"QFileDialog", "File &name:", "Ό&νομα αρχείου:"},
    {"QFileDialog", "File Folder", "Φάκελος αρχείων"},
    {"QFileDialog", "Files", "Αρχεία"},
    {"QFileDialog", "Files of type:", "Αρχεία τύπου:"},
    {"QFileDialog", "Find Directory", "Εύρεση φακέλου"},
    {"QFileDialog", "Folder", "Φάκελος"},
    {"QFileDialog", "Forward", "Εμπρός"},
    {"QFileDialog", "Go back", "Πίσω"},
    {"QFileDialog", "Go forward", "Εμπρός"},
    {"QFileDialog", "Go to the parent directory", "Μετάβαση στον γονικό φάκελο"},
    {"QFileDialog", "List View", "Λίστα"},
    {"QFileDialog", "List of places and bookmarks", "Θέσεις και σελιδοδείκτες"},
    {"QFileDialog", "Look in:", "Αναζήτηση σε:"},
    {"QFileDialog", "My Computer", "Ο υπολογιστής μου"},
    {"QFileDialog", "New Folder", "Νέος φάκελος"},
    {"QFileDialog", "Open", "Άνοιγμα"},
    {"QFileDialog", "Parent Directory", "Γονικός φάκελος"},
    {"QFileDialog", "Recent Places", "Πρόσφατες θέσεις"},
    {"QFileDialog", "Remove", "Αφαίρεση"},
    {"QFileDialog", "Save As", "Αποθήκευση ως"},
    {"QFileDialog", "Shortcut", "Συντόμευση"},
    {"QFileDialog", "Show ", "Εμφάνιση "},
    {"QFileDialog", "Show &hidden files", "Εμφάνιση &κρυφών αρχείων"},
    {"QFileDialog", "Sidebar", "Πλευρική στήλη"},
    {"QFileDialog", "Unknown", "Άγνωστο"},
    {"QFileSystemModel", "%1 bytes", "%1 byte"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation marks.",
     "<b>Το όνομα \"%1\" δεν μπορεί να χρησιμοποιηθεί.</b><p>Δοκιμάστε άλλο όνομα, με λιγότερους χαρακτήρες ή χωρίς "
     "σημεία στίξης."},
    {"QFileSystemModel", "Computer", "Υπολογιστής"},
    {"QFileSystemModel", "Date Modified", "Ημερομηνία τροποποίησης"},
    {"QFileSystemModel", "Invalid filename", "Μη έγκυρο όνομα αρχείου"},
    {"QFileSystemModel", "Kind", "Είδος"},
    {"QFileSystemModel", "My Computer", "Ο υπολογιστής μου"},
    {"QFileSystemModel", "Name", "Όνομα"},
    {"QFileSystemModel", "Size", "Μέγεθος"},
    {"QFileSystemModel", "Type", "Τύπος"},
    {"QAbstractFileIconProvider", "Alias", "Ψευδώνυμο"},
    {"QAbstractFileIconProvider", "Drive", "Μονάδα δίσκου"},
    {"QAbstractFileIconProvider", "File", "Αρχείο"},
    {"QAbstractFileIconProvider", "File Folder", "Φάκελος αρχείων"},
    {"QAbstractFileIconProvider", "Folder", "Φάκελος"},
    {"QAbstractFileIconProvider", "Shortcut", "Συντόμευση"},
    {"QAbstractFileIconProvider", "Unknown", "Άγνωστο"},

    // Standard buttons and message boxes.
    {"QPlatformTheme", "&No", "Ό&χι"},
    {"QPlatformTheme", "&Yes", "&Ναι"},
    {"QPlatformTheme", "Abort", "Τερματισμός"},
    {"QPlatformTheme", "Apply", "Εφαρμογή"},
    {"QPlatformTheme", "Cancel", "Άκυρο"},
    {"QPlatformTheme", "Close", "Κλείσιμο"},
    {"QPlatformTheme", "Discard", "Απόρριψη"},
    {"QPlatformTheme", "Help", "Βοήθεια"},
    {"QPlatformTheme", "Ignore", "Παράβλεψη"},
    {"QPlatformTheme", "N&o to All", "Όχι σε ό&λα"},
    {"QPlatformTheme", "Open", "Άνοιγμα"},
    {"QPlatformTheme", "Reset", "Επαναφορά"},
    {"QPlatformTheme", "Restore Defaults", "Επαναφορά προεπιλογών"},
    {"QPlatformTheme", "Retry", "Επανάληψη"},
    {"QPlatformTheme", "Save", "Αποθήκευση"},
    {"QPlatformTheme", "Save All", "Αποθήκευση όλων"},
    {"QPlatformTheme", "Yes to &All", "Ναι σε ό&λα"},
    {"QGnomeTheme", "&Cancel", "Ά&κυρο"},
    {"QGnomeTheme", "&Close", "&Κλείσιμο"},
    {"QGnomeTheme", "&Save", "&Αποθήκευση"},
    {"QGnomeTheme", "Close without Saving", "Κλείσιμο χωρίς αποθήκευση"},
    {"QMessageBox", "About Qt", "Σχετικά με το Qt"},
    {"QMessageBox", "Help", "Βοήθεια"},
    {"QMessageBox", "Hide Details...", "Απόκρυψη λεπτομερειών..."},
    {"QMessageBox", "Show Details...", "Εμφάνιση λεπτομερειών..."},

    // The edit menus of one-line and multi-line edits, number and date boxes
    // (a box's menu is its line's with its own Select All and steps, whose
    // marks differ from the line's: Ε of Επικόλληση, κ of Αποκοπή), the
    // scroll bar menu.
    {"QAbstractSpinBox", "&Select All", "Επι&λογή όλων"},
    {"QAbstractSpinBox", "&Step up", "&Βήμα πάνω"},
    {"QAbstractSpinBox", "Step &down", "Βήμα κά&τω"},
    {"QLineEdit", "&Copy", "Αντι&γραφή"},
    {"QLineEdit", "&Paste", "&Επικόλληση"},
    {"QLineEdit", "&Redo", "Ακύρωση αναί&ρεσης"},
    {"QLineEdit", "&Undo", "&Αναίρεση"},
    {"QLineEdit", "Cu&t", "Απο&κοπή"},
    {"QLineEdit", "Delete", "Διαγραφή"},
    {"QLineEdit", "Select All", "Επιλογή όλων"},
    {"QWidgetTextControl", "&Copy", "Αντι&γραφή"},
    {"QWidgetTextControl", "&Paste", "&Επικόλληση"},
    {"QWidgetTextControl", "&Redo", "Ακύρωση αναί&ρεσης"},
    {"QWidgetTextControl", "&Undo", "&Αναίρεση"},
    {"QWidgetTextControl", "Copy &Link Location", "Αντιγραφή θέσης &συνδέσμου"},
    {"QWidgetTextControl", "Cu&t", "Απο&κοπή"},
    {"QWidgetTextControl", "Delete", "Διαγραφή"},
    {"QWidgetTextControl", "Select All", "Επιλογή όλων"},
    {"QScrollBar", "Bottom", "Τέλος"},
    {"QScrollBar", "Left edge", "Αριστερό άκρο"},
    {"QScrollBar", "Page down", "Σελίδα κάτω"},
    {"QScrollBar", "Page left", "Σελίδα αριστερά"},
    {"QScrollBar", "Page right", "Σελίδα δεξιά"},
    {"QScrollBar", "Page up", "Σελίδα επάνω"},
    {"QScrollBar", "Right edge", "Δεξί άκρο"},
    {"QScrollBar", "Scroll down", "Κύλιση κάτω"},
    {"QScrollBar", "Scroll here", "Κύλιση εδώ"},
    {"QScrollBar", "Scroll left", "Κύλιση αριστερά"},
    {"QScrollBar", "Scroll right", "Κύλιση δεξιά"},
    {"QScrollBar", "Scroll up", "Κύλιση επάνω"},
    {"QScrollBar", "Top", "Αρχή"},
    {"QTabBar", "Scroll Left", "Κύλιση αριστερά"},
    {"QTabBar", "Scroll Right", "Κύλιση δεξιά"},

    // The print dialog, its properties and its page set-up.
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "Το %1 υπάρχει ήδη.\nΘέλετε να αντικατασταθεί;"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and "
     "make sure ranges do not intersect with each other.",
     "Το %1 δεν ακολουθεί τη σωστή σύνταξη. Χρησιμοποιήστε ',' για να χωρίσετε περιοχές και σελίδες, '-' για να "
     "ορίσετε περιοχές, και φροντίστε οι περιοχές να μην επικαλύπτονται."},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "Το %1 είναι φάκελος.\nΕπιλέξτε άλλο όνομα αρχείου."},
    {"QPrintDialog", "&Options <<", "&Επιλογές <<"},
    {"QPrintDialog", "&Options >>", "&Επιλογές >>"},
    {"QPrintDialog", "&Print", "&Εκτύπωση"},
    {"QPrintDialog", "All Pages", "Όλες οι σελίδες"},
    {"QPrintDialog", "Automatic", "Αυτόματα"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "Κάτω προς τα πάνω, αριστερά προς τα δεξιά"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "Κάτω προς τα πάνω, δεξιά προς τα αριστερά"},
    {"QPrintDialog", "Duplex Settings Conflicts", "Ασυμφωνία ρυθμίσεων διπλής όψης"},
    {"QPrintDialog", "Even Pages", "Ζυγές σελίδες"},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "Στο αρχείο %1 δεν επιτρέπεται η εγγραφή.\nΕπιλέξτε άλλο όνομα αρχείου."},
    {"QPrintDialog", "Invalid Pages Definition", "Μη έγκυρος ορισμός σελίδων"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "Αριστερά προς τα δεξιά, κάτω προς τα πάνω"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "Αριστερά προς τα δεξιά, πάνω προς τα κάτω"},
    {"QPrintDialog", "Local file", "Τοπικό αρχείο"},
    {"QPrintDialog", "Odd Pages", "Μονές σελίδες"},
    {"QPrintDialog",
     "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options off.",
     "Οι επιλογές 'Σελίδες ανά φύλλο' και 'Σύνολο σελίδων' δεν μπορούν να χρησιμοποιηθούν μαζί.\nΑπενεργοποιήστε τη "
     "μία από τις δύο."},
    {"QPrintDialog", "Print", "Εκτύπωση"},
    {"QPrintDialog", "Print To File ...", "Εκτύπωση σε αρχείο ..."},
    {"QPrintDialog", "Print to File (PDF)", "Εκτύπωση σε αρχείο (PDF)"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "Δεξιά προς τα αριστερά, κάτω προς τα πάνω"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "Δεξιά προς τα αριστερά, πάνω προς τα κάτω"},
    {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.",
     "Η τιμή 'Από' δεν μπορεί να είναι μεγαλύτερη από την τιμή 'Έως'."},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Οι ρυθμίσεις διπλής όψης δεν συμφωνούν μεταξύ τους. Θέλετε να διορθωθούν;"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "Πάνω προς τα κάτω, αριστερά προς τα δεξιά"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "Πάνω προς τα κάτω, δεξιά προς τα αριστερά"},
    {"QPrintDialog", "Write PDF file", "Εγγραφή αρχείου PDF"},
    {"QPrintWidget", "&Name:", "Ό&νομα:"},
    {"QPrintWidget", "Location:", "Θέση:"},
    {"QPrintWidget", "Output &file:", "Αρχείο ε&ξόδου:"},
    {"QPrintWidget", "P&roperties", "Ι&διότητες"},
    {"QPrintWidget", "Preview", "Προεπισκόπηση"},
    {"QPrintWidget", "Printer", "Εκτυπωτής"},
    {"QPrintWidget", "Type:", "Τύπος:"},
    {"QPrintSettingsOutput", "Collate", "Σελιδοποίηση"},
    {"QPrintSettingsOutput", "Color", "Έγχρωμη"},
    {"QPrintSettingsOutput", "Color Mode", "Χρώμα"},
    {"QPrintSettingsOutput", "Copies", "Αντίγραφα"},
    {"QPrintSettingsOutput", "Copies:", "Αντίγραφα:"},
    {"QPrintSettingsOutput", "Current Page", "Τρέχουσα σελίδα"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Εκτύπωση διπλής όψης"},
    {"QPrintSettingsOutput", "Duplex Printing", "Εκτύπωση διπλής όψης"},
    {"QPrintSettingsOutput", "Grayscale", "Κλίμακα του γκρι"},
    {"QPrintSettingsOutput", "Long side", "Μακριά πλευρά"},
    {"QPrintSettingsOutput", "Long side binding", "Βιβλιοδεσία στη μακριά πλευρά"},
    {"QPrintSettingsOutput", "None", "Καμία"},
    {"QPrintSettingsOutput", "Off", "Όχι"},
    {"QPrintSettingsOutput", "Options", "Επιλογές"},
    {"QPrintSettingsOutput", "Output Settings", "Ρυθμίσεις εξόδου"},
    {"QPrintSettingsOutput", "Page Set:", "Σύνολο σελίδων:"},
    {"QPrintSettingsOutput", "Pages", "Σελίδες"},
    {"QPrintSettingsOutput", "Pages from", "Σελίδες από"},
    {"QPrintSettingsOutput", "Print all", "Όλες"},
    {"QPrintSettingsOutput", "Print range", "Περιοχή εκτύπωσης"},
    {"QPrintSettingsOutput", "Reverse", "Αντίστροφη σειρά"},
    {"QPrintSettingsOutput", "Selection", "Επιλογή"},
    {"QPrintSettingsOutput", "Short side", "Κοντή πλευρά"},
    {"QPrintSettingsOutput", "Short side binding", "Βιβλιοδεσία στην κοντή πλευρά"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Δώστε σελίδες ή περιοχές χωρισμένες με κόμματα. Μια περιοχή δίνεται με δύο αριθμούς που χωρίζονται με παύλα. "
     "Π.χ. το 3,5-7,9 τυπώνει τις σελίδες 3, 5, 6, 7 και 9."},
    {"QPrintSettingsOutput", "to", "έως"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Ασυμφωνία σύνθετων επιλογών"},
    {"QPrintPropertiesDialog", "Job Options", "Επιλογές εργασίας"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Ασυμφωνία ρυθμίσεων σελίδας"},
    {"QPrintPropertiesDialog", "Printer Properties", "Ιδιότητες εκτυπωτή"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Οι ρυθμίσεις σελίδας δεν συμφωνούν μεταξύ τους. Θέλετε να διορθωθούν;"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Ορισμένες σύνθετες επιλογές δεν συμφωνούν μεταξύ τους. Θέλετε να διορθωθούν;"},
    {"QPrintPropertiesWidget", "Advanced", "Σύνθετες"},
    {"QPrintPropertiesWidget", "Page", "Σελίδα"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Ορισμένες επιλογές δεν συμφωνούν μεταξύ τους. Διορθώστε τις."},
    {"QPageSetupWidget", "Centimeters (cm)", "Εκατοστά (cm)"},
    {"QPageSetupWidget", "Custom", "Προσαρμογή"},
    {"QPageSetupWidget", "Height:", "Ύψος:"},
    {"QPageSetupWidget", "Inches (in)", "Ίντσες (in)"},
    {"QPageSetupWidget", "Landscape", "Οριζόντιος"},
    {"QPageSetupWidget", "Margins", "Περιθώρια"},
    {"QPageSetupWidget", "Millimeters (mm)", "Χιλιοστά (mm)"},
    {"QPageSetupWidget", "Orientation", "Προσανατολισμός"},
    {"QPageSetupWidget", "Page Layout", "Διάταξη σελίδας"},
    {"QPageSetupWidget", "Page order:", "Σειρά σελίδων:"},
    {"QPageSetupWidget", "Page size:", "Μέγεθος σελίδας:"},
    {"QPageSetupWidget", "Pages per sheet:", "Σελίδες ανά φύλλο:"},
    {"QPageSetupWidget", "Paper", "Χαρτί"},
    {"QPageSetupWidget", "Paper source:", "Προέλευση χαρτιού:"},
    {"QPageSetupWidget", "Points (pt)", "Στιγμές (pt)"},
    {"QPageSetupWidget", "Portrait", "Κατακόρυφος"},
    {"QPageSetupWidget", "Reverse landscape", "Αντίστροφος οριζόντιος"},
    {"QPageSetupWidget", "Reverse portrait", "Αντίστροφος κατακόρυφος"},
    {"QPageSetupWidget", "Width:", "Πλάτος:"},
    {"QPageSetupWidget", "bottom margin", "κάτω περιθώριο"},
    {"QPageSetupWidget", "left margin", "αριστερό περιθώριο"},
    {"QPageSetupWidget", "right margin", "δεξί περιθώριο"},
    {"QPageSetupWidget", "top margin", "πάνω περιθώριο"},
    {"QCupsJobWidget", "Banner Pages", "Σελίδες διαχωρισμού"},
    {"QCupsJobWidget", "Billing information:", "Στοιχεία χρέωσης:"},
    {"QCupsJobWidget", "Classified", "Διαβαθμισμένο"},
    {"QCupsJobWidget", "Confidential", "Εμπιστευτικό"},
    {"QCupsJobWidget", "Day (06:00 to 17:59)", "Ημέρα (06:00 έως 17:59)"},
    {"QCupsJobWidget", "End:", "Τέλος:"},
    {"QCupsJobWidget", "Hold Indefinitely", "Αναμονή επ' αόριστον"},
    {"QCupsJobWidget", "Job", "Εργασία"},
    {"QCupsJobWidget", "Job Control", "Έλεγχος εργασίας"},
    {"QCupsJobWidget", "Job priority:", "Προτεραιότητα εργασίας:"},
    {"QCupsJobWidget", "Night (18:00 to 05:59)", "Νύχτα (18:00 έως 05:59)"},
    {"QCupsJobWidget", "None", "Καμία"},
    {"QCupsJobWidget", "Print Immediately", "Άμεση εκτύπωση"},
    {"QCupsJobWidget", "Scheduled printing:", "Προγραμματισμένη εκτύπωση:"},
    {"QCupsJobWidget", "Second Shift (16:00 to 23:59)", "Δεύτερη βάρδια (16:00 έως 23:59)"},
    {"QCupsJobWidget", "Secret", "Απόρρητο"},
    {"QCupsJobWidget", "Specific Time", "Συγκεκριμένη ώρα"},
    {"QCupsJobWidget", "Standard", "Κανονικό"},
    {"QCupsJobWidget", "Start:", "Αρχή:"},
    {"QCupsJobWidget", "Third Shift (00:00 to 07:59)", "Τρίτη βάρδια (00:00 έως 07:59)"},
    {"QCupsJobWidget", "Top Secret", "Άκρως απόρρητο"},
    {"QCupsJobWidget", "Unclassified", "Αδιαβάθμητο"},
    {"QCupsJobWidget", "Weekend (Saturday to Sunday)", "Σαββατοκύριακο (Σάββατο έως Κυριακή)"},
    {"QCupsPrinterSupport", "Authentication Needed", "Απαιτείται ταυτοποίηση"},
    {"QCupsPrinterSupport", "Authentication needed to use %1 on %2.", "Απαιτείται ταυτοποίηση για τη χρήση του %1 στο %2."},
    {"QCupsPrinterSupport", "Authentication needed to use %1.", "Απαιτείται ταυτοποίηση για τη χρήση του %1."},
    {"QCupsPrinterSupport", "Password:", "Κωδικός:"},
    {"QCupsPrinterSupport", "Username:", "Όνομα χρήστη:"},
};
// clang-format on

QByteArray keyOf(const char* context, const char* source) {
  // A separator byte between the two parts keeps different pairs apart: context "AB" with source
  // "C" gives a different key from "A" with "BC".
  return QByteArray(context) + '\x04' + QByteArray(source);
}

// A translator that answers from the fixed table instead of a loaded .qm file. Qt asks it with a
// context and a source text; a miss returns an empty string, which Qt takes as no translation, so
// Qt's English text, or a translator installed later, stays in use.
class QtGreekCatalogue : public QTranslator {
 public:
  // Each instance builds its own hash from the whole table once, so a lookup costs one hash probe
  // instead of a scan of several hundred rows.
  explicit QtGreekCatalogue(QObject* parent) : QTranslator(parent) {
    // QHash::insert replaces an existing key, so if a pair were listed twice the later row would
    // win. The stored pointers point into the static table, which lives as long as the program.
    for (const Text& t : kTexts) m_texts.insert(keyOf(t.context, t.source), t.greek);
  }
  // The disambiguation and the plural count are ignored: a text has one Greek form, whatever the
  // count.
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    // A null context or source text gives no translation instead of a lookup.
    if (!context || !sourceText) return {};
    // nullptr is the miss value, so an absent key and a present one can be told apart without a
    // second lookup.
    const char* greek = m_texts.value(keyOf(context, sourceText), nullptr);
    // An empty result leaves Qt free to fall back to its own text.
    return greek ? QString::fromUtf8(greek) : QString();
  }
  // The base class judges emptiness by a loaded file, and this translator never loads one. It
  // reports itself non-empty because its table always holds texts.
  bool isEmpty() const override { return false; }

 private:
  // Keys are the separator-joined context and source from keyOf; values are the Greek literals of
  // the table.
  QHash<QByteArray, const char*> m_texts;
};

}  // namespace

// The caller's parent owns the returned translator and deletes it with itself. Each call makes a
// new, independent instance.
QTranslator* makeQtGreekCatalogue(QObject* parent) { return new QtGreekCatalogue(parent); }

}  // namespace orvane
