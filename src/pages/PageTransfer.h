#pragma once
// How a page moves its blocks. The frame itself (its placement, its link from
// the session, its one registration) follows platform/ui/PageFrame.h. Worked examples: pages/Phones.cpp (one page
// in two parts), pages/Parameters.cpp (a byte read during Send),
// pages/ZoneTransfer.cpp (a board index), peripherals/AccessSettings.cpp
// (an explicit pin), peripherals/CardReaders.cpp (the smallest: a page of one
// row and one block takes its load, store, Get and Send from OneRowPage below,
// and its frame from peripherals/ui/OneRowFrame.h).
//
// 0. The table. Each table of the customer's rows that the page keeps is one
//    description in a file of the page's core (database/CustomerTable.h;
//    e.g. peripherals/CardReadersTable.cpp), registered there.
//
// 1. The image. One plain struct holds everything the page's encoders read
//    and its decoders write: the rows of the customer's table(s), in key
//    order, plus anything else a block needs (a zone map, the firmware the
//    codes depend on, a byte Send reads back). One row of a single-row
//    table comes from readRow(table, customerId, fromRecord) and goes back
//    with storeRowValues(table, key, before.values(), after.values()); many
//    rows come from readCustomerRows(table, customerId) and go back with
//    storeChangedRows(...), matched by position.
//
// 2. The codecs. For every panel block one pure pair, no widgets, no link:
//      QByteArray EncodeX(const Image&);             // exactly the block's bytes
//      bool DecodeX(const QByteArray&, Image&);      // false on a short block
//    A code the panel sends that has no name keeps the row's current text:
//    look names up with nameAt(table, code), never table[code].
//
// 3. The block table, written once, read by both Get and Send:
//      BlockTable<Image> xBlocks(int board) {
//        BlockTable<Image> t;
//        t.blocks = {
//          {BlockPlace::memory(0x00B0 + 16 * board), 16, 14, {getCaption, sendCaption},
//           DecodeX, EncodeX},
//          ...
//        };
//        return t;
//      }
//    Each row: where (memory address, page number or the next part of the
//    page last moved), length, progress percent, the status captions of
//    Get and Send (string table), the codec, which direction moves it, and
//    the multi-part flag and part number of the read (a next part counts
//    from 2 by itself). A block that one direction moves differently (the
//    panel gives a whole image and takes back a slice, or Send shows another
//    percent) has two rows, BlockUse::GetOnly and BlockUse::SendOnly. A
//    BlockUse::ReadOnSend row is a read Send makes before the writes that
//    follow it: its decoder fills the image those encoders read. Blocks
//    that are slices of one image (decoded only once whole) leave their
//    codec empty and the table gives decodeImage / encodeImage; the slices
//    follow in table order. Encoders run when their block goes.
//
// 4. The handlers. A Get or Send entry point takes the link, the frame (the
//    sender of the lock; nullptr without widgets) and the board / partition
//    / tab explicitly, so the whole-panel transfer can call it without the
//    UI, and hands the rest to runGet / runSend:
//      TransferResult getX(Link* link, QObject* frame, int board) {
//        PageHandler<Image> h;
//        h.link = link; h.sender = frame; h.commitPendingEdit = ...;
//        h.pin.index = board;  // the current customer is pinned at step c,
//                              // or give one: h.pin = PagePin::of(id, board)
//        h.load = [](const PagePin& p) { return loadImage(p.customerId, p.index); };
//        h.store = [](const PagePin& p, const Image& before, const Image& after) { ... };
//        return runGet(h, xBlocks(board));
//      }
//    A page that sends a command first and reads the panel back in the same
//    transfer runs its own TransferRunner and calls getBlocks inside it
//    (peripherals/WirelessTransfer.cpp, the deletion and the restore).
//    A settings page's core (pages/SettingsPage.h) gets the first four
//    lines from handler<Image>(index), and refuses in check() with
//    refusal(text, caption). runGet / runSend take the opening steps in
//    their one order (below); then the transfer runner locks, moves every
//    block of the table, and (Get) decodes the blocks in table order into a
//    copy of the image and stores what changed only when every block
//    arrived; a store that fails makes the Get fail.
//
// The opening steps, in this order, all before anything is locked:
//   a. no link, or the link busy: return at once (Busy: nothing at all);
//      this is TransferRunner::refusal, which a handler of its own (a
//      command with a question first) takes too instead of the busy flag;
//   b. commitPendingEdit(): the value being typed is stored first
//      (commitEvenWhenBusy: the page stores it even when the link is busy);
//   c. pin: the customer (the current one unless given) and the index are
//      fixed now; nothing reads the current customer or tab again;
//   d. load(pin): the image the encoders read is the stored one; nullopt
//      stops the handler (the loader showed its box); a Send that goes out
//      as the page shows it first stores that (loadAsShown: the parameters'
//      date), and a store that fails stops it;
//   e. check(pin, image): every check that can refuse (its Greek box), in
//      the page's order; encoders that can refuse are run here once.
//      Refusal::Silent ends here; Refusal::WithFinalStep runs only the
//      final step (progress 100, pause, unlock). A refusal never raises
//      FAbort, so a whole-panel transfer goes on with the next page, except
//      after Refusal::EndsRun: the final step runs as with WithFinalStep and
//      the handler returns TransferResult::Stopped, which ends the
//      whole-panel run as well (an error of the page's data that the run
//      must not carry past).
//
// Never: a page's own busy flag, lock or final step (the runner does the
// lock, progress 100, Delay, unlock while connected, progress 0 and the
// status-timer restart); SQL text with values in it (the data module binds
// them, CUSTOMER_ID included); decoding a reply before its length is known
// (the runner gives each decoder exactly the bytes it asked for).
//
// Tests: a codec table per block without widgets, and one simulator test per
// handler on the shared fixture (tests/support/PageFixture.h): load known
// bytes into the simulator, run Get, compare rows; store rows, run Send,
// compare the simulator's memory; failAfter(n) loses the replies after the
// n-th, and the rows must not change.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "link/TransferRunner.h"

