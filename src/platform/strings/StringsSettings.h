/*
 * Holds the Greek texts of the panel settings pages as shared inline QString objects. Each page
 * section follows one pattern: a ...Top title, group and tab titles, column headers for its
 * tables, validation messages with their own captions, and Get and Send progress texts. Numbered
 * families such as RoutingTab1 to RoutingTab4 or PhonesLabel1 to PhonesLabel3 are separate named
 * objects, not an array, so there is no indexed list here to loop over. Ranges written inside
 * labels, such as "0..255 δευτ.", are wording only and enforce nothing.
 */
#pragma once
#include <QString>

namespace orvane::str {
// Texts of the settings pages: event routing, times, user codes,
// parameters, PGM, phones, reporting.

inline const QString SettingsReadFailed = QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των ρυθμίσεων του πελάτη.");
inline const QString SettingsErrorCaption = QStringLiteral("Σφάλμα");

// --- Event routing ---
inline const QString RoutingTop = QStringLiteral("Ενημέρωση");
// In Qt widgets that handle mnemonics, "&&" shows as a single "&" and a lone "&" would mark a
// shortcut letter. Where mnemonics are not processed, both ampersands appear.
inline const QString RoutingGroup = QStringLiteral("Συμβάντα && τηλέφωνα");
// The SMS language is one setting for all four partitions, unlike the per-partition tabs below.
inline const QString RoutingGroupLanguage =
    QStringLiteral("Επιλογή γλώσσας SMS (κοινός προγραμματισμός για όλα τα τμήματα)");
inline const QString RoutingTab1 = QStringLiteral("Τμήμα 1");
inline const QString RoutingTab2 = QStringLiteral("Τμήμα 2");
inline const QString RoutingTab3 = QStringLiteral("Τμήμα 3");
inline const QString RoutingTab4 = QStringLiteral("Τμήμα 4");
// There are two channels and three phones, which gives six combined names. RoutingBandChannel1 to
// RoutingBandPhone3 give the same parts as separate column headers.
inline const QString RoutingChannel1Phone1 = QStringLiteral("Κανάλι 1 - 1ο Τηλέφωνο");
inline const QString RoutingChannel1Phone2 = QStringLiteral("Κανάλι 1 - 2ο Τηλέφωνο");
inline const QString RoutingChannel1Phone3 = QStringLiteral("Κανάλι 1 - 3ο Τηλέφωνο");
inline const QString RoutingChannel2Phone1 = QStringLiteral("Κανάλι 2 - 1ο Τηλέφωνο");
inline const QString RoutingChannel2Phone2 = QStringLiteral("Κανάλι 2 - 2ο Τηλέφωνο");
inline const QString RoutingChannel2Phone3 = QStringLiteral("Κανάλι 2 - 3ο Τηλέφωνο");
inline const QString RoutingBandEventNumber = QStringLiteral("Αριθμός συμβάντος");
inline const QString RoutingBandEvent = QStringLiteral("Συμβάν");
inline const QString RoutingBandChannel1 = QStringLiteral("Κανάλι 1");
inline const QString RoutingBandChannel2 = QStringLiteral("Κανάλι 2");
inline const QString RoutingBandPhone1 = QStringLiteral("1ο Τηλέφωνο");
inline const QString RoutingBandPhone2 = QStringLiteral("2ο Τηλέφωνο");
inline const QString RoutingBandPhone3 = QStringLiteral("3ο Τηλέφωνο");
// These are the context-menu entries for working on one column of the routing table, or on all
// columns with RoutingMnuClearColumns.
inline const QString RoutingMnuCopyColumn = QStringLiteral("Αντιγραφή στήλης");
inline const QString RoutingMnuPasteColumn = QStringLiteral("Επικόλληση στήλης");
inline const QString RoutingMnuClearColumn = QStringLiteral("Καθαρισμός στήλης");
inline const QString RoutingMnuSelectColumn = QStringLiteral("Επιλογή στήλης");
inline const QString RoutingMnuClearColumns = QStringLiteral("Καθαρισμός όλων των στηλών");
// There are four get texts and four send texts, one per partition. They differ only in the
// ordinal, and each is a separate object.
inline const QString RoutingGet1 = QStringLiteral("Λήψη προγραμματισμού ενημέρωσης SMS 1ου τμήματος...");
inline const QString RoutingGet2 = QStringLiteral("Λήψη προγραμματισμού ενημέρωσης SMS 2ου τμήματος...");
inline const QString RoutingGet3 = QStringLiteral("Λήψη προγραμματισμού ενημέρωσης SMS 3ου τμήματος...");
inline const QString RoutingGet4 = QStringLiteral("Λήψη προγραμματισμού ενημέρωσης SMS 4ου τμήματος...");
inline const QString RoutingSend1 = QStringLiteral("Αποστολή προγραμματισμού ενημέρωσης SMS 1ου τμήματος...");
inline const QString RoutingSend2 = QStringLiteral("Αποστολή προγραμματισμού ενημέρωσης SMS 2ου τμήματος...");
inline const QString RoutingSend3 = QStringLiteral("Αποστολή προγραμματισμού ενημέρωσης SMS 3ου τμήματος...");
inline const QString RoutingSend4 = QStringLiteral("Αποστολή προγραμματισμού ενημέρωσης SMS 4ου τμήματος...");

// --- Times ---
inline const QString TimesTop = QStringLiteral("Χρόνοι");
inline const QString TimesTabGeneral = QStringLiteral("Γενικοί χρόνοι");
inline const QString TimesTabSchedule = QStringLiteral("Αυτόματη όπλιση-αφόπλιση");
inline const QString TimesGroupExit = QStringLiteral("Χρόνοι εξόδου");
inline const QString TimesGroupCross = QStringLiteral("Χρόνοι cross");
// Alarm durations are shared by all partitions. Exit and cross times have one value per partition.
inline const QString TimesGroupAlarm = QStringLiteral("Διάρκεια συναγερμών (κοινή για όλα τα τμήματα)");
// The ranges are part of the labels: general alarm 1..99 minutes, 24-hour zones 1..255 seconds,
// and fire zone 0..99 minutes.
inline const QString TimesGeneralAlarm = QStringLiteral("Γενική (1..99 λεπτά)");
inline const QString Times24HourAlarm = QStringLiteral("24ωρων ζωνών (1..255 δευτερόλεπτα)");
inline const QString TimesFireAlarm = QStringLiteral("Ζώνης πυρανίχνευσης (0..99 λεπτά)");
// Each partition's exit-time label states 0..255 seconds. The cross-time labels below use the same
// range.
inline const QString TimesExitPart1 = QStringLiteral("Χρόνος εξόδου 1ου τμήματος (0..255 δευτ.)");
inline const QString TimesExitPart2 = QStringLiteral("Χρόνος εξόδου 2ου τμήματος (0..255 δευτ.)");
inline const QString TimesExitPart3 = QStringLiteral("Χρόνος εξόδου 3ου τμήματος (0..255 δευτ.)");
inline const QString TimesExitPart4 = QStringLiteral("Χρόνος εξόδου 4ου τμήματος (0..255 δευτ.)");
inline const QString TimesAutoEnd = QStringLiteral("Aυτόματη μείωση");
// The reduction's number beside its box, on the bus.
inline const QString TimesAutoEndValue = QStringLiteral("Τιμή");
inline const QString TimesCrossPart1 = QStringLiteral("Χρόνος cross 1ου τμήματος (0..255 δευτ.)");
inline const QString TimesCrossPart2 = QStringLiteral("Χρόνος cross 2ου τμήματος (0..255 δευτ.)");
inline const QString TimesCrossPart3 = QStringLiteral("Χρόνος cross 3ου τμήματος (0..255 δευτ.)");
inline const QString TimesCrossPart4 = QStringLiteral("Χρόνος cross 4ου τμήματος (0..255 δευτ.)");
// These hold the same words as ParamsPart1 to ParamsPart4, but they are separate objects.
inline const QString TimesPartTab1 = QStringLiteral("1ο τμήμα");
inline const QString TimesPartTab2 = QStringLiteral("2ο τμήμα");
inline const QString TimesPartTab3 = QStringLiteral("3ο τμήμα");
inline const QString TimesPartTab4 = QStringLiteral("4ο τμήμα");
// The weekdays run from Monday to Sunday.
inline const QString TimesMon = QStringLiteral("Δευτέρα");
inline const QString TimesTue = QStringLiteral("Τρίτη");
inline const QString TimesWed = QStringLiteral("Τετάρτη");
inline const QString TimesThu = QStringLiteral("Πέμπτη");
inline const QString TimesFri = QStringLiteral("Παρασκευή");
inline const QString TimesSat = QStringLiteral("Σάββατο");
inline const QString TimesSun = QStringLiteral("Κυριακή");
// The \n\r splits the column header over two lines, with "περίοδος" on the second. TimesArmType
// below does the same.
inline const QString TimesPeriod1 = QStringLiteral("1η\n\rπερίοδος");
inline const QString TimesPeriod2 = QStringLiteral("2η\n\rπερίοδος");
inline const QString TimesArm = QStringLiteral("Όπλιση");
// "Αφόπλ." is a shortened "disarm", kept short for a narrow column.
inline const QString TimesDisarm = QStringLiteral("Αφόπλ.");
// The time beside an arm or disarm box, on the bus.
inline const QString TimesTimeOf = QStringLiteral("Ώρα");
inline const QString TimesArmType = QStringLiteral("Τύπος\n\rόπλισης");
inline const QString TimesEnableAuto = QStringLiteral("Ενεργοποίηση λειτουργίας αυτόματης όπλισης-αφόπλισης");
inline const QString TimesGet = QStringLiteral("Λήψη προγραμματισμού χρόνων...");
inline const QString TimesSend = QStringLiteral("Αποστολή προγραμματισμού χρόνων...");
// A partition's weekly schedule as a stopped Get all or Send all names it
// (%1: 1 to 4).
inline const QString TimesShareSchedule = QStringLiteral("Αυτόματη όπλιση-αφόπλιση %1ου τμήματος");
// Unlike TimesGet, these two have no ellipsis and do not name the partition.
inline const QString TimesScheduleGet = QStringLiteral("Λήψη προγραμματισμού αυτόματης όπλισης-αφόπλισης τμήματος");
inline const QString TimesScheduleSend =
    QStringLiteral("Αποστολή προγραμματισμού αυτόματης όπλισης-αφόπλισης τμήματος");
// This is English, with %1 in single quotes. For example, .arg("25:00") gives "'25:00' is not a
// valid time".
inline const QString TimesBadTime = QStringLiteral("'%1' is not a valid time");
inline const QString TimesErrorCaption = QStringLiteral("Σφάλμα ώρας");

// --- User codes ---
inline const QString CodesTop = QStringLiteral("Κωδικοί");
inline const QString CodesGroup = QStringLiteral("Κωδικοί χρηστών");
// This group is for the main code's control of partitions over RTM. It is separate from the table
// of user codes.
inline const QString CodesGroupRtm = QStringLiteral("Έλεγχος τμημάτων από κύριο κωδικό μέσω RTM");
inline const QString CodesGroupTechnician = QStringLiteral("Κωδικός τεχνικού");
inline const QString CodesLabelCode = QStringLiteral("Κωδικός");
inline const QString CodesGroupQuickArm = QStringLiteral("Ψηφίο γρήγορης όπλισης");
inline const QString CodesLabelDigit = QStringLiteral("Ψηφίο");
// The button text is identical to CardDeleteSending, but the two are separate objects.
// CardDeleteCaption to CardDeleteRange hold the texts of the card-delete entry.
inline const QString CodesBtnDeleteCard = QStringLiteral("Διαγραφή κάρτας RFID...");
// The texts from here to CodesBandControlParts are the column headers of the user-code table, one
// per field of a code.
inline const QString CodesBandNumber = QStringLiteral("Αριθμός κωδικού");
inline const QString CodesBandCode = QStringLiteral("Κωδικός");
inline const QString CodesBandLevel = QStringLiteral("Επίπεδο κωδικού");
inline const QString CodesBandDescription = QStringLiteral("Περιγραφή κωδικού");
inline const QString CodesBandTimeDate = QStringLiteral("Αλλαγή ώρας-ημερομηνίας Αυτόματη όπλιση-αφόπλιση");
inline const QString CodesBandChangeCode = QStringLiteral("Αλλαγή κωδικών");
inline const QString CodesBandChangePart = QStringLiteral("Αλλαγή τμήματος");
inline const QString CodesBandBypass = QStringLiteral("Παράκαμψη ζωνών");
inline const QString CodesBandBelongPart = QStringLiteral("Τμήμα που ανήκει");
inline const QString CodesBandControlParts = QStringLiteral("Τμήματα που ελέγχει");
// The main code and the technician code each have a refusal text for deletion, with its own
// caption.
inline const QString CodesMasterDelete = QStringLiteral("Δεν μπορείτε να διαγράψετε τον κύριο κωδικό.");
inline const QString CodesMasterCaption = QStringLiteral("Σφάλμα κύριου κωδικού");
// This states a length of 4 to 6 digits for user codes. The technician code has its own rule of 4
// digits in CodesTechnicianInvalid.
inline const QString CodesLength = QStringLiteral("Το πλήθος των ψηφίων του κωδικού πρέπει να είναι μεταξύ 4 και 6.");
inline const QString CodesErrorCaption = QStringLiteral("Σφάλμα κωδικού");
inline const QString CodesTechnicianDelete = QStringLiteral("Δεν μπορείτε να διαγράψετε τον κωδικό τεχνικού.");
inline const QString CodesTechnicianCaption = QStringLiteral("Σφάλμα κωδικού τεχνικού");
// This ends in a colon and a space so another message can follow it directly. For example,
// CodesRowPrefix.arg(5) + CodesLength gives "Κωδικός 5: Το πλήθος των ψηφίων...".
inline const QString CodesRowPrefix = QStringLiteral("Κωδικός %1: ");
inline const QString CodesTechnicianInvalid = QStringLiteral("Ο κωδικός τεχνικού πρέπει να έχει 4 ψηφία.");
// This allows 1 to 4 hexadecimal digits. For example, "1A2B" has four and fits the wording, while
// "12345" has five and does not.
inline const QString CodesDefaultInvalid = QStringLiteral("Ο προεπιλεγμένος κωδικός πρέπει να έχει 1 έως 4 δεκαεξαδικά ψηφία.");
// The quick-arm digit is a single decimal digit from 0 to 9.
inline const QString CodesQuickArmInvalid = QStringLiteral("Το ψηφίο γρήγορης όπλισης πρέπει να είναι ένα ψηφίο 0-9.");
inline const QString CodesGet = QStringLiteral("Λήψη κωδικών πίνακα...");
inline const QString CodesSend = QStringLiteral("Αποστολή κωδικών πίνακα...");
inline const QString CardDeleteCaption = QStringLiteral("Διαγραφή κάρτας");
inline const QString CardDeleteLabel = QStringLiteral("Αριθμός κάρτας");
inline const QString CardDeleteCancel = QStringLiteral("Ακύρωση");
inline const QString CardDeleteOk = QStringLiteral("OK");
inline const QString CardDeleteSending = QStringLiteral("Διαγραφή κάρτας RFID...");
// Card numbers run from 1 to 99, per this message.
inline const QString CardDeleteRange = QStringLiteral("Ο αριθμός κάρτας πρέπει να είναι από 1 έως 99.");

// --- Parameters ---
inline const QString ParamsTop = QStringLiteral("Παράμετροι");
inline const QString ParamsBtnRestore = QStringLiteral("Επαναφορά αρχικών ρυθμίσεων");
// The English "Reset" label goes with the four reset targets from ParamsResetPanel to
// ParamsResetKeypads.
inline const QString ParamsBtnReset = QStringLiteral("Reset");
inline const QString ParamsGroupPanel = QStringLiteral("Παράμετροι πίνακα");
inline const QString ParamsGroupDialler = QStringLiteral("Παράμετροι τηλεφωνητή");
inline const QString ParamsGroupPower = QStringLiteral("Έλεγχος τροφοδοσίας");
inline const QString ParamsGroupBells = QStringLiteral("Κουδούνια τμημάτων");
inline const QString ParamsGroupSiren = QStringLiteral("Ενεργοποίηση σειρήνας από τμήμα");
inline const QString ParamsGroupLcd = QStringLiteral("Μήνυμα οθόνης LCD");
inline const QString ParamsDeviceType = QStringLiteral("Τρόπος εκδήλωσης συναγερμού");
inline const QString ParamsEventsMedium = QStringLiteral("Τρόπος αποστολής συμβάντων");
// "&&" again shows as one "&" only in widgets that process mnemonics, as with RoutingGroup.
inline const QString ParamsMediumBoth = QStringLiteral("GPRS/TCPIP && PSTN");
inline const QString ParamsMediumGprs = QStringLiteral("GPRS/TCPIP");
inline const QString ParamsAlarmType = QStringLiteral("Τύπος συναγερμού");
inline const QString ParamsOpenZones = QStringLiteral("Όπλιση με ζώνες ανοικτές");
inline const QString ParamsAutoHome = QStringLiteral("Ενεργοποίηση auto stay");
inline const QString ParamsStayArmDisarm = QStringLiteral("Αφόπλιση με πλήκτρο stay");
inline const QString ParamsZoneDeactivate = QStringLiteral("Απενεργοποίηση ζώνης μετά από συναγερμό");
inline const QString ParamsDialMode = QStringLiteral("Τρόπος επιλογής");
inline const QString ParamsLineAlarmType = QStringLiteral("Τύπος συναγερμού διακοπής τηλεφ. γραμμής");
inline const QString ParamsWaitDialTone = QStringLiteral("Αναμονή σήματος πόλεως");
inline const QString ParamsAutoDaylight = QStringLiteral("Αυτόματη εναλλαγή θερινής ώρας");
inline const QString ParamsQuickArm = QStringLiteral("Ενεργοποίηση γρήγορης όπλισης");
inline const QString ParamsStayArm = QStringLiteral("Ενεργοποίηση stay arm");
inline const QString ParamsAutoHomeDelay = QStringLiteral("Auto stay με χρόνο εισόδου");
inline const QString ParamsMainsCheck = QStringLiteral("Έλεγχος διακοπής 220V");
// The range 1..99 minutes is part of the wording, as in ParamsLineDelay.
inline const QString ParamsMainsDelay = QStringLiteral("Καθυστέρηση μετάδοσης διακοπής 220V (1..99 λεπτά)");
inline const QString ParamsLineCheck = QStringLiteral("Έλεγχος τηλεφωνικής γραμμής");
// The \n\r breaks the label after "βλάβης" so the range falls on the second line.
inline const QString ParamsLineDelay = QStringLiteral("Καθυστέρηση μετάδοσης βλάβης\n\rτηλεφωνικής γραμμής (1..99 λεπτά)");
inline const QString ParamsServiceDate = QStringLiteral("Ημερομηνία service");
// The \n puts the 16-character limit on a second line of the hint. The limit is text only.
inline const QString ParamsMessageHint = QStringLiteral("Δεκτά Αγγλικά και κεφαλαία Ελληνικά\n(μέχρι 16 χαρακτήρες)");
inline const QString ParamsPart1 = QStringLiteral("1ο τμήμα");
inline const QString ParamsPart2 = QStringLiteral("2ο τμήμα");
inline const QString ParamsPart3 = QStringLiteral("3ο τμήμα");
inline const QString ParamsPart4 = QStringLiteral("4ο τμήμα");
// The reset targets are the central panel, the GPRS unit, the LAN unit and the keypads.
inline const QString ParamsResetPanel = QStringLiteral("Κεντρικός πίνακας");
inline const QString ParamsResetGprs = QStringLiteral("QAVIX G (GPRS)");
inline const QString ParamsResetLan = QStringLiteral("QAVIX IP (LAN)");
inline const QString ParamsResetKeypads = QStringLiteral("Πληκτρολόγια");
inline const QString ParamsGet = QStringLiteral("Λήψη προγραμματισμού παραμέτρων...");
// The partition bells have their own get and send texts, separate from ParamsGet and ParamsSend.
inline const QString ParamsGetBells = QStringLiteral("Λήψη προγραμματισμού κουδουνιών τμημάτων...");
inline const QString ParamsSend = QStringLiteral("Αποστολή προγραμματισμού παραμέτρων...");
inline const QString ParamsSendBells = QStringLiteral("Αποστολή προγραμματισμού κουδουνιών τμημάτων...");
// This is the same sentence as WirelessRestoreQuestion, and ParamsRestoreCaption matches
// WirelessRestoreCaption, but they are separate objects.
inline const QString ParamsRestoreQuestion = QStringLiteral("Είστε βέβαιοι ότι θέλετε να επαναφέρετε τις αρχικές ρυθμίσεις;");
inline const QString ParamsRestoreCaption = QStringLiteral("Επιβεβαίωση επαναφοράς");
inline const QString ParamsRestoreSending = QStringLiteral("Αποστολή προγραμματισμού αρχικών ρυθμίσεων...");
inline const QString ParamsResetSending = QStringLiteral("Αποστολή εντολής reset...");

// --- PGM ---
inline const QString PgmTop = QStringLiteral("PGM");
inline const QString PgmGroup = QStringLiteral("PGM's");
inline const QString PgmBandNumber = QStringLiteral("Αριθμός PGM");
inline const QString PgmBandType = QStringLiteral("Τύπος");
inline const QString PgmBandOutput = QStringLiteral("Έξοδος σε ηρεμία");
inline const QString PgmBandReason = QStringLiteral("Παράμετρος");
inline const QString PgmBandInterval = QStringLiteral("Χρόνος");
inline const QString PgmBandMinutes = QStringLiteral("Χρόνος σε λεπτά");
inline const QString PgmBandDescription = QStringLiteral("Περιγραφή PGM");
// These are the two output levels shown at rest.
inline const QString PgmOutput12V = QStringLiteral("+12V");
inline const QString PgmOutput0V = QStringLiteral("0V");
// The PGM trigger kinds are in capitals. PgmReasonZone has the same word as
// WirelessCorrespondenceZone.
inline const QString PgmReasonPartition = QStringLiteral("ΤΜΗΜΑ");
inline const QString PgmReasonZone = QStringLiteral("ΖΩΝΗ");
inline const QString PgmReasonCode = QStringLiteral("ΚΩΔΙΚΟΣ");
inline const QString PgmReasonKeypad = QStringLiteral("ΠΛΗΚΤΡΟΛΟΓΙΟ");
inline const QString PgmReasonCard = QStringLiteral("ΚΑΡΤΑ");
inline const QString PgmReasonCardReader = QStringLiteral("ΚΑΡΤΑΝΑΓΝΩΣΤΗΣ");
inline const QString PgmGet = QStringLiteral("Λήψη προγραμματισμού PGMs...");
inline const QString PgmSend = QStringLiteral("Αποστολή προγραμματισμού PGMs...");

// --- Phones ---
inline const QString PhonesTop = QStringLiteral("Τηλέφωνα");
// Two dialler channels and two receiving stations each get a group of phones. The callback number
// has its own group.
inline const QString PhonesGroupChannel1 = QStringLiteral("Τηλέφωνα τηλεφωνητή - 1ο κανάλι");
inline const QString PhonesGroupChannel2 = QStringLiteral("Τηλέφωνα τηλεφωνητή - 2ο κανάλι");
inline const QString PhonesGroupStationA = QStringLiteral("Τηλέφωνα 1ου κέντρου λήψης σημάτων");
inline const QString PhonesGroupStationB = QStringLiteral("Τηλέφωνα 2ου κέντρου λήψης σημάτων");
inline const QString PhonesGroupCallback = QStringLiteral("Τηλέφωνο callback");
inline const QString PhonesLabel1 = QStringLiteral("1ο Τηλέφωνο");
inline const QString PhonesLabel2 = QStringLiteral("2ο Τηλέφωνο");
inline const QString PhonesLabel3 = QStringLiteral("3ο Τηλέφωνο");
inline const QString PhonesLabelCallback = QStringLiteral("Τηλ. Callback");
inline const QString PhonesSlow = QStringLiteral("Αργή επιλογή");
// The 17-character limit with slow dialling is stated only in this text.
inline const QString PhonesSlowTooLong =
    QStringLiteral("Όταν έχετε επιλέξει αργή επιλογή ο μέγιστος αριθμός χαρακτήρων του τηλεφώνου είναι 17.");
inline const QString PhonesErrorCaption = QStringLiteral("Σφάλμα");
inline const QString PhonesGet = QStringLiteral("Λήψη τηλεφώνων...");
inline const QString PhonesSend = QStringLiteral("Αποστολή τηλεφώνων...");

// --- Reporting ---
inline const QString EncoderTop = QStringLiteral("Κωδικοποιητής");
inline const QString EncoderGroupA = QStringLiteral("Παράμετροι κωδικοποιητή 1ου κέντρου λήψης σημάτων");
inline const QString EncoderGroupB = QStringLiteral("Παράμετροι κωδικοποιητή 2ου κέντρου λήψης σημάτων");
// Account codes come per receiving station, 1 and 2, matching EncoderGroupA and EncoderGroupB.
inline const QString EncoderGroupCodesA = QStringLiteral("Κωδικοί πελάτη - Κέντρο Λήψης Σημάτων 1");
inline const QString EncoderGroupCodesB = QStringLiteral("Κωδικοί πελάτη - Κέντρο Λήψης Σημάτων 2");
inline const QString EncoderGroupTest = QStringLiteral("Ημέρες και ώρες τεστ");
inline const QString EncoderGroupReportCodes = QStringLiteral("Κωδικοί αναφοράς");
inline const QString EncoderFormat = QStringLiteral("Format επικοινωνίας");
inline const QString EncoderEventsToSend = QStringLiteral("Αποστολή συμβάντων");
inline const QString EncoderAttempts = QStringLiteral("Προσπάθειες επικοινωνίας");
// The \n puts "(Contact ID)" on a second line of the label.
inline const QString EncoderTestCode = QStringLiteral("Κωδικός 24ωρου Test\n(Contact ID)");
inline const QString EncoderVoip = QStringLiteral("Επικοινωνία μέσω VoIP (Contact ID)");
inline const QString EncoderTestDays = QStringLiteral("Ημέρες τεστ");
inline const QString EncoderTestHour = QStringLiteral("Ώρα");
inline const QString EncoderTestPerHours = QStringLiteral("Ανά ώρες");
inline const QString EncoderBandNumber = QStringLiteral("Αριθμός κωδικού");
inline const QString EncoderBandDescription = QStringLiteral("Περιγραφή συμβάντος");
inline const QString EncoderBandCode = QStringLiteral("Κωδικός");
// Customer account codes have exactly 4 digits, per this message.
inline const QString EncoderAccountLength = QStringLiteral("Το πλήθος των ψηφίων του κωδικού πελάτη πρέπει να είναι 4.");
// The 24-hour test code range is 0 to 999, per this message.
inline const QString EncoderTestCodeBad = QStringLiteral("Λάθος κωδικός 24ώρου test (0-999).");
inline const QString EncoderErrorCaption = QStringLiteral("Σφάλμα κωδικού");
// %1 takes the event's number. For example, .arg(12) gives "...του συμβάντος 12 πρέπει να έχει ένα
// ή δύο δεκαεξαδικά ψηφία."
inline const QString EncoderReportCodeBad =
    QStringLiteral("Ο κωδικός αναφοράς του συμβάντος %1 πρέπει να έχει ένα ή δύο δεκαεξαδικά ψηφία.");
// The \" escapes put literal quotes around %1, the rejected test time.
inline const QString EncoderTestTimeBad = QStringLiteral("Η ώρα τεστ \"%1\" δεν είναι έγκυρη.");
// The encoder page and its codes each have their own get and send texts.
inline const QString EncoderGetPage = QStringLiteral("Λήψη προγραμματισμού κωδικοποιητή...");
inline const QString EncoderGetCodes = QStringLiteral("Λήψη κωδικών κωδικοποιητή...");
inline const QString EncoderSendPage = QStringLiteral("Αποστολή προγραμματισμού κωδικοποιητή...");
inline const QString EncoderSendCodes = QStringLiteral("Αποστολή κωδικών κωδικοποιητή...");

}  // namespace orvane::str
