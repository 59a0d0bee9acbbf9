#pragma once
#include <QString>

namespace orvane::str {
// PSTN modem dialogue.
inline const QString ModemInitialising = QStringLiteral("Γίνεται αρχικοποίηση του modem...");
// ModemInitError is the short status form of the failure, and ModemInitErrorBox is the
// full-sentence form of the same failure. They are separate objects, so rewording one leaves the
// other as it is.
inline const QString ModemInitError = QStringLiteral("Σφάλμα αρχικοποίησης modem.");
inline const QString ModemInitErrorBox = QStringLiteral("Δεν στάθηκε δυνατόν να γίνει αρχικοποίηση του modem.");
inline const QString ModemInitErrorCaption = QStringLiteral("Σφάλμα αρχικοποίησης modem");
inline const QString ModemDialling = QStringLiteral("Γίνεται κλήση...");
inline const QString ModemNoPanel = QStringLiteral("Αδυναμία επικοινωνίας με πίνακα.");
inline const QString ModemConnectFailed = QStringLiteral("Το modem δεν μπόρεσε να συνδεθεί με τον πίνακα.");
inline const QString ModemConnectFailedCaption = QStringLiteral("Αποτυχία σύνδεσης");
inline const QString ModemConnectedText = QStringLiteral("Το modem συνδέθηκε επιτυχώς με τον πίνακα.");
// The trailing ellipsis follows the same pattern as ModemInitialising and ModemDialling: these
// texts name a step that is still running rather than a result.
inline const QString AwaitingCallback = QStringLiteral("Αναμένεται κλήση Callback...");
inline const QString UserAbortBox = QStringLiteral("Ακύρωση ενέργειας από τον χρήστη.");
inline const QString UserAbortCaption = QStringLiteral("Ακύρωση ενέργειας");
inline const QString NoPhoneToCall = QStringLiteral("Δεν υπάρχει τηλέφωνο προς κλήση.");
// NoPhoneToCall and NoPhoneCaption cover the case where the number to dial is empty. NoSmsPhone
// further down is the separate text for an SMS with no recipient.
inline const QString NoPhoneCaption = QStringLiteral("Απουσία τηλεφώνου");

// TCP/IP client.
inline const QString InvalidIp = QStringLiteral("Μη έγκυρη IP.");
inline const QString InvalidIpCaption = QStringLiteral("Σφάλμα IP");
// InvalidAddress and InvalidIp are separate texts. One is for a host address and the other is for
// a numeric IP, and each has its own caption.
inline const QString InvalidAddress = QStringLiteral("Μη έγκυρη διέυθυνση.");
inline const QString AddressCaption = QStringLiteral("Σφάλμα διεύθυνσης");
inline const QString NoPort = QStringLiteral("Δεν υπάρχει θύρα σύνδεσης.");
inline const QString NoPortCaption = QStringLiteral("Απουσία θύρας");
inline const QString AddressNotFound = QStringLiteral("Δεν στάθηκε δυνατόν να βρεθεί η διεύθυνση που εισάγατε.");
inline const QString TcpConnectFailed = QStringLiteral("Δεν στάθηκε δυνατόν να επιτευχθεί σύνδεση με τον πίνακα.");
// This holds the same words as ModemConnectFailedCaption, but it is a distinct object, so editing
// one caption does not change the other.
inline const QString TcpConnectFailedCaption = QStringLiteral("Αποτυχία σύνδεσης");
inline const QString GprsConnectedText = QStringLiteral("Πραγματοποιήθηκε επιτυχής σύνδεση μέσω GPRS.");

// Cloud relay.
inline const QString CloudInvalidId = QStringLiteral("Το Cloud ID του πελάτη δεν είναι έγκυρο");
inline const QString CloudInvalidIdCaption = QStringLiteral("Σφάλμα ID");
// CloudDisconnected and CloudRefused end without a full stop, unlike most bodies in this file.
// Code that appends more text to them gets no sentence break.
inline const QString CloudDisconnected = QStringLiteral("Ο πίνακας αποσυνδέθηκε");
inline const QString CloudDisconnectedCaption = QStringLiteral("Αποσύνδεση");
inline const QString CloudRefused = QStringLiteral("Λάθος κωδικοί σύνδεσης");
inline const QString CloudRefusedCaption = QStringLiteral("Αδυναμία σύνδεσης");

// Dynamic IP and wake-up.
inline const QString NoSmsPhone = QStringLiteral("Δεν υπάρχει τηλέφωνο για αποστολή SMS.");
inline const QString SmsFailed = QStringLiteral("Δεν στάθηκε δυνατόν να γίνει η αποστολή του SMS.");
inline const QString SmsFailedCaption = QStringLiteral("Αποτυχία SMS");
inline const QString MissedCallFailed = QStringLiteral("Δεν στάθηκε δυνατόν να πραγματοποιηθεί αναπάντητη κλήση.");
inline const QString MissedCallFailedCaption = QStringLiteral("Σφάλμα αναπάντητης κλήσης");
// This is the one English text in this block. Translating it touches only this object.
inline const QString ServerDisconnected = QStringLiteral("Server disconnected");
// %1 is filled through QString::arg with the port. For example, .arg(5000) gives "...στη θύρα
// 5000. Η θύρα χρησιμοποιείται ήδη ή δεν είναι διαθέσιμη."
inline const QString ListenPortUnavailable =
    QStringLiteral("Δεν στάθηκε δυνατόν να γίνει αναμονή σύνδεσης στη θύρα %1. Η θύρα χρησιμοποιείται ήδη ή δεν είναι διαθέσιμη.");
inline const QString ListenPortUnavailableCaption = QStringLiteral("Σφάλμα θύρας σύνδεσης");
inline const QString NoGsmModem = QStringLiteral("Δεν υπάρχει συνδεδεμένο GSM modem.");
inline const QString NoGsmModemCaption = QStringLiteral("Αποτυχία επικοινωνίας");
inline const QString GsmDialogCaption = QStringLiteral("Αποστολή SMS μέσω GSM Modem...");
inline const QString MissedCallDialogCaption = QStringLiteral("Πραγματοποίηση αναπάντητης κλήσης...");
// This is a general Cancel label, separate from the cancel texts defined in the other string
// headers.
inline const QString CancelButton = QStringLiteral("Ακύρωση");
inline const QString IpLookupCaption = QStringLiteral("Σφάλμα ανάκτησης IP");
inline const QString IpLookupFailed = QStringLiteral("Δεν στάθηκε δυνατόν να γίνει ανάκτηση της εξωτερικής IP.");
// IpEnterPrompt asks the user to type the external IP into the fields below it, and is used when
// the address cannot be fetched automatically (see IpLookupFailed).
inline const QString IpEnterPrompt = QStringLiteral("Παρακαλώ συμπληρώστε στα παρακάτω πεδία την εξωτερική σας IP:");
// IpSendPrompt ends with "e.g.:" and PressOk starts in lower case with "and". Read in order with
// IpSample between them, they form one sentence. IpSample writes xxx for each number of the
// address.
inline const QString IpSendPrompt = QStringLiteral("Παρακαλώ στείλτε την εξωτερική σας IP μέσω SMS, π.χ.:");
inline const QString IpSample = QStringLiteral("IP:xxx.xxx.xxx.xxx:");
inline const QString PressOk = QStringLiteral("και πιέστε το πλήκτρο OK.");
inline const QString SmsDialogCaption = QStringLiteral("Αποστολή SMS");
// SmsSendPrompt and SmsToPhone both end in a colon. Each is read with a value after it: first the
// SMS text, then the phone number.
inline const QString SmsSendPrompt = QStringLiteral("Παρακαλώ στείλτε το παρακάτω SMS:");
inline const QString SmsToPhone = QStringLiteral("στο τηλέφωνο:");
inline const QString WaitingForConnection = QStringLiteral("Αναμονή για σύνδεση...");
}  // namespace orvane::str

