#pragma once
#include <QString>

namespace orvane::str {
// Texts of this area: inline const QString Name = QStringLiteral("...");

// --- wireless page -----------------------------------------------------------
inline const QString WirelessTop = QStringLiteral("Ασύρματα περιφερειακά");
inline const QString WirelessTabVarious = QStringLiteral("Διάφοροι ανιχνευτές");
inline const QString WirelessTabRemotes = QStringLiteral("Τηλεχειριστήρια");
inline const QString WirelessTabSirens = QStringLiteral("Σειρήνες");
inline const QString WirelessTabSmartSockets = QStringLiteral("Τερματικά XRL");
inline const QString WirelessTabPanicButtons = QStringLiteral("Button πανικού");
inline const QString WirelessTabRepeaters = QStringLiteral("Αναμεταδότες");
inline const QString WirelessTabReceiver = QStringLiteral("Δέκτης");
// This has the same words as ParamsBtnRestore in the settings header, but it is a separate object.
inline const QString WirelessBtnRestore = QStringLiteral("Επαναφορά αρχικών ρυθμίσεων");
inline const QString WirelessBtnDelete = QStringLiteral("Διαγραφή επιλεγμένων");
inline const QString WirelessBtnGet = QStringLiteral("Λήψη");
inline const QString WirelessBtnSend = QStringLiteral("Αποστολή");
inline const QString WirelessGroupVarious = QStringLiteral("Προγραμματισμοί διαφόρων ανιχνευτών");
inline const QString WirelessGroupRemotes = QStringLiteral("Προγραμματισμοί τηλεχειριστηρίων");
inline const QString WirelessGroupSirens = QStringLiteral("Προγραμματισμοί σειρήνων");
inline const QString WirelessGroupSmartSockets = QStringLiteral("Προγραμματισμοί τερματικών XRL");
inline const QString WirelessGroupPanicButtons = QStringLiteral("Προγραμματισμοί button πανικού");
inline const QString WirelessGroupRepeaters = QStringLiteral("Προγραμματισμοί αναμεταδοτών");
inline const QString WirelessGroupReceiver = QStringLiteral("Προγραμματισμοί δέκτη");

// The texts from here to WirelessBandPanicMode are column headers for the wireless tables, with
// one header per field of a peripheral.
inline const QString WirelessBandNumber = QStringLiteral("Αριθμός περιφερειακού");
inline const QString WirelessBandDescription = QStringLiteral("Περιγραφή");
inline const QString WirelessBandOnOff = QStringLiteral("Παράκαμψη");
inline const QString WirelessBandDelete = QStringLiteral("Διαγραφή");
inline const QString WirelessBandType = QStringLiteral("Τύπος");
inline const QString WirelessBandZone = QStringLiteral("Ζώνη που αντιστοιχεί");
inline const QString WirelessBandTamper = QStringLiteral("Tamper");
inline const QString WirelessBandIo1Type = QStringLiteral("Τύπος Ι/Ο 1");
inline const QString WirelessBandIo1Zone = QStringLiteral("Αντιστοίχιση Ι/Ο 1");
inline const QString WirelessBandIo2Type = QStringLiteral("Τύπος Ι/Ο 2");
inline const QString WirelessBandIo2Zone = QStringLiteral("Αντιστοίχιση Ι/Ο 2");
// This range in hours (0-99) differs from the minutes range (6-99) in WirelessBandLossMinutes. The
// two headers belong to different peripheral kinds and must not be swapped.
inline const QString WirelessBandLossHours = QStringLiteral("Χρόνος απώλειας (0-99 ώρες)");
inline const QString WirelessBandRemotePart = QStringLiteral("Τμήμα που ελέγχει");
inline const QString WirelessBandRemotePanic = QStringLiteral("Λειτουργία button πανικού");
inline const QString WirelessBandRemotePanicPgm = QStringLiteral("PGM ελεγχόμενο από button πανικού");
inline const QString WirelessBandSirenParts = QStringLiteral("Τμήματα που ελέγχουν τη σειρήνα");
inline const QString WirelessBandSirenSignal = QStringLiteral("Ηχητική - οπτική σηματοδότηση από τμήματα");
inline const QString WirelessBandSirenFire = QStringLiteral("Τμήματα που ελέγχουν τη σειρήνα σε περίπτωση φωτιάς");
inline const QString WirelessBandSoundType = QStringLiteral("Τύπος ήχου ανά τμήμα");
inline const QString WirelessBandSoundLevel = QStringLiteral("Ένταση ήχου");
inline const QString WirelessBandSirenTamperZone = QStringLiteral("Αντιστοίχηση tamper σε ζώνη");
inline const QString WirelessBandSirenFlash = QStringLiteral("Flash σειρήνας σε κατάσταση συναγερμού");
inline const QString WirelessBandLossMinutes = QStringLiteral("Χρόνος απώλειας (6-99 λεπτά)");
inline const QString WirelessBandSocketPgm = QStringLiteral("PGM που ελέγχει");
inline const QString WirelessBandPanicPart = QStringLiteral("Τμήμα που ανήκει");
inline const QString WirelessBandPanicMode = QStringLiteral("Τρόπος λειτουργίας");

// These are the receiver-wide settings for peripheral loss, jamming and low battery.
// WirelessLossInterval gives no range, unlike WirelessBandLossHours.
inline const QString WirelessLossOptions = QStringLiteral("Ενέργεια σε περίπτωση απώλειας περιφερειακού");
inline const QString WirelessJammingOptions = QStringLiteral("Ενέργεια σε περίπτωση παρεμβολής");
inline const QString WirelessJammingInterval = QStringLiteral("Χρόνος παρεμβολής (λεπτά)");
inline const QString WirelessLowBattery = QStringLiteral("Ενέργεια σε χαμηλή μπαταρία περιφερειακού");
inline const QString WirelessLossInterval = QStringLiteral("Χρόνος απώλειας (ώρες)");
inline const QString WirelessReceiverTamper = QStringLiteral("Tamper");
// WirelessSelectAll and WirelessDeselectAll are a pair of opposite actions on the marks in a
// table.
inline const QString WirelessSelectAll = QStringLiteral("Επιλογή όλων");
inline const QString WirelessDeselectAll = QStringLiteral("Καθαρισμός όλων");
// This capitalised "ZONE" has the same text as PgmReasonZone in the settings header, but it is a
// separate object.
inline const QString WirelessCorrespondenceZone = QStringLiteral("ΖΩΝΗ");

// The progress texts end with an ellipsis, for operations on all wireless peripherals.
inline const QString WirelessGetting = QStringLiteral("Λήψη ασύρματων περιφερειακών...");
inline const QString WirelessSending = QStringLiteral("Αποστολή ασύρματων περιφερειακών...");
inline const QString WirelessDeleting = QStringLiteral("Διαγραφή ασύρματων περιφερειακών...");
inline const QString WirelessRestoring =
    QStringLiteral("Επαναφορά εργοστασιακών ρυθμίσεων ασύρματων περιφερειακών...");

// Title, main instruction and a "don't ask me again" check box: the three parts of one
// confirmation dialog, used with WirelessConfirmGet and WirelessConfirmSend.
inline const QString WirelessConfirmTitle = QStringLiteral("Orvane");
inline const QString WirelessConfirmInstruction = QStringLiteral("Προειδοποίηση");
inline const QString WirelessConfirmVerification = QStringLiteral("Να μην ερωτηθώ ξανά");
// The \n puts "Continue?" on its own line, below the warning that the whole wireless set, all of
// its tabs, is read.
inline const QString WirelessConfirmGet =
    QStringLiteral("Προσοχή! Η λήψη αφορά όλα τα ασύρματα περιφερειακά (λήψη όλων των καρτελών).\nΣυνέχεια;");
// Like WirelessConfirmGet, this warns that sending covers every wireless tab, not only the one on
// screen.
inline const QString WirelessConfirmSend = QStringLiteral(
    "Προσοχή! Η αποστολή αφορά όλα τα ασύρματα περιφερειακά (αποστολή όλων των καρτελών).\nΣυνέχεια;");
inline const QString WirelessDeleteQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε διαγράψετε τα επιλεγμένα περιφερειακά;");
inline const QString WirelessDeleteCaption = QStringLiteral("Επιβεβαίωση διαγραφής");
// WirelessNothingMarked covers pressing delete with nothing marked, with its own caption.
// WirelessDeleteQuestion covers the case where something is marked.
inline const QString WirelessNothingMarked = QStringLiteral("Δεν έχετε επιλέξει περιφερειακά προς διαγραφή.");
inline const QString WirelessNothingMarkedCaption = QStringLiteral("Σφάλμα διαγραφής");
inline const QString WirelessRestoreQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε να επαναφέρετε τις αρχικές ρυθμίσεις;");
inline const QString WirelessRestoreCaption = QStringLiteral("Επιβεβαίωση επαναφοράς");
// PeripheralsStoreCaption is a generic "Error" caption, paired here with WirelessReadFailed.
inline const QString PeripheralsStoreCaption = QStringLiteral("Σφάλμα");
inline const QString WirelessReadFailed =
    QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των ασύρματων περιφερειακών του πελάτη.");

// --- bus power supplies page --------------------------------------------------
inline const QString PowerTop = QStringLiteral("Τροφοδοτικά bus");
// %1 takes the supply number. For example, PowerGroup.arg(2) gives "Τροφοδοτικό Νο 2", and
// PowerOutput.arg(1) gives "Έξοδος 1".
inline const QString PowerGroup = QStringLiteral("Τροφοδοτικό Νο %1");
inline const QString PowerOutput = QStringLiteral("Έξοδος %1");
// The unit, mA, is part of the label. It does no conversion.
inline const QString PowerMaxCurrent = QStringLiteral("Μέγιστο ρεύμα (mA)");
inline const QString PowerLossCheck = QStringLiteral("Έλεγχος διακοπής ρεύματος");
inline const QString PowerLossDelay = QStringLiteral("Καθυστέρηση ενημέρωσης (λεπτά)");
inline const QString PowerTamper = QStringLiteral("Ενεργοποίηση tamper");
inline const QString PowerChargeCurrent = QStringLiteral("Ρεύμα φόρτισης μπαταρίας");
// The two charge-current choices are fixed texts with the number and unit written in.
inline const QString PowerCharge400 = QStringLiteral("400 mA");
inline const QString PowerCharge800 = QStringLiteral("800 mA");
inline const QString PowerGetting = QStringLiteral("Λήψη προγραμματισμού τροφοδοτικών bus...");
inline const QString PowerSending = QStringLiteral("Αποστολή προγραμματισμού τροφοδοτικών bus...");
inline const QString PowerOutputs = QStringLiteral("Έξοδοι");
inline const QString PowerParameters = QStringLiteral("Παράμετροι");

// --- card readers page ----------------------------------------------------------
inline const QString CardTop = QStringLiteral("Καρταναγνώστες");
// %1 takes the reader number, the same way as PowerGroup. For example, .arg(3) gives
// "Καρταναγνώστης Νο 3".
inline const QString CardGroup = QStringLiteral("Καρταναγνώστης Νο %1");
inline const QString CardPart = QStringLiteral("Τμήμα");
inline const QString CardZone = QStringLiteral("Αντιστοίχιση ζώνης tamper");
inline const QString CardPgm = QStringLiteral("Αντιστοίχιση PGM");
inline const QString CardBuzzer = QStringLiteral("Λειτουργία βομβητή");
inline const QString CardLeds = QStringLiteral("Λειτουργία led's");
// CardBuzzer0 to CardBuzzer3 are the four buzzer modes: off, during entry and exit time, during
// entry time only, and during exit time only.
inline const QString CardBuzzer0 = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
inline const QString CardBuzzer1 = QStringLiteral("ΚΑΤΑ ΤΗ ΔΙΑΡΚΕΙΑ ΤΟΥ ΧΡΟΝΟΥ ΕΙΣΟΔΟΥ ΚΑΙ ΕΞΟΔΟΥ");
inline const QString CardBuzzer2 = QStringLiteral("ΚΑΤΑ ΤΗ ΔΙΑΡΚΕΙΑ ΤΟΥ ΧΡΟΝΟΥ ΕΙΣΟΔΟΥ");
inline const QString CardBuzzer3 = QStringLiteral("ΚΑΤΑ ΤΗ ΔΙΑΡΚΕΙΑ ΤΟΥ ΧΡΟΝΟΥ ΕΞΟΔΟΥ");
// There are two LED modes. CardLed1 repeats the text of CardBuzzer1, but it is a separate object,
// so each can be reworded on its own.
inline const QString CardLed0 = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΑ");
inline const QString CardLed1 = QStringLiteral("ΚΑΤΑ ΤΗ ΔΙΑΡΚΕΙΑ ΤΟΥ ΧΡΟΝΟΥ ΕΙΣΟΔΟΥ ΚΑΙ ΕΞΟΔΟΥ");
inline const QString CardGetting = QStringLiteral("Λήψη προγραμματισμού καρταναγνωστών...");
inline const QString CardSending = QStringLiteral("Αποστολή προγραμματισμού καρταναγνωστών...");
}  // namespace orvane::str
