/*
 * Holds Greek labels, hints and messages for the dialog that edits modem templates. These are
 * call-wait times in seconds, tone or pulse dialling, callback ring count, and default or custom
 * initialisation commands and register values. Every text is an inline QString shared by all
 * translation units that include the header.
 */
#pragma once
#include <QString>

namespace orvane::str {
// The modem settings dialog (modem templates).
inline const QString ModemSettingsCaption = QStringLiteral("Ρυθμίσεις modem");
inline const QString BypassAnswerMachine = QStringLiteral("Παράκαμψη αυτόματου τηλεφωνητή");
// The three wait-time labels give their unit, seconds, in the text itself.
inline const QString FirstCallWaitTime = QStringLiteral("Χρόνος αναμονής πρώτης κλήσης (δευτερόλεπτα)");
inline const QString SecondCallWaitTime = QStringLiteral("Χρόνος αναμονής για δεύτερη κλήση (δευτερόλεπτα)");
inline const QString DialSettings = QStringLiteral("Ρυθμίσεις κλήσεων");
inline const QString HangUpTimeout = QStringLiteral("Χρόνος τερματισμού αναπάντητης κλήσης (δευτερόλεπτα)");
// ToneMode and PulseMode are the two dialling choices.
inline const QString ToneMode = QStringLiteral("Τονική επιλογή");
inline const QString PulseMode = QStringLiteral("Παλμική επιλογή");
inline const QString CallBackSettings = QStringLiteral("Ρυθμίσεις callback");
inline const QString CallBackAnswerDials = QStringLiteral("Αριθμός κουδουνισμάτων απάντησης σε callback");
inline const QString ModemTemplates = QStringLiteral("Πρότυπα modem");
inline const QString NewModem = QStringLiteral("Νέο πρότυπο");
inline const QString DeleteModem = QStringLiteral("Διαγραφή");
inline const QString SaveModem = QStringLiteral("Αποθήκευση");
inline const QString InitializeModem = QStringLiteral("Αρχικοποίηση modem");
inline const QString DefaultInitialization = QStringLiteral("Προεπιλεγμένη αρχικοποίηση");
inline const QString CustomInitialization = QStringLiteral("Προσαρμοσμένη αρχικοποίηση");
inline const QString DefaultCommands = QStringLiteral("Προεπιλεγμένες εντολές");
// This is a literal command string that is shown as written. It is not assembled from the other
// fields.
inline const QString DefaultCommandsText = QStringLiteral("E0&D2V1X0&K3 S7=250 S10=255");
inline const QString CustomCommands = QStringLiteral("Προσαρμοσμένες εντολές");
// The hint asks for commands written back to back, with no AT prefix and no spaces. The register
// hint below uses the same rule.
inline const QString CustomCommandsHint = QStringLiteral(
    "Γράψτε τις εντολές συνεχόμενα χωρίς το πρόθεμα ΑΤ και χωρίς κενά μεταξύ των εντολών, π.χ Ε0Κ1Μ1");
inline const QString CustomRegisterValues = QStringLiteral("Προσαρμοσμένες τιμές καταχωρητών");
inline const QString CustomRegisterValuesHint = QStringLiteral(
    "Γράψτε τις τιμές των καταχωρητών συνεχόμενα χωρίς το πρόθεμα ΑΤ και χωρίς κενά μεταξύ τους, π.χ. S7=10S8=20S10=123");
inline const QString ExitModem = QStringLiteral("OK");
inline const QString DeleteModemQuestion = QStringLiteral("Είστε βέβαιοι ότι θέλετε να διαγράψετε το πρότυπο modem;");
// %1 takes the settings file's path or name. For example, .arg(path) places it before "."
inline const QString ModemSettingsWriteFailed =
    QStringLiteral("Δεν στάθηκε δυνατόν να αποθηκευτούν οι ρυθμίσεις στο αρχείο %1.");
}  // namespace orvane::str
