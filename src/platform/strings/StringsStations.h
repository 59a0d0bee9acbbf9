/*
 * Holds the Greek texts for the receiving-centres page and its name-entry dialog: list and field
 * captions, the three numbered phone labels, the new/save/delete buttons, and the delete and
 * save-changes prompts with their captions.
 */
#pragma once
#include <QString>

namespace orvane::str {
// Receiving-centres page.
inline const QString StationsTop = QStringLiteral("Κέντρα Λήψης Σημάτων");
// Heads the list of centres; StationList carries a separately kept caption with similar wording.
inline const QString AvailableStations = QStringLiteral("Διαθέσιμοι κέντρα λήψης σημάτων");
inline const QString StationPhones = QStringLiteral("Τηλέφωνα");
inline const QString StationNotes = QStringLiteral("Σημειώσεις");
inline const QString NewStation = QStringLiteral("Νέο κέντρο");
inline const QString SaveStation = QStringLiteral("Αποθήκευση");
inline const QString DeleteStation = QStringLiteral("Διαγραφή");
inline const QString StationCode = QStringLiteral("Κωδικός");
inline const QString StationName = QStringLiteral("Επωνυμία");
inline const QString StationLastName = QStringLiteral("Επώνυμο υπεύθυνου");
inline const QString StationFirstName = QStringLiteral("Όνομα υπεύθυνου");
inline const QString StationAddress = QStringLiteral("Διεύθυνση");
inline const QString StationTown = QStringLiteral("Πόλη");
inline const QString StationZipCode = QStringLiteral("Ταχ. κώδικας");
inline const QString StationContactPhone = QStringLiteral("Τηλέφωνο επικοινωνίας");
inline const QString StationFax = QStringLiteral("Fax");
// The three phone labels are numbered with Greek ordinal suffixes, 1ο to 3ο.
inline const QString StationPhone1 = QStringLiteral("1ο Τηλέφωνο");
inline const QString StationPhone2 = QStringLiteral("2ο Τηλέφωνο");
inline const QString StationPhone3 = QStringLiteral("3ο Τηλέφωνο");
inline const QString StationList = QStringLiteral("Κέντρα λήψης σημάτων");
// Asks about the centre currently selected; DeleteConfirmCaption supplies its title.
inline const QString DeleteStationQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε να διαγράψετε το επιλεγμένο κέντρο λήψης;");
inline const QString DeleteConfirmCaption = QStringLiteral("Επιβεβαίωση διαγραφής");
// Asks whether to keep changes made to the centres; SaveStationsCaption titles it as a warning.
inline const QString SaveStationsQuestion =
    QStringLiteral("Θέλετε να αποθηκευτούν οι αλλαγές των κέντρων που έχετε κάνει;");
inline const QString SaveStationsCaption = QStringLiteral("Προειδοποίηση");
// The name dialog.
inline const QString InputNameCaption = QStringLiteral("Ονομασία");
// Because these letters are Greek, the text looks like MsgButtonOk's Latin "OK" but does not
// compare equal to it.
inline const QString InputNameOk = QStringLiteral("ΟΚ");  // Greek omicron and kappa
inline const QString InputNameCancel = QStringLiteral("Άκυρο");
// Shown with InvalidNameCaption as its title.
inline const QString InvalidName = QStringLiteral("Λανθασμένη ονομασία!");
inline const QString InvalidNameCaption = QStringLiteral("Σφάλμα ονομασίας");
}  // namespace orvane::str
