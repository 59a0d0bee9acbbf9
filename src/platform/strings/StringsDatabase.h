#pragma once
#include <QString>

namespace orvane::str {
// Start-up of the data module.
inline const QString CustomerDatabaseMissing =
    QStringLiteral("Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων των χρηστών.\nΗ εφαρμογή θα τερματιστεί.");
inline const QString DatabaseOpenFailed = QStringLiteral("Δεν στάθηκε δυνατόν να ανοίξει η βάση δεδομένων \"%1\".");
inline const QString DatabaseFileMissing = QStringLiteral("Το αρχείο \"%1\" δεν βρέθηκε.");
inline const QString DatabaseEngineText = QStringLiteral("Μήνυμα της βάσης δεδομένων: %1");
inline const QString DatabaseSchemaMismatch = QStringLiteral("Ο πίνακας \"%1\" λείπει από τη βάση δεδομένων.");
inline const QString ProgramWillEnd = QStringLiteral("Η εφαρμογή θα τερματιστεί.");
inline const QString DatabaseWriteFailed = QStringLiteral("Δεν στάθηκε δυνατόν να αποθηκευτούν οι αλλαγές στη βάση δεδομένων.");
// The engine ended the open transaction by itself (a full disk, an I/O error).
inline const QString PendingEditsDiscarded =
    QStringLiteral("Οι αλλαγές που δεν είχαν αποθηκευτεί αναιρέθηκαν από τη βάση δεδομένων.");

// Record label of the customers page: "Εγγραφή 2 από 3".
inline const QString RecordLabelRecord = QStringLiteral("Εγγραφή ");
inline const QString RecordLabelOf = QStringLiteral(" από ");

// Option texts stored as column defaults.
inline const QString SmsLanguageGreek = QStringLiteral("ΕΛΛΗΝΙΚΑ");
inline const QString PgmPhoneNone = QStringLiteral("Ανενεργό");
inline const QString CardReaderBuzzerOff = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
inline const QString CardReaderLedOff = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΑ");
inline const QString WirelessSound1 = QStringLiteral("ΗΧΟΣ 1");
inline const QString WirelessEnabled = QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ");
inline const QString WirelessBuzzerAndDisplay = QStringLiteral("ΒΟΜΒΗΤΗΣ ΚΑΙ DISPLAY");
inline const QString WirelessNoAction = QStringLiteral("ΚΑΜΜΙΑ ΕΝΕΡΓΕΙΑ");
inline const QString ChargeCurrent400 = QStringLiteral("400 mA");
}  // namespace orvane::str
