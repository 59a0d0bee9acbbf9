/*
 * Holds the Greek captions, labels and messages for the system-status page, the event-log page,
 * its text export and the report preview, each as a named QString constant in orvane::str. Being
 * C++17 inline variables, each constant is one object shared by every file that includes the
 * header, so changing a text here changes it wherever that constant is used. Several groups are
 * indexed sets whose numeric suffix is the value they stand for: partition arm states 0..7, zone
 * wiring 0..6, months 1..12 and days 1..7. Some texts repeat word for word under other names, so a
 * wording change may need to touch more than one constant.
 */
#pragma once
#include <QString>

namespace orvane::str {
// Status page: header, tabs and group boxes.
inline const QString StatusTop = QStringLiteral("Κατάσταση συστήματος");
// These are six tab captions. StatusTabBypassZones and StatusPanelBypassZones carry the same text,
// so a wording change must edit both.
inline const QString StatusTabZones = QStringLiteral("Κατάσταση ζωνών");
inline const QString StatusTabBypassZones = QStringLiteral("Παράκαμψη ζωνών");
inline const QString StatusTabPanelOperation = QStringLiteral("Χειρισμός πίνακα");
inline const QString StatusTabPGMs = QStringLiteral("Κατάσταση PGM");
inline const QString StatusTabPowerSupplies = QStringLiteral("Κατάσταση τροφοδοτικών");
inline const QString StatusTabWireless = QStringLiteral("Κατάσταση ασύρματων περιφερειακών");
inline const QString StatusWirelessGroup = QStringLiteral("Ασύρματα περιφερειακά");
inline const QString StatusPanelZones = QStringLiteral("Ζώνες");
inline const QString StatusPanelTampers = QStringLiteral("Tamper");
inline const QString StatusPanelBypassZones = QStringLiteral("Παράκαμψη ζωνών");
// There are four partition captions, numbered with the Greek ordinals 1ου to 4ου. No fifth
// partition has a caption here.
inline const QString StatusPartition1 = QStringLiteral("Χειρισμός 1ου τμήματος");
inline const QString StatusPartition2 = QStringLiteral("Χειρισμός 2ου τμήματος");
inline const QString StatusPartition3 = QStringLiteral("Χειρισμός 3ου τμήματος");
inline const QString StatusPartition4 = QStringLiteral("Χειρισμός 4ου τμήματος");
inline const QString StatusBattery = QStringLiteral("Συσσωρευτής");
inline const QString StatusPGMPanel = QStringLiteral("PGM πίνακα");
// The expansion PGM captions are numbered Νο1 to Νο4, the same numbering as the expansion boards
// in StatusBoardExpansion1..4 further down.
inline const QString StatusPGMExpansion1 = QStringLiteral("PGM επέκτασης ζωνών Νο1");
inline const QString StatusPGMExpansion2 = QStringLiteral("PGM επέκτασης ζωνών Νο2");
inline const QString StatusPGMExpansion3 = QStringLiteral("PGM επέκτασης ζωνών Νο3");
inline const QString StatusPGMExpansion4 = QStringLiteral("PGM επέκτασης ζωνών Νο4");
inline const QString StatusPGMPeripheral = QStringLiteral("Περιφερειακό PGM");
inline const QString StatusPowerFuses = QStringLiteral("Τροφοδοσία - ασφάλειες");
inline const QString StatusSiren = QStringLiteral("Σειρήνα");
inline const QString StatusPeripherals = QStringLiteral("Περιφερειακά");

// Buttons, labels and glyph captions.
inline const QString StatusSendBypass = QStringLiteral("Αποστολή");
// StatusSendBypass, StatusUpdateDateTime and StatusGet are short verb captions for buttons.
// StatusUpdateDateTime has the same text as ZonesBtnUpdate.
inline const QString StatusUpdateDateTime = QStringLiteral("Ενημέρωση");
inline const QString StatusGet = QStringLiteral("Λήψη");
inline const QString StatusDateTimeCaption = QStringLiteral("Ώρα-ημερομηνία");
// This is the placeholder for a missing date and time. It keeps the shape of a filled value: 2, 2
// and 4 dashes split by slashes, two spaces, then 2, 2 and 2 dashes split by colons.
inline const QString StatusDateTimeEmpty = QStringLiteral("--/--/----  --:--:--");
// The label states the interval's unit, seconds, in its own text.
inline const QString StatusUpdateInterval = QStringLiteral("Χρόνος ενημέρωσης (sec)");
inline const QString StatusVoltage = QStringLiteral("Τάση");
// This is the same text as StatusArmState0.
inline const QString StatusDisarmed = QStringLiteral("ΑΦΟΠΛΙΣΜΕΝΟ");
inline const QString StatusAlarm = QStringLiteral("Συναγερμός");
inline const QString StatusMainPower = QStringLiteral("Παροχή 220V");
inline const QString StatusFuse = QStringLiteral("Καμμένη ασφάλεια");
inline const QString StatusSirenTrouble = QStringLiteral("Βλάβη σειρήνας");
inline const QString StatusSirenAudible = QStringLiteral("Σειρήνα σιωπηλή");
// The colour captions end with a colon so that each one reads as a legend pair with its
// description. Green is paired with a zone that is not bypassed, and red with a bypassed zone.
inline const QString StatusGreen = QStringLiteral("Πράσινο:");
inline const QString StatusGreenDescription = QStringLiteral("Ζώνη χωρίς παράκαμψη");
inline const QString StatusRed = QStringLiteral("Κόκκινο:");
inline const QString StatusRedDescription = QStringLiteral("Ζώνη με παράκαμψη");
inline const QString StatusFullArmHint = QStringLiteral("Πλήρης όπλιση συστήματος");
inline const QString StatusStayArmHint = QStringLiteral("Περιμετρική όπλιση συστήματος");
inline const QString StatusDisarmHint = QStringLiteral("Αφόπλιση συστήματος");
// An arming button's name on the accessibility bus: its hint and its partition.
inline const QString StatusArmButtonName = QStringLiteral("%1 - Τμήμα %2");

// Bus power supplies.
inline const QString StatusPower1 = QStringLiteral("Τροφοδοτικό Νο1");
// These are four bus-supply captions numbered 1 to 4. The current captions that follow are
// numbered by output, not by supply, so one supply shows all four output currents.
inline const QString StatusPower2 = QStringLiteral("Τροφοδοτικό Νο2");
inline const QString StatusPower3 = QStringLiteral("Τροφοδοτικό Νο3");
inline const QString StatusPower4 = QStringLiteral("Τροφοδοτικό Νο4");
inline const QString StatusPowerCurrent1 = QStringLiteral("Ρεύμα 1ης εξόδου");
inline const QString StatusPowerCurrent2 = QStringLiteral("Ρεύμα 2ης εξόδου");
inline const QString StatusPowerCurrent3 = QStringLiteral("Ρεύμα 3ης εξόδου");
inline const QString StatusPowerCurrent4 = QStringLiteral("Ρεύμα 4ης εξόδου");
// These are the battery voltage, charging current and input voltage labels for a bus supply.
inline const QString StatusPowerBattery = QStringLiteral("Τάση μπαταρίας");
inline const QString StatusPowerBatteryCurrent = QStringLiteral("Ρεύμα φόρτισης");
inline const QString StatusPowerInputVoltage = QStringLiteral("Τάση εισόδου");
// Each OK caption has fault counterparts among the decoder captions further down: output with
// fault and disabled, battery with problem, low and absent, 220V with lost, and tamper with open.
inline const QString StatusPowerOutputOk = QStringLiteral("Έξοδος OK");
inline const QString StatusPowerBatteryOk = QStringLiteral("Μπαταρία OK");
inline const QString StatusPower220Ok = QStringLiteral("220V OK");
inline const QString StatusPowerTamperOk = QStringLiteral("Tamper OK");

// Peripheral counts list.
inline const QString StatusPeripheralType = QStringLiteral("Τύπος");
// These two are the column headers of the peripheral counts list. The captions after them are its
// row names.
inline const QString StatusPeripheralQuantity = QStringLiteral("Ποσότητα");
inline const QString StatusKeypads = QStringLiteral("Πληκτρολόγια");
// The zone-expansion row names a 16-zone board in its own text.
inline const QString StatusZoneExpansion = QStringLiteral("Επέκταση 16 ζωνών");
inline const QString StatusPgmExpansion = QStringLiteral("Επέκταση PGM");
inline const QString StatusTcpIpPeripheral = QStringLiteral("Περιφερειακό TCP/IP");
inline const QString StatusGprsPeripheral = QStringLiteral("Περιφερειακό GPRS");
inline const QString StatusRfidPeripheral = QStringLiteral("Περιφερειακό RFID");
inline const QString StatusWirelessReceiver = QStringLiteral("Ασύρματος δέκτης");
inline const QString StatusPowerSupplies = QStringLiteral("Τροφοδοτικά");

// Month and day abbreviations (the event-log page keeps its own copy).
inline const QString StatusMonth1 = QStringLiteral("ΙΑΝ");
inline const QString StatusMonth2 = QStringLiteral("ΦΕΒ");
inline const QString StatusMonth3 = QStringLiteral("ΜΑΡ");
inline const QString StatusMonth4 = QStringLiteral("ΑΠΡ");
inline const QString StatusMonth5 = QStringLiteral("ΜΑΙ");
inline const QString StatusMonth6 = QStringLiteral("ΙΟΥΝ");
inline const QString StatusMonth7 = QStringLiteral("ΙΟΥΛ");
inline const QString StatusMonth8 = QStringLiteral("ΑΥΓ");
inline const QString StatusMonth9 = QStringLiteral("ΣΕΠ");
inline const QString StatusMonth10 = QStringLiteral("ΟΚΤ");
inline const QString StatusMonth11 = QStringLiteral("ΝΟΕ");
inline const QString StatusMonth12 = QStringLiteral("ΔΕΚ");
// The days run from ΔΕΥ to ΚΥΡ. This follows the order of QDate::dayOfWeek, where 1 is Monday and
// 7 is Sunday, so the suffix matches that value directly.
inline const QString StatusDay1 = QStringLiteral("ΔΕΥ");
inline const QString StatusDay2 = QStringLiteral("ΤΡΙ");
inline const QString StatusDay3 = QStringLiteral("ΤΕΤ");
inline const QString StatusDay4 = QStringLiteral("ΠΕΜ");
inline const QString StatusDay5 = QStringLiteral("ΠΑΡ");
inline const QString StatusDay6 = QStringLiteral("ΣΑΒ");
inline const QString StatusDay7 = QStringLiteral("ΚΥΡ");

// Partition arm states 0..7.
inline const QString StatusArmState0 = QStringLiteral("ΑΦΟΠΛΙΣΜΕΝΟ");
inline const QString StatusArmState1 = QStringLiteral("ΟΠΛΙΣΗ");
inline const QString StatusArmState2 = QStringLiteral("ΠΕΡΙΜΕΤΡΙΚΗ ΟΠΛΙΣΗ");
inline const QString StatusArmState3 = QStringLiteral("ΟΠΛΙΣΗ AUTO");
inline const QString StatusArmState4 = QStringLiteral("ΟΠΛΙΣΗ BYPASS");
inline const QString StatusArmState5 = QStringLiteral("ΟΠΛΙΣΗ STAY-BYPASS");
inline const QString StatusArmState6 = QStringLiteral("ΟΠΛΙΣΗ STAY-DELAY");
inline const QString StatusArmState7 = QStringLiteral("STAY-DELAY-BYPASS");

// Zone wiring 0..6.
inline const QString StatusWiring0 = QStringLiteral("N.C.");
inline const QString StatusWiring1 = QStringLiteral("1K3");
inline const QString StatusWiring2 = QStringLiteral("2K2");
inline const QString StatusWiring3 = QStringLiteral("3K3");
inline const QString StatusWiring4 = QStringLiteral("5K5");
inline const QString StatusWiring5 = QStringLiteral("N.0.");
inline const QString StatusWiring6 = QStringLiteral("ΕΚΤΟΣ ΠΕΡΙΟΧΗΣ");
}  // namespace orvane::str

