#pragma once
// Texts of the database commands, the schema upgrade, the operators page,
// the about box, the update dialog and the manuals.
#include <QString>

namespace orvane::str {

// Compact and repair.
inline const QString MaintInfoCaption = QStringLiteral("Πληροφορία");
// This generic "Error" caption holds the same word as SettingsErrorCaption and
// PeripheralsStoreCaption in the other headers, but each is its own object.
inline const QString MaintErrorCaption = QStringLiteral("Σφάλμα");
inline const QString CompactSucceeded = QStringLiteral("Η συμπίεση της βάσης δεδομένων ήταν επιτυχής.");
inline const QString CompactFailed = QStringLiteral("Παρουσιάστηκε σφάλμα κατά την συμπίεση της βάσης δεδομένων.");
inline const QString RepairSucceeded = QStringLiteral("Η επισκευή της βάσης δεδομένων ήταν επιτυχής");
inline const QString RepairFailed = QStringLiteral("Παρουσιάστηκε σφάλμα κατά την επισκευή της βάσης δεδομένων.");
inline const QString UpgradeFailed =
    QStringLiteral("Παρουσιάστηκε κάποιο σφάλμα κατά τη διάρκεια αναβάθμισης της βάσης δεδομένων.");
inline const QString UpgradeSucceeded = QStringLiteral("Η αναβάθμιση της βάσης δεδομένων πραγματοποιήθηκε με επιτυχία.");
// DatabaseReopenFailed tells the user to close and restart the program, because the customer
// database could not be opened again.
inline const QString DatabaseReopenFailed =
    QStringLiteral("Δεν ήταν δυνατό να ανοίξει ξανά η βάση δεδομένων των πελατών. Κλείστε και ξεκινήστε ξανά το πρόγραμμα.");
// %1 takes the database engine's own message. For example, .arg(text) gives "Μήνυμα βάσης
// δεδομένων: " followed by that text.
inline const QString DatabaseEngineDetail = QStringLiteral("Μήνυμα βάσης δεδομένων: %1");
// The \" escapes put literal double quotes around %1, so the name of the failed step is shown
// quoted.
inline const QString SchemaUpgradeStepFailed = QStringLiteral("Η αναβάθμιση της βάσης δεδομένων σταμάτησε στο βήμα \"%1\".");

// Get all / Send all before the whole-panel transfer exists.
inline const QString WholePanelTransferMissing =
    QStringLiteral("Η λήψη και η αποστολή όλων των προγραμματισμών δεν είναι ακόμη διαθέσιμες σε αυτή την έκδοση.");

// Manuals.
inline const QString ManualMissing = QStringLiteral("Δεν βρέθηκε το εγχειρίδιο:\n%1");
// The two adjacent literals join at compile time into one text: the message, a newline, %1,
// another newline, and then advice to check that a PDF reader is installed.
inline const QString ManualOpenFailed = QStringLiteral("Δεν ήταν δυνατό να ανοίξει το εγχειρίδιο:\n%1\n"
                                                       "Ελέγξτε ότι υπάρχει εγκατεστημένο πρόγραμμα ανάγνωσης PDF.");
// These are bare file names with no directory. One is spelled with an underscore and the other
// with a hyphen, and each must match the file on disk exactly.
inline const QString ManualUserFile = QStringLiteral("OSTRALE_User.pdf");
inline const QString ManualInstallerFile = QStringLiteral("OSTRALE-Installer.pdf");

// Operators page.
inline const QString UsersTop = QStringLiteral("Χρήστες");
inline const QString UsersGroup = QStringLiteral("Δικαιώματα χρηστών");
inline const QString UsersNew = QStringLiteral("Νέος χρήστης");
inline const QString UsersDelete = QStringLiteral("Διαγραφή");
inline const QString UsersSave = QStringLiteral("Αποθήκευση");
inline const QString UsersSetPassword = QStringLiteral("Ορισμός κωδικού...");
inline const QString UsersExitQuestion =
    QStringLiteral("Θέλετε να αποθηκεύσετε τις αλλαγές στα δικαιώματα των χρηστών που έχετε κάνει;");
inline const QString UsersExitCaption = QStringLiteral("Προειδοποίηση");
inline const QString UsersCaption = QStringLiteral("Χρήστες");
inline const QString UsersNameEmpty = QStringLiteral("Το όνομα χρήστη δεν μπορεί να είναι κενό.");
// %1 is placed between escaped double quotes. For example, .arg("admin") gives "...με το όνομα
// \"admin\"."
inline const QString UsersNameTaken = QStringLiteral("Υπάρχει ήδη χρήστης με το όνομα \"%1\".");
// The limit of 64 characters is only part of the wording. This text checks nothing, so changing
// the real limit means editing the sentence too.
inline const QString UsersTooLong = QStringLiteral("Το όνομα και ο κωδικός χρήστη έχουν έως 64 χαρακτήρες.");
inline const QString UsersPasswordEmpty = QStringLiteral("Ο κωδικός χρήστη δεν μπορεί να είναι κενός.");
inline const QString UsersPasswordsDiffer = QStringLiteral("Οι δύο κωδικοί δεν είναι ίδιοι.");
inline const QString UsersAdminOnly = QStringLiteral("Μόνο ο διαχειριστής αλλάζει το όνομα και τον κωδικό του διαχειριστή.");
// UsersNewIncomplete explains that a new user is saved only once it has both a name and a
// password. UsersNewDropped reports that such a user was discarded.
inline const QString UsersNewIncomplete =
    QStringLiteral("Ο νέος χρήστης αποθηκεύεται μόλις αποκτήσει όνομα και κωδικό.");
inline const QString UsersNewDropped =
    QStringLiteral("Ο νέος χρήστης δεν αποθηκεύτηκε, γιατί δεν είχε όνομα και κωδικό.");
// This is a fixed run of six dots, so the text shown is the same whatever the length of the
// password.
inline const QString UsersPasswordSet = QStringLiteral("●●●●●●");
inline const QString UsersPasswordUnset = QStringLiteral("(χωρίς κωδικό)");
inline const QString UsersPasswordDialog = QStringLiteral("Ορισμός κωδικού χρήστη");
inline const QString UsersPasswordNew = QStringLiteral("Νέος κωδικός:");
inline const QString UsersPasswordRepeat = QStringLiteral("Επανάληψη κωδικού:");
inline const QString UsersWriteFailed = QStringLiteral("Η αλλαγή των χρηστών δεν αποθηκεύτηκε.");

// About box.
inline const QString AboutCaption = QStringLiteral("Πληροφορίες προγράμματος");
inline const QString AboutProduct = QStringLiteral("Διαχείριση Πίνακα");
inline const QString AboutTitle = QStringLiteral("Orvane");
inline const QString AboutVersion = QStringLiteral("Έκδοση προγράμματος:");
inline const QString AboutReleaseDate = QStringLiteral("Ημερομηνία έκδοσης:");
// The release date is a fixed literal, not derived from the build. It changes only when it is
// edited here.
inline const QString AboutReleaseDateValue = QStringLiteral("31/1/2024");
inline const QString AboutFooter = QStringLiteral("Orvane - εργαλείο τεχνικού συστημάτων συναγερμού");
inline const QString AboutOk = QStringLiteral("OK");

// Update dialog.
inline const QString UpdateCaption = QStringLiteral("Έλεγχος νέας έκδοσης");
inline const QString UpdateReceive = QStringLiteral("Λήψη");
// UpdateChecking1 ends with a comma and UpdateChecking2 carries on the same sentence.
inline const QString UpdateChecking1 = QStringLiteral("Γίνεται έλεγχος για καινούργια έκδοση,");
inline const QString UpdateChecking2 = QStringLiteral("Παρακαλώ περιμένετε...");
// UpdateCurrent and UpdateNew end in ": " with a trailing space, so a version string can be
// appended directly.
inline const QString UpdateCurrent = QStringLiteral("Τρέχουσα έκδοση προγράμματος: ");
inline const QString UpdateNew = QStringLiteral("Καινούργια έκδοση προγράμματος: ");
inline const QString UpdatePressReceive = QStringLiteral("Πιέστε το πλήκτρο \"Λήψη\" για να λάβετε την νέα έκδοση.");
inline const QString UpdateConnectionError = QStringLiteral("Σφάλμα σύνδεσης με τον server.");
inline const QString UpdateNothingNewer = QStringLiteral("Δεν υπάρχει διαθέσιμη νεότερη έκδοση του προγράμματος.");
inline const QString UpdateCheckFailed = QStringLiteral("Ο έλεγχος για νέα έκδοση απέτυχε: %1");
// The section name in escaped quotes is plain text. Nothing here ties it to the settings file, so
// renaming the section means editing this sentence too.
inline const QString UpdateNotConfigured =
    QStringLiteral("Δεν έχει οριστεί διακομιστής ενημερώσεων (ενότητα \"Update Settings\" του αρχείου ρυθμίσεων).");
inline const QString UpdateDownloading = QStringLiteral("Λήψη νέας έκδοσης...");
inline const QString UpdateSaved = QStringLiteral("Η νέα έκδοση αποθηκεύτηκε στο αρχείο:");
inline const QString UpdateInstallByHand =
    QStringLiteral("Κλείστε το πρόγραμμα και εγκαταστήστε τη νέα έκδοση από αυτό το αρχείο.");
inline const QString UpdateVerified = QStringLiteral("Το αρχείο ελέγχθηκε (SHA-256).");
inline const QString UpdateDownloadFailed = QStringLiteral("Η λήψη της νέας έκδοσης απέτυχε: %1");
// Each reason from here to UpdateCannotSave fills the %1 of UpdateDownloadFailed. For example,
// UpdateDownloadFailed.arg(UpdateServerAnswer.arg(404)) gives "Η λήψη της νέας έκδοσης απέτυχε: ο
// server απάντησε με σφάλμα (404)". Fill the inner %1 first.
inline const QString UpdateChecksumMismatch = QStringLiteral("το αρχείο που λήφθηκε δεν είναι ακέραιο (SHA-256)");
inline const QString UpdateBadControlFile = QStringLiteral("το αρχείο περιγραφής της έκδοσης δεν είναι έγκυρο");
inline const QString UpdateDownloadConnection = QStringLiteral("η σύνδεση με τον server απέτυχε");
inline const QString UpdateServerAnswer = QStringLiteral("ο server απάντησε με σφάλμα (%1)");
// %1 takes the file name that could not be written.
inline const QString UpdateCannotSave = QStringLiteral("δεν ήταν δυνατή η εγγραφή του αρχείου %1");

}  // namespace orvane::str
