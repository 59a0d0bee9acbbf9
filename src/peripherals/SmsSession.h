#pragma once
// Programming and querying the communicator by SMS through the GSM modem on
// the link's serial port, without widgets.
//
// A query first wipes the modem's message store and lists what is still in
// it, so that an old answer can never be taken for the new one, then sends
// the query, waits two seconds and lists the store until a message from the
// number dialled has come in (a message from any other number is deleted and
// ignored), at most AnswerLimitMs in all; the answer is the position the
// modem announced (+CMTI), else the newest. Cancel() ends any step at its
// next check.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "link/Medium.h"
#include "peripherals/CommunicatorSms.h"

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

  enum class Outcome { Answered, SendFailed, NoAnswer };
  // Sends the query and reads the answer (the modem's whole answer to the
  // read, header included). sent() runs once the query has gone out.
  Outcome query(const QString& phone, const QString& text, QString& answer, const std::function<void()>& sent = {});

  // The Cancel button.
  void cancel();

  // The longest wait for the answer once the query is out.
  void setAnswerLimitMs(int ms) { m_answerLimitMs = ms; }
  static constexpr int AnswerLimitMs = 180000;
  static constexpr int PauseAfterSendMs = 2000;
  static constexpr int MaxWipeTries = 6;

 private:
  bool cancelled() const;
  bool wipe();
  // The store as AT+CMGL lists it; nullopt when the modem gave no listing.
  std::optional<QList<StoredSms>> storedMessages();
  // A message from phone that is not among known.
  std::optional<StoredSms> newestAnswer(const QList<StoredSms>& listed, QList<StoredSms>& known, const QString& phone);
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
  QList<int> m_announced;  // +CMTI positions since the query went out
};

}  // namespace orvane::gprs
