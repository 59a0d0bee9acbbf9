#include "pages/ZoneTransfer.h"

#include "link/Link.h"
#include "domain/ZoneNames.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/Strings.h"

namespace orvane {

namespace {

bool validBoard(int board) { return board >= 0 && board < kZoneBoards; }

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

// --- rows ----------------------------------------------------------------

std::optional<ZoneBoardRows> ZonePage::loadBoard(qint64 customerId, int board) {
  if (!validBoard(board)) return std::nullopt;
  const QString table = zoneBoardTable(board);
  const auto records = readCustomerRows(table, customerId);
  if (!records || records->isEmpty()) return std::nullopt;
  const QString key = tableKey(table);
  ZoneBoardRows rows;
  for (const QSqlRecord& r : *records) {
    if (rows.size() == kZoneRowsPerBoard) break;
    rows << zoneRowFromRecord(r, key);
  }
  return rows;
}

bool ZonePage::storeBoard(qint64 customerId, int board, const ZoneBoardRows& before, const ZoneBoardRows& after) {
  const bool ok = storeChangedRows<ZoneRow>(
      zoneBoardTable(board), before, after, [](const ZoneRow& a, const ZoneRow& b) { return zoneRowChanges(a, b); },
      [](const ZoneRow& z) { return z.key; });
  if (rowsChanged && before != after) rowsChanged(customerId, board);
  return ok;
}

std::optional<QList<ZoneBoardRows>> ZonePage::loadAllBoards(qint64 customerId) {
  QList<ZoneBoardRows> boards;
  for (int b = 0; b < kZoneBoards; ++b) {
    auto rows = loadBoard(customerId, b);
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
  if (pending) after[pending->first] = *pending->second;
  ZoneNumbering numbering = ZoneNumbering::A;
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
    ok = storeBoard(customerId, b, (*before)[b], after[b]) && ok;
  }
  if (numberingChanged) numberingChanged(numbering);
  return ok;
}

bool ZonePage::ApplyZoneMap() {
  const PagePin pin = PagePin::current();
  if (!pin.valid()) return false;
  commitEdit();  // the row being typed is stored before the rows are rewritten
  return applyMapToCustomer(pin.customerId, m_map);
}

bool ZonePage::GetZoneMap() {
  if (!m_link) return false;
  BlockBuffer buf;
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::readMemory(zoneblock::MapAddress, 40, 50, str::ZonesGetMap, buf.collect("map0")));
  run.add(TransferStep::readMemory(zoneblock::MapAddress + 40, 40, 90, str::ZonesGetMap, buf.collect("map1")));
  run.setAfterBlocks([&](bool ok) {
    if (ok) m_map = buf["map0"] + buf["map1"];
  });
  return run.run() == TransferResult::Completed;
}

bool ZonePage::SendZoneMap() {
  if (!m_link) return false;
  if (FindMapFault(m_map) != -1) {
    showMapDuplicate();
    return false;
  }
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::writeMemory(zoneblock::MapAddress, m_map.left(40), 50, str::ZonesSendMap));
  run.add(TransferStep::writeMemory(zoneblock::MapAddress + 40, m_map.mid(40, 40), 90, str::ZonesSendMap));
  return run.run() == TransferResult::Completed;
}

bool ZonePage::setNumbering(ZoneNumbering numbering, int panelModel) {
  std::optional<ZoneMapBytes> map =
      numbering == ZoneNumbering::A ? std::optional<ZoneMapBytes>(ZoneNumberingA()) : ZoneNumberingB(panelModel);
  if (!map) return false;  // unknown model: map and rows stay
  commitEdit();
  m_map = *map;
  const PagePin pin = PagePin::current();
  return pin.valid() && applyMapToCustomer(pin.customerId, m_map);
}

// --- transfers ---------------------------------------------------------------

std::optional<ZonePage::PinnedBoard> ZonePage::pinBoard(int board) {
  const PagePin pin = PagePin::current(board);
  if (!pin.valid()) return std::nullopt;
  auto rows = loadBoard(pin.customerId, board);
  if (!rows) {
    showReadFailure();
    return std::nullopt;
  }
  return PinnedBoard{pin, std::move(*rows)};
}

TransferResult ZonePage::getZonesData(int board) {
  if (!m_link || !validBoard(board)) return TransferResult::Failed;
  if (m_link->FBusy) return TransferResult::Busy;
  commitEdit();
  const auto pinned = pinBoard(board);
  if (!pinned) return TransferResult::Failed;
  const PagePin pin = pinned->pin;
  const ZoneBoardRows& before = pinned->rows;
  const QString caption = zoneDataGetCaption(board);
  BlockBuffer buf;
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::readMemory(zoneblock::FlagsAddress(board), 16, 14, caption, buf.collect("flags")));
  run.add(TransferStep::readMemory(zoneblock::OptionsAddress(board), 16, 28, caption, buf.collect("options")));
  run.add(TransferStep::readMemory(zoneblock::PartitionsAddress(board), 16, 42, caption, buf.collect("parts")));
  run.add(TransferStep::readMemory(zoneblock::DelaysAddress(board), 16, 56, caption, buf.collect("delays")));
  run.add(TransferStep::readMemory(zoneblock::CodesAddress(board), 32, 70, caption, buf.collect("codes")));
  run.add(TransferStep::readMemory(zoneblock::MapAddress, 40, 84, str::ZonesGetMap, buf.collect("map0")));
  run.add(TransferStep::readMemory(zoneblock::MapAddress + 40, 40, 98, str::ZonesGetMap, buf.collect("map1")));
  run.add(TransferStep::readMemory(zoneblock::FollowingAddress, zoneblock::FollowingSize, 98, str::ZonesGetMap,
                                   buf.collect("following")));
  // Every block arrived, or no row changes.
  run.setAfterBlocks([&](bool ok) {
    if (!ok) return;
    ZoneBoardRows rows = before;
    DecodeZoneFlags(buf["flags"], rows);
    DecodeZoneOptions(buf["options"], rows);
    DecodeZonePartitions(buf["parts"], rows);
    DecodeZoneDelays(buf["delays"], rows);
    DecodeZoneCodes(buf["codes"], rows);
    // The panel's map replaces ours even when it cannot be applied.
    m_map = buf["map0"] + buf["map1"];
    applyMapToCustomer(pin.customerId, m_map, std::make_pair(board, &rows));
    DecodeFollowing(buf["following"], board, rows);
    storeBoard(pin.customerId, board, before, rows);
  });
  return run.run();
}

