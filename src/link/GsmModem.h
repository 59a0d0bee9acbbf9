#pragma once
// The GSM modem on the link's serial port: the wake-up SMS and the missed
// call of the dynamic-IP mode, and the programming SMS and the verification
// query of the communicator page.
//
//   GsmModem gsm(session);              // session.link().transport(): the serial
//                                       // port, name and baud rate already set
//   gsm.SendSMS("+306900000000", "IP:1.2.3.4:5000");
//   QByteArray answer;
//   if (gsm.Query("+306900000000", "8152#CS1A#", answer) == GsmModem::ReadResult::Read) ...
//   gsm.MissedCall("6900000000");
//
// Every sequence is one strict AT dialogue (link/AtDialogue.h): each command
// waits for its own final result code before the next goes, and a stored
// message's text never ends an answer. Sequences run on the GUI thread and
// keep the window responsive; Link::Abort() (FAbort) or Link::GSMCancel()
// (FGSMCancel) ends them with false and no message. The port stays open
// afterwards. The link's reply mode is left as the sequence found it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "link/AtDialogue.h"
#include "link/Link.h"
#include "link/SmsStore.h"

namespace orvane {

class PanelSession;

class GsmModem {
 public:
  // On the session's link, in the session's AT dialogue.
  explicit GsmModem(PanelSession& session);
  GsmModem(Link& link, AtStep& step) : m_link(link), m_at(link, step) {}

  // Sends one text-mode SMS: true once the modem reports it sent (its
  // "+CMGS:" result). False without a message for a refused number or text,
  // a modem that never registers, a step without its answer, a refusal
  // (also one that comes after Ctrl+Z), or a cancel; the box "no GSM modem"
  // when ATE0 is not answered, the port box when the port cannot be opened.
  bool SendSMS(const QString& phone, const QString& text);

  enum class ReadResult {
    Read,        // reply holds the modem's answer to reading the message
    SendFailed,  // the query did not go out (as SendSMS)
    Cancelled,
    Unanswered,  // no message within the read limit, or the modem no longer answers
    StoreFull,   // the store is full and its messages cannot be deleted: none can come in
    NotDeleted,  // the store could not be emptied, and the modem does not list it
  };
  // Sends a query and reads the answer from the number dialled. What the
  // store holds is known before the query goes out: the store is emptied
  // (AT+CMGD=1,4), and a modem that lists its store has what it kept
  // listed and deleted one by one; what is left is never the answer. Once
  // the query is sent (sent() runs) and pauseMs have passed, a modem with a
  // listing is listed until a new message from the number dialled is
  // there, which is read at its position (the message read is not deleted;
  // one from another number is deleted unread). A modem without a listing
  // is read at position 1 until a message is there. reply gets the read
  // answer: header, CR LF, text, CR LF, the final result code.
  ReadResult Query(const QString& phone, const QString& text, QByteArray& reply,
                   const std::function<void()>& sent = {}, int pauseMs = 2000);
  // The longest wait for the answer once the query is out (0: until cancelled).
  void setReadLimitMs(int ms) { m_readLimitMs = ms; }

  // Rings phone by voice for about ten seconds and hangs up; true when the
  // modem accepted the call.
  bool MissedCall(const QString& phone);

  static constexpr int MaxRegistrationQueries = 60;
  static constexpr int MaxDeleteTries = 6;
  // The longest waits for a final result: a message on its way to the
  // network, emptying a large store, reading one message.
  static constexpr int SendResultMs = 60000;
  static constexpr int DeleteAllMs = 30000;
  static constexpr int ReadMs = 5000;
  // A listing of the store: the largest stores hold a few hundred messages
  // of up to 160 characters, which a modem may show as up to 280 hex digits,
  // each with its header line. At 9600 baud the whole takes about 4 minutes.
  static constexpr qsizetype MaxStoreListingBytes = 500 * 512;
  static constexpr int MaxStoreListingMs = 300000;

 private:
  // What the store holds once it has been emptied as far as the modem lets it.
  struct Stock {
    bool listed = false;  // the modem lists its store
    QList<StoredSms> known;
  };
  bool cancelled() const { return m_at.cancelled(); }
  bool portOpen() const { return m_link.transport() && m_link.transport()->isOpen(); }
  bool preparePort();
  // Port, modem, network and text mode: all that comes before a message.
  bool readyToSend(const QString& phone, const QString& text);
  bool modemAnswers();
  bool registered();
  // The message itself, from AT+CMGS to its result.
  bool transmit(const QString& phone, const QString& text);
  std::optional<Stock> takeStock(ReadResult& why);
  ReadResult readByListing(QByteArray& reply, const QString& sender, Stock stock, qint64 deadline);
  ReadResult readFirstPosition(QByteArray& reply, const QString& sender, qint64 deadline);
  // The store as AT+CMGL lists it (nullopt: no listing), the positions
  // announced meanwhile added to announced.
  std::optional<QList<StoredSms>> listStore(QList<int>* announced = nullptr);
  bool deleteMessage(int index);
  bool storeFull();
  bool pastDeadline(qint64 deadline) const { return deadline >= 0 && m_link.clock().nowMs() >= deadline; }

  Link& m_link;
  AtDialogue m_at;
  int m_readLimitMs = 0;
};

}  // namespace orvane
