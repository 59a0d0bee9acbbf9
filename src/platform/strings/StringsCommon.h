#pragma once
#include <QString>

namespace orvane::str {
inline const QString DatabaseErrorCaption = QStringLiteral("Σφάλμα βάσης δεδομένων");
inline const QString SaveChangesQuestion = QStringLiteral("Θέλετε να αποθηκευτούν οι αλλαγές που έχετε κάνει;");
inline const QString SaveChangesCaption = QStringLiteral("Αποθήκευση αλλαγών");
// A grid's tick as a screen reader speaks it.
inline const QString TickOn = QStringLiteral("Ναι");
inline const QString TickOff = QStringLiteral("Όχι");
}  // namespace orvane::str
