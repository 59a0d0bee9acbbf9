#pragma once
// One strict AT dialogue with the GSM modem on the link's serial port: a
// command goes out only once the one before it has its whole answer (up to
// its final result code, link/AtAnswer.h), each within a bound that fits it.
//
//   AtDialogue at(link);
//   const AtAnswer a = at.command("AT+CMGL=\"ALL\"", 3000, {}, {MaxListingBytes, MaxListingMs});
//   if (a.ok()) for (const AtMessage& m : a.messages) ...
//
// A command whose bound passes without its final result (or whose wait was
// cancelled) leaves the modem owing an answer, which would end the next
// command's wait and put every later answer one command late. Before its
// next command the dialogue therefore brings itself back in step: it asks a
// question whose answer names it (AT+CMGF?, AT+CSMS?, AT+CSCS? in turn,
// answered "+CMGF: ...", ...) and drops whatever comes before that answer;
// a modem answers in order, so nothing earlier is owed after it. The debt
// and the turn of the questions stay with the link, from one dialogue to
// the next.
//
// Every wait keeps the window responsive; Link::Abort() ends it (Cancelled),
// and a Delay also ends on the SMS dialog's cancel.
#include <QByteArray>
#include <QList>

#include "link/AtAnswer.h"
#include "link/Link.h"

namespace orvane {

struct AtAnswer {
  enum class End {
    Result,     // the final result code came
    Prompt,     // the text prompt came (AtAnswerRules::prompt)
    NoResult,   // the bound passed first, or the modem is out of step and does not answer
    Cancelled,  // an abort or the SMS dialog's cancel
    Closed,     // the port is closed or the write failed
  };
  End end = End::NoResult;
  QByteArray result;           // the final result code, trimmed
  QList<QByteArray> lines;     // the information lines
  QList<AtMessage> messages;   // the stored messages it carries
  QList<int> announced;        // positions announced by +CMTI meanwhile
  // An answer that never came.
  static AtAnswer without(End why) {
    AtAnswer a;
    a.end = why;
    return a;
  }
  bool ok() const { return end == End::Result && result == "OK"; }
  bool answered() const { return end == End::Result; }
  // A result that says the SIM or the modem is busy for a moment
  // (+CME ERROR: 14, +CMS ERROR: 314 "SIM busy", +CMS ERROR: 500 "unknown
  // error", in numbers or words): the same command may well succeed a
  // little later.
  bool transient() const;
  // The first information line that starts with prefix; empty when none.
  QByteArray line(QByteArrayView prefix) const;
};

class AtDialogue {
 public:
  explicit AtDialogue(Link& link) : m_link(link) {}

  // Sends cmd (CR LF appended, after the modem's 300-ms lead-in) and takes
  // its whole answer within boundMs (for a long answer: between arrivals,
  // up to bounds.maxMs in all). rules.echo is set to cmd.
  AtAnswer exchange(const QByteArray& cmd, int boundMs, AtAnswerRules rules = {}, const ReplyBounds& bounds = {});
  // The same, a transient error tried again after TransientPauseMs, up to
  // MaxTransientRetries times; the last answer is returned.
  AtAnswer command(const QByteArray& cmd, int boundMs, AtAnswerRules rules = {}, const ReplyBounds& bounds = {});
  // Writes bytes as they are (a message's text, Ctrl+Z), without the
  // lead-in, and takes the answer as exchange() does.
  AtAnswer write(const QByteArray& bytes, int boundMs, AtAnswerRules rules = {});
  // Sends cmd whatever the modem still owes (a hang-up must go out now);
  // its answer may be a late one.
  AtAnswer regardless(const QByteArray& cmd, int boundMs);
  // Something was written that the modem may answer late (ESC at its
  // prompt): the next command brings the dialogue back in step first.
  void owe() { m_link.setModemAnswerOwed(true); }

  static constexpr int LeadInMs = 300;
  static constexpr int MaxTransientRetries = 4;
  static constexpr int TransientPauseMs = 1000;
  static constexpr int MaxProbes = 3;
  static constexpr int ProbeBoundMs = 3000;
  static constexpr qsizetype ProbeMaxBytes = 256 * 1024;

 private:
  enum class Lead { Pause, None };
  // In step, or brought back: false when the modem gives no probe's answer.
  bool inStep();
  AtAnswer take(const QByteArray& bytes, int boundMs, const AtAnswerRules& rules, const ReplyBounds& bounds, Lead lead);
  bool cancelled() const { return m_link.aborted() || m_link.gsmCancelled(); }

  Link& m_link;
};

}  // namespace orvane
