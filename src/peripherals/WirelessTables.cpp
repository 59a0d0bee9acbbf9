// The wireless page's tables: one row per wireless slot, and the receiver's
// settings.
#include "database/CustomerTable.h"
#include "domain/PeripheralNames.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

DefaultTable CreateDefaultWireless() {
  using namespace cols::wirelessPeripherals;
  TableBuilder b(Table.text());
  for (int n = 1; n <= wireless::kWirelessSlots; ++n) {
    b.row()
        .set(Number, n)
        .set(Type, wireless::DeviceKindNames().at(2))
        .set(Correspondence, str::DefWirelessZone)
        .set(OnOff, false)
        .set(Tamper, true)
        .set(ZonePart, 1)
        .set(Delete, false)
        .set(Pgm[0], 1)
        .set(Pgm[1], 2)
        .set(PanicButtonType, str::DefPanicSilent)
        .set(Description, kEmptyText)
        .set(LossInterval, 6)
        .setAll(SirenPart, true)
        .setAll(SirenSignal, true)
        .setAll(SirenFire, true)
        .setAll(SoundType, wireless::SoundNames().at(1))
        .set(SoundLevel, 3)
        .set(ShockSensitivity, 5)
        .set(SirenFlash, wireless::FlashNames().at(0))
        .set(IoType[0], wireless::IOTypeNames().at(0))
        .set(IoType[1], wireless::IOTypeNames().at(0))
        .set(IoZone[0], 1)
        .set(IoZone[1], 1)
        .setAll(IoCorrespondence, kEmptyText)
        .set(RemotePanicPgm, 1);
  }
  return b.take();
}

// The slots an existing customer gets when an older file lacks the table:
// values of their own, not a new customer's. The siren flash takes the
// value the new-customer rows use: it must be one of the flash list's texts.
DefaultTable upgradedSlots() {
  using namespace cols::wirelessPeripherals;
  TableBuilder b(Table.text());
  for (int n = 1; n <= wireless::kWirelessSlots; ++n) {
    b.row()
        .set(Number, n)
        .set(Type, wireless::DeviceKindNames().at(1))
        .set(Correspondence, str::DefWirelessZone)
        .set(OnOff, false)
        .set(Tamper, true)
        .set(ZonePart, 0)
        .set(Delete, false)
        .setAll(Pgm, 0)
        .set(PanicButtonType, str::DefPanicSilent)
        .set(Description, kEmptyText)
        .set(LossInterval, 3)
        .setAll(SirenPart, true)
        .setAll(SirenSignal, true)
        .setAll(SirenFire, true)
        .setAll(SoundType, wireless::SoundNames().at(1))
        .set(SoundLevel, 3)
        .set(ShockSensitivity, 5)
        .set(SirenFlash, wireless::FlashNames().at(0))
        .setAll(IoType, wireless::IOTypeNames().at(0))
        .setAll(IoZone, 0)
        .setAll(IoCorrespondence, str::DefWirelessZone)
        .set(RemotePanicPgm, 1);
  }
  return b.take();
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
