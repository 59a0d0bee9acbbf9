#pragma once
// The zones page without its widgets: the customer's zone rows, the zone
// numbering map and the four transfers plus the map's own read and write.
// The page frame (TfrmZones) owns one and forwards its buttons here; tests
// drive it against the panel simulator.
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

#include "link/TransferRunner.h"
#include "pages/PageTransfer.h"
#include "pages/ZoneCodec.h"
#include "pages/ZoneMap.h"

namespace orvane {

class Link;

// The zones page's two groups of whole-panel calls: every shown board's
// settings first, then every shown board's descriptions.
namespace zonepart {
inline constexpr int Settings = 0;
inline constexpr int Descriptions = 1;
}  // namespace zonepart

// What the board's data blocks read and write: its 16 rows, the zone map and
// the firmware the alarm codes depend on.
struct ZoneBoardImage {
  ZoneBoardRows rows;
  ZoneMapBytes map;
  int firmware = 0;
};

// The blocks of a board's Get and Send (data; descriptions) and of the zone
// map's own read and write.
BlockTable<ZoneBoardImage> zoneDataBlocks(int board);
BlockTable<ZoneBoardRows> zoneDescriptionBlocks(int board);
BlockTable<ZoneMapBytes> zoneMapBlocks();

class ZonePage {
 public:
  // sender: the page frame, passed to the transfer-control lock.
  explicit ZonePage(QObject* sender = nullptr) : m_sender(sender) {}

  void setLink(Link* link) { m_link = link; }
  Link* link() const { return m_link; }

  // Called before a transfer reads the rows, so the value being typed is
  // stored first (the frame commits its grid's editor).
  std::function<void()> commitPendingEdit;
  // Called after rows of a customer's board were written (the frame re-reads).
  std::function<void(qint64 customerId, int board)> rowsChanged;
  // Called when the numbering the map follows is known.
  std::function<void(ZoneNumbering)> numberingChanged;

  // --- rows -------------------------------------------------------------
  // The 16 rows of a board of a customer, in key order.
  static std::optional<ZoneBoardRows> loadBoard(qint64 customerId, int board);
  // Writes the changed columns of the rows (matched by position).
  bool storeBoard(qint64 customerId, int board, const ZoneBoardRows& before, const ZoneBoardRows& after);

  // --- zone map ---------------------------------------------------------
  const ZoneMapBytes& zoneMap() const { return m_map; }
  // ZoneMap from the ZONE_NUMBER texts of the current customer's rows; false
  // after the duplicate box (no customer: true, nothing checked).
  bool BuildZoneMap();
  // ZONE_NUMBER of the current customer's 80 rows from ZoneMap; a map that
  // is not a valid numbering shows the duplicate box and changes no row.
  bool ApplyZoneMap();
  // The map's own read (into a temporary: a failed read leaves the old map)
  // and write, each a transfer of its own.
  bool GetZoneMap();
  bool SendZoneMap();
  // The numbering rebuild of the Update button (after its question):
  // numbering A, or B for the panel model; writes the rows.
  bool setNumbering(ZoneNumbering numbering, int panelModel);

  // --- transfers of one board (0 to 4), current customer -------------------
  TransferResult getZonesData(int board);
  TransferResult sendZonesData(int board);
  TransferResult getZonesDescriptions(int board);
  TransferResult sendZonesDescriptions(int board);

 private:
  bool applyMapToCustomer(qint64 customerId, const ZoneMapBytes& map,
                          std::optional<std::pair<int, ZoneBoardRows*>> pending = std::nullopt);
  std::optional<QList<ZoneBoardRows>> loadAllBoards(qint64 customerId);
  // The handler skeleton shared by the transfers: link, frame, pending edit,
  // the board (the current customer is pinned when the handler opens).
  template <class Image>
  PageHandler<Image> handler(int board);
  // The pinned board's rows; nullopt after the read-failure box.
  std::optional<ZoneBoardRows> loadPinned(const PagePin& pin);
  void commitEdit() {
    if (commitPendingEdit) commitPendingEdit();
  }

  QObject* m_sender = nullptr;
  Link* m_link = nullptr;
  ZoneMapBytes m_map = ZoneMapBytes(zoneblock::MapSize, '\0');
};

// Status captions of a board's transfers.
QString zoneDataGetCaption(int board);
QString zoneDataSendCaption(int board);
QString zoneDescriptionsGetCaption(int board);
QString zoneDescriptionsSendCaption(int board);
// What a board's transfers move, as a stopped whole-panel run names it: the
// settings carry the whole zone numbering with them.
QStringList zoneDataShares(int board);
QStringList zoneDescriptionsShares(int board);

}  // namespace orvane
