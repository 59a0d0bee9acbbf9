#pragma once
// The GSM modem on the link's serial port: the wake-up SMS and the missed
// call of the dynamic-IP mode, and the programming SMS of the communicator
// page.
//
//   GsmModem gsm(link);                 // link.transport(): the serial port,
//                                       // name and baud rate already set
//   gsm.SendSMS("+306900000000", "IP:1.2.3.4:5000");
//   QByteArray answer;
//   if (gsm.ReadSMS(answer)) ...        // after SendSMS, port still open
//   gsm.MissedCall("6900000000");
//
// Every sequence runs on the GUI thread and keeps the window responsive;
// Link::Abort() (FAbort) or Link::GSMCancel() (FGSMCancel) ends it with
// false and no message. The port stays open afterwards. SendSMS and
// MissedCall leave the link's reply mode as they found it; ReadSMS leaves
// it waiting for "OK".
#include <QByteArray>
#include <QString>

#include "link/Link.h"

namespace orvane {

class GsmModem {
 public:
  explicit GsmModem(Link& link) : m_link(link) {}

  // Sends one text-mode SMS. False without a message for a refused number
  // or text, a modem that never registers, a step without its answer, or a
  // cancel; the box "no GSM modem" when ATE0 is not answered, the port box
  // when the port cannot be opened.
  bool SendSMS(const QString& phone, const QString& text);
  // Deletes every stored message, then polls storage position 1 until a
  // message is there; reply gets the modem's whole answer to that read
  // (empty when the modem stayed silent). False only when cancelled (the
  // deletion phase also gives up after MaxDeleteTries unanswered tries).
  bool ReadSMS(QByteArray& reply);
  // Rings phone by voice for about ten seconds and hangs up; true when the
  // modem accepted the call.
  bool MissedCall(const QString& phone);

  static constexpr int MaxRegistrationQueries = 60;
  static constexpr int MaxDeleteTries = 6;

 private:
  bool preparePort();
  bool cancelled() const { return m_link.aborted() || m_link.gsmCancelled(); }
  // send, wait, then pause
  void step(const QByteArray& cmd, int waitMs, int pauseMs);
  // The modem answers ATE0 with OK; otherwise false, after the no-modem box
  // unless the wait was cancelled.
  bool modemAnswers();
  bool registered() const;

  Link& m_link;
};

}  // namespace orvane