TransferResult ZonePage::sendZonesData(int board) {
  if (!m_link || !validBoard(board)) return TransferResult::Failed;
  if (m_link->FBusy) return TransferResult::Busy;
  commitEdit();
  const auto pinned = pinBoard(board);
  if (!pinned) return TransferResult::Failed;
  const ZoneBoardRows& rows = pinned->rows;
  // Checked before anything is locked or sent: a map with a repeated zone
  // number is never half-sent.
  if (!BuildZoneMap()) return TransferResult::Failed;
  const QByteArray map = m_map;
  const int firmware = shell().panel.firmware;
  const QString caption = zoneDataSendCaption(board);
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::writeMemory(zoneblock::FlagsAddress(board), EncodeZoneFlags(rows), 14, caption));
  run.add(TransferStep::writeMemory(zoneblock::OptionsAddress(board), EncodeZoneOptions(rows), 28, caption));
  run.add(TransferStep::writeMemory(zoneblock::PartitionsAddress(board), EncodeZonePartitions(rows), 42, caption));
  run.add(TransferStep::writeMemory(zoneblock::DelaysAddress(board), EncodeZoneDelays(rows), 56, caption));
  run.add(TransferStep::writeMemory(zoneblock::CodesAddress(board), EncodeZoneCodes(rows, firmware), 70, caption));
  run.add(TransferStep::writeMemory(zoneblock::MapAddress, map.left(40), 84, str::ZonesSendMap));
  run.add(TransferStep::writeMemory(zoneblock::MapAddress + 40, map.mid(40, 40), 98, str::ZonesSendMap));
  run.add(TransferStep::writeMemory(zoneblock::FollowingAddress + 2 * board,
                                    EncodeFollowing(rows, board).mid(2 * board, 2), 98, str::ZonesSendMap));
  return run.run();
}

TransferResult ZonePage::getZonesDescriptions(int board) {
  if (!m_link || !validBoard(board)) return TransferResult::Failed;
  commitEdit();  // even when the link is busy
  if (m_link->FBusy) return TransferResult::Busy;
  const auto pinned = pinBoard(board);
  if (!pinned) return TransferResult::Failed;
  const PagePin pin = pinned->pin;
  const ZoneBoardRows& before = pinned->rows;
  const QString caption = zoneDescriptionsGetCaption(board);
  const int text = zoneblock::DescriptionsAddress(board);
  BlockBuffer buf;
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::readMemory(text, 64, 20, caption, buf.collect("d0"), false, 1));
  run.add(TransferStep::readMemory(text + 64, 64, 40, caption, buf.collect("d1"), false, 1));
  run.add(TransferStep::readMemory(text + 128, 64, 60, caption, buf.collect("d2"), false, 3));
  run.add(TransferStep::readMemory(text + 192, 64, 80, caption, buf.collect("d3"), false, 4));
  run.add(TransferStep::readMemory(zoneblock::PresetsAddress(board), 16, 90, caption, buf.collect("presets"), false, 5));
  run.setAfterBlocks([&](bool ok) {
    if (!ok) return;  // a failure before the last reply changes no description
    ZoneBoardRows rows = before;
    DecodeDescriptions(buf["d0"] + buf["d1"] + buf["d2"] + buf["d3"] + buf["presets"], rows);
    storeBoard(pin.customerId, board, before, rows);
  });
  return run.run();
}

TransferResult ZonePage::sendZonesDescriptions(int board) {
  if (!m_link || !validBoard(board)) return TransferResult::Failed;
  commitEdit();  // even when the link is busy
  if (m_link->FBusy) return TransferResult::Busy;
  const auto pinned = pinBoard(board);
  if (!pinned) return TransferResult::Failed;
  const ZoneBoardRows& rows = pinned->rows;
  const QByteArray image = EncodeDescriptions(rows);
  const QString caption = zoneDescriptionsSendCaption(board);
  const int text = zoneblock::DescriptionsAddress(board);
  TransferRunner run(*m_link, m_sender);
  run.add(TransferStep::writeMemory(text, image.mid(0, 64), 20, caption));
  run.add(TransferStep::writeMemory(text + 64, image.mid(64, 64), 40, caption));
  run.add(TransferStep::writeMemory(text + 128, image.mid(128, 64), 60, caption));
  run.add(TransferStep::writeMemory(text + 192, image.mid(192, 64), 80, caption));
  run.add(TransferStep::writeMemory(zoneblock::PresetsAddress(board), image.mid(256, 16), 90, caption));
  return run.run();
}

}  // namespace orvane
