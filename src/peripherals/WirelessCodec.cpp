/*
 * Converts between the wireless page's database rows and the panel's byte blocks. Row columns are
 * bound once in static tables that both read records and list changed columns. Each block has an
 * encoder that builds a fixed-length QByteArray from the slot rows or the receiver, and a decoder
 * that writes those bytes back into the rows in place. Slots are addressed by list position, so
 * the row order must stay the same between an encode and a decode. The device decoder also
 * rebuilds the receiver's registration masks and resets I/O inputs, so it has to run after the I/O
 * decoder when both are applied.
 */
#include "peripherals/WirelessCodec.h"

#include "database/Columns.h"
#include "domain/PeripheralNames.h"
#include "domain/ZoneNames.h"
#include "pages/PanelFields.h"
#include "platform/strings/StringsPeripherals.h"

namespace orvane::wireless {

namespace {

// Rows beyond the 48th are ignored. With fewer rows, encoders leave the remaining slot bytes zero
// and decoders never read them.
int slotCount(const WirelessSlots& slotRows) { return qMin<int>(slotRows.size(), kSlots); }

// Reads a byte as 0-255. QByteArray::at returns a signed char, so a byte such as 0x80 would
// otherwise come back negative and spoil the bit tests.
quint8 at(const QByteArray& b, int i) { return quint8(b.at(i)); }

// The code of a text: its index in the table, mapped through `codes` when
// given; 0 for an empty text or one the table does not hold.
int codeOfText(const QStringList& table, const QString& text, const QList<int>& codes = {}) {
  const int i = text.isEmpty() ? -1 : int(table.indexOf(text));
  if (i < 0) return 0;
  if (codes.isEmpty()) return i;
  // Example: with codes {0, 1, 3}, the third text (index 2) gives 3, while a fourth text (index 3)
  // has no mapping and gives 0.
  return i < codes.size() ? codes.at(i) : 0;
}

// Sets `column` to the name of `index` in `table`; a code without a name
// leaves the column as it was.
void setNamed(QString& column, const QStringList& table, int index) {
  if (const QString* name = nameAt(table, index); name && !name->isEmpty()) column = *name;
}

// Sets the same off state that DecodeIOBlock gives a zero byte, so EncodeIOBlock afterwards writes
// 0 for both inputs.
void disableInputs(WirelessSlot& s) {
  for (int n = 0; n < 2; ++n) {
    s.ioType[n] = IOTypeNames().at(0);
    s.ioCorrespondence[n].clear();
    s.ioZone[n] = 1;
  }
}

// Bits 4-5 of a device byte from the slot's panic mode; only remote
// controls and panic buttons carry one.
int panicBits(int kindCode, const QString& text) {
  if (kindCode == kind::Remote) return codeOfText(RemotePanicModeNames(), text);
  // Remote modes are sent as plain table indices. Panic-button modes are shifted by one, so the
  // first mode goes out as 1 and the second as 2; the decoder undoes this with mode - 1.
  if (kindCode == kind::PanicButton) return codeOfText(PanicButtonModeNames(), text, {1, 2});
  return 0;
}

}  // namespace

// --- rows <-> records -----------------------------------------------------------

const RowColumns<WirelessSlot>& slotColumns() {
  using namespace cols::wirelessPeripherals;
  using R = WirelessSlot;
  // Built on the first call and shared afterwards. The same binding drives both reading a record
  // and computing the map of changed columns, so any field bound here is both loaded and saved.
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(Number, &R::number)
                                           .bind(Type, &R::type)
                                           .bind(OnOff, &R::onOff)
                                           .bind(Tamper, &R::tamper)
                                           .bind(ZonePart, &R::zonePart)
                                           .bind(Delete, &R::deleteMark)
                                           .bind(PanicButtonType, &R::panicButtonType)
                                           .bind(Description, &R::description)
                                           .bind(LossInterval, &R::lossInterval)
                                           .bind(SirenPart, &R::sirenPart)
                                           .bind(SirenSignal, &R::sirenSignal)
                                           .bind(SirenFire, &R::sirenFire)
                                           .bind(SoundType, &R::soundType)
                                           .bind(SoundLevel, &R::soundLevel)
                                           .bind(ShockSensitivity, &R::shockSensitivity)
                                           .bind(SirenFlash, &R::sirenFlash)
                                           .bind(IoType, &R::ioType)
                                           .bind(IoZone, &R::ioZone)
                                           .bind(IoCorrespondence, &R::ioCorrespondence)
                                           .bind(RemotePanicPgm, &R::remotePanicPgm);
  return columns;
}

WirelessSlot slotFromRecord(const QSqlRecord& r) { return slotColumns().read(r); }
QVariantMap slotChanges(const WirelessSlot& a, const WirelessSlot& b) { return slotColumns().changes(a, b); }

const RowColumns<WirelessReceiver>& receiverColumns() {
  using namespace cols::wirelessReceiver;
  using R = WirelessReceiver;
  static const RowColumns<R> columns = RowColumns<R>(Table, &R::key)
                                           .bind(Tamper, &R::tamper)
                                           .bind(LossOptions, &R::lossOptions)
                                           .bind(LossInterval, &R::lossInterval)
                                           .bind(JammingOptions, &R::jammingOptions)
                                           .bind(JammingInterval, &R::jammingInterval)
                                           .bind(Registered[0], &R::registered0)
                                           .bind(Registered[1], &R::registered1)
                                           .bind(LowBatteryOptions, &R::lowBatteryOptions);
  return columns;
}

WirelessReceiver receiverFromRecord(const QSqlRecord& r) { return receiverColumns().read(r); }
QVariantMap receiverChanges(const WirelessReceiver& a, const WirelessReceiver& b) {
  return receiverColumns().changes(a, b);
}

// Example: position 40 (slot 41) tests bit 8 of registered1. Negative or out-of-range positions
// read as unregistered.
bool isRegistered(const WirelessReceiver& r, int p) {
  if (p < 0 || p >= kSlots) return false;
  // Only the low 32 bits of each mask column count.
  if (p < 32) return (quint32(r.registered0) >> p) & 1u;
  return (quint32(r.registered1) >> (p - 32)) & 1u;
}

// --- device block ------------------------------------------------------------------

QByteArray EncodeDeviceBlock(const WirelessSlots& slotRows, const WirelessReceiver& receiver) {
  // Unregistered slots and positions without a row stay 0, which the decoder treats as an empty
  // slot.
  QByteArray out(kSlots, '\0');
  for (int p = 0; p < slotCount(slotRows); ++p) {
    if (!isRegistered(receiver, p)) continue;
    const WirelessSlot& s = slotRows[p];
    const int code = codeOfText(DeviceKindNames(), s.type);
    int b = code;
    // Bit 7 is set when tamper is off, the inverse of the column. Example: a remote (code 1) with
    // tamper on, bypassed, in the third remote panic mode gives 1 | 0x40 | 2 << 4 = 0x61.
    if (!s.tamper) b |= 0x80;
    if (s.onOff) b |= 0x40;
    // A type text the kind table does not hold gives code 0 and no panic bits. The decoder then
    // skips the slot, because its low nibble is 0.
    if (code != 0) b |= panicBits(code, s.panicButtonType) << 4;
    out[p] = char(b);
  }
  return out;
}

bool DecodeDeviceBlock(const QByteArray& bytes, WirelessSlots& slotRows, WirelessReceiver& receiver) {
  // Checked before anything is written, so a short block leaves rows and masks untouched. Bytes
  // beyond the 48th are ignored.
  if (bytes.size() < kSlots) return false;
  // Both masks start empty and are rebuilt only from the bytes. A slot whose kind nibble is 0
  // therefore ends up unregistered, even if it was registered before.
  quint32 mask0 = 0, mask1 = 0;
  for (int p = 0; p < kSlots; ++p) {
    const int b = at(bytes, p);
    const int code = b & 0x0F;
    if (code == 0) continue;  // an empty slot: its row keeps its values
    if (p < 32) mask0 |= 1u << p;
    else mask1 |= 1u << (p - 32);
    // The mask bit is already set for positions that have no row, so registration follows the
    // bytes and not the row count.
    if (p >= slotRows.size()) continue;
    WirelessSlot& s = slotRows[p];
    setNamed(s.type, DeviceKindNames(), code);  // kinds 13 to 15 have no name
    // Every kind except the magnetic contact with I/O loses its inputs here. This overrides what
    // DecodeIOBlock wrote for that slot.
    if (code != kind::MagneticIO) disableInputs(s);
    s.tamper = !(b & 0x80);
    s.onOff = b & 0x40;
    // For a panic button, mode 1 names the first panic-button mode and mode 2 the second. A remote
    // uses the mode directly as an index.
    const int mode = (b >> 4) & 3;
    if (code == kind::Remote) setNamed(s.panicButtonType, RemotePanicModeNames(), mode);
    else if (code == kind::PanicButton) setNamed(s.panicButtonType, PanicButtonModeNames(), mode - 1);
  }
  // Stored zero-extended, so both columns stay non-negative. Only the low 16 bits of registered1
  // can ever be set.
  receiver.registered0 = qint64(mask0);
  receiver.registered1 = qint64(mask1);
  return true;
}

// --- one byte a slot -----------------------------------------------------------------

namespace {

template <class Get>
QByteArray encodeBytes(const WirelessSlots& slotRows, Get get) {
  QByteArray out(kSlots, '\0');
  // Only the low 8 bits of each value are sent; for example, a loss interval of 300 goes out as
  // 44.
  for (int p = 0; p < slotCount(slotRows); ++p) out[p] = char(get(slotRows[p]) & 0xFF);
  return out;
}

template <class Set>
bool decodeBytes(const QByteArray& bytes, WirelessSlots& slotRows, Set set) {
  // A short block changes nothing. Otherwise every slot that has a row gets its byte, replacing
  // the field whatever it held.
  if (bytes.size() < kSlots) return false;
  for (int p = 0; p < slotCount(slotRows); ++p) set(slotRows[p], at(bytes, p));
  return true;
}

}  // namespace

QByteArray EncodeZoneBlock(const WirelessSlots& s) {
  return encodeBytes(s, [](const WirelessSlot& x) { return x.zonePart; });
}
bool DecodeZoneBlock(const QByteArray& b, WirelessSlots& s) {
  return decodeBytes(b, s, [](WirelessSlot& x, int v) { x.zonePart = v; });
}
QByteArray EncodeLossBlock(const WirelessSlots& s) {
  return encodeBytes(s, [](const WirelessSlot& x) { return x.lossInterval; });
}
bool DecodeLossBlock(const QByteArray& b, WirelessSlots& s) {
  return decodeBytes(b, s, [](WirelessSlot& x, int v) { x.lossInterval = v; });
}
QByteArray EncodePanicPgmBlock(const WirelessSlots& s) {
  return encodeBytes(s, [](const WirelessSlot& x) { return x.remotePanicPgm; });
}
bool DecodePanicPgmBlock(const QByteArray& b, WirelessSlots& s) {
  return decodeBytes(b, s, [](WirelessSlot& x, int v) { x.remotePanicPgm = v; });
}

QByteArray EncodeSirenBlock(const WirelessSlots& s) {
  return encodeBytes(s, [](const WirelessSlot& x) {
    int b = 0;
    // Shifts bind tighter than |, so partition p sets bit p for siren and bit p + 4 for
    // signalling. Example: sirenPart {1,0,0,1} with sirenSignal {0,1,0,0} gives 0x09 | 0x20 =
    // 0x29.
    for (int p = 0; p < 4; ++p) b |= (x.sirenPart[p] ? 1 : 0) << p | (x.sirenSignal[p] ? 1 : 0) << (p + 4);
    return b;
  });
}
bool DecodeSirenBlock(const QByteArray& b, WirelessSlots& s) {
  return decodeBytes(b, s, [](WirelessSlot& x, int v) {
    for (int p = 0; p < 4; ++p) {
      x.sirenPart[p] = (v >> p) & 1;
      x.sirenSignal[p] = (v >> (p + 4)) & 1;
    }
  });
}

QByteArray EncodeFireFlashBlock(const WirelessSlots& s) {
  return encodeBytes(s, [](const WirelessSlot& x) {
    // Any flash text other than the first FlashNames entry, an empty one included, is sent with
    // bit 7 clear. Bits 4-6 are always 0.
    int b = x.sirenFlash == FlashNames().at(0) ? 0x80 : 0;
    for (int p = 0; p < 4; ++p) b |= (x.sirenFire[p] ? 1 : 0) << p;
    return b;
  });
}
bool DecodeFireFlashBlock(const QByteArray& b, WirelessSlots& s) {
  return decodeBytes(b, s, [](WirelessSlot& x, int v) {
    for (int p = 0; p < 4; ++p) x.sirenFire[p] = (v >> p) & 1;
    // Only two texts can come back: the first name when bit 7 is set, the second otherwise.
    x.sirenFlash = FlashNames().at(v & 0x80 ? 0 : 1);
  });
}

// --- I/O and sound ---------------------------------------------------------------------

QByteArray EncodeIOBlock(const WirelessSlots& slotRows) {
  // Two bytes per slot at 2 * p + n. An input that is off, or a slot without a row, stays 0.
  QByteArray out(block::IOSize, '\0');
  for (int p = 0; p < slotCount(slotRows); ++p)
    for (int n = 0; n < 2; ++n) {
      const WirelessSlot& s = slotRows[p];
      if (s.ioType[n] == IOTypeNames().at(0)) continue;
      // The zone is kept to 7 bits so it cannot reach the type bit. Example: zone 5 on the third
      // IOType gives 0x85, and on the second type 0x05.
      int b = s.ioZone[n] & 0x7F;
      if (s.ioType[n] == IOTypeNames().at(2)) b |= 0x80;
      out[2 * p + n] = char(b);
    }
  return out;
}

bool DecodeIOBlock(const QByteArray& bytes, WirelessSlots& slotRows) {
  if (bytes.size() < block::IOSize) return false;
  for (int p = 0; p < slotCount(slotRows); ++p)
    for (int n = 0; n < 2; ++n) {
      WirelessSlot& s = slotRows[p];
      const int b = at(bytes, 2 * p + n);
      if (b == 0) {
        s.ioType[n] = IOTypeNames().at(0);
        s.ioCorrespondence[n].clear();
        s.ioZone[n] = 1;
        continue;
      }
      // Any non-zero byte turns the input on with a zone correspondence. Only bit 7 chooses
      // between the second and third type.
      s.ioType[n] = IOTypeNames().at(b & 0x80 ? 2 : 1);
      s.ioCorrespondence[n] = str::WirelessCorrespondenceZone;
      s.ioZone[n] = b & 0x7F;
    }
  return true;
}

QByteArray EncodeSoundBlock(const WirelessSlots& slotRows) {
  QByteArray out(block::SoundSize, '\0');
  for (int p = 0; p < slotCount(slotRows); ++p) {
    const WirelessSlot& s = slotRows[p];
    // Slot p starts at 6 * p; for example, position 3 starts at byte 18.
    const int o = 6 * p;
    for (int i = 0; i < 4; ++i) out[o + i] = char(codeOfText(SoundNames(), s.soundType[i]));
    // The volume is sent one lower: level 3 goes out as 2, and the decoder adds the 1 back.
    out[o + 4] = char((s.soundLevel - 1) & 0xFF);
    out[o + 5] = char(s.shockSensitivity & 0xFF);
  }
  return out;
}

bool DecodeSoundBlock(const QByteArray& bytes, WirelessSlots& slotRows) {
  if (bytes.size() < block::SoundSize) return false;
  for (int p = 0; p < slotCount(slotRows); ++p) {
    WirelessSlot& s = slotRows[p];
    const int o = 6 * p;
    s.soundLevel = at(bytes, o + 4) + 1;
    s.shockSensitivity = at(bytes, o + 5);
    for (int i = 0; i < 4; ++i) {
      setNamed(s.soundType[i], SoundNames(), at(bytes, o + i));
    }
  }
  return true;
}

// --- receiver ------------------------------------------------------------------------------

WirelessReceiver shownReceiver(WirelessReceiver r) {
  // Example: a stored 40 becomes 30 and a 0 becomes 3. The loss interval is not clamped.
  r.jammingInterval = JammingIntervalSpan.clamp(r.jammingInterval);
  return r;
}

QByteArray EncodeReceiverBlock(const WirelessReceiver& stored) {
  const WirelessReceiver r = shownReceiver(stored);
  QByteArray out(block::ReceiverSize, '\0');
  const QString none = JammingOptionNames().at(0);
  // Jamming option indices 0, 1 and 2 go out as 0, 1 and 3. The decoder also reads 2 as the first
  // option.
  out[0] = char(codeOfText(JammingOptionNames(), r.jammingOptions, {0, 1, 3}));
  // The interval byte is 0 whenever the first jamming option is chosen, whatever interval the row
  // holds.
  out[1] = char(r.jammingOptions == none ? 0 : r.jammingInterval);
  // The first loss text is sent as 1 and the second as 3; an unknown text is sent as 0.
  out[2] = char(codeOfText(LossOptionNames(), r.lossOptions, {1, 3}));
  out[3] = char(r.lossOptions == LossOptionNames().at(0) ? 0 : r.lossInterval);
  // This is the device block's byte 0; bit 7 set means receiver tamper off.
  out[4] = char(r.tamper ? 0 : 0x80);
  out[5] = char(codeOfText(LowBatteryOptionNames(), r.lowBatteryOptions, {0, 1}));
  return out;
}

std::optional<ReceiverEdits> DecodeReceiverBlock(const QByteArray& bytes, WirelessReceiver& r) {
  if (bytes.size() < block::ReceiverSize) return std::nullopt;
  ReceiverEdits edits;
  const int jam = at(bytes, 0);
  // Codes above 3 leave the jamming option as it was.
  if (jam == 0 || jam == 2) r.jammingOptions = JammingOptionNames().at(0);
  else if (jam == 1) r.jammingOptions = JammingOptionNames().at(1);
  else if (jam == 3) r.jammingOptions = JammingOptionNames().at(2);
  const int jamTime = at(bytes, 1);
  // The time is tested against the option decoded just above. A zero byte, or the first option,
  // keeps the stored interval and leaves its edit disabled.
  if (jamTime != 0 && r.jammingOptions != JammingOptionNames().at(0)) {
    edits.jammingIntervalEnabled = true;
    r.jammingInterval = jamTime;
  }
  const int loss = at(bytes, 2);
  // Codes 0, 1 and 2 all read as the first option, so the 1 the encoder sends round-trips. Codes
  // above 3 leave the option unchanged.
  if (loss <= 2) r.lossOptions = LossOptionNames().at(0);
  else if (loss == 3) r.lossOptions = LossOptionNames().at(1);
  const int lossTime = at(bytes, 3);
  // Unlike jamming, a non-zero loss time is taken whatever the loss option is.
  if (lossTime != 0) {
    edits.lossIntervalEnabled = true;
    r.lossInterval = lossTime;
  }
  r.tamper = !(at(bytes, 4) & 0x80);
  setNamed(r.lowBatteryOptions, LowBatteryOptionNames(), at(bytes, 5));
  return edits;
}

// --- deletion ----------------------------------------------------------------------------------

QByteArray BuildDeleteMask(const WirelessSlots& slotRows) {
  QByteArray mask(6, '\0');
  // Example: slot 10 (position 9) sets bit 1 of byte 1.
  for (int p = 0; p < slotCount(slotRows); ++p)
    if (slotRows[p].deleteMark) mask[p / 8] = char(at(mask, p / 8) | (1 << (p % 8)));
  return mask;
}

QByteArray DeleteCommandBody(const QByteArray& mask) {
  QByteArray body;
  body.append(char(0x69)).append('\0');
  // A short mask is padded with zeros, so the body is always 8 bytes. With only slot 1 marked, it
  // is 0x69, 0x00, five zero bytes, then 0x01.
  for (int i = 5; i >= 0; --i) body.append(i < mask.size() ? mask.at(i) : '\0');
  return body;
}

}  // namespace orvane::wireless
