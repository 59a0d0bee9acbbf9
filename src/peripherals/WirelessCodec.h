#pragma once
// The wireless page without widgets: one row per peripheral slot, the
// receiver row, and the nine panel blocks they are moved in.
//
// Slot k (1 to 48) is the k-th of the customer's rows in key order; every
// encoder, decoder, filter and the delete mask address a slot by position.
//
//   0x3400  49  receiver byte (bit 7 = receiver tamper off), then per slot:
//               bits 0-3 kind, 4-5 panic mode, 6 bypassed, 7 tamper off
//   0x3600  48  ZONE_PART               0x4D00  48  LOSS_INTERVAL
//   0x3D00  96  two I/O inputs a slot: 0 off, else zone | 0x80 for a leak detector
//   0x4F00 288  six a slot: sound type of partitions 1-4, volume - 1, sensitivity
//   0x3800   4  jamming action, jamming time, loss action, loss time
//   0x38FF   1  low-battery action
//   0x4E00  48  bits 0-3 siren partitions, 4-7 signalling partitions
//   0x5B00  48  bits 0-3 fire partitions, bit 7 flash on
//   0x5400  48  PGM of a remote's panic button
//
// A panel code that has no name on this page (kinds 13 to 15, panic-button
// modes 0 and 3, sound types 0 and above 5, receiver actions beyond their
// tables) leaves its column as it was; a text that names no code is sent
// as code 0. Only remote controls and panic buttons carry a panic mode.
#include <QByteArray>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <optional>

#include "pages/PanelFields.h"
#include "pages/RowColumns.h"

