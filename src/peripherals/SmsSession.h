#pragma once
// Programming and querying the communicator by SMS through the GSM modem on
// the link's serial port, without widgets.
//
// A query is sent (which also puts the modem in text mode), then, after two
// seconds, the modem's store is emptied and the answer read from the number
// dialled as GsmModem::ReadSMS does it: only a message that came in after
// the query went out is its answer, whatever the modem keeps; a message from
// any other number is deleted unread; at most AnswerLimitMs in all. Cancel()
// ends any step at its next check.
#include <QString>
#include <functional>

#include "link/Medium.h"

namespace orvane {
class Link;
class PanelSession;
class Transport;
}

namespace orvane::gprs {

class SmsSession {
 public:
  // Uses the session's serial port (the communication page's COM port and
  // baud rate); a session set to another medium gets it back when this ends.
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
  // can come in.
  enum class Outcome { Answered, SendFailed, NoAnswer, StoreFull };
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
  bool cancelled() const;
  void useSerialPort();
  PanelSession& m_session;
  Link& m_link;
  Transport* m_previous = nullptr;
  Medium m_previousMedium;
  // The GSM modem is switched by the RTS line, which RTS/CTS flow control
  // (the PSTN modem's setting) would keep to itself.
  bool m_previousFlow = false;
  bool m_flowSaved = false;
  int m_answerLimitMs = AnswerLimitMs;
};

}  // namespace orvane::gprs
