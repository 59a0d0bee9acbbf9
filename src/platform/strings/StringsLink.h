/*
 * Greek texts for the link with the panel: exchange errors, login and callback messages, caption
 * suffixes for panel models, connect and disconnect notices, and the labels of the communication
 * page. Each is an inline variable shared by every file that includes the header.
 */
#pragma once
#include <QString>

namespace orvane::str {
// Exchange.
inline const QString LinkOk = QStringLiteral("OK");
inline const QString CommErrors = QStringLiteral("Πολλαπλά λάθη επικοινωνίας με τον πίνακα.");
inline const QString CommErrorsCaption = QStringLiteral("Σφάλματα επικοινωνίας");
inline const QString UserAbort = QStringLiteral("Ακύρωση ενέργειας από χρήστη.");
inline const QString PortNotOpen = QStringLiteral("Η θύρα επικοινωνίας δεν είναι ανοιχτή.");
// These modem words stay in upper-case English, as shown.
inline const QString NoCarrier = QStringLiteral("NO CARRIER");
inline const QString ModemConnected = QStringLiteral("CONNECTED");
inline const QString ModemConnectionFailed = QStringLiteral("CONNECTION FAILED");
inline const QString IncomingCall = QStringLiteral("Εισερχόμενη κλήση...");

// Login.
inline const QString LoginExchange = QStringLiteral("Γίνεται ανταλλαγή κωδικών...");
// The panel code and the access code each have their own message and caption, so the user can tell
// which one was refused.
inline const QString WrongPanelCode = QStringLiteral("Λανθασμένος κωδικός πίνακα.");
inline const QString WrongPanelCodeCaption = QStringLiteral("Λάθος κωδικός πίνακα");
inline const QString WrongAccessCode = QStringLiteral("Λανθασμένος κωδικός πρόσβασης.");
inline const QString WrongAccessCodeCaption = QStringLiteral("Λάθος κωδικός πρόσβασης");
inline const QString DownloadDisabled = QStringLiteral("Η διαδικασία downloading είναι απενεργοποιημένη.");
inline const QString DownloadDisabledCaption = QStringLiteral("Αποτυχία διαδικασίας downloading");
inline const QString NoCommunicator = QStringLiteral("Το περιφερειακό GPRS δεν είναι συνδεδεμένο με τον πίνακα.");
inline const QString NoCommunicatorCaption = QStringLiteral("Σφάλμα περιφερειακού GPRS");
inline const QString CallbackTitle = QStringLiteral("Κλήση Callback");
inline const QString CallbackText = QStringLiteral("Αναμένεται κλήση Callback.");
// Each model text begins with " - ", so it reads as a suffix when placed after another caption.
inline const QString ModelName80 = QStringLiteral(" - V-KOR 80");
inline const QString ModelName64 = QStringLiteral(" - V-KOR 64");
inline const QString ModelName32 = QStringLiteral(" - V-KOR 32");
inline const QString ModelNameOld80 = QStringLiteral(" - Ostrale 80");
inline const QString StatusTopCaption = QStringLiteral("Κατάσταση συστήματος");
inline const QString PanelVersionCaption = QStringLiteral("Version Πίνακα");
// Ends in "v" with no space, ready for a version number to follow.
inline const QString PowerSupplyVersionCaption = QStringLiteral("Τροφοδοτικό bus v");
inline const QString MainCaptionBase = QStringLiteral("Πρόγραμμα Διαχείρισης Πινάκων Orvane");

// Connect and disconnect.
inline const QString NoCustomerToCall =
    QStringLiteral("Για να μπορέσετε να κάνετε κλήση δημιουργήστε καινούργιο πελάτη στη σελίδα \"Πελάτες\".");
inline const QString NoCustomerCaption = QStringLiteral("Σφάλμα πελατών");
inline const QString PortUnavailable = QStringLiteral("Η θύρα επικοινωνίας δεν είναι διαθέσιμη.");
inline const QString PortUnavailableCaption = QStringLiteral("Σφάλμα θύρας");
inline const QString PanelConnected = QStringLiteral("Ο πίνακας συνδέθηκε επιτυχώς.");
inline const QString PanelDisconnected = QStringLiteral("Ο πίνακας αποσυνδέθηκε.");
inline const QString PowerSupplyDisconnected = QStringLiteral("Το τροφοδοτικό bus αποσυνδέθηκε");
inline const QString ConnectedTitle = QStringLiteral("Επιτυχής σύνδεση");
inline const QString InterfaceConnectedText = QStringLiteral("Πραγματοποιήθηκε επιτυχής σύνδεση μέσω του interface.");
inline const QString OnLine = QStringLiteral("ON LINE");
inline const QString OffLine = QStringLiteral("OFF LINE");

// The communication page.
inline const QString ModemTop = QStringLiteral("Ρυθμίσεις επικοινωνίας");
// Four ways to reach the panel: modem, direct, TCP/IP-GPRS and cloud, one per radio button.
inline const QString PanelConnectionGroup = QStringLiteral("Τρόπος σύνδεσης με πίνακα");
inline const QString ModemConnectionRadio = QStringLiteral("Σύνδεση με χρήση modem");
inline const QString DirectConnectionRadio = QStringLiteral("Άμεση σύνδεση");
inline const QString GprsConnectionRadio = QStringLiteral("Σύνδεση μέσω TCP/IP - GPRS");
inline const QString CloudConnectionRadio = QStringLiteral("Σύνδεση μέσω cloud");
inline const QString ComPortSettingsGroup = QStringLiteral("Ρυθμίσεις σύνδεσης μέσω σειριακής θύρας");
inline const QString ComPortLabel = QStringLiteral("Θύρα επικοινωνίας");
inline const QString RefreshPorts = QStringLiteral("Ανανέωση θυρών");
inline const QString BaudRateLabel = QStringLiteral("Ρυθμός μετάδοσης");
inline const QString StatisticsGroup = QStringLiteral("Στατιστικά σύνδεσης");
// Running totals of packets and of errors, shown in the connection statistics group.
inline const QString PacketTotalsLabel = QStringLiteral("Σύνολο πακέτων");
inline const QString ErrorTotalsLabel = QStringLiteral("Σύνολο λαθών");
inline const QString ConnectButton = QStringLiteral("Σύνδεση");
inline const QString DisconnectButton = QStringLiteral("Αποσύνδεση");
inline const QString LinkStateLabel = QStringLiteral("Κατάσταση σύνδεσης");
// Short labels for the receive and transmit lamps.
inline const QString RxLamp = QStringLiteral("RX");
inline const QString TxLamp = QStringLiteral("TX");
}  // namespace orvane::str
