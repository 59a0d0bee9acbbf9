/*
 * Greek texts for the access settings page: its labels and buttons, transfer captions, code-length
 * errors, the zero-rings confirmation and the hidden service page. Each one is a C++17 inline
 * variable, so every translation unit that includes the header shares a single QString.
 */
#pragma once
#include <QString>

namespace orvane::str {
// Access settings page.
inline const QString AccessTop = QStringLiteral("Ρυθμίσεις πρόσβασης");
inline const QString AccessOptions = QStringLiteral("Παράμετροι πρόσβασης");
inline const QString AccessPanelCode = QStringLiteral("Κώδικας πίνακα");
inline const QString AccessAccessCode = QStringLiteral("Κωδικός πρόσβασης");
// Label of the third code; the encoder checks it for 4 digits, just like the panel and access
// codes.
inline const QString AccessCallbackCode = QStringLiteral("Κωδικός παράκαμψης callback");
inline const QString AccessRings = QStringLiteral("Αριθμός κουδουνισμάτων");
inline const QString AccessAnswerMachineBypass = QStringLiteral("Παράκαμψη αυτόματου τηλεφωνητή");
// Get and Send act on this page alone, while the All variants cover every page.
inline const QString AccessGet = QStringLiteral("Λήψη");
inline const QString AccessSend = QStringLiteral("Αποστολή");
inline const QString AccessSendGetAll = QStringLiteral("Αποστολή και λήψη όλων των σελίδων");
inline const QString AccessGetAll = QStringLiteral("Λήψη όλων");
inline const QString AccessSendAll = QStringLiteral("Αποστολή όλων");
inline const QString AccessSendGetAllProgress = QStringLiteral("Πρόοδος αποστολής και λήψης όλων");

// Transfer captions.
inline const QString AccessReading = QStringLiteral("Λήψη προγραμματισμού ρυθμίσεων πρόσβασης...");
inline const QString AccessSending = QStringLiteral("Αποστολή προγραμματισμού ρυθμίσεων πρόσβασης...");

// Leaving a code edit with the wrong number of digits.
inline const QString AccessPanelCodeDigits = QStringLiteral("Ο κωδικός πίνακα πρέπει να περιέχει 4 ψηφία.");
inline const QString AccessPanelCodeDigitsCaption = QStringLiteral("Σφάλμα κωδικού πίνακα");
inline const QString AccessAccessCodeDigits = QStringLiteral("Ο κωδικός πρόσβασης πρέπει να περιέχει 4 ψηφία.");
inline const QString AccessAccessCodeDigitsCaption = QStringLiteral("Σφάλμα κωδικού πρόσβασης");

// The encoder's checks before a Send.
inline const QString AccessEncodePanelCode = QStringLiteral("Το πλήθος των ψηφίων του κωδικού πίνακα πρέπει να είναι 4.");
inline const QString AccessEncodeAccessCode = QStringLiteral("Το πλήθος των ψηφίων του κωδικού πρόσβασης πρέπει να είναι 4.");
inline const QString AccessEncodeCallbackCode =
    QStringLiteral("Το πλήθος των ψηφίων του κωδικού παράκαμψης callback πρέπει να είναι 4.");
// A rule on top of the digit count: every code digit must be hexadecimal, 0-9 or A-F.
inline const QString AccessEncodeNotHex = QStringLiteral("Οι κωδικοί πρέπει να αποτελούνται από δεκαεξαδικά ψηφία (0-9, A-F).");
inline const QString AccessErrorCaption = QStringLiteral("Σφάλμα");

// Lowering the rings to 0.
inline const QString AccessRingsZero = QStringLiteral(
    "Αν ο αριθμός κουδουνισμάτων γίνει 0, στην επόμενη προσπάθεια\nσύνδεσης ο πίνακας δεν θα απαντήσει. Είστε βέβαιοι;");
inline const QString AccessRingsZeroCaption = QStringLiteral("Απενεργοποίηση download");

// Service page (hidden; its default code and show-codes switch are live).
inline const QString ServiceTop = QStringLiteral("TALVO");
inline const QString ServiceDefaultCodeGroup = QStringLiteral("Default κωδικός");
inline const QString ServiceDefaultCode = QStringLiteral("Κωδικός");
inline const QString ServiceBypassCodesGroup = QStringLiteral("Παράκαμψη κωδικών");
inline const QString ServiceBypassCodes = QStringLiteral("Παράκαμψη");
inline const QString ServiceShowCodesGroup = QStringLiteral("Εμφάνιση κωδικών");
inline const QString ServiceShowCodes = QStringLiteral("Εμφάνιση");
inline const QString ServiceModemAnswers = QStringLiteral("Δεδομένα modem");
// Hint for the modem data box: a double click clears its contents.
inline const QString ServiceModemAnswersHint = QStringLiteral("Κάντε διπλό κλικ για να διαγράψετε τα περιεχόμενα.");
// The edit-menu texts stay in English, unlike the page's Greek labels.
inline const QString ServiceUndo = QStringLiteral("Undo");
inline const QString ServiceCut = QStringLiteral("Cut");
inline const QString ServiceCopy = QStringLiteral("Copy");
inline const QString ServicePaste = QStringLiteral("Paste");
inline const QString ServiceDelete = QStringLiteral("Delete");
inline const QString ServiceSelectAll = QStringLiteral("Select All");
}  // namespace orvane::str