namespace orvane {

class Link;

// The customer and the tab (board, partition) a handler works on, taken
// when it starts.
struct PagePin {
  qint64 customerId = -1;
  int index = 0;
  bool valid() const { return customerId >= 0; }
  // The data module's current customer (none when there is no data module
  // or no customer) and the given tab index.
  static PagePin current(int index = 0);
  // A given customer and tab (the whole-panel transfer, tests).
  static PagePin of(qint64 customerId, int index = 0) { return PagePin{customerId, index}; }
};

// Where a block lives in the panel.
struct BlockPlace {
  enum class Kind { Memory, Page, NextPart };
  Kind kind = Kind::Memory;
  int at = 0;  // memory address or page number
  static BlockPlace memory(int address) { return {Kind::Memory, address}; }
  static BlockPlace page(int number) { return {Kind::Page, number}; }
  static BlockPlace nextPart() { return {Kind::NextPart, 0}; }
};

struct BlockCaptions {
  QString get;
  QString send;
};

// ReadOnSend: a read that Send makes between its writes; its decoder fills
// the image that the encoders of the later blocks read (bits of a byte that
// belong to other settings of this very panel).
enum class BlockUse { GetAndSend, GetOnly, SendOnly, ReadOnSend };

template <class Image>
struct Block {
  BlockPlace place;
  int length = 0;  // bytes read, and bytes written
  int progress = 0;
  BlockCaptions caption;
  // Empty: the block is the next slice of the table's image.
  std::function<bool(const QByteArray&, Image&)> decode;
  std::function<QByteArray(const Image&)> encode;
  BlockUse use = BlockUse::GetAndSend;
  bool multiPart = false;  // of the read
  int partNo = 1;          // of a multi-part read; a next part counts from 2
};

template <class Image>
struct BlockTable {
  QList<Block<Image>> blocks;
  // For blocks without a codec of their own: the image they are slices of.
  std::function<bool(const QByteArray&, Image&)> decodeImage;
  std::function<QByteArray(const Image&)> encodeImage;
};

enum class Refusal { None, Silent, WithFinalStep, EndsRun };

// What a Get or Send handler supplies; runGet / runSend do the rest.
template <class Image>
struct PageHandler {
  Link* link = nullptr;
  QObject* sender = nullptr;  // the page frame, for the lock
  std::function<void()> commitPendingEdit;
  bool commitEvenWhenBusy = false;
  PagePin pin;  // customerId < 0: the current customer, taken at the pin step
  bool needsCustomer = true;  // false: blocks of the panel alone (the zone map)
  std::function<std::optional<Image>(const PagePin&)> load;
  std::function<Refusal(const PagePin&, const Image&)> check;  // may be empty
  // Get: writes what changed; false when it could not (it showed its box).
  std::function<bool(const PagePin&, const Image& before, const Image& after)> store;
};

// The opening steps a to e above. Returns the pinned customer and its image,
// or the result the handler ends with.
template <class Image>
struct Opened {
  PagePin pin;
  Image image;
};
template <class Image>
std::optional<Opened<Image>> openHandler(const PageHandler<Image>& h, TransferResult& ended);

template <class Image>
TransferResult runGet(const PageHandler<Image>& h, const BlockTable<Image>& table);
template <class Image>
TransferResult runSend(const PageHandler<Image>& h, const BlockTable<Image>& table);
// The Get of a table inside a transfer that is already running (a command
// whose effect the page reads back in the same transfer): every block, then,
// once all arrived, decoded into a copy of `image` and stored through
// h.store. False when a block failed, a decoder refused or the store failed.
template <class Image>
bool getBlocks(TransferRunner& run, const PageHandler<Image>& h, const PagePin& pin, const Image& image,
               const BlockTable<Image>& table);

// Rows of a per-customer table of one customer, in key order; nullopt when
// the table cannot be read.
std::optional<QList<QSqlRecord>> readCustomerRows(const QString& table, qint64 customerId);
// The key column of a table ("ZONES_ID").
QString tableKey(const QString& table);
// The first row of a customer's table (the one row of a single-row table);
// nullopt when it cannot be read or there is none.
std::optional<QSqlRecord> readFirstRow(const QString& table, qint64 customerId);
// That row as the page's row struct.
template <class Row>
std::optional<Row> readRow(const QString& table, qint64 customerId, Row (*fromRecord)(const QSqlRecord&)) {
  const auto record = readFirstRow(table, customerId);
  if (!record) return std::nullopt;
  return fromRecord(*record);
}
// Writes the given columns of one row, by key, through the data module.
bool writeTableRow(const QString& table, const QVariant& key, const QVariantMap& values);
// Writes the columns that differ between two value maps of one row (the
// page's row struct before and after, as column -> value). True when nothing
// needed writing.
bool storeRowValues(const QString& table, const QVariant& key, const QVariantMap& before, const QVariantMap& after);

// Writes back only what changed between two lists of the same rows (matched
// by position). `changes` gives the changed columns of one row. False (and
// the Greek error box) when a row could not be written.
template <class Row>
bool storeChangedRows(const QString& table, const QList<Row>& before, const QList<Row>& after,
                      const std::function<QVariantMap(const Row&, const Row&)>& changes,
                      const std::function<QVariant(const Row&)>& keyOf);

// Replies of a run collected by name; the run decodes them only once every
// block has arrived, so a failure part-way changes no row.
class BlockBuffer {
 public:
  // A decoder for a TransferStep that keeps the reply under `name`.
  BlockDecoder collect(const QString& name) {
    return [this, name](const QByteArray& bytes) {
      m_blocks.insert(name, bytes);
      return true;
    };
  }
  QByteArray operator[](const QString& name) const { return m_blocks.value(name); }
  bool has(const QString& name) const { return m_blocks.contains(name); }

