/*
 * Connects the zones page to storage and to the panel link. Rows are read and written per board
 * through the customer's board tables. The zone map is kept in m_map: it is rebuilt from the rows'
 * zone numbers before a data send and written into all five boards after a data get or a numbering
 * change. Each transfer builds a PageHandler whose load, store and check callbacks run around a
 * block table that says where each slice lives in panel memory and how it is encoded. Both are
 * handed to runGet or runSend.
 */
#include "pages/ZoneTransfer.h"

#include "link/Link.h"
#include "domain/ZoneNames.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsZones.h"

namespace orvane {

namespace {

bool validBoard(int board) { return board >= 0 && board < kZoneBoards; }

// Board 4, and any number outside 0 to 3, gets the last string; the transfer entry points check
// the board first.
QString pick(int board, const QString& s0, const QString& s1, const QString& s2, const QString& s3,
             const QString& s4) {
  switch (board) {
    case 0: return s0;
    case 1: return s1;
    case 2: return s2;
    case 3: return s3;
    default: return s4;
  }
}

void showMapDuplicate() { messageBox(str::ZonesMapDuplicate, str::ZonesMapDuplicateCaption, mb::Error); }

void showReadFailure() { messageBox(str::ZonesReadFailed, str::ZonesErrorCaption, mb::Error); }

}  // namespace

QString zoneDataGetCaption(int b) {
  return pick(b, str::ZonesGetData0, str::ZonesGetData1, str::ZonesGetData2, str::ZonesGetData3, str::ZonesGetData4);
}
QString zoneDataSendCaption(int b) {
  return pick(b, str::ZonesSendData0, str::ZonesSendData1, str::ZonesSendData2, str::ZonesSendData3,
              str::ZonesSendData4);
}
QString zoneDescriptionsGetCaption(int b) {
  return pick(b, str::ZonesGetDesc0, str::ZonesGetDesc1, str::ZonesGetDesc2, str::ZonesGetDesc3, str::ZonesGetDesc4);
}
QString zoneDescriptionsSendCaption(int b) {
  return pick(b, str::ZonesSendDesc0, str::ZonesSendDesc1, str::ZonesSendDesc2, str::ZonesSendDesc3,
              str::ZonesSendDesc4);
}

QStringList zoneDataShares(int b) {
  return {pick(b, str::ZonesShareData0, str::ZonesShareData1, str::ZonesShareData2, str::ZonesShareData3,
               str::ZonesShareData4),
          str::ZonesShareMap};
}
QStringList zoneDescriptionsShares(int b) {
  return {pick(b, str::ZonesShareDesc0, str::ZonesShareDesc1, str::ZonesShareDesc2, str::ZonesShareDesc3,
               str::ZonesShareDesc4)};
}

// --- rows ----------------------------------------------------------------

std::optional<ZoneBoardRows> ZonePage::loadBoard(qint64 customerId, int board) {
  if (!validBoard(board)) return std::nullopt;
  const QString table = cols::zones::tableName(board);
  // An absent or empty result counts as a read failure. Only the first kZoneRowsPerBoard records
  // are kept.
  const auto records = readCustomerRows(table, customerId);
  if (!records || records->isEmpty()) return std::nullopt;
  const QString key = cols::zones::keyName(board);
  ZoneBoardRows rows;
  for (const QSqlRecord& r : *records) {
    if (rows.size() == kZoneRowsPerBoard) break;
    rows << zoneRowFromRecord(r, key);
  }
  return rows;
}

bool ZonePage::storeBoard(qint64 customerId, int board, const ZoneBoardRows& before, const ZoneBoardRows& after) {
  const bool ok = storeChangedRows<ZoneRow>(
      cols::zones::tableName(board), before, after, [](const ZoneRow& a, const ZoneRow& b) { return zoneRowChanges(a, b); },
      [](const ZoneRow& z) { return z.key; });
  // The change notice depends only on the rows differing, so it is sent even when the store
  // reported failure.
  if (rowsChanged && before != after) rowsChanged(customerId, board);
  return ok;
}

std::optional<QList<ZoneBoardRows>> ZonePage::loadAllBoards(qint64 customerId) {
  QList<ZoneBoardRows> boards;
  for (int b = 0; b < kZoneBoards; ++b) {
    auto rows = loadBoard(customerId, b);
    // One unreadable board fails the whole set, so callers never work on a partial list.
    if (!rows) return std::nullopt;
    boards << *rows;
  }
  return boards;
}

// --- zone map --------------------------------------------------------------

bool ZonePage::BuildZoneMap() {
  const PagePin pin = PagePin::current();
  if (!pin.valid()) return true;  // no customer: nothing to check
  const auto boards = loadAllBoards(pin.customerId);
  if (!boards) {
    showReadFailure();
    return false;
  }
  // Positions whose ZONE_NUMBER names no zone keep their previous m_map byte.
  orvane::BuildZoneMap(*boards, m_map);
  // A repeated number, or a position that names no zone, is not a map the
  // panel can be given.
  if (FindMapFault(m_map) != -1) {
    showMapDuplicate();
    return false;
  }
  return true;
}

bool ZonePage::applyMapToCustomer(qint64 customerId, const ZoneMapBytes& map,
                                  std::optional<std::pair<int, ZoneBoardRows*>> pending) {
  const auto before = loadAllBoards(customerId);
  if (!before) {
    showReadFailure();
    return false;
  }
  QList<ZoneBoardRows> after = *before;
  // The pending board replaces the stored copy so that the caller's unsaved rows go through the
  // same map; its index must be a board index.
  if (pending) after[pending->first] = *pending->second;
  ZoneNumbering numbering = ZoneNumbering::A;
  // A faulty map is refused before any board is touched.
  if (!orvane::ApplyZoneMap(map, after, &numbering)) {
    showMapDuplicate();
    return false;
  }
  bool ok = true;
  for (int b = 0; b < kZoneBoards; ++b) {
    if (pending && pending->first == b) {
      *pending->second = after[b];  // the caller stores this board with its other changes
      continue;
    }
    // storeBoard is called first, so every board is stored even after an earlier failure; ok
    // records whether all of them succeeded.
    ok = storeBoard(customerId, b, (*before)[b], after[b]) && ok;
  }
  // The numbering notice is sent whenever the map was applied, whatever the stores returned.
  if (numberingChanged) numberingChanged(numbering);
  return ok;
}

bool ZonePage::ApplyZoneMap() {
  const PagePin pin = PagePin::current();
  // Without a customer, nothing is applied and false is returned, unlike BuildZoneMap, which
  // returns true.
  if (!pin.valid()) return false;
  commitEdit();  // the row being typed is stored before the rows are rewritten
  return applyMapToCustomer(pin.customerId, m_map);
}

BlockTable<ZoneMapBytes> zoneMapBlocks() {
  const BlockCaptions caption{str::ZonesGetMap, str::ZonesSendMap};
  BlockTable<ZoneMapBytes> t;
  // The map is fetched as two 40-byte halves at consecutive addresses and joined into one image.
  t.blocks = {
      {BlockPlace::memory(zoneblock::MapAddress), 40, 50, caption, {}, {}},
      {BlockPlace::memory(zoneblock::MapAddress + 40), 40, 90, caption, {}, {}},
  };
  t.decodeImage = [](const QByteArray& bytes, ZoneMapBytes& map) {
    // The bytes are taken as they arrive; validity is checked only when the map is applied or
    // sent.
    map = bytes;
    return true;
  };
  t.encodeImage = [](const ZoneMapBytes& map) { return map; };
  return t;
}

bool ZonePage::GetZoneMap() {
  PageHandler<ZoneMapBytes> h = handler<ZoneMapBytes>(0);
  h.commitPendingEdit = nullptr;
  h.needsCustomer = false;
  h.load = [this](const PagePin&) { return std::optional<ZoneMapBytes>(m_map); };
  // Read into a temporary: a failed read leaves the old map.
  h.store = [this](const PagePin&, const ZoneMapBytes&, const ZoneMapBytes& read) {
    // A get only replaces m_map and runs no check, so a faulty map from the panel is kept until an
    // apply or a send refuses it.
    m_map = read;
    return true;
  };
  return runGet(h, zoneMapBlocks()) == TransferResult::Completed;
}

bool ZonePage::SendZoneMap() {
  PageHandler<ZoneMapBytes> h = handler<ZoneMapBytes>(0);
  h.commitPendingEdit = nullptr;
  h.needsCustomer = false;
  h.load = [this](const PagePin&) { return std::optional<ZoneMapBytes>(m_map); };
  h.check = [](const PagePin&, const ZoneMapBytes& map) {
    // The message is shown here, so the refusal itself is silent and nothing is written.
    if (FindMapFault(map) == -1) return Refusal::None;
    showMapDuplicate();
    return Refusal::Silent;
  };
  return runSend(h, zoneMapBlocks()) == TransferResult::Completed;
}

bool ZonePage::setNumbering(ZoneNumbering numbering, int panelModel) {
  std::optional<ZoneMapBytes> map =
      numbering == ZoneNumbering::A ? std::optional<ZoneMapBytes>(ZoneNumberingA()) : ZoneNumberingB(panelModel);
  if (!map) return false;  // unknown model: map and rows stay
  // The edit is committed before m_map changes, because applyMapToCustomer reloads the boards from
  // storage.
  commitEdit();
  // m_map is replaced even when no customer is selected; the result is then false and no rows
  // change.
  m_map = *map;
  const PagePin pin = PagePin::current();
  return pin.valid() && applyMapToCustomer(pin.customerId, m_map);
}

// --- transfers ---------------------------------------------------------------

BlockTable<ZoneBoardImage> zoneDataBlocks(int board) {
  const BlockCaptions caption{zoneDataGetCaption(board), zoneDataSendCaption(board)};
  const BlockCaptions mapCaption{str::ZonesGetMap, str::ZonesSendMap};
  using Image = ZoneBoardImage;
  // Adapts a row codec to the board image, so the four 16-byte row blocks share one pattern.
  auto rowsCodec = [](bool (*decode)(const QByteArray&, ZoneBoardRows&), QByteArray (*encode)(const ZoneBoardRows&)) {
    return std::make_pair(
        std::function<bool(const QByteArray&, Image&)>(
            [decode](const QByteArray& bytes, Image& image) { return decode(bytes, image.rows); }),
        std::function<QByteArray(const Image&)>([encode](const Image& image) { return encode(image.rows); }));
  };
  const auto flags = rowsCodec(DecodeZoneFlags, EncodeZoneFlags);
  const auto options = rowsCodec(DecodeZoneOptions, EncodeZoneOptions);
  const auto parts = rowsCodec(DecodeZonePartitions, EncodeZonePartitions);
  const auto delays = rowsCodec(DecodeZoneDelays, EncodeZoneDelays);
  auto mapHalf = [](int half) {
    return std::make_pair(
        std::function<bool(const QByteArray&, Image&)>([half](const QByteArray& bytes, Image& image) {
          // The map is padded or cut to MapSize before a half is written, so the replace works on
          // a fixed-size buffer whichever half arrives first.
          image.map = image.map.leftJustified(zoneblock::MapSize, '\0', true);
          image.map.replace(40 * half, 40, bytes);
          return true;
        }),
        std::function<QByteArray(const Image&)>([half](const Image& image) { return image.map.mid(40 * half, 40); }));
  };
  const auto map0 = mapHalf(0);
  const auto map1 = mapHalf(1);
  BlockTable<Image> t;
  // Following bits are read whole but sent as this board's two bytes at FollowingAddress + 2 *
  // board, cut from the full encoding. In this table only the codes encoder reads the firmware.
  t.blocks = {
      {BlockPlace::memory(zoneblock::FlagsAddress(board)), 16, 14, caption, flags.first, flags.second},
      {BlockPlace::memory(zoneblock::OptionsAddress(board)), 16, 28, caption, options.first, options.second},
      {BlockPlace::memory(zoneblock::PartitionsAddress(board)), 16, 42, caption, parts.first, parts.second},
      {BlockPlace::memory(zoneblock::DelaysAddress(board)), 16, 56, caption, delays.first, delays.second},
      {BlockPlace::memory(zoneblock::CodesAddress(board)), zoneblock::CodesSize, 70, caption,
       [](const QByteArray& bytes, Image& image) { return DecodeZoneCodes(bytes, image.rows); },
       [](const Image& image) { return EncodeZoneCodes(image.rows, image.firmware); }},
      {BlockPlace::memory(zoneblock::MapAddress), 40, 84, mapCaption, map0.first, map0.second},
      {BlockPlace::memory(zoneblock::MapAddress + 40), 40, 98, mapCaption, map1.first, map1.second},
      // The panel gives all 80 following bits; a Send writes this board's two bytes.
      {BlockPlace::memory(zoneblock::FollowingAddress), zoneblock::FollowingSize, 98, mapCaption,
       [board](const QByteArray& bytes, Image& image) { return DecodeFollowing(bytes, board, image.rows); },
       {}, BlockUse::GetOnly},
      {BlockPlace::memory(zoneblock::FollowingAddress + 2 * board), 2, 98, mapCaption, {},
       [board](const Image& image) { return EncodeFollowing(image.rows, board).mid(2 * board, 2); },
       BlockUse::SendOnly},
  };
  return t;
}

BlockTable<ZoneBoardRows> zoneDescriptionBlocks(int board) {
  const BlockCaptions caption{zoneDescriptionsGetCaption(board), zoneDescriptionsSendCaption(board)};
  // The text area starts at the board's descriptions address and is taken in 64-byte slices at
  // offsets 0, 64, 128 and 192.
  const int text = zoneblock::DescriptionsAddress(board);
  BlockTable<ZoneBoardRows> t;
  // Slices of one image: four 64-byte runs of text, then the preset numbers.
  // The part numbers are the panel's own (they have no effect on a single read).
  t.blocks = {
      {BlockPlace::memory(text), 64, 20, caption, {}, {}, BlockUse::GetAndSend, false, 1},
      {BlockPlace::memory(text + 64), 64, 40, caption, {}, {}, BlockUse::GetAndSend, false, 1},
      {BlockPlace::memory(text + 128), 64, 60, caption, {}, {}, BlockUse::GetAndSend, false, 3},
      {BlockPlace::memory(text + 192), 64, 80, caption, {}, {}, BlockUse::GetAndSend, false, 4},
      {BlockPlace::memory(zoneblock::PresetsAddress(board)), 16, 90, caption, {}, {}, BlockUse::GetAndSend, false, 5},
  };
  // The slices form one image, which the description codec decodes and encodes whole.
  t.decodeImage = DecodeDescriptions;
  t.encodeImage = EncodeDescriptions;
  return t;
}

template <class Image>
PageHandler<Image> ZonePage::handler(int board) {
  PageHandler<Image> h;
  h.link = m_link;
  h.sender = m_sender;
  // Each handler commits a pending edit before its transfer unless the caller clears this, as the
  // map transfers do.
  h.commitPendingEdit = [this] { commitEdit(); };
  h.pin = PagePin{-1, board};  // the current customer, pinned when the handler opens
  return h;
}

std::optional<ZoneBoardRows> ZonePage::loadPinned(const PagePin& pin) {
  auto rows = loadBoard(pin.customerId, pin.index);
  // The failure message is shown here, so each load callback only passes the empty result on.
  if (!rows) showReadFailure();
  return rows;
}

TransferResult ZonePage::getZonesData(int board) {
  if (!validBoard(board)) return TransferResult::Failed;
  PageHandler<ZoneBoardImage> h = handler<ZoneBoardImage>(board);
  h.load = [this](const PagePin& pin) -> std::optional<ZoneBoardImage> {
    auto rows = loadPinned(pin);
    if (!rows) return std::nullopt;
    // The image carries the current m_map and firmware 0, which only the codes encoder would read
    // on a send.
    return ZoneBoardImage{std::move(*rows), m_map, 0};
  };
  h.store = [this](const PagePin& pin, const ZoneBoardImage& before, const ZoneBoardImage& after) {
    ZoneBoardRows rows = after.rows;
    // The panel's map replaces ours even when it cannot be applied.
    m_map = after.map;
    // The read rows go in as pending, so the new map's zone numbers land in them before they are
    // stored; applyMapToCustomer stores the other boards. Its result is ignored, and a refused map
    // leaves the read rows as they are.
    applyMapToCustomer(pin.customerId, m_map, std::make_pair(pin.index, &rows));
    // before.rows is the stored state from load, so this one store writes the changes from both
    // the read and the map.
    return storeBoard(pin.customerId, pin.index, before.rows, rows);
  };
  return runGet(h, zoneDataBlocks(board));
}

TransferResult ZonePage::sendZonesData(int board) {
  if (!validBoard(board)) return TransferResult::Failed;
  PageHandler<ZoneBoardImage> h = handler<ZoneBoardImage>(board);
  h.load = [this](const PagePin& pin) -> std::optional<ZoneBoardImage> {
    auto rows = loadPinned(pin);
    if (!rows) return std::nullopt;
    const auto boards = loadAllBoards(pin.customerId);
    if (!boards) {
      showReadFailure();
      return std::nullopt;
    }
    // The map is rebuilt from all boards' stored zone numbers just before sending, so the map
    // halves sent match the rows.
    orvane::BuildZoneMap(*boards, m_map);
    return ZoneBoardImage{std::move(*rows), m_map, shell().panel.firmware};
  };
  // A map with a repeated zone number is never half-sent.
  h.check = [](const PagePin&, const ZoneBoardImage& image) {
    if (FindMapFault(image.map) == -1) return Refusal::None;
    showMapDuplicate();
    return Refusal::Silent;
  };
  return runSend(h, zoneDataBlocks(board));
}

TransferResult ZonePage::getZonesDescriptions(int board) {
  if (!validBoard(board)) return TransferResult::Failed;
  PageHandler<ZoneBoardRows> h = handler<ZoneBoardRows>(board);
  // Only the description transfers set commitEvenWhenBusy.
  h.commitEvenWhenBusy = true;
  h.load = [this](const PagePin& pin) { return loadPinned(pin); };
  h.store = [this](const PagePin& pin, const ZoneBoardRows& before, const ZoneBoardRows& after) {
    return storeBoard(pin.customerId, pin.index, before, after);
  };
  return runGet(h, zoneDescriptionBlocks(board));
}

TransferResult ZonePage::sendZonesDescriptions(int board) {
  if (!validBoard(board)) return TransferResult::Failed;
  PageHandler<ZoneBoardRows> h = handler<ZoneBoardRows>(board);
  h.commitEvenWhenBusy = true;
  h.load = [this](const PagePin& pin) { return loadPinned(pin); };
  // A send has no store callback, so nothing is written back to the rows.
  return runSend(h, zoneDescriptionBlocks(board));
}

}  // namespace orvane
