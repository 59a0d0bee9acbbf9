#pragma once
// The wireless page's transfers without widgets: Get and Send of all nine
// blocks (sixteen frames), the deletion of the marked slots and the restore
// of the panel's wireless defaults, each followed by a re-read inside the
// same transfer. The page frame (TfrmWireless) owns one; tests drive it
// against the panel simulator.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "link/TransferRunner.h"
#include "pages/PageTransfer.h"
#include "peripherals/WirelessCodec.h"

namespace orvane {

class Link;

namespace wireless {

// What the sixteen frames move: the slot rows and the receiver row, and what
// a Get's receiver block says of the interval edits.
struct WirelessImage {
  WirelessSlots slotRows;
  WirelessReceiver receiver;
  std::optional<ReceiverEdits> edits;
  bool operator==(const WirelessImage&) const = default;
};

// The sixteen frames of a Get and of a Send, in the order they go (the sound
// frames show other percents on Send, so they have a row for each way).
BlockTable<WirelessImage> wirelessBlocks();

// The question before a full Get or Send, with its "do not ask again" box.
struct ConfirmRecord {
  QString content;
  bool verified = false;  // the box was ticked when the question last closed
};

// Who asked for a Get or Send: the page's own buttons ask the question
// first; the whole-panel transfer never does.
enum class Origin { Page, WholePanel };

class WirelessPage {
 public:
  explicit WirelessPage(QObject* sender = nullptr);

  void setLink(Link* link) { m_link = link; }
  Link* link() const { return m_link; }

  // Stores the value being typed before a transfer reads the rows.
  std::function<void()> commitPendingEdit;
  // Rows of a customer were written (the frame re-reads them).
  std::function<void(qint64 customerId)> rowsChanged;
  // A Get decoded the receiver block: what it says of the interval edits.
  std::function<void(const ReceiverEdits&)> receiverDecoded;
  // Shows the question of a record; true for Yes. The record keeps the
  // state of its box. Unset: Yes without a question.
  std::function<bool(ConfirmRecord&)> confirmFullTransfer;

  ConfirmRecord FGetConfirm;
  ConfirmRecord FSendConfirm;

  // --- rows -----------------------------------------------------------------
  static std::optional<WirelessSlots> loadSlots(qint64 customerId);
  static std::optional<WirelessReceiver> loadReceiver(qint64 customerId);
  // Writes the changed columns (rows matched by position).
  bool storeSlots(qint64 customerId, const WirelessSlots& before, const WirelessSlots& after);
  bool storeReceiver(qint64 customerId, const WirelessReceiver& before, const WirelessReceiver& after);
  // Sets or clears the deletion mark of every slot of a customer.
  bool setDeleteMarks(qint64 customerId, bool marked);

  // --- transfers ------------------------------------------------------------
  TransferResult get(Origin origin = Origin::Page);
  TransferResult send(Origin origin = Origin::Page);
  // After its question and its check that a slot is marked.
  TransferResult deleteMarked();
  // After its question.
  TransferResult restoreDefaults();

 private:
  PageHandler<WirelessImage> handler();
  bool ask(ConfirmRecord& record);
  // The command, then the re-read of every block in the same transfer.
  TransferResult commandThenReread(const PagePin& pin, const WirelessImage& image, const QByteArray& body,
                                   const QString& caption, bool clearMarks);
  void commitEdit() {
    if (commitPendingEdit) commitPendingEdit();
  }

  QObject* m_sender = nullptr;
  Link* m_link = nullptr;
};

}  // namespace wireless
}  // namespace orvane