 private:
  QHash<QString, QByteArray> m_blocks;
};

// Shows the page's "could not store" box with the data module's reason.
void reportStoreFailure(const QString& text);

// The loader of a Send that goes out as the page shows it: the stored image
// (`load`) is brought to what the page shows (`shown`) through `store` (the
// Get's store) before anything goes. A store that fails stops the Send (the
// store showed its box): the panel never gets what the database does not hold.
template <class Image>
std::function<std::optional<Image>(const PagePin&)> loadAsShown(
    std::function<std::optional<Image>(const PagePin&)> load, std::function<Image(const Image&)> shown,
    std::function<bool(const PagePin&, const Image& before, const Image& after)> store) {
  return [load = std::move(load), shown = std::move(shown), store = std::move(store)](
             const PagePin& pin) -> std::optional<Image> {
    const std::optional<Image> stored = load(pin);
    if (!stored) return std::nullopt;
    Image row = shown(*stored);
    if (row != *stored && !store(pin, *stored, row)) return std::nullopt;
    return row;
  };
}

// --- implementation --------------------------------------------------------

namespace detail {
TransferStep readStep(const BlockPlace& place, int length, int progress, const QString& caption,
                      BlockDecoder collect, bool multiPart, int partNo);
TransferStep writeStep(const BlockPlace& place, BlockEncoder encode, int progress, const QString& caption);
inline bool moves(BlockUse use, bool get) {
  if (use == BlockUse::GetAndSend) return true;
  return get ? use == BlockUse::GetOnly : use == BlockUse::SendOnly || use == BlockUse::ReadOnSend;
}
}  // namespace detail

template <class Image>
std::optional<Opened<Image>> openHandler(const PageHandler<Image>& h, TransferResult& ended) {
  ended = TransferResult::Failed;
  if (!h.link) return std::nullopt;
  if (h.commitEvenWhenBusy && h.commitPendingEdit) h.commitPendingEdit();
  if (const auto refused = TransferRunner::refusal(h.link)) {
    ended = *refused;
    return std::nullopt;
  }
  if (!h.commitEvenWhenBusy && h.commitPendingEdit) h.commitPendingEdit();
  const PagePin pin = h.pin.valid() ? h.pin : PagePin::current(h.pin.index);
  if ((h.needsCustomer && !pin.valid()) || !h.load) return std::nullopt;
  std::optional<Image> image = h.load(pin);
  if (!image) return std::nullopt;
  const Refusal refusal = h.check ? h.check(pin, *image) : Refusal::None;
  if (refusal == Refusal::WithFinalStep || refusal == Refusal::EndsRun)
    TransferRunner(*h.link, h.sender).runFinalStepOnly();
  if (refusal == Refusal::EndsRun) ended = TransferResult::Stopped;
  if (refusal != Refusal::None) return std::nullopt;
  return Opened<Image>{pin, std::move(*image)};
}

template <class Image>
bool getBlocks(TransferRunner& run, const PageHandler<Image>& h, const PagePin& pin, const Image& image,
               const BlockTable<Image>& table) {
  QList<QByteArray> replies(table.blocks.size());
  for (int i = 0; i < table.blocks.size(); ++i) {
    const Block<Image>& b = table.blocks[i];
    if (!detail::moves(b.use, true)) continue;
    if (!run.exec(detail::readStep(b.place, b.length, b.progress, b.caption.get,
                                   [&replies, i](const QByteArray& bytes) {
                                     replies[i] = bytes;
                                     return true;
                                   },
                                   b.multiPart, b.partNo)))
      return false;
  }
  // Every block arrived, or no row changes.
  Image after = image;
  bool decoded = true;
  QByteArray whole;
  for (int i = 0; i < table.blocks.size(); ++i) {
    const Block<Image>& b = table.blocks[i];
    if (!detail::moves(b.use, true)) continue;
    if (b.decode) decoded = b.decode(replies[i], after) && decoded;
    else whole += replies[i];
  }
  if (table.decodeImage && !whole.isEmpty()) decoded = table.decodeImage(whole, after) && decoded;
  return decoded && (!h.store || h.store(pin, image, after));
}

template <class Image>
TransferResult runGet(const PageHandler<Image>& h, const BlockTable<Image>& table) {
  TransferResult ended;
  const auto opened = openHandler(h, ended);
  if (!opened) return ended;
  TransferRunner run(*h.link, h.sender);
  return run.run([&](TransferRunner& r) { return getBlocks(r, h, opened->pin, opened->image, table); });
}

template <class Image>
TransferResult runSend(const PageHandler<Image>& h, const BlockTable<Image>& table) {
  TransferResult ended;
  auto opened = openHandler(h, ended);
  if (!opened) return ended;
  // Each block is encoded when it goes, from the image as the reads of this
  // Send have left it.
  Image& image = opened->image;
  std::optional<QByteArray> whole;
  TransferRunner run(*h.link, h.sender);
  int offset = 0;
  for (const Block<Image>& b : table.blocks) {
    if (!detail::moves(b.use, false)) continue;
    if (b.use == BlockUse::ReadOnSend) {
      run.add(detail::readStep(b.place, b.length, b.progress, b.caption.send,
                               [&image, decode = b.decode](const QByteArray& bytes) { return decode(bytes, image); },
                               b.multiPart, b.partNo));
      continue;
    }
    const int at = offset;
    if (!b.encode) offset += b.length;
    run.add(detail::writeStep(b.place, [&image, &whole, &table, b, at](QByteArray& out) {
      if (b.encode) {
        out = b.encode(image);
      } else {
        if (!whole) whole = table.encodeImage ? table.encodeImage(image) : QByteArray();
        out = whole->mid(at, b.length);
      }
      // A block of the wrong length is a fault of the page, never sent.
      return out.size() == b.length;
    }, b.progress, b.caption.send));
  }
  return run.run();
}

template <class Row>
bool storeChangedRows(const QString& table, const QList<Row>& before, const QList<Row>& after,
                      const std::function<QVariantMap(const Row&, const Row&)>& changes,
                      const std::function<QVariant(const Row&)>& keyOf) {
  const int n = qMin(before.size(), after.size());
  for (int i = 0; i < n; ++i) {
    const QVariantMap values = changes(before[i], after[i]);
    if (values.isEmpty()) continue;
    if (!writeTableRow(table, keyOf(after[i]), values)) return false;
  }
  return true;
}

// A page of one row of one table moved as one block table (the card readers,
// the power supplies): the current customer's row, its store, and its Get and
// Send. What Send sends is the row as the page shows it (`shown`); the
// stored row is brought to it first (loadAsShown).
template <class Row>
struct OneRowPage {
  QString table;
  Row (*fromRecord)(const QSqlRecord&);
  QVariantMap (*values)(const Row&);

