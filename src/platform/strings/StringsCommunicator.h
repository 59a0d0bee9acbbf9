/*
 * Greek texts for the communicator page. They cover its parameter, callback and PGM tabs; each
 * station's IPs, port, encryption and SIM codes; the callback numbers and PGM activation; and the
 * captions and errors of transfers, key checks, SMS programming and the verification dialog.
 * Placeholders %1 and %2 are filled by QString::arg in number order. Every text is an inline
 * variable, so the program holds one instance of each.
 */
#pragma once
#include <QString>

namespace orvane::str {
// Communicator page (IP/GPRS module).
inline const QString GprsTabParameters = QStringLiteral("Παράμετροι");
inline const QString GprsTabCallback = QStringLiteral("Callback");
inline const QString GprsTabPgm = QStringLiteral("PGM");
// The two station groups; the SMS choices further down pair each station with its main or
// alternative IP.
inline const QString GprsStation1 = QStringLiteral("Παράμετροι 1ου Κ.Λ.Σ.");
inline const QString GprsStation2 = QStringLiteral("Παράμετροι 2ου Κ.Λ.Σ.");
inline const QString GprsKnownStations = QStringLiteral("Επιλογή Κ.Λ.Σ.");
inline const QString GprsMainIP = QStringLiteral("Κύρια IP");
inline const QString GprsSecondaryIP = QStringLiteral("Εναλλακτική IP");
inline const QString GprsIP = QStringLiteral("IP");
inline const QString GprsPort = QStringLiteral("Θύρα");
inline const QString GprsEncryption = QStringLiteral("Κρυπτογράφηση");
inline const QString GprsProtocol = QStringLiteral("Πρωτόκολλο");
// The protocol and channel choices are kept in Latin letters, as shown.
inline const QString GprsTcp = QStringLiteral("TCP");
inline const QString GprsUdp = QStringLiteral("UDP");
inline const QString GprsChannel = QStringLiteral("Μέσο μετάδοσης");
inline const QString GprsChannelGprs = QStringLiteral("GPRS");
inline const QString GprsChannelTcpip = QStringLiteral("TCP/IP");
inline const QString GprsKey = QStringLiteral("Κλειδί");
inline const QString GprsEncryptionKey = QStringLiteral("Κλειδί κρυπτογράφησης");
// The periodic test is set either in minutes or in hours.
inline const QString GprsTestPeriod = QStringLiteral("Περιοδικό τεστ (IP polling)");
inline const QString GprsTestMinutes = QStringLiteral("Ανά λεπτά");
inline const QString GprsTestHours = QStringLiteral("Ανά ώρες");
inline const QString GprsSimCodes = QStringLiteral("Κωδικοί GPRS");
inline const QString GprsApn = QStringLiteral("APN");
inline const QString GprsUserName = QStringLiteral("Όνομα χρήστη");
inline const QString GprsPassword = QStringLiteral("Κωδικός");
inline const QString GprsCallbackIP1 = QStringLiteral("Callback IP No 1");
inline const QString GprsCallbackIP2 = QStringLiteral("Callback IP No 2");
inline const QString GprsPhones = QStringLiteral("Τηλέφωνα");
// %1 takes the phone's ordinal number, producing texts such as "1ο Τηλέφωνο".
inline const QString GprsPhoneN = QStringLiteral("%1ο Τηλέφωνο");
// %1 is the channel and %2 the phone's ordinal, in that order.
inline const QString GprsChannelPhone = QStringLiteral("Κανάλι %1 - %2ο Τηλέφωνο");
inline const QString GprsPgmByMissedCall = QStringLiteral("Ενεργοποίηση PGM (μέσω αναπάντητης)");
inline const QString GprsPgm = QStringLiteral("PGM");
inline const QString GprsConfirmation = QStringLiteral("Τρόπος επιβεβαίωσης");
inline const QString GprsConfirmMissedCall = QStringLiteral("Αναπάντητη κλήση");
inline const QString GprsConfirmSms = QStringLiteral("SMS");
inline const QString GprsAnyPhone = QStringLiteral("Ενεργοποίηση από οποιοδήποτε τηλέφωνο (μέσω SMS)");
inline const QString GprsActivate = QStringLiteral("Ενεργοποίηση");
inline const QString GprsSmsLanguage = QStringLiteral("Γλώσσα SMS");
inline const QString GprsBySms = QStringLiteral("Προγραμματισμός με SMS");

// PGM outputs a missed call can switch: "<n> (<board>)".
inline const QString GprsPgmNone = QStringLiteral("Ανενεργό");
inline const QString GprsPgmMainBoard = QStringLiteral("(Κεντρική πλακέτα)");
// %1 is the zone expansion's number.
inline const QString GprsPgmZoneExpansion = QStringLiteral("(Επέκταση ζωνών Νο %1)");
inline const QString GprsPgmExpansion = QStringLiteral("(Επέκταση PGM)");

// Transfer captions.
inline const QString GprsGettingParameters = QStringLiteral("Λήψη προγραμματισμού παραμέτρων GPRS...");
inline const QString GprsSendingParameters = QStringLiteral("Αποστολή προγραμματισμού παραμέτρων GPRS...");
inline const QString GprsGettingCallback = QStringLiteral("Λήψη προγραμματισμού callback GPRS...");
inline const QString GprsSendingCallback = QStringLiteral("Αποστολή προγραμματισμού callback GPRS...");
inline const QString GprsGettingPgmPhones = QStringLiteral("Λήψη προγραμματισμού ενεργοποίησης PGM...");
inline const QString GprsSendingPgmPhones = QStringLiteral("Αποστολή προγραμματισμού ενεργοποίησης PGM...");

// Station keys.
inline const QString GprsKeyErrorCaption = QStringLiteral("Σφάλμα κλειδιού κρυπτογράφησης");
// The key may be changed but not cleared; this text refuses an empty field.
inline const QString GprsKeyEmpty = QStringLiteral("Δεν μπορείτε να διαγράψετε το κλειδί κρυπτογράφησης.");
// 32 hexadecimal digits make a 128-bit key.
inline const QString GprsKeyDigits = QStringLiteral("Το πλήθος των ψηφίων του κλειδιού κρυπτογράφησης πρέπει να είναι 32 (hex).");
// The program key of the settings file is not usable.
inline const QString GprsProgramKeyBad = QStringLiteral(
    "Το κλειδί του προγράμματος (ProgramKey στο τμήμα [Communicator Settings] του αρχείου ρυθμίσεων) "
    "πρέπει να είναι 32 δεκαεξαδικά ψηφία. Διορθώστε το αρχείο ρυθμίσεων και δοκιμάστε ξανά.");
// %1 carries the cipher's own error text.
inline const QString GprsCipherFailed = QStringLiteral("Σφάλμα κρυπτογράφησης κλειδιού: %1");

// SIM texts (APN, user name, password).
inline const QString GprsSimErrorCaption = QStringLiteral("Σφάλμα κωδικών GPRS");
// %1 is the field's label and %2 its maximum length; the # character is refused.
inline const QString GprsSimTextBad = QStringLiteral(
    "Το πεδίο «%1» δέχεται έως %2 λατινικούς χαρακτήρες, ψηφία και σύμβολα, χωρίς τον χαρακτήρα #.");
// Call-back phone numbers.
inline const QString GprsPhoneErrorCaption = QStringLiteral("Σφάλμα τηλεφώνου callback");
// Each number may hold up to 20 digits and commas; the two placeholders are filled in order.
inline const QString GprsPhoneBad = QStringLiteral(
    "Το τηλέφωνο «%1» του %2 δέχεται έως 20 ψηφία και κόμματα.");

// SMS programming dialog.
inline const QString SmsCaption = QStringLiteral("Αποστολή παραμέτρων GPRS μέσω SMS");
inline const QString SmsPhoneGroup = QStringLiteral("Τηλέφωνο για αποστολή SMS");
inline const QString SmsPhone = QStringLiteral("Τηλέφωνο");
inline const QString SmsProgrammingType = QStringLiteral("Επιλογή προγραμματισμού");
// The four SMS programming choices, one for each station with its main or alternative IP.
inline const QString SmsStation1A = QStringLiteral("1ο Κ.Λ.Σ. - Κύρια IP");
inline const QString SmsStation1B = QStringLiteral("1ο Κ.Λ.Σ. - Εναλλακτική IP");
inline const QString SmsStation2A = QStringLiteral("2ο Κ.Λ.Σ. - Κύρια IP");
inline const QString SmsStation2B = QStringLiteral("2ο Κ.Λ.Σ. - Εναλλακτική IP");
inline const QString SmsText = QStringLiteral("Κείμενο SMS");
inline const QString SmsSend = QStringLiteral("Αποστολή");
inline const QString SmsVerify = QStringLiteral("Επαλήθευση");
inline const QString SmsCancel = QStringLiteral("Ακύρωση");
inline const QString SmsProgress = QStringLiteral("Πρόοδος");
inline const QString SmsNoPhone = QStringLiteral("Δεν υπάρχει τηλέφωνο για αποστολή SMS.");
inline const QString SmsNoPhoneCaption = QStringLiteral("Απουσία τηλεφώνου");
inline const QString SmsSendFailed = QStringLiteral("Δεν στάθηκε δυνατόν να γίνει η αποστολή του SMS.");
inline const QString SmsSendFailedCaption = QStringLiteral("Αποτυχία SMS");
inline const QString SmsVerifyFailed =
    QStringLiteral("Δεν στάθηκε δυνατόν να γίνει η επαλήθευση των προγραμματισμών του GPRS.");
inline const QString SmsVerifyFailedCaption = QStringLiteral("Αποτυχία επαλήθευσης");
// The three message-store texts explain why a reply could not be received or told apart from older
// messages. The busy and unknown cases also say that the query was never sent.
inline const QString SmsStoreFull = QStringLiteral(
    "Η μνήμη μηνυμάτων του GSM modem είναι γεμάτη και τα μηνύματά της δεν διαγράφονται, οπότε η απάντηση δεν "
    "μπορεί να παραληφθεί. Διαγράψτε τα μηνύματα της κάρτας SIM του modem και δοκιμάστε ξανά.");
inline const QString SmsStoreBusy = QStringLiteral(
    "Η κάρτα SIM του GSM modem παρέμεινε απασχολημένη και η μνήμη μηνυμάτων της δεν διαβάστηκε, οπότε η απάντηση "
    "δεν θα ξεχώριζε από παλαιότερα μηνύματα. Το ερώτημα δεν στάλθηκε. Περιμένετε λίγο και δοκιμάστε ξανά.");
inline const QString SmsStoreUnknown = QStringLiteral(
    "Το GSM modem δεν έδειξε τι περιέχει η μνήμη μηνυμάτων του, οπότε η απάντηση δεν θα ξεχώριζε από παλαιότερα "
    "μηνύματα. Το ερώτημα δεν στάλθηκε. Διαγράψτε τα μηνύματα της κάρτας SIM του modem και δοκιμάστε ξανά.");
// Digits only, with one optional leading +.
inline const QString SmsBadPhone = QStringLiteral(
    "Το τηλέφωνο για αποστολή SMS δέχεται μόνο ψηφία, με ένα προαιρετικό + στην αρχή.");
// The serial port is held by the panel link, so the user is told to disconnect first.
inline const QString SmsPortInUse = QStringLiteral(
    "Η σειριακή θύρα χρησιμοποιείται από τη σύνδεση με τον πίνακα. Αποσυνδεθείτε πρώτα και δοκιμάστε ξανά.");
inline const QString SmsPortInUseCaption = QStringLiteral("Θύρα σε χρήση");

// Verification dialog.
inline const QString VerifyCaption = QStringLiteral("Επαλήθευση");
inline const QString VerifyResults = QStringLiteral("Αποτελέσματα");
inline const QString VerifyRowIP = QStringLiteral("IP");
inline const QString VerifyRowPort = QStringLiteral("Θύρα");
inline const QString VerifyRowUser = QStringLiteral("Όνομα Χρήστη");
inline const QString VerifyRowPassword = QStringLiteral("Κωδικός");
inline const QString VerifyRowApn = QStringLiteral("APN");
// Verification columns: the panel's values beside the program's, then a result of VerifyMatch or
// VerifyMismatch.
inline const QString VerifyReceived = QStringLiteral("Τιμές Πίνακα");
inline const QString VerifyExpected = QStringLiteral("Τιμές Προγράμματος");
inline const QString VerifyResult = QStringLiteral("Αποτέλεσμα");
inline const QString VerifyMatch = QStringLiteral("Ίδιες τιμές");
inline const QString VerifyMismatch = QStringLiteral("Διαφορετικές τιμές");
inline const QString VerifyOK = QStringLiteral("OK");
}  // namespace orvane::str
