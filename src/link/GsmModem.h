#pragma once
// The GSM modem on the link's serial port: the wake-up SMS and the missed
// call of the dynamic-IP mode, and the programming SMS of the communicator
// page.
//
//   GsmModem gsm(link);                 // link.transport(): the serial port,
//                                       // name and baud rate already set
//   gsm.SendSMS("+306900000000", "IP:1.2.3.4:5000");
//   QByteArray answer;                  // after SendSMS, port still open
//   if (gsm.ReadSMS(answer, "+306900000000") == GsmModem::ReadResult::Read) ...
//   gsm.MissedCall("6900000000");
//
// Every sequence runs on the GUI thread and keeps the window responsive;
// Link::Abort() (FAbort) or Link::GSMCancel() (FGSMCancel) ends it with
// false and no message. The port stays open afterwards. Every answer ends at
// the modem's final result code on a line of its own (rmATResult), never at
// an "OK" in a message's text or an operator's name. SendSMS and MissedCall
// leave the link's reply mode as they found it; ReadSMS leaves it so.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "link/Link.h"
#include "link/SmsStore.h"

namespace orvane {

class GsmModem {
 public:
  explicit GsmModem(Link& link) : m_link(link) {}

  // Sends one text-mode SMS. False without a message for a refused number
  // or text, a modem that never registers, a step without its answer, or a
  // cancel; the box "no GSM modem" when ATE0 is not answered, the port box
  // when the port cannot be opened.
  bool SendSMS(const QString& phone, const QString& text);
  enum class ReadResult {
    Read,        // reply holds the modem's whole answer to reading the message
    Cancelled,
    Unanswered,  // no message within the read limit, the modem fell silent or the port closed
    StoreFull,   // the store is full and its messages cannot be deleted: none can come in
    NotDeleted,  // the store could not be emptied, and the modem does not list it
  };
  // The answer to an SMS that SendSMS has just sent (text mode is on):
  // deletes every stored message, then waits for the next one to come in and
  // reads it; the message read is not deleted. reply gets the modem's whole
  // answer to the read (header, text, OK).
  //
  // A modem that lists its store (AT+CMGL) has it listed first: what is
  // there then came in before this point, and a modem that keeps some of it
  // through the deletion (it ignores or refuses AT+CMGD=1,4) has those
  // deleted one by one; they are never taken for the answer. The store is
  // then listed until a new message is there, which is read at its own
  // position. A modem without a listing is read at position 1 until a
  // message is there (an empty position answers "+CMS ERROR: 321" or a bare
  // OK); a silent modem gives an empty reply.
  //
  // sender: when given, only a message from this number is the answer; one
  // from another number is deleted unread.
  ReadResult ReadSMS(QByteArray& reply, const QString& sender = {});
  // The longest wait for the message once the store is emptied (0: until
  // cancelled).
  void setReadLimitMs(int ms) { m_readLimitMs = ms; }
  // Rings phone by voice for about ten seconds and hangs up; true when the
  // modem accepted the call.
  bool MissedCall(const QString& phone);

  static constexpr int MaxRegistrationQueries = 60;
  static constexpr int MaxDeleteTries = 6;
  // A listing of the store: the largest stores hold a few hundred messages
  // of up to 160 characters, which a modem may show as up to 280 hex digits,
  // each with its header line. At 9600 baud the whole takes about 4 minutes.
  static constexpr qsizetype MaxStoreListingBytes = 500 * 512;
  static constexpr int MaxStoreListingMs = 300000;

 private:
  bool preparePort();
  bool cancelled() const { return m_link.aborted() || m_link.gsmCancelled(); }
  bool portOpen() const { return m_link.transport() && m_link.transport()->isOpen(); }
  // send, wait, then pause
  void step(const QByteArray& cmd, int waitMs, int pauseMs);
  // The modem answers ATE0 with OK; otherwise false, after the no-modem box
  // unless the wait was cancelled.
  bool modemAnswers();
  bool registered() const;
  // The store as AT+CMGL lists it, the positions announced meanwhile added
  // to announced; nullopt when the listing did not end in OK.
  std::optional<QList<StoredSms>> listStore(QList<int>* announced = nullptr);
  bool deleteMessage(int index);
  bool storeFull();
  ReadResult readFirstPosition(QByteArray& reply, const QString& sender, qint64 deadline);
  ReadResult readByListing(QByteArray& reply, const QString& sender, QList<StoredSms> known, qint64 deadline);
  bool pastDeadline(qint64 deadline) const { return deadline >= 0 && m_link.clock().nowMs() >= deadline; }

  Link& m_link;
  int m_readLimitMs = 0;
};

}  // namespace orvane
