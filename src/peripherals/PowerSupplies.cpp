/*
 * Maps the power supplies row to its database columns and to the panel's 49-byte block, and hands
 * Get and Send to a one-row page. rowColumns builds the bindings that rowFromRecord and rowValues
 * use, and kPage uses those two to load and store the row. Both encoding and decoding pass the row
 * through shownRow, so what is sent and what a Get stores stay within the controls' ranges.
 */
#include "peripherals/PowerSupplies.h"

#include <QtMath>

#include "database/Columns.h"
#include "link/Link.h"
#include "pages/PageTransfer.h"
#include "pages/RowColumns.h"
#include "platform/strings/StringsPeripherals.h"

namespace orvane::power {

namespace {

const QString kTable = cols::powerSupplies::Table.text();

// Casts to quint8 so bytes of 0x80 and above read as 128..255, not as negative chars; the
// decoder's shifts rely on this.
quint8 at(const QByteArray& b, int i) { return quint8(b.at(i)); }

}  // namespace

const RowColumns<PowerSupplyRow>& rowColumns() {
  using namespace cols::powerSupplies;
  using R = PowerSupplyRow;
  // Ties the column arrays' dimensions to the row's arrays, so a change to either fails to compile
  // instead of binding out of range.
  static_assert(kSupplies == Supplies && kOutputs == Outputs);
  // Built once, on the first call; every later call returns the same bindings.
  static const RowColumns<R> columns = [] {
    RowColumns<R> c(Table, &R::key);
    for (int p = 0; p < Supplies; ++p) {
      for (int o = 0; o < Outputs; ++o) {
        // p and o are captured by value, so each lambda keeps its own supply and output.
        c.bind(output()[p][o], [p, o](auto& row) -> auto& { return row.output[p][o]; })
            .bind(maxCurrent()[p][o], [p, o](auto& row) -> auto& { return row.maxCurrent[p][o]; });
      }
    }
    c.bind(PowerLoss, &R::powerLoss).bind(LossInterval, &R::lossInterval).bind(Tamper, &R::tamper);
    c.bind(ChargeCurrent, &R::chargeCurrent);
    return c;
  }();
  return columns;
}

PowerSupplyRow rowFromRecord(const QSqlRecord& r) { return rowColumns().read(r); }
QVariantMap rowValues(const PowerSupplyRow& row) { return rowColumns().values(row); }

PowerSupplyRow shownRow(PowerSupplyRow row) {
  for (int p = 0; p < kSupplies; ++p) {
    row.lossInterval[p] = qBound(MinLossInterval, row.lossInterval[p], MaxLossInterval);
    // Stops before the fifth output, whose current passes through as it is. Example: 1600.4
    // becomes 1500, -3 becomes 0, and a delay of 0 becomes 1.
    for (int o = 0; o < kOutputs - 1; ++o) row.maxCurrent[p][o] = qBound(0, qRound(row.maxCurrent[p][o]), MaxCurrent);
  }
  return row;
}

QByteArray EncodePowerSupplyBlock(const PowerSupplyRow& stored) {
  const PowerSupplyRow row = shownRow(stored);
  QByteArray out(BlockSize, '\0');
  for (int p = 0; p < kSupplies; ++p) {
    // Because shownRow keeps a delay within 1..99, a supply with the check on never sends 0, which
    // is left to mean check off.
    out[p] = char(row.powerLoss[p] ? row.lossInterval[p] : 0);
    int flags = row.chargeCurrent[p] == str::PowerCharge400 ? 0x80 : 0;
    for (int o = 0; o < kOutputs; ++o) {
      if (row.output[p][o]) flags |= 1 << o;
      const int mA = qBound(0, qRound(row.maxCurrent[p][o]), 0xFFFF);
      // Example: supply index 1, output index 2 gives byte 18; 1100 mA goes out as 0x04, then
      // 0x4C.
      const int i = 4 + 10 * p + 2 * o;
      out[i] = char(mA >> 8);
      out[i + 1] = char(mA & 0xFF);
    }
    out[44 + p] = char(flags);
    // Byte 48 is shared by all four supplies, so each bit is ORed in; the byte starts at zero from
    // the constructor.
    if (row.tamper[p]) out[48] = char(at(out, 48) | (1 << p));
  }
  return out;
}

bool DecodePowerSupplyBlock(const QByteArray& bytes, PowerSupplyRow& row) {
  // Bytes past the 49th are ignored.
  if (bytes.size() < BlockSize) return false;
  for (int p = 0; p < kSupplies; ++p) {
    const int d = at(bytes, p);
    if (d > 99) {
      row.lossInterval[p] = LossIntervalDefault;
      row.powerLoss[p] = true;
    } else if (d == 0) {
      row.powerLoss[p] = false;  // the stored delay stays
    } else {
      row.lossInterval[p] = d;
      row.powerLoss[p] = true;
    }
    const int flags = at(bytes, 44 + p);
    for (int o = 0; o < kOutputs; ++o) {
      row.output[p][o] = (flags >> o) & 1;
      const int i = 4 + 10 * p + 2 * o;
      const int mA = (at(bytes, i) << 8) | at(bytes, i + 1);
      row.maxCurrent[p][o] = qMin(mA, MaxCurrent);
    }
    // Example: flags 0x83 mark outputs 1 and 2 as used and set 400 mA charging; any value without
    // bit 7 reads as 800 mA.
    row.chargeCurrent[p] = flags & 0x80 ? str::PowerCharge400 : str::PowerCharge800;
    row.tamper[p] = (at(bytes, 48) >> p) & 1;
  }
  row = shownRow(row);
  return true;
}

namespace {
const OneRowPage<PowerSupplyRow> kPage{kTable, rowFromRecord, rowValues};
}  // namespace

std::optional<PowerSupplyRow> loadCurrent() { return kPage.loadCurrent(); }

bool store(const PowerSupplyRow& before, const PowerSupplyRow& after) { return kPage.store(before, after); }

BlockTable<PowerSupplyRow> powerBlocks() {
  BlockTable<PowerSupplyRow> t;
  t.blocks = {
      {BlockPlace::memory(BlockAddress), BlockSize, 90, {str::PowerGetting, str::PowerSending}, DecodePowerSupplyBlock, EncodePowerSupplyBlock},
  };
  return t;
}

TransferResult getFromPanel(Link& link, QObject* sender) { return kPage.get(link, sender, powerBlocks()); }

TransferResult sendToPanel(Link& link, QObject* sender, std::function<void()> commitPendingEdit) {
  return kPage.send(link, sender, powerBlocks(), [](const PowerSupplyRow& row) { return shownRow(row); },
                     std::move(commitPendingEdit));
}

}  // namespace orvane::power