namespace orvane::str {
// Status decoding: captions the decoders set.
inline const QString StatusMainPowerLost = QStringLiteral("Διακοπή 220V");
// StatusMainPowerLost and StatusPower220Lost hold the same text, so the main-power and bus-supply
// views can be reworded separately.
inline const QString StatusSirenSounding = QStringLiteral("Σειρήνα ηχηρή");
// This is Latin "Error", unlike the Greek wiring texts it appears alongside.
inline const QString StatusWiringError = QStringLiteral("Error");
// These three characters hold the place of a battery value.
inline const QString StatusBatteryUnknown = QStringLiteral("xxx");
inline const QString StatusPowerOutputFault = QStringLiteral("Σφάλμα εξόδου");
inline const QString StatusPowerOutputDisabled = QStringLiteral("Έξοδος απενεργοποιημένη");
inline const QString StatusPowerBatteryProblem = QStringLiteral("Πρόβλημα μπαταρίας");
inline const QString StatusPowerBatteryLow = QStringLiteral("Χαμηλή μπαταρία");
inline const QString StatusPowerBatteryAbsent = QStringLiteral("Απουσία μπαταρίας");
inline const QString StatusPower220Lost = QStringLiteral("Διακοπή 220V");
inline const QString StatusPowerTamperOpen = QStringLiteral("Tamper ανοικτό");
// This is the text for an unregistered wireless slot.
inline const QString StatusWirelessNone = QStringLiteral("ΜΗ ΚΑΤΑΧΩΡΗΜΕΝΟ");

// System information.
inline const QString StatusKeypadOstraleBlack = QStringLiteral("Ostrale KP Μαύρο");
// These are twelve keypad type texts: three keypad lines, each in black and white, each with and
// without RFID. They are listed as pairs of plain and RFID versions.
inline const QString StatusKeypadOstraleBlackRfid = QStringLiteral("Ostrale KP Μαύρο RFID");
inline const QString StatusKeypadOstraleWhite = QStringLiteral("Ostrale KP Λευκό");
inline const QString StatusKeypadOstraleWhiteRfid = QStringLiteral("Ostrale KP Λευκό RFID");
inline const QString StatusKeypadKelmoraBlack = QStringLiteral("Kelmora KP Μαύρο");
inline const QString StatusKeypadKelmoraBlackRfid = QStringLiteral("Kelmora KP Μαύρο RFID");
inline const QString StatusKeypadKelmoraWhite = QStringLiteral("Kelmora KP Λευκό");
inline const QString StatusKeypadKelmoraWhiteRfid = QStringLiteral("Kelmora KP Λευκό RFID");
inline const QString StatusKeypadVostrelBlack = QStringLiteral("Vostrel KP Μαύρο");
inline const QString StatusKeypadVostrelBlackRfid = QStringLiteral("Vostrel KP Μαύρο RFID");
inline const QString StatusKeypadVostrelWhite = QStringLiteral("Vostrel KP Λευκό");
inline const QString StatusKeypadVostrelWhiteRfid = QStringLiteral("Vostrel KP Λευκό RFID");
// These are three communicator type texts, separate from the keypad types.
inline const QString StatusQavixIpC = QStringLiteral("Qavix IP/C");
inline const QString StatusQavixG = QStringLiteral("Qavix G");
inline const QString StatusQavixIpG = QStringLiteral("Qavix IP/G");
// The cloud setting has three outcomes: no, yes, and an invalid value shown in angle brackets.
inline const QString StatusCloudNo = QStringLiteral("Όχι");
inline const QString StatusCloudYes = QStringLiteral("Ναι");
inline const QString StatusCloudInvalid = QStringLiteral("<Μη έγκυρο>");
// These are the three column headers of the keypad table: keypad, type and firmware version.
inline const QString StatusKeypadColumn = QStringLiteral("Πληκτρολόγιο");
inline const QString StatusKeypadTypeColumn = QStringLiteral("Τύπος");
inline const QString StatusKeypadFirmwareColumn = QStringLiteral("Έκδοση firmware");

// Poll and command captions ("τροφοδoτικών" has a Latin o, as the panel's
// documentation writes it).
inline const QString StatusReading = QStringLiteral("Λήψη κατάστασης πίνακα...");
// The reading captions end in an ellipsis because they describe a transfer still in progress.
inline const QString StatusReadingWireless = QStringLiteral("Λήψη ασύρματων περιφερειακών...");
inline const QString StatusReadingPowerSupplies = QStringLiteral("Λήψη κατάστασης τροφοδoτικών bus...");
// These are the in-progress captions for the three commands: arm state, bypassed zones and the
// clock.
inline const QString StatusSendingArm = QStringLiteral("Αποστολή κατάστασης όπλισης...");
inline const QString StatusSendingBypass = QStringLiteral("Αποστολή ζωνών με παράκαμψη...");
inline const QString StatusSendingClock = QStringLiteral("Ενημέρωση ώρας - ημερομηνίας...");

// Disconnect reasons.
inline const QString StatusDisconnectCaption = QStringLiteral("Αποσύνδεση");
// The suffixes 14, 15, 20, 21 and 22 are not contiguous, so the set cannot be indexed as a plain
// array starting at 0. Each entry is a full sentence that begins the same way.
inline const QString StatusDisconnect14 = QStringLiteral("Η σύνδεση με τον πίνακα τερματίστηκε λόγω συναγερμού από ζώνη πυρανίχνευσης");
inline const QString StatusDisconnect15 = QStringLiteral("Η σύνδεση με τον πίνακα τερματίστηκε λόγω συναγερμού");
inline const QString StatusDisconnect20 = QStringLiteral("Η σύνδεση με τον πίνακα τερματίστηκε λόγω συμβάντος ληστείας");
inline const QString StatusDisconnect21 = QStringLiteral("Η σύνδεση με τον πίνακα τερματίστηκε λόγω συμβάντος ιατρικής βοήθειας");
inline const QString StatusDisconnect22 = QStringLiteral("Η σύνδεση με τον πίνακα τερματίστηκε λόγω συμβάντος πυρκαγιάς");

// Balloons.
inline const QString StatusBalloonZone = QStringLiteral("ΖΩΝΗ");
// These are the heading words for balloon tips. StatusBalloonZone and StatusBalloonInput have the
// same text as ZonesZoneWord and ZonesInputWord.
inline const QString StatusBalloonPeripheral = QStringLiteral("ΠΕΡΙΦΕΡΕΙΑΚΟ");
inline const QString StatusBalloonInput = QStringLiteral("ΕΙΣΟΔΟΣ");
// These board captions have the same text as ZonesTabPanel and ZonesTabExpansion1..4.
inline const QString StatusBoardPanel = QStringLiteral("Πίνακας");
inline const QString StatusBoardExpansion1 = QStringLiteral("Επέκταση Νο1");
inline const QString StatusBoardExpansion2 = QStringLiteral("Επέκταση Νο2");
inline const QString StatusBoardExpansion3 = QStringLiteral("Επέκταση Νο3");
inline const QString StatusBoardExpansion4 = QStringLiteral("Επέκταση Νο4");
}  // namespace orvane::str

