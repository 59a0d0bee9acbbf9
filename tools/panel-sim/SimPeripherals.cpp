/*
 * Installs handlers for the receiver's deletion and restore commands and fills the simulator's
 * configuration memory with receiver defaults or a demo set. The deletion handler clears device
 * bytes slot by slot in the block after kDevice. The restore handler simply runs
 * loadWirelessDefaults again, so both commands leave their effect in plain memory that later reads
 * see. loadPeripheralDemo starts from those defaults and overwrites selected bytes.
 */
#include "SimPeripherals.h"

#include "link/FrameCodec.h"

namespace orvane::sim {

namespace {

// The per-slot blocks below are sized from this count, one or more bytes per slot.
constexpr int kSlots = 48;
// The block starts with one byte of its own, and slot p (0-based) follows at kDevice + 1 + p.
constexpr int kDevice = 0x3400;

QByteArray filled(int n, char value) { return QByteArray(n, value); }

// The body of a one-byte Ack reply, wrapped so handlers can return it directly.
std::optional<QByteArray> ack() { return QByteArray(1, char(cmd::Ack)); }

}  // namespace

void loadWirelessDefaults(PanelSimulator& sim) {
  // kSlots + 1 bytes: the leading byte plus one device byte per slot.
  sim.setMemory(kDevice, filled(kSlots + 1, 0));             // receiver tamper on, no slot enrolled
  sim.setMemory(0x3600, filled(kSlots, 1));                   // zones
  sim.setMemory(0x3D00, filled(2 * kSlots, 0));               // extra inputs off
  sim.setMemory(0x4D00, filled(kSlots, 6));                   // loss times
  QByteArray sound;
  // Six bytes per slot, 288 bytes in all.
  for (int k = 0; k < kSlots; ++k) sound += QByteArray::fromHex("010101010205");
  sim.setMemory(0x4F00, sound);
  sim.setMemory(0x3800, QByteArray::fromHex("00000100"));  // no jamming action, loss: buzzer
  sim.setMemory(0x38FF, QByteArray(1, '\x01'));
  sim.setMemory(0x4E00, filled(kSlots, char(0xFF)));
  sim.setMemory(0x5B00, filled(kSlots, char(0x8F)));
  sim.setMemory(0x5400, filled(kSlots, 1));
}

void installPeripherals(PanelSimulator& sim) {
  sim.setHandler(
      cmd::DeleteWirelessPeripherals,
      [](PanelSimulator& s, const QByteArray& body) -> std::optional<QByteArray> {
        // Eight bytes are the command byte, the byte at index 1 and six mask bytes at 2..7; any
        // other length produces no answer and changes nothing.
        if (body.size() != 8) return std::nullopt;  // not a deletion the panel understands
        for (int p = 0; p < kSlots; ++p) {
          // Mask bytes run from the highest slots down: slot 0 uses body[7] and slot 47 uses
          // body[2]. For example, slot 10 reads body[6], bit 2.
          const quint8 maskByte = quint8(body.at(2 + 5 - p / 8));
          // Only the slot's own byte is cleared; the leading byte at kDevice and slots whose bit
          // is clear keep their values.
          if (maskByte & (1 << (p % 8))) s.setMemory(kDevice + 1 + p, QByteArray(1, '\0'));
        }
        return ack();
      },
      [](const QByteArray& body) {
        // Shows every body byte after the command byte in hex, separated by spaces.
        return QStringLiteral("DeleteWirelessPeripherals %1").arg(QString::fromLatin1(body.mid(1).toHex(' ')));
      });
  sim.setHandler(
      cmd::RestoreWirelessDefaults,
      [](PanelSimulator& s, const QByteArray& body) -> std::optional<QByteArray> {
        // Restore takes no parameters: only the bare command byte is accepted.
        if (body.size() != 1) return std::nullopt;
        loadWirelessDefaults(s);
        return ack();
      },
      [](const QByteArray&) { return QStringLiteral("RestoreWirelessDefaults"); });
}

void loadPeripheralDemo(PanelSimulator& sim) {
  // Starting from the defaults leaves every slot not listed below unenrolled.
  loadWirelessDefaults(sim);
  // Slot: device byte (kind | panic mode << 4 | bypass 0x40 | tamper off 0x80).
  const QList<QPair<int, quint8>> devices{
      {1, 0x31},  {2, 0x01},  {3, 0x02}, {4, 0x0A}, {5, 0x07}, {6, 0x18}, {7, 0x09},
      {8, 0x0C},  {9, 0x43},  {10, 0x84}, {14, 0x0E}, {33, 0x0B}, {48, 0x05}};
  // Slot numbers here are 1-based: slot s sits at kDevice + s, which is bit p = s - 1 of the
  // deletion mask.
  for (const auto& [slot, byte] : devices) sim.setMemory(kDevice + slot, QByteArray(1, char(byte)));
  // Only the first 20 of the 48 zone bytes are replaced; the rest keep their default of 1.
  sim.setMemory(0x3600, QByteArray::fromHex("01020c0d000e030405060708090a0b0c0d0e0f10"));
  // Two bytes per slot, so slot s starts at offset 2 * (s - 1).
  sim.setMemory(0x3D00 + 2 * 3, QByteArray::fromHex("1592"));  // slot 4: contact on 21, leak on 18
  // Only the first slot's byte changes; the other slots keep the default.
  sim.setMemory(0x5400, QByteArray::fromHex("05"));
  sim.setMemory(0x3800, QByteArray::fromHex("030a0306"));
  sim.setMemory(0x38FF, QByteArray(1, '\0'));
  // Power supplies: delays, currents (1500, 1200, 800, 1100, 700 ...), flags, tamper.
  QByteArray ps = QByteArray::fromHex("1e000f63");
  // Four copies of a 10-byte group, making a 49-byte block with the 4-byte head, the 4 flag bytes
  // and the final byte.
  for (int p = 0; p < 4; ++p) ps += QByteArray::fromHex("05dc04b00320044c02bc");
  ps += QByteArray::fromHex("9f1f8f03");
  ps += QByteArray(1, '\x0b');
  sim.setMemory(0x0D70, ps);
  // Card readers: PGM, zone, partition of each, then buzzer and LED codes.
  sim.setMemory(0x0090, QByteArray::fromHex("050c03" "000102" "121004" "000000" "0100" "0301" "0200" "0000"));
}

}  // namespace orvane::sim
