#pragma once
// Programming and querying the communicator by SMS through the GSM modem on
// the link's serial port, without widgets.
//
// A query goes out as GsmModem::Query sends it: the store emptied and what
// it keeps known before the query is sent (listed, or read position by
// position where the modem has no listing), then, two seconds after it, the
// answer read from the number dialled: only a message that came in after
// the query went out is its answer, whatever the modem keeps; a message from
// any other number is deleted unread; at most AnswerLimitMs in all. Where
// the store cannot be known, no query goes out. Cancel() ends any step at
// its next check.
#include <QString>
#include <functional>
#include <memory>

namespace orvane {
class Link;
class PanelSession;
class SerialLineUse;
}

namespace orvane::gprs {

class SmsSession {
 public:
  // Uses the session's serial port (the communication page's COM port and
  // baud rate), which the session lends from the first send until this ends.
  explicit SmsSession(PanelSession& session);
  ~SmsSession();
  SmsSession(const SmsSession&) = delete;
  SmsSession& operator=(const SmsSession&) = delete;

  // A panel connection on the serial interface or the PSTN modem holds the
  // port (or a transfer runs): no SMS then.
  bool portInUse() const;
  // The number may go into an AT command line: digits, optionally a leading "+".
  static bool phoneAccepted(const QString& phone);

  // Sends one SMS; false when the modem refused it or on cancel.
  bool send(const QString& phone, const QString& text);

  // StoreFull: the modem's store is full and cannot be emptied, so no answer
  // can come in. StoreBusy: the modem's SIM stayed busy while its store was
  // read. StoreUnknown: the modem does not show what its store holds, so no
  // answer could be told from an older message. In these three no query
  // went out.
  enum class Outcome { Answered, SendFailed, NoAnswer, StoreFull, StoreBusy, StoreUnknown };
  // Sends the query and reads the answer (the modem's whole answer to the
  // read, header included). sent() runs once the query has gone out.
  Outcome query(const QString& phone, const QString& text, QString& answer, const std::function<void()>& sent = {});

  // The Cancel button.
  void cancel();

  // The longest wait for the answer once the query is out.
  void setAnswerLimitMs(int ms) { m_answerLimitMs = ms; }
  static constexpr int AnswerLimitMs = 180000;
  static constexpr int PauseAfterSendMs = 2000;

 private:
  void useSerialPort();
  PanelSession& m_session;
  Link& m_link;
  std::unique_ptr<SerialLineUse> m_serialLine;
  int m_answerLimitMs = AnswerLimitMs;
};

}  // namespace orvane::gprs