namespace orvane::str {
// Event log: record texts.
inline const QString EventFromCode = QStringLiteral("ΑΠΟ ΚΩΔΙΚΟ");
// These words make up an event record's text: the source of an action, remote panic, partition and
// receiver.
inline const QString EventFromRemote = QStringLiteral("ΑΠΟ ΧΕΙΡΙΣΤΗΡΙΟ");
inline const QString EventFromPeripheral = QStringLiteral("ΑΠΟ ΠΕΡΙΦΕΡΕΙΑΚΟ");
inline const QString EventRemotePanic = QStringLiteral("ΠΑΝΙΚΟΣ ΑΠΟ ΧΕΙΡΙΣΤΗΡΙΟ");
inline const QString EventPartition = QStringLiteral("ΤΜΗΜΑ");
inline const QString EventReceiver = QStringLiteral("ΔΕΚΤΗΣ");

// Event-log page.
inline const QString EventsTop = QStringLiteral("Συμβάντα συστήματος");
// These are the event-log page's captions, buttons and date-range options.
inline const QString EventsAutoScroll = QStringLiteral("Αυτόματη κύλιση");
inline const QString EventsGroup = QStringLiteral("Συμβάντα");
inline const QString EventsOptions = QStringLiteral("Επιλογές");
inline const QString EventsAll = QStringLiteral("Όλα τα συμβάντα");
inline const QString EventsBetweenDates = QStringLiteral("Μεταξύ ημερομηνιών");
inline const QString EventsFrom = QStringLiteral("Από");
inline const QString EventsTo = QStringLiteral("Έως");
inline const QString EventsToday = QStringLiteral("Σήμερα");
inline const QString EventsDelete = QStringLiteral("Διαγραφή");
inline const QString EventsSave = QStringLiteral("Αποθήκευση");
inline const QString EventsPrint = QStringLiteral("Εκτύπωση");
inline const QString EventsCancel = QStringLiteral("Διακοπή");
inline const QString EventsGet = QStringLiteral("Ανάκτηση");
// There are five column headers: serial, description, date, time and source.
inline const QString EventsColSerial = QStringLiteral("Αριθμός συμβάντος");
inline const QString EventsColDescription = QStringLiteral("Περιγραφή συμβάντος");
inline const QString EventsColDate = QStringLiteral("Ημερομηνία");
inline const QString EventsColTime = QStringLiteral("Ώρα");
inline const QString EventsColSource = QStringLiteral("Προέλευση");
inline const QString EventsReading = QStringLiteral("Λήψη συμβάντων...");
inline const QString EventsDeleting = QStringLiteral("Διαγραφή συμβάντων...");
inline const QString EventsBadDatesCaption = QStringLiteral("Λάθος ημερομηνίες");
// The quoted words are the texts of EventsTo and EventsFrom. If either label changes, this message
// must change with it.
inline const QString EventsBadDates = QStringLiteral("Η ημερομηνία \"Έως\" είναι μικρότερη από την ημερομηνία \"Από\"");
inline const QString EventsInfoCaption = QStringLiteral("Πληροφορία");
inline const QString EventsNothingToPrint = QStringLiteral("Δεν υπάρχουν συμβάντα προς εκτύπωση.");
inline const QString EventsNothingToSave = QStringLiteral("Δεν υπάρχουν συμβάντα προς αποθήκευση.");
inline const QString EventsNothingToDelete = QStringLiteral("Δεν υπάρχουν συμβάντα προς διαγραφή.");
inline const QString EventsDeleteCaption = QStringLiteral("Επιβεβαίωση διαγραφής");
inline const QString EventsDeleteQuestion = QStringLiteral("Είστε βέβαιοι ότι θέλετε να διαγράψετε τα συμβάντα του πίνακα;");
// The deletion confirmed while another transfer held the link: nothing was sent.
inline const QString EventsDeleteBusy = QStringLiteral(
    "Τα συμβάντα του πίνακα δεν διαγράφηκαν: η επικοινωνία με τον πίνακα ήταν απασχολημένη. "
    "Δοκιμάστε ξανά όταν ολοκληρωθεί.");
// This caption has the same text as EventsSaveErrorCaption and ZonesErrorCaption.
inline const QString EventsDeleteBusyCaption = QStringLiteral("Σφάλμα");
// The limit of 292 is written into the text itself, not passed in as a %1 argument. Any change to
// the limit needs this text edited too.
inline const QString EventsCapReached = QStringLiteral("Η λήψη σταμάτησε στα 292 συμβάντα (μέγιστος αριθμός).");
// This uses Qt file-dialog filter syntax: a description, then the wildcard pattern in parentheses.
inline const QString EventsSaveFilter = QStringLiteral("Text Files (*.txt)");
// The save and store error texts end with a colon so the error detail can follow on the same line.
inline const QString EventsSaveError = QStringLiteral("Το αρχείο δεν αποθηκεύτηκε:");
inline const QString EventsStoreError = QStringLiteral("Τα συμβάντα δεν αποθηκεύτηκαν στη βάση δεδομένων:");
inline const QString EventsSaveErrorCaption = QStringLiteral("Σφάλμα");

// Export file.
inline const QString EventsFileTitle = QStringLiteral("ΣΥΜΒΑΝΤΑ ΣΥΣΤΗΜΑΤΟΣ");
inline const QString EventsFileSystem = QStringLiteral("ΟΛΟΚΛΗΡΩΜΕΝΟ ΣΥΣΤΗΜΑ ΑΣΦΑΛΕΙΑΣ");
inline const QString EventsFileSupplier = QStringLiteral("Ostrale Security Systems");
inline const QString EventsFileWeb = QStringLiteral("www.ostrale.example");
// These labels end with a colon so the customer name and the save date can follow them.
inline const QString EventsFileCustomer = QStringLiteral("Πελάτης:");
inline const QString EventsFileSaved = QStringLiteral("Ημερομηνία αποθήκευσης συμβάντων:");

// Report preview.
inline const QString PreviewCaption = QStringLiteral("Προεπισκόπηση εκτύπωσης");
// These are the captions of the preview's page, zoom, print, PDF and exit controls.
inline const QString PreviewAll = QStringLiteral("Προσαρμογή ολόκληρης της σελίδας");
inline const QString PreviewFirst = QStringLiteral("Αρχική σελίδα");
inline const QString PreviewPrevious = QStringLiteral("Προηγούμενη σελίδα");
inline const QString PreviewNext = QStringLiteral("Επόμενη σελίδα");
inline const QString PreviewLast = QStringLiteral("Τελευταία σελίδα");
inline const QString PreviewZoomIn = QStringLiteral("Μεγέθυνση");
inline const QString PreviewZoomOut = QStringLiteral("Σμίκρυνση");
inline const QString PreviewPrint = QStringLiteral("Εκτύπωση");
inline const QString PreviewPdf = QStringLiteral("Αποθήκευση PDF");
inline const QString PreviewExit = QStringLiteral("Έξοδος");
// This text carries a space on each side so it can join two page numbers directly. For example,
// "3" + PreviewOf + "7" gives "3 από 7".
inline const QString PreviewOf = QStringLiteral(" από ");
// This is the same filter syntax as EventsSaveFilter, here for PDF files.
inline const QString PreviewPdfFilter = QStringLiteral("PDF (*.pdf)");
inline const QString PreviewPdfError = QStringLiteral("Το αρχείο PDF δεν αποθηκεύτηκε:");
}  // namespace orvane::str
