#pragma once
#include <QString>

namespace orvane::str {
// Status page: header, tabs and group boxes.
inline const QString StatusTop = QStringLiteral("Κατάσταση συστήματος");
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
inline const QString StatusPartition1 = QStringLiteral("Χειρισμός 1ου τμήματος");
inline const QString StatusPartition2 = QStringLiteral("Χειρισμός 2ου τμήματος");
inline const QString StatusPartition3 = QStringLiteral("Χειρισμός 3ου τμήματος");
inline const QString StatusPartition4 = QStringLiteral("Χειρισμός 4ου τμήματος");
inline const QString StatusBattery = QStringLiteral("Συσσωρευτής");
inline const QString StatusPGMPanel = QStringLiteral("PGM πίνακα");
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
inline const QString StatusUpdateDateTime = QStringLiteral("Ενημέρωση");
inline const QString StatusGet = QStringLiteral("Λήψη");
inline const QString StatusDateTimeCaption = QStringLiteral("Ώρα-ημερομηνία");
inline const QString StatusDateTimeEmpty = QStringLiteral("--/--/----  --:--:--");
inline const QString StatusUpdateInterval = QStringLiteral("Χρόνος ενημέρωσης (sec)");
inline const QString StatusVoltage = QStringLiteral("Τάση");
inline const QString StatusBatteryValue = QStringLiteral("13.8 V");
inline const QString StatusDisarmed = QStringLiteral("ΑΦΟΠΛΙΣΜΕΝΟ");
inline const QString StatusAlarm = QStringLiteral("Συναγερμός");
inline const QString StatusMainPower = QStringLiteral("Παροχή 220V");
inline const QString StatusFuse = QStringLiteral("Καμμένη ασφάλεια");
inline const QString StatusSirenTrouble = QStringLiteral("Βλάβη σειρήνας");
inline const QString StatusSirenAudible = QStringLiteral("Σειρήνα σιωπηλή");
inline const QString StatusGreen = QStringLiteral("Πράσινο:");
inline const QString StatusGreenDescription = QStringLiteral("Ζώνη χωρίς παράκαμψη");
inline const QString StatusRed = QStringLiteral("Κόκκινο:");
inline const QString StatusRedDescription = QStringLiteral("Ζώνη με παράκαμψη");
inline const QString StatusFullArmHint = QStringLiteral("Πλήρης όπλιση συστήματος");
inline const QString StatusStayArmHint = QStringLiteral("Περιμετρική όπλιση συστήματος");
inline const QString StatusDisarmHint = QStringLiteral("Αφόπλιση συστήματος");

// Bus power supplies.
inline const QString StatusPower1 = QStringLiteral("Τροφοδοτικό Νο1");
inline const QString StatusPower2 = QStringLiteral("Τροφοδοτικό Νο2");
inline const QString StatusPower3 = QStringLiteral("Τροφοδοτικό Νο3");
inline const QString StatusPower4 = QStringLiteral("Τροφοδοτικό Νο4");
inline const QString StatusPowerCurrent1 = QStringLiteral("Ρεύμα 1ης εξόδου");
inline const QString StatusPowerCurrent2 = QStringLiteral("Ρεύμα 2ης εξόδου");
inline const QString StatusPowerCurrent3 = QStringLiteral("Ρεύμα 3ης εξόδου");
inline const QString StatusPowerCurrent4 = QStringLiteral("Ρεύμα 4ης εξόδου");
inline const QString StatusPowerBattery = QStringLiteral("Τάση μπαταρίας");
inline const QString StatusPowerBatteryCurrent = QStringLiteral("Ρεύμα φόρτισης");
inline const QString StatusPowerInputVoltage = QStringLiteral("Τάση εισόδου");
inline const QString StatusPowerOutputOk = QStringLiteral("Έξοδος OK");
inline const QString StatusPowerBatteryOk = QStringLiteral("Μπαταρία OK");
inline const QString StatusPower220Ok = QStringLiteral("220V OK");
inline const QString StatusPowerTamperOk = QStringLiteral("Tamper OK");

// Peripheral counts list.
inline const QString StatusPeripheralType = QStringLiteral("Τύπος");
inline const QString StatusPeripheralQuantity = QStringLiteral("Ποσότητα");
inline const QString StatusKeypads = QStringLiteral("Πληκτρολόγια");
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
