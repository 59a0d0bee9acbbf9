#pragma once
// The medium that carries frames to the panel.
//
// One abstract class for every medium (serial interface, PSTN modem, TCP
// client, dynamic-IP server, cloud relay). A medium moves bytes; the frame
// exchange, retries and login live in orvane::Link, which reads the medium's
// own exchange rules from rules(), and the steps of connecting and
// disconnecting in its LinkMedium (link/LinkMedium.h). Nothing here throws: a
// write on a closed medium returns false.
#include <QByteArray>
#include <QObject>
#include <QString>

#include "link/FrameCodec.h"

namespace orvane {

// How the exchange treats one medium.
struct ExchangeRules {
  int maxTries = 10;          // tries per request
  int preSendDelayMs = 300;   // pause before every try
  int retryPauseMs = 0;       // extra pause after a bad answer
  int replyTimeoutMs = 0;     // 0: the caller's time-out; else the medium's own
  bool dropOnAbort = false;   // an abort or lost link ends the connection
  bool resendOnSilence = true;   // false: a try that timed out waits again without writing
  bool dropAfterTries = false;   // the last failed try also ends the connection
  // 0: every wait as above; else the first wait of a request (the login's
  // longer allowance on the dynamic-IP server; the tries after it wait as usual).
  int firstReplyTimeoutMs = 0;
  // A command (answered by the acknowledge) is tried once: a missing or
  // other answer counts one error and ends it without a box, the
  // connection kept.
  bool singleWriteTry = false;
  // False when the medium itself keeps an answer given up away from the
  // requests after it (the relay, which keeps its own record per panel of
  // the answers given up, and brings itself back in step before the next
  // request for that panel), so the link never has to.
  bool lateAnswers = true;
};

// The most a line-based network medium keeps of one line: a frame is a few
// hundred characters, so a peer that sends more without ending the line is
// cut off (the connection ends as if the peer had gone).
inline constexpr qsizetype MaxLineBytes = 1024;
// The longest frame text either way: a WriteMemory of a whole block (the
// command, two address bytes and the length, 70 data bytes, two check
// bytes; two digits each) in its brackets. A line that echoes sends it back.
inline constexpr qsizetype MaxFrameChars = 2 * (4 + cmd::MaxBlock + 2) + 2;
// The most the link takes in while one reply is awaited, whatever the
// medium: a request's echo and the longest answer, and a few kilobytes for
// line ends, modem words and answers that came late. A peer that sends more
// without completing the reply (short lines without end, say) is cut off:
// the connection ends as if the peer had gone.
inline constexpr qsizetype MaxReplyBytes = 2 * MaxFrameChars + 4 * 1024;
// The most a network medium's socket holds of what it has not handed on: a
// peer that sends faster than the program reads is held back by the
// network, not by the program's memory.
inline constexpr qint64 SocketReadBufferBytes = 64 * 1024;
// The most kept of one HTTP answer (the relay's replies, the public-address
// services): they are a few hundred bytes with their headers.
inline constexpr qsizetype MaxHttpAnswerBytes = 8 * 1024;

// True when a line of the buffer, ended by LF or not, is longer than MaxLineBytes.
inline bool hasOverlongLine(const QByteArray& buffer) {
  qsizetype start = 0;
  while (start < buffer.size()) {
    const qsizetype eol = buffer.indexOf('\n', start);
    const qsizetype end = eol < 0 ? buffer.size() : eol + 1;
    if (end - start > MaxLineBytes) return true;
    start = end;
  }
  return false;
}

// Why open() failed.
enum class OpenFailure { None, NameNotFound, Refused, Other };

// What a medium found wrong beyond a bad or missing frame (the cloud relay).
// NoFrame: the panel's answer came, but held no parenthesised frame.
// OutOfStep: the read that places the answers still owed got no answer, so
// no answer that comes can be told to be its request's: the link is lost.
enum class MediumFailure { NoAnswer, InvalidId, PeerEnded, Refused, BadReply, NoFrame, OutOfStep };

class Transport : public QObject {
  Q_OBJECT
 public:
  explicit Transport(QObject* parent = nullptr) : QObject(parent) {}
  ~Transport() override = default;

  // A short name for messages and logs ("/dev/ttyUSB0", "10.0.0.5:1000").
  virtual QString name() const = 0;
  // Opens the medium; false with errorText() set when it cannot.
  virtual bool open() = 0;
  // Closes it; closing a closed medium does nothing.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Writes raw bytes; false when closed or the write failed.
  virtual bool write(const QByteArray& bytes) = 0;
  // Writes one frame in this medium's own form. The default writes the lines
  // one after the other with nothing added (serial and modem); the TCP media
  // write the joined text and CR LF, the cloud relay wraps it.
  virtual bool writeFrame(const FrameLines& lines) {
    for (const auto& line : lines)
      if (!write(line)) return false;
    return true;
  }
  // Drops whatever waits in the input and output buffers.
  virtual void purge() {}
  // The RTS line of a serial medium (the GSM modem's power cycle); other
  // media ignore it.
  virtual void setRequestToSend(bool) {}
  // The login request is outstanding (media that allow it longer, or that
  // ignore some relay answers meanwhile).
  virtual void setLoginPhase(bool) {}
  // The frame about to be written is a command answered by the acknowledge
  // (true) or a read (false): the relay refuses only reads.
  virtual void setWriteExchange(bool) {}
  // The body bytes of the answer awaited for the frame about to be written
  // (1: the acknowledge); 0 for a login's answer, whose letter says how long
  // it is (login::AnswerForms). A medium that may hand on an answer given up
  // earlier tells them apart by it.
  virtual void setAnswerBytes(int) {}
  // Whether the answer the medium last handed on may be one given up before
  // this connection rather than its request's own (a relay's, whose replies
  // name no request, when such an answer could pass for it). The login
  // asks once more, and the medium puts what it owes in order before that.
  virtual bool answerMayBeGivenUp() const { return false; }
  // The login found a bus power supply on its own (true) or a panel: what
  // the peer answers besides the login.
  virtual void setPowerSupplyOnly(bool) {}
  virtual QString errorText() const { return {}; }
  virtual OpenFailure openFailure() const { return OpenFailure::Other; }
  // Writes the disconnect frame as this medium says goodbye.
  virtual bool writeGoodbye(const FrameLines& lines) { return writeFrame(lines); }
  virtual ExchangeRules rules() const { return {}; }

 Q_SIGNALS:
  // Bytes received, in arrival order.
  void bytesArrived(const QByteArray& bytes);
  // Bytes handed to the medium (the traffic lamps).
  void bytesWritten(qint64 count);
  // The medium was closed from the other side or failed while open.
  void connectionLost();
  // The running exchange cannot get its answer (the link ends the wait).
  void failed(orvane::MediumFailure why);
};

}  // namespace orvane
