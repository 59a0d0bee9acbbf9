#pragma once
// The bus power supplies page without widgets: the customer's one row and
// the panel block that carries it, with its Get and Send.
//
// PowerSupplyBlock, 0x0D70, 49 bytes:
//   0-3    power-loss reporting delay of supplies 1-4, minutes; 0 = check off
//   4-43   20 maximum currents in mA, high byte first: supply p output o at
//          4 + 10 (p-1) + 2 (o-1)
//   44-47  per supply: bits 0-4 outputs 1-5 used, bit 7 = "400 mA" charging
//   48     bits 0-3 tamper input on, supplies 1-4
#include <QByteArray>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>

#include "pages/PageTransfer.h"
#include "pages/RowColumns.h"

namespace orvane::power {

inline constexpr int kSupplies = 4;
inline constexpr int kOutputs = 5;
inline constexpr int BlockAddress = 0x0D70;
inline constexpr int BlockSize = 49;
inline constexpr int MaxCurrent = 1500;      // outputs 1-4 in their edits; every received current
inline constexpr int MaxCurrentFifth = 1100;  // the hidden fifth output's edit
inline constexpr int BlankCurrent = 1100;     // what a blank current edit counts as
inline constexpr int BlankCurrentFifth = 700;
inline constexpr int MinLossInterval = 1;  // minutes, the delay control's range
inline constexpr int MaxLossInterval = 99;
inline constexpr int LossIntervalDefault = 30;  // a received delay above 99

struct PowerSupplyRow {
  QVariant key;                                      // POWER_SUPPLIES_ID
  std::array<std::array<bool, kOutputs>, kSupplies> output{};      // PS_p_OUTPUT_o
  std::array<std::array<double, kOutputs>, kSupplies> maxCurrent{};  // PS_p_MAX_CURRENT_o
  std::array<bool, kSupplies> powerLoss{};           // PS_p_POWER_LOSS
  std::array<int, kSupplies> lossInterval{};         // PS_p_POWER_LOSS_INTERVAL
  std::array<bool, kSupplies> tamper{};              // PS_p_TAMPER
  std::array<QString, kSupplies> chargeCurrent;      // PS_p_CHARGE_CURRENT
  bool operator==(const PowerSupplyRow&) const = default;
};

PowerSupplyRow rowFromRecord(const QSqlRecord& record);
QVariantMap rowValues(const PowerSupplyRow& row);
const RowColumns<PowerSupplyRow>& rowColumns();

// The row as the page's controls show it: delays within 1..99, the currents
// of outputs 1-4 within 0..1500 (the hidden fifth outputs move unchanged).
// The decoder stores it, the encoder sends it and Send first stores it when
// the row held otherwise.
PowerSupplyRow shownRow(PowerSupplyRow row);
QByteArray EncodePowerSupplyBlock(const PowerSupplyRow& row);
// False (nothing changed) when fewer than 49 bytes are given. A delay
// above 99 becomes 30 with the check on; a delay of 0 switches the check
// off and keeps the stored delay; currents above 1500 become 1500.
bool DecodePowerSupplyBlock(const QByteArray& bytes, PowerSupplyRow& row);

// The current customer's row (nullopt without a customer or row).
std::optional<PowerSupplyRow> loadCurrent();
// Writes what changed between two states of a customer's row.
bool store(const PowerSupplyRow& before, const PowerSupplyRow& after);

// Get: one ReadMemory 0x0D70, 49 bytes (progress 90) into the row of the
// customer current when it starts. Send: the row's block in one WriteMemory.
// The page's one block, for both directions.
BlockTable<PowerSupplyRow> powerBlocks();
TransferResult getFromPanel(Link& link, QObject* sender);
// commitPendingEdit: stores the value being typed before the row is read.
TransferResult sendToPanel(Link& link, QObject* sender, std::function<void()> commitPendingEdit = {});

}  // namespace orvane::power
