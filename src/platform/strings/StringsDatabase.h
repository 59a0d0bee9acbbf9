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
}  // namespace orvane::str