namespace orvane::str {
// Communication page: modem, TCP/IP and wake-up controls.
inline const QString VNodeLabel = QStringLiteral("V-NODE");
inline const QString ModemPanelPhoneLabel = QStringLiteral("Τηλέφωνο πίνακα");
inline const QString UpdateFromCustomer = QStringLiteral("Ενημέρωση από την καρτέλα του πελάτη");
// The three speaker modes are off, on until the connection, and always on. VolumeLow to VolumeHigh
// are the three loudness choices, in capitals.
inline const QString SpeakerMuted = QStringLiteral("Μεγάφωνο κλειστό");
inline const QString SpeakerUntilConnection = QStringLiteral("Μεγάφωνο ανοιχτό μέχρι την σύνδεση");
inline const QString SpeakerAlwaysOn = QStringLiteral("Μεγάφωνο μόνιμα ανοιχτό");
inline const QString SpeakerVolumeLabel = QStringLiteral("Ένταση μεγαφώνου");
inline const QString VolumeLow = QStringLiteral("ΧΑΜΗΛΗ");
inline const QString VolumeMedium = QStringLiteral("ΜΕΤΡΙΑ");
inline const QString VolumeHigh = QStringLiteral("ΥΨΗΛΗ");
inline const QString GprsSettingsGroup = QStringLiteral("Ρυθμίσεις σύνδεσης μέσω TCP/IP - GPRS");
// ConnectStaticIP and ConnectDynamicIP are the two connection choices. PanelAddressLabel,
// PanelIPLabel and PortLabel belong to the static case, and DynamicIPPhoneLabel belongs to the
// dynamic case.
inline const QString ConnectStaticIP = QStringLiteral("Σύνδεση σε QAVIX με στατική IP");
inline const QString PanelAddressLabel = QStringLiteral("Διεύθυνση");
inline const QString PanelIPLabel = QStringLiteral("IP QAVIX");
inline const QString PortLabel = QStringLiteral("Θύρα");
inline const QString ConnectDynamicIP = QStringLiteral("Σύνδεση σε Qavix-G με δυναμική IP");
inline const QString DynamicIPPhoneLabel = QStringLiteral("Τηλέφωνο Qavix-G");
// SmsByPhone, SmsByModem and MissedCallRadio are the three ways to wake the panel.
inline const QString SmsByPhone = QStringLiteral("Αποστολή SMS μέσω κινητού τηλεφώνου");
inline const QString SmsByModem = QStringLiteral("Αποστολή SMS μέσω GSM Modem");
inline const QString MissedCallRadio = QStringLiteral("Αναπάντητη κλήση");
inline const QString ModemAddons = QStringLiteral("Πρόσθετα...");
// OctetHint is the hint for a single number box of a dotted IP address.
inline const QString OctetHint = QStringLiteral("Ψηφίο διεύθυνσης IP");
// These four hints name the connection kinds: modem, direct through an interface, GPRS and cloud.
inline const QString HintConnectModem = QStringLiteral("Σύνδεση μέσω modem");
inline const QString HintConnectInterface = QStringLiteral("Απευθείας σύνδεση (μέσω interface)");
inline const QString HintConnectGprs = QStringLiteral("Σύνδεση μέσω GPRS");
inline const QString HintConnectCloud = QStringLiteral("Σύνδεση μέσω Cloud");
}  // namespace orvane::str
