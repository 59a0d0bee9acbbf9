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

  using ReadResult = SmsReadResult;
  // Sends a query and reads the answer from the number dialled. What the
  // store holds is known before the query goes out (link/SmsStore.h), and
  // when it cannot be, no query goes out. Once the query is sent (sent()
  // runs) and pauseMs have passed, the store is read until a message from
  // the number dialled is there that was not there before; reply gets the
  // read answer: header, CR LF, text, CR LF, the final result code.
  ReadResult Query(const QString& phone, const QString& text, QByteArray& reply,
                   const std::function<void()>& sent = {}, int pauseMs = 2000);
  // The longest wait for the answer once the query is out (0: until cancelled).
  void setReadLimitMs(int ms) { m_readLimitMs = ms; }

  // Rings phone by voice for about ten seconds and hangs up; true when the
  // modem accepted the call.
  bool MissedCall(const QString& phone);

  static constexpr int MaxRegistrationQueries = 60;
  // The longest wait for a final result after Ctrl+Z: a message on its way
  // to the network.
  static constexpr int SendResultMs = 60000;

 private:
  bool cancelled() const { return m_at.cancelled(); }
  bool preparePort();
  // Port, modem, network and text mode: all that comes before a message.
  bool readyToSend(const QString& phone, const QString& text);
  bool modemAnswers();
  bool registered();
  // The message itself, from AT+CMGS to its result.
  bool transmit(const QString& phone, const QString& text);

  Link& m_link;
  AtDialogue m_at;
  int m_readLimitMs = 0;
};

}  // namespace orvane
