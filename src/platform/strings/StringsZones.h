/*
 * Holds the Greek texts of the zones page: buttons, menus, tabs, grid band headers, choice lists,
 * transfer captions and messages. Each is a C++17 inline QString constant in orvane::str, one
 * object for every file that includes it. The choice lists are ordered sets whose position maps to
 * a panel code by the rule in each group heading. The transfer captions come in sets of five per
 * kind: board 0 is the panel and boards 1 to 4 are the expansions.
 */
#pragma once
#include <QString>

namespace orvane::str {
// Texts of this area: inline const QString Name = QStringLiteral("...");

// --- Zones page: buttons, boxes, menus, tabs ---
inline const QString ZonesBtnGet = QStringLiteral("Λήψη");
// The buttons come in pairs: get and send, each with a plain version and a descriptions version.
inline const QString ZonesBtnGetDescriptions = QStringLiteral("Λήψη περιγραφών");
inline const QString ZonesBtnSend = QStringLiteral("Αποστολή");
inline const QString ZonesBtnSendDescriptions = QStringLiteral("Αποστολή περιγραφών");
inline const QString ZonesGroupZones = QStringLiteral("Ζώνες");
inline const QString ZonesLabelTop = QStringLiteral("Ζώνες");
inline const QString ZonesGroupCorrespond = QStringLiteral("Αντιστοίχιση ζωνών");
// Each capacity has an A and a B programming. A covers the whole range, and B splits it into two
// equal halves, for example 80 into 1-40 and 41-80, or 32 into 1-16 and 17-32. The "&&" shows as a
// single "&" wherever Qt treats "&" as a shortcut marker.
inline const QString ZonesProgrammingA80 = QStringLiteral("Α' προγραμματισμός (1-80)");
inline const QString ZonesProgrammingB80 = QStringLiteral("Β' προγραμματισμός (1-40 && 41-80)");
inline const QString ZonesProgrammingA64 = QStringLiteral("Α' προγραμματισμός (1-64)");
inline const QString ZonesProgrammingB64 = QStringLiteral("Β' προγραμματισμός (1-32 && 33-64)");
inline const QString ZonesProgrammingA32 = QStringLiteral("Α' προγραμματισμός (1-32)");
inline const QString ZonesProgrammingB32 = QStringLiteral("Β' προγραμματισμός (1-16 && 17-32)");
inline const QString ZonesBtnUpdate = QStringLiteral("Ενημέρωση");
// These are the copy and paste menu texts. The zone entries copy a whole zone's programming, and
// the column entries copy one setting and paste it down the whole column.
inline const QString ZonesMnuCopyZones = QStringLiteral("Αντιγραφή προγραμματισμών ζώνης");
inline const QString ZonesMnuPasteZones = QStringLiteral("Επικόλληση προγραμματισμών ζώνης");
inline const QString ZonesMnuPasteAll = QStringLiteral("Επικόλληση σε όλες");
inline const QString ZonesMnuCopyColumn = QStringLiteral("Αντιγραφή τρέχοντος προγραμματισμού");
inline const QString ZonesMnuPasteColumn = QStringLiteral("Επικόλληση σε όλη τη στήλη");
// There are five board tabs: the panel and expansions Νο1 to Νο4, in the same order as the
// per-board transfer captions.
inline const QString ZonesTabPanel = QStringLiteral("Πίνακας");
inline const QString ZonesTabExpansion1 = QStringLiteral("Επέκταση Νο1");
inline const QString ZonesTabExpansion2 = QStringLiteral("Επέκταση Νο2");
inline const QString ZonesTabExpansion3 = QStringLiteral("Επέκταση Νο3");
inline const QString ZonesTabExpansion4 = QStringLiteral("Επέκταση Νο4");

// --- Grid bands ---
inline const QString ZonesBandInputNumber = QStringLiteral("Αριθμός εισόδου");
inline const QString ZonesBandZoneNumber = QStringLiteral("Αριθμός ζώνης");
inline const QString ZonesBandType = QStringLiteral("Τύπος ζώνης");
inline const QString ZonesBandDescription = QStringLiteral("Περιγραφή ζώνης");
inline const QString ZonesBandPair = QStringLiteral("Λειτουργία ADS");
inline const QString ZonesBandCross = QStringLiteral("Λειτουργία Cross");
inline const QString ZonesBandFollowing = QStringLiteral("Ζώνη ακολουθίας");
inline const QString ZonesBandOnOff = QStringLiteral("Ζώνη σε λειτουργία");
inline const QString ZonesBandBell = QStringLiteral("Ενεργοποίηση κουδουνιού");
inline const QString ZonesBandDelay = QStringLiteral("Χρόνος εισόδου");
inline const QString ZonesBandTermination = QStringLiteral("Τερματισμός ζώνης");
inline const QString ZonesBandDialler = QStringLiteral("Κανάλι τηλεφωνητή");
inline const QString ZonesBandPartitions = QStringLiteral("Τμήματα που ανήκει");
inline const QString ZonesBandGroupBypass = QStringLiteral("Ομαδική παράκαμψη");
inline const QString ZonesBandAffectArming = QStringLiteral("Ζώνες που επηρεάζουν την όπλιση");
inline const QString ZonesBandRestore = QStringLiteral("Επαναφορά ζώνης");
inline const QString ZonesBandCode = QStringLiteral("Κωδικός συναγερμού");
// These have the same text as StatusBalloonInput and StatusBalloonZone.
inline const QString ZonesInputWord = QStringLiteral("ΕΙΣΟΔΟΣ");
inline const QString ZonesZoneWord = QStringLiteral("ΖΩΝΗ");

// --- Zone types (panel code = index + 1) ---
inline const QString ZoneType01 = QStringLiteral("1. ΕΣΩΤΕΡΙΚΗ ΖΩΝΗ");
inline const QString ZoneType02 = QStringLiteral("2. ΠΕΡΙΜΕΤΡΙΚΗ ΖΩΝΗ");
inline const QString ZoneType03 = QStringLiteral("3. ΑΝΙΧΝΕΥΤΗΣ IR/MW - ΕΣΩΤΕΡΙΚΟΣ");
inline const QString ZoneType04 = QStringLiteral("4. ΑΝΙΧΝΕΥΤΗΣ IR/MW - ΠΕΡΙΜΕΤΡΙΚΟΣ");
inline const QString ZoneType05 = QStringLiteral("5. 24ΩΡΗ ΣΙΩΠΗΡΗ");
inline const QString ZoneType06 = QStringLiteral("6. 24ΩΡΗ ΜΕ ΣΕΙΡΗΝΑ");
inline const QString ZoneType07 = QStringLiteral("7. ΠΥΡΑΝΙΧΝΕΥΣΗ");
inline const QString ZoneType08 = QStringLiteral("8. ΒΟΗΘΗΤΙΚΗ ΖΩΝΗ (ΣΙΩΠΗΡΗ)");
inline const QString ZoneType09 = QStringLiteral("9. ΕΙΣΟΔΟΣ ΚΛΕΙΔΑΡΙΑΣ - ΤΗΛΕΧΕΙΡΙΣΜΟΥ");
inline const QString ZoneType10 = QStringLiteral("10. ΤΗΛΕΧΕΙΡΙΣΜΟΣ - ΟΠΛΙΣΗ");
inline const QString ZoneType11 = QStringLiteral("11. ΤΗΛΕΧΕΙΡΙΣΜΟΣ - ΠΕΡΙΜΕΤΡΙΚΗ ΟΠΛΙΣΗ");
inline const QString ZoneType12 = QStringLiteral("12. ΤΗΛΕΧΕΙΡΙΣΜΟΣ - ΑΦΟΠΛΙΣΗ");

// --- Terminations, dialler channels, restore (code = index) ---
inline const QString ZoneTermNC = QStringLiteral("NC");
inline const QString ZoneTermEOL = QStringLiteral("EOL");
inline const QString ZoneTermDEOL = QStringLiteral("DEOL");
inline const QString ZoneTermDZONE = QStringLiteral("DZONE");
// The dialler choices are none = 0, channel 1 = 1, channel 2 = 2, and both channels = 3.
inline const QString ZoneDiallerNone = QStringLiteral("ΧΩΡΙΣ ΔΙΕΓΕΡΣΗ ΤΗΛΕΦΩΝΗΤΗ");
inline const QString ZoneDiallerChannel1 = QStringLiteral("1ο ΚΑΝΑΛΙ ΤΗΛΕΦΩΝΗΤΗ");
inline const QString ZoneDiallerChannel2 = QStringLiteral("2ο ΚΑΝΑΛΙ ΤΗΛΕΦΩΝΗΤΗ");
inline const QString ZoneDiallerBoth = QStringLiteral("1ο + 2ο ΚΑΝΑΛΙ ΤΗΛΕΦΩΝΗΤΗ");
// The restore choices are none = 0, at input rest = 1, and at alarm end = 2.
inline const QString ZoneRestoreNone = QStringLiteral("ΧΩΡΙΣ ΕΠΑΝΑΦΟΡΑ");
inline const QString ZoneRestoreAtRest = QStringLiteral("ΣΤΗΝ ΗΡΕΜΙΑ ΤΗΣ ΕΙΣΟΔΟΥ");
inline const QString ZoneRestoreAlarmEnd = QStringLiteral("ΣΤΗ ΛΗΞΗ ΤΟΥ ΣΥΝΑΓΕΡΜΟΥ");

// --- Preset keypad descriptions (panel preset = index + 1) ---
inline const QString ZonePreset01 = QStringLiteral("1. ΕΠΑΦΗ ΕΙΣΟΔΟΥ");
inline const QString ZonePreset02 = QStringLiteral("2. ΕΠΑΦΗ ΠΑΡΑΘΥΡΟΥ");
inline const QString ZonePreset03 = QStringLiteral("3. ΕΠΑΦΗ ΚΟΥΖΙΝΑΣ");
inline const QString ZonePreset04 = QStringLiteral("4. RADAR ΚΑΘΙΣΤΙΚΟΥ");
inline const QString ZonePreset05 = QStringLiteral("5. RADAR ΔΩΜΑΤΙΟΥ");
inline const QString ZonePreset06 = QStringLiteral("6. RADAR ΞΕΝΩΝΑ");
inline const QString ZonePreset07 = QStringLiteral("7. RADAR ΚΟΥΖΙΝΑΣ");
inline const QString ZonePreset08 = QStringLiteral("8. RADAR ΔΙΑΔΡΟΜΟΥ");
inline const QString ZonePreset09 = QStringLiteral("9. RADAR ΑΠΟΘΗΚΗΣ");
inline const QString ZonePreset10 = QStringLiteral("10. ΠΥΡ/ΤΗΣ ΚΟΥΖΙΝΑΣ");
inline const QString ZonePreset11 = QStringLiteral("11. ΑΝΙΧ/ΤΗΣ ΘΡΑΥΣΗΣ");
inline const QString ZonePreset12 = QStringLiteral("12. ΥΠΟΓΕΙΟ");
inline const QString ZonePreset13 = QStringLiteral("13. ΙΣΟΓΕΙΟ");
inline const QString ZonePreset14 = QStringLiteral("14. ΗΜΙΟΡΟΦΟΣ");
inline const QString ZonePreset15 = QStringLiteral("15. 1ος ΟΡΟΦΟΣ");
inline const QString ZonePreset16 = QStringLiteral("16. 2ος ΟΡΟΦΟΣ");
inline const QString ZonePreset17 = QStringLiteral("17. 3ος ΟΡΟΦΟΣ");
inline const QString ZonePreset18 = QStringLiteral("18. 4ος ΟΡΟΦΟΣ");
inline const QString ZonePreset19 = QStringLiteral("19. ΔΩΜΑΤΙΟ 1");
inline const QString ZonePreset20 = QStringLiteral("20. ΔΩΜΑΤΙΟ 2");
inline const QString ZonePreset21 = QStringLiteral("21. ΔΩΜΑΤΙΟ 3");
inline const QString ZonePreset22 = QStringLiteral("22. ΔΩΜΑΤΙΟ 4");
inline const QString ZonePreset23 = QStringLiteral("23. ΔΩΜΑΤΙΟ 5");
inline const QString ZonePreset24 = QStringLiteral("24. ΚΑΘΙΣΤΙΚΟ");
inline const QString ZonePreset25 = QStringLiteral("25. ΚΟΥΖΙΝΑ");
inline const QString ZonePreset26 = QStringLiteral("26. ΞΕΝΩΝΑΣ");
inline const QString ZonePreset27 = QStringLiteral("27. ΓΡΑΦΕΙΟ");
inline const QString ZonePreset28 = QStringLiteral("28. ΛΟΥΤΡΟ");
inline const QString ZonePreset29 = QStringLiteral("29. W.C.");
inline const QString ZonePreset30 = QStringLiteral("30. ΔΙΑΔΡΟΜΟΣ");
inline const QString ZonePreset31 = QStringLiteral("31. ΚΗΠΟΣ");
inline const QString ZonePreset32 = QStringLiteral("32. ΧΩΡΟΣ ΣΤΑΘΜΕΥΣΗΣ");
inline const QString ZonePreset33 = QStringLiteral("33. ΑΠΟΘΗΚΗ");
inline const QString ZonePreset34 = QStringLiteral("34. ΚΛΙΜΑΚΟΣΤΑΣΙΟ");
inline const QString ZonePreset35 = QStringLiteral("35. ΛΕΒΗΤΟΣΤΑΣΙΟ");
inline const QString ZonePreset36 = QStringLiteral("36. ΕΡΓΑΣΤΗΡΙΟ");
inline const QString ZonePreset37 = QStringLiteral("37. ΕΙΣΟΔΟΣ");
inline const QString ZonePreset38 = QStringLiteral("38. ΕΜΠΡΟΣ ΘΥΡΑ");
inline const QString ZonePreset39 = QStringLiteral("39. ΠΙΣΩ ΘΥΡΑ");
inline const QString ZonePreset40 = QStringLiteral("40. ΠΛΕΥΡΙΚΗ ΘΥΡΑ");
inline const QString ZonePreset41 = QStringLiteral("41. ΠΑΡΑΘΥΡΟ");

// --- Transfer captions (status bar), per board ---
inline const QString ZonesGetData0 = QStringLiteral("Λήψη προγραμματισμού ζωνών πίνακα...");
inline const QString ZonesGetData1 = QStringLiteral("Λήψη προγραμματισμού ζωνών επέκτασης Νο1...");
inline const QString ZonesGetData2 = QStringLiteral("Λήψη προγραμματισμού ζωνών επέκτασης Νο2...");
inline const QString ZonesGetData3 = QStringLiteral("Λήψη προγραμματισμού ζωνών επέκτασης Νο3...");
inline const QString ZonesGetData4 = QStringLiteral("Λήψη προγραμματισμού ζωνών επέκτασης Νο4...");
// This send set has the same board numbering as the get captions above.
inline const QString ZonesSendData0 = QStringLiteral("Αποστολή προγραμματισμού ζωνών πίνακα...");
inline const QString ZonesSendData1 = QStringLiteral("Αποστολή προγραμματισμού ζωνών επέκτασης Νο1...");
inline const QString ZonesSendData2 = QStringLiteral("Αποστολή προγραμματισμού ζωνών επέκτασης Νο2...");
inline const QString ZonesSendData3 = QStringLiteral("Αποστολή προγραμματισμού ζωνών επέκτασης Νο3...");
inline const QString ZonesSendData4 = QStringLiteral("Αποστολή προγραμματισμού ζωνών επέκτασης Νο4...");
// The description captions cover the same five boards, separate from the programming data.
inline const QString ZonesGetDesc0 = QStringLiteral("Λήψη περιγραφών ζωνών πίνακα...");
inline const QString ZonesGetDesc1 = QStringLiteral("Λήψη περιγραφών ζωνών επέκτασης Νο1...");
inline const QString ZonesGetDesc2 = QStringLiteral("Λήψη περιγραφών ζωνών επέκτασης Νο2...");
inline const QString ZonesGetDesc3 = QStringLiteral("Λήψη περιγραφών ζωνών επέκτασης Νο3...");
inline const QString ZonesGetDesc4 = QStringLiteral("Λήψη περιγραφών ζωνών επέκτασης Νο4...");
inline const QString ZonesSendDesc0 = QStringLiteral("Αποστολή περιγραφών ζωνών πίνακα...");
inline const QString ZonesSendDesc1 = QStringLiteral("Αποστολή περιγραφών ζωνών επέκτασης Νο1...");
inline const QString ZonesSendDesc2 = QStringLiteral("Αποστολή περιγραφών ζωνών επέκτασης Νο2...");
inline const QString ZonesSendDesc3 = QStringLiteral("Αποστολή περιγραφών ζωνών επέκτασης Νο3...");
inline const QString ZonesSendDesc4 = QStringLiteral("Αποστολή περιγραφών ζωνών επέκτασης Νο4...");
// The zone map is a single transfer, so its captions are not numbered per board.
inline const QString ZonesGetMap = QStringLiteral("Λήψη αντιστοίχισης ζωνών...");
inline const QString ZonesSendMap = QStringLiteral("Αποστολή αντιστοίχισης ζωνών...");
// What each whole-panel call moves, as a stopped Get all or Send all names it.
inline const QString ZonesShareData0 = QStringLiteral("Προγραμματισμός ζωνών πίνακα");
inline const QString ZonesShareData1 = QStringLiteral("Προγραμματισμός ζωνών επέκτασης Νο1");
inline const QString ZonesShareData2 = QStringLiteral("Προγραμματισμός ζωνών επέκτασης Νο2");
inline const QString ZonesShareData3 = QStringLiteral("Προγραμματισμός ζωνών επέκτασης Νο3");
inline const QString ZonesShareData4 = QStringLiteral("Προγραμματισμός ζωνών επέκτασης Νο4");
inline const QString ZonesShareDesc0 = QStringLiteral("Περιγραφές ζωνών πίνακα");
inline const QString ZonesShareDesc1 = QStringLiteral("Περιγραφές ζωνών επέκτασης Νο1");
inline const QString ZonesShareDesc2 = QStringLiteral("Περιγραφές ζωνών επέκτασης Νο2");
inline const QString ZonesShareDesc3 = QStringLiteral("Περιγραφές ζωνών επέκτασης Νο3");
inline const QString ZonesShareDesc4 = QStringLiteral("Περιγραφές ζωνών επέκτασης Νο4");
inline const QString ZonesShareMap = QStringLiteral("Αντιστοίχιση ζωνών");

// --- Messages ---
inline const QString ZonesMapDuplicate = QStringLiteral("Βρέθηκε διπλή εγγραφή αντιστοίχισης ζώνης.");
inline const QString ZonesMapDuplicateCaption = QStringLiteral("Σφάλμα αντιστοίχισης");
// This confirmation question about changing the zone mapping is paired with ZonesMapChangeCaption.
inline const QString ZonesMapChangeQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε να αλλάξετε την αντιστοίχιση των ζωνών;");
inline const QString ZonesMapChangeCaption = QStringLiteral("Επιβεβαίωση αλλαγής");
inline const QString ZonesErrorCaption = QStringLiteral("Σφάλμα");
// The column version refuses a paste because the copied zone's type is fire. The zone version
// refuses making one particular zone a fire zone.
inline const QString ZonesPasteFireColumn = QStringLiteral(
    "Η ενέργεια αυτή δεν μπορεί να εκτελεστεί, επειδή ο τύπος της προς αντιγραφή ζώνης, είναι τύπος πυρανίχνευσης.");
inline const QString ZonesPasteFireZone = QStringLiteral("Η συγκεκριμένη ζώνη δεν μπορεί να γίνει ζώνη πυρανίχνευσης.");
// These failure texts refer to the customer's stored zones and settings, not to the panel.
inline const QString ZonesReadFailed = QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των ζωνών του πελάτη.");
inline const QString PageStoreFailed = QStringLiteral("Δεν ήταν δυνατή η αποθήκευση των ρυθμίσεων του πελάτη.");
}  // namespace orvane::str