namespace orvane::wireless {

inline constexpr int kSlots = 48;
// What the receiver's interval controls take: jamming minutes, loss hours.
inline constexpr fields::Span JammingIntervalSpan{3, 30};
inline constexpr fields::Span LossIntervalSpan{6, 24};

namespace block {
inline constexpr int Device = 0x3400;
inline constexpr int Zone = 0x3600;
inline constexpr int IO = 0x3D00;
inline constexpr int Loss = 0x4D00;
inline constexpr int Sound = 0x4F00;
inline constexpr int Receiver = 0x3800;
inline constexpr int LowBattery = 0x38FF;
inline constexpr int Siren = 0x4E00;
inline constexpr int FireFlash = 0x5B00;
inline constexpr int PanicPgm = 0x5400;
inline constexpr int IOSize = 2 * kSlots;
inline constexpr int SoundSize = 6 * kSlots;
inline constexpr int ReceiverSize = 6;  // 0x3800-0x3803, device byte 0, 0x38FF
}  // namespace block

// Kind codes with a view of their own.
namespace kind {
inline constexpr int Remote = 1;
inline constexpr int Siren = 7;
inline constexpr int PanicButton = 8;
inline constexpr int SmartSocket = 9;
inline constexpr int MagneticIO = 10;
inline constexpr int Repeater = 12;
}  // namespace kind

// One row of WirelessPeripherals1.
struct WirelessSlot {
  QVariant key;                          // WI_PERIPHERALS_1_ID
  int number = 0;                        // PERIPHERAL_NUMBER
  QString type;                          // TYPE
  bool onOff = false;                    // ON_OFF (bypassed)
  bool tamper = false;                   // TAMPER
  int zonePart = 0;                      // ZONE_PART
  bool deleteMark = false;               // DELETE
  QString panicButtonType;               // PANIC_BUTTON_TYPE
  QString description;                   // DESCRIPTION
  int lossInterval = 0;                  // LOSS_INTERVAL
  std::array<bool, 4> sirenPart{};       // SIREN_PART1..4
  std::array<bool, 4> sirenSignal{};     // SIREN_SIGNAL1..4
  std::array<bool, 4> sirenFire{};       // SIREN_FIRE1..4
  std::array<QString, 4> soundType;      // SOUND_TYPE_PART_1..4
  int soundLevel = 0;                    // SOUND_LEVEL
  int shockSensitivity = 0;              // SHOCK_SENSOR_SENSITIVITY
  QString sirenFlash;                    // SIREN_FLASH
  std::array<QString, 2> ioType;         // MAGNETIC_IO_n_TYPE
  std::array<int, 2> ioZone{};           // MAGNETIC_IO_n_ZONE_PGM
  std::array<QString, 2> ioCorrespondence;  // MAGNETIC_IO_n_CORRESPONDENCE_TYPE
  int remotePanicPgm = 0;                // REMOTE_PANIC_BUTTON_PGM
  bool operator==(const WirelessSlot&) const = default;
};
using WirelessSlots = QList<WirelessSlot>;

// The one WirelessReceiver1 row.
struct WirelessReceiver {
  QVariant key;               // WI_RECEIVER_1_ID
  bool tamper = false;        // TAMPER
  QString lossOptions;        // PERIPHERAL_LOSS_OPTIONS
  int lossInterval = 0;       // PERIPHERAL_LOSS_INTERVAL
  QString jammingOptions;     // JAMMING_OPTIONS
  int jammingInterval = 0;    // JAMMING_INTERVAL
  qint64 registered0 = 0;     // REGISTERED_0_31 (slots 1-32, low 32 bits used)
  qint64 registered1 = 0;     // REGISTERED_32_47 (slots 33-48, low 16 bits used)
  QString lowBatteryOptions;  // PERIPHERAL_LOW_BAT_OPTIONS
  bool operator==(const WirelessReceiver&) const = default;
};

// --- rows <-> records -----------------------------------------------------
WirelessSlot slotFromRecord(const QSqlRecord& record);
const RowColumns<WirelessSlot>& slotColumns();
QVariantMap slotChanges(const WirelessSlot& before, const WirelessSlot& after);
WirelessReceiver receiverFromRecord(const QSqlRecord& record);
const RowColumns<WirelessReceiver>& receiverColumns();
QVariantMap receiverChanges(const WirelessReceiver& before, const WirelessReceiver& after);

// --- registration -------------------------------------------------------------
// Slot at position p (0 for slot 1) is enrolled in the receiver's masks.
bool isRegistered(const WirelessReceiver& receiver, int position);

// --- blocks ------------------------------------------------------------------------
// Device bytes of slots 1 to 48 (the block's bytes 1 to 48). A slot whose
// registered bit is clear gives 0.
QByteArray EncodeDeviceBlock(const WirelessSlots& slotRows, const WirelessReceiver& receiver);
// Stores 48 device bytes and rebuilds both masks. False (nothing changed)
// when fewer than 48 bytes are given.
bool DecodeDeviceBlock(const QByteArray& bytes, WirelessSlots& slotRows, WirelessReceiver& receiver);

QByteArray EncodeZoneBlock(const WirelessSlots& slotRows);
bool DecodeZoneBlock(const QByteArray& bytes, WirelessSlots& slotRows);
QByteArray EncodeIOBlock(const WirelessSlots& slotRows);
bool DecodeIOBlock(const QByteArray& bytes, WirelessSlots& slotRows);
QByteArray EncodeLossBlock(const WirelessSlots& slotRows);
bool DecodeLossBlock(const QByteArray& bytes, WirelessSlots& slotRows);
QByteArray EncodeSoundBlock(const WirelessSlots& slotRows);
bool DecodeSoundBlock(const QByteArray& bytes, WirelessSlots& slotRows);
QByteArray EncodeSirenBlock(const WirelessSlots& slotRows);
bool DecodeSirenBlock(const QByteArray& bytes, WirelessSlots& slotRows);
QByteArray EncodeFireFlashBlock(const WirelessSlots& slotRows);
bool DecodeFireFlashBlock(const QByteArray& bytes, WirelessSlots& slotRows);
QByteArray EncodePanicPgmBlock(const WirelessSlots& slotRows);
bool DecodePanicPgmBlock(const QByteArray& bytes, WirelessSlots& slotRows);

// The receiver as its controls show it: a jamming interval outside its
// control's range is the nearest it can show. The encoder sends it and Send
// first stores it when the row held otherwise; a Get stores what the panel
// holds. The loss interval's control is never shown: its value goes back as
// the row holds it (the new-customer 5 included).
WirelessReceiver shownReceiver(WirelessReceiver receiver);
// The six receiver bytes: 0x3800-0x3803, the device block's byte 0, 0x38FF.
QByteArray EncodeReceiverBlock(const WirelessReceiver& receiver);
// What the receiver decoder says of the two interval edits.
struct ReceiverEdits {
  bool jammingIntervalEnabled = false;
  bool lossIntervalEnabled = false;
  bool operator==(const ReceiverEdits&) const = default;
};
std::optional<ReceiverEdits> DecodeReceiverBlock(const QByteArray& bytes, WirelessReceiver& receiver);

// Six bytes, slot at position p is bit p mod 8 of byte p div 8.
QByteArray BuildDeleteMask(const WirelessSlots& slotRows);
// 0x69, 0x00, then the mask bytes from the last to the first.
QByteArray DeleteCommandBody(const QByteArray& mask);

}  // namespace orvane::wireless
