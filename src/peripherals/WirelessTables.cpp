// The wireless page's tables: one row per wireless slot, and the receiver's
// settings.
#include "database/CustomerTable.h"
#include "domain/PeripheralNames.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// What sets the slot rows of a new customer apart from those an older file
// gets when it lacks the table; everything else is the same.
struct SlotValues {
  int kind;  // index into DeviceKindNames
  int zonePart;
  int pgm1, pgm2;
  int lossInterval;
  int ioZone;
  QString ioCorrespondence;
};

DefaultTable slotRows(const SlotValues& v) {
  using namespace cols::wirelessPeripherals;
  TableBuilder b(Table.text());
  for (int n = 1; n <= wireless::kWirelessSlots; ++n) {
    b.row()
        .set(Number, n)
        .set(Type, wireless::DeviceKindNames().at(v.kind))
        .set(Correspondence, str::DefWirelessZone)
        .set(OnOff, false)
        .set(Tamper, true)
        .set(ZonePart, v.zonePart)
        .set(Delete, false)
        .set(Pgm[0], v.pgm1)
        .set(Pgm[1], v.pgm2)
        .set(PanicButtonType, str::DefPanicSilent)
        .set(Description, kEmptyText)
        .set(LossInterval, v.lossInterval)
        .setAll(SirenPart, true)
        .setAll(SirenSignal, true)
        .setAll(SirenFire, true)
        .setAll(SoundType, wireless::SoundNames().at(1))
        .set(SoundLevel, 3)
        .set(ShockSensitivity, 5)
        .set(SirenFlash, wireless::FlashNames().at(0))
        .setAll(IoType, wireless::IOTypeNames().at(0))
        .setAll(IoZone, v.ioZone)
        .setAll(IoCorrespondence, v.ioCorrespondence)
        .set(RemotePanicPgm, 1);
  }
  return b.take();
}

DefaultTable CreateDefaultWireless() {
  return slotRows({.kind = 2, .zonePart = 1, .pgm1 = 1, .pgm2 = 2, .lossInterval = 6, .ioZone = 1,
                   .ioCorrespondence = kEmptyText});
}

// The slots an existing customer gets when an older file lacks the table:
// values of their own, not a new customer's. The siren flash takes the
// value the new-customer rows use: it must be one of the flash list's texts.
DefaultTable upgradedSlots() {
  return slotRows({.kind = 1, .zonePart = 0, .pgm1 = 0, .pgm2 = 0, .lossInterval = 3, .ioZone = 0,
                   .ioCorrespondence = str::DefWirelessZone});
}

DefaultTable CreateDefaultWirelessReceiver() {
  using namespace cols::wirelessReceiver;
  TableBuilder b(Table.text());
  // DATA_TRANSFER is left to the database: no page uses it.
  b.row()
      .set(Tamper, false)
      .set(LossOptions, wireless::LossOptionNames().at(0))
      .set(LossInterval, 5)
      .set(JammingOptions, wireless::JammingOptionNames().at(0))
      .set(JammingInterval, 3)
      .setAll(Registered, 0)
      .set(LowBatteryOptions, wireless::LowBatteryOptionNames().at(1));
  return b.take();
}

CustomerTable slotsTable() {
  using namespace cols::wirelessPeripherals;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 170,
          .columns = columnList(Number, Type, Correspondence, OnOff, Tamper, ZonePart, Delete, Pgm, PanicButtonType,
                                Description, LossInterval, SirenPart, SirenSignal, SirenFire, SoundType, SoundLevel,
                                ShockSensitivity, SirenFlash, IoType[0], IoZone[0], IoType[1], IoZone[1],
                                IoCorrespondence, RemotePanicPgm),
          .rowsPerCustomer = wireless::kWirelessSlots,
          .newCustomer = {86, str::CustCreateWirelessPage},
          .newRows = CreateDefaultWireless,
          .deletionPercent = 100,
          .upgrade = {UpgradeAddition::table(8, upgradedSlots)}};
}

CustomerTable receiverTable() {
  using namespace cols::wirelessReceiver;
  return {.name = Table.text(),
          .key = Table.keyText(),
          .place = 180,
          .columns = columnList(Tamper, LossOptions, JammingOptions, JammingInterval, LossInterval, DataTransfer,
                                Registered, LowBatteryOptions),
          .rowsPerCustomer = 1,
          .newCustomer = {86, str::CustCreateWirelessPage},
          .newRows = CreateDefaultWirelessReceiver,
          .deletionPercent = 100,
          .upgrade = {UpgradeAddition::table(8), UpgradeAddition::each(8, {LowBatteryOptions})}};
}

const CustomerTableRegistration registered([] { return QList<CustomerTable>{slotsTable(), receiverTable()}; });

}  // namespace

}  // namespace orvane
