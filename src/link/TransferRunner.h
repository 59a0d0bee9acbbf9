#pragma once
// The one transfer pattern of every Get and Send handler and of the status
// poll: busy test, lock, reply mode, the blocks, and the final step that
// always runs. Settings pages do not build runners by hand: their block
// tables drive one through runGet / runSend (pages/PageTransfer.h).
//
// Flows that are not a page's blocks add steps and run them:
//
//   TransferRunner run(link, frame);
//   run.add(TransferStep::readPage(page::Times, 64, 10, str::TimesGet, collect));
//   run.setAfterBlocks([&](bool ok) { if (ok) decodeCollected(); });
//   run.run();            // TransferResult::Busy when another transfer runs
//
// A write step's encoder fills its data just before the frame goes out (an
// encoder that refuses returns false; the run stops). A decoder gets exactly
// the bytes its step asked for (never fewer: a shorter reply is a bad reply
// and is asked for again). Flows that decide their next request from a reply
// use run(body) and call exec(step) inside:
//
//   run.run([&](TransferRunner& r) {
//     if (!r.exec(TransferStep::readPage(page::Status, 70, 5, caption, decodeFirst))) return false;
//     return r.exec(TransferStep::readNextPart(30, 10, caption, decodeSecond));
//   });
//
// The final step: progress 100, Delay(500), unlock the transfer controls
// only while still connected and no whole-panel run goes on, clear FBusy, progress 0, restart the status
// poll timer (Link::pollTimerRestart). The abort flag is cleared when
// the run starts, so an Abort pressed between two frames of the run ends it.
// An exception inside the blocks or the after-blocks step ends the run as a
// failure and is logged; the final step still runs.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "link/FrameCodec.h"
#include "platform/ShellServices.h"

namespace orvane {

class Link;

using BlockDecoder = std::function<bool(const QByteArray& bytes)>;
using BlockEncoder = std::function<bool(QByteArray& data)>;

struct TransferStep {
  enum class Kind { Request, Send };
  Kind kind = Kind::Request;
  // Builds the frame body (command and arguments, with the data of a write);
  // nullopt stops the run quietly (an encoder refused).
  std::function<std::optional<QByteArray>()> makeBody;
  int replyBytes = 0;   // Request: bytes the reply must hold (and the decoder gets)
  int progress = 0;
  bool multiPart = false;
  int partNo = 1;
  QString caption;
  BlockDecoder decode;  // Request: gets exactly replyBytes bytes; false stops the run
  int timeoutMs = 10000;

  // A request with a fixed body.
  static TransferStep request(const QByteArray& body, int replyBytes, int progress, const QString& caption,
                              BlockDecoder decode, bool multiPart = false, int partNo = 1);
  // A command the panel acknowledges, with a fixed body.
  static TransferStep command(const QByteArray& body, int progress, const QString& caption);

  static TransferStep readMemory(quint16 address, int length, int progress, const QString& caption,
                                 BlockDecoder decode, bool multiPart = false, int partNo = 1);
  static TransferStep readPage(quint8 page, int replyBytes, int progress, const QString& caption,
                               BlockDecoder decode, bool multiPart = false);
  // The next part of the page last read (multi-part, part number 2 by default).
  static TransferStep readNextPart(int replyBytes, int progress, const QString& caption, BlockDecoder decode,
                                   int partNo = 2);
  static TransferStep writeMemory(quint16 address, const QByteArray& data, int progress, const QString& caption);
  static TransferStep writeMemory(quint16 address, BlockEncoder encode, int progress, const QString& caption);
  static TransferStep writePage(quint8 page, const QByteArray& data, int progress, const QString& caption);
  static TransferStep writePage(quint8 page, BlockEncoder encode, int progress, const QString& caption);
  static TransferStep writeNextPart(const QByteArray& data, int progress, const QString& caption);
  static TransferStep writeNextPart(BlockEncoder encode, int progress, const QString& caption);
};

enum class TransferResult {
  Busy,       // another transfer ran: nothing happened at all
  Completed,  // every step succeeded
  Failed,     // a step failed, was aborted, or an encoder/decoder stopped it
  // A page's own check refused with an error that ends the caller too:
  // nothing was sent, the final step ran, and a whole-panel run that made
  // the call ends after it.
  Stopped,
};

class TransferRunner {
 public:
  // sender: the page frame, passed to the shell's transfer-control lock.
  TransferRunner(Link& link, QObject* sender);

  // The opening step of every transfer: nothing when one may start on link,
  // otherwise what the flow answers at once (no link: Failed; another
  // transfer runs: Busy). A flow that asks a question or stores an edit
  // before its run takes this step first, so that a refused run leaves
  // nothing behind; run() takes it again itself.
  static std::optional<TransferResult> refusal(const Link* link);

  TransferRunner& add(TransferStep step);
  // Runs the steps added, in order.
  TransferResult run();
  // Runs body inside the pattern; body returns false to stop.
  TransferResult run(const std::function<bool(TransferRunner&)>& body);
  // One step inside a run: build, exchange, decode. False stops the run.
  bool exec(const TransferStep& step);

  // Only the final step, without locking first: a handler that refused
  // before anything moved and whose page wants the end of a transfer seen.
  TransferResult runFinalStepOnly();

  // The run reads and writes no row of the current customer (the status
  // poll, the status commands): the customer may change while it runs.
  // Every other run holds the customer it started with (Link::customerHold).
  void leaveCustomerFree() { m_holdsCustomer = false; }
  // Every run's lock leaves the focus on the control that holds it, greyed
  // (ShellServices::lockTransferControlsInPlace), and a press on it is
  // refused: the person started the run. A run that comes by itself (the
  // status poll) lets the press wait for the run's end instead.
  void pressWaitsForEnd() { m_pressUnderLock = PressUnderLock::Waits; }

  // Pause before unlocking (500 ms).
  void setFinalDelay(int ms) { m_finalDelayMs = ms; }
  // Something to do after the blocks whatever their outcome, before the
  // final unlock (for example decoding a collected buffer).
  void setAfterBlocks(std::function<void(bool ok)> after) { m_after = std::move(after); }

  Link& link() { return m_link; }

 private:
  void finalStep();

  Link& m_link;
  QObject* m_sender;
  QList<TransferStep> m_steps;
  int m_finalDelayMs = 500;
  bool m_holdsCustomer = true;
  PressUnderLock m_pressUnderLock = PressUnderLock::Refused;
  std::function<void(bool)> m_after;
};

}  // namespace orvane