  std::optional<Row> load(qint64 customerId) const { return readRow(table, customerId, fromRecord); }
  std::optional<Row> loadCurrent() const { return load(PagePin::current().customerId); }
  bool store(const Row& before, const Row& after) const {
    return storeRowValues(table, after.key, values(before), values(after));
  }
  PageHandler<Row> handler(Link& link, QObject* sender) const {
    PageHandler<Row> h;
    h.link = &link;
    h.sender = sender;
    h.load = [page = *this](const PagePin& pin) { return page.load(pin.customerId); };
    h.store = [page = *this](const PagePin&, const Row& before, const Row& after) { return page.store(before, after); };
    return h;
  }
  TransferResult get(Link& link, QObject* sender, const BlockTable<Row>& blocks) const {
    return runGet(handler(link, sender), blocks);
  }
  // commitPendingEdit: stores the value being typed before the row is read.
  TransferResult send(Link& link, QObject* sender, const BlockTable<Row>& blocks, std::function<Row(const Row&)> shown,
                      std::function<void()> commitPendingEdit = {}) const {
    PageHandler<Row> h = handler(link, sender);
    h.commitPendingEdit = std::move(commitPendingEdit);
    h.load = loadAsShown<Row>(h.load, std::move(shown), h.store);
    return runSend(h, blocks);
  }
};

}  // namespace orvane
