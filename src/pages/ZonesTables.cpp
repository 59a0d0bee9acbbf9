// The zones page's tables: "Zones" for the panel's own board and
// "Expansion1".."Expansion4" for the expansion boards, one shape, a row per
// zone input.
#include "database/CustomerTable.h"
#include "domain/ZoneNames.h"
#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace {

// Board 0 (the panel) to 4, rows in input order.
DefaultTable CreateDefaultZones(int board) {
  using namespace cols::zones;
  TableBuilder b(tableName(board));
  for (int r = 1; r <= kZoneRowsPerBoard; ++r) {
    const int zone = kZoneRowsPerBoard * board + r;
    const bool zoneOne = board == 0 && r == 1;
    b.row()
        .set(InputNumber, (r - 1) % 8 + 1)
        .set(ZoneNumber, ZoneNames().at(zone - 1))
        .set(Type, board == 0 ? DefaultZoneTypes().at(r - 1) : DefaultZoneTypes().at(0))
        .set(Description, kEmptyText)
        // Pairing exists for the first eight rows only.
        .set(Pair, r <= 8 ? QVariant(false) : QVariant())
        .set(OnOff, true)
        .set(Bell, zoneOne)
        .set(Delay, zoneOne ? 10 : 0)
        .set(Termination, TerminationNames().at(1))
        .set(Dialler, DiallerNames().at(1))
        .set(Restore, RestoreNames().at(2))
        .set(Part[0], true)
        .set(Part[1], false)
        .set(Part[2], false)
        .set(Part[3], false)
        .set(GroupBypass, false)
        .set(AffectArming, false)
        .set(Code, kEmptyText)
        .set(Cross, false)
        .set(Following, false);
  }
  return b.take();
}

CustomerTable zonesTable(int board) {
  using namespace cols::zones;
  return {.name = tableName(board),
          .key = keyName(board),
          .place = 100 + board,
          .columns = columnList(ZoneNumber, Type, Description, Pair, OnOff, Bell, Delay, Termination, Dialler, Restore,
                                Part, GroupBypass, AffectArming, Code, InputNumber, Cross, Following),
          .rowsPerCustomer = kZoneRowsPerBoard,
          .newCustomer = {62, str::CustCreateZonesPage},
          .newRows = [board] { return CreateDefaultZones(board); },
          .deletionPercent = 56,
          .upgrade = {UpgradeAddition::each(12, {Cross, Following})}};
}

const CustomerTableRegistration registered([] {
  QList<CustomerTable> tables;
  for (int board = 0; board < kZoneBoards; ++board) tables << zonesTable(board);
  return tables;
});

}  // namespace

}  // namespace orvane
