#pragma once
// One strict AT dialogue with the GSM modem on the link's serial port: a
// command goes out only once the one before it has its whole answer (up to
// its final result code, link/AtAnswer.h), each within a bound that fits it.
//
//   AtDialogue at(session);
//   const AtAnswer a = at.command("AT+CMGL=\"ALL\"", 3000, {}, {MaxListingBytes, MaxListingMs});
//   if (a.ok()) for (const AtMessage& m : a.messages) ...
//
// A command whose bound passes without its final result (or whose wait was
// cancelled, or whose answer ended on a quiet pause) leaves the modem owing
// an answer, which would end the next command's wait and put every later
// answer one command late. Before its next command the dialogue therefore
// brings itself back in step: it asks questions whose answers name them
// (link/AtStep.h) until the newest one asked has its own answer; a modem
// answers in order, so nothing earlier is owed after it. What is owed stays
// with the panel session (PanelSession::atStep()), from one dialogue to the
// next.
//
// Nothing the modem sends is dropped unread: what comes between answers
// (in the pause before a command, or after a final result) is read line by
// line as it comes. An unsolicited line is one (+CMTI announcements go with
// the next answer); any other line is an earlier command's answer, counted
// against what is owed. When nothing is owed, a line is an answer only by
// its shape: a final result or a command's echo says the dialogue lost its
// step; any other (Call Ready, a vendor's status after every final result)
// is the modem's own, and is never taken for a line of a later answer or
// text.
//
// Every wait keeps the window responsive; Link::Abort() ends it (Cancelled),
// and a Delay also ends on the SMS dialog's cancel.
#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <optional>

#include "link/AtAnswer.h"
#include "link/AtStep.h"
#include "link/Link.h"

namespace orvane {

class PanelSession;

class AtDialogue {
 public:
  // On the session's link, with what the session knows the modem owes.
  explicit AtDialogue(PanelSession& session);
  AtDialogue(Link& link, AtStep& step);
  ~AtDialogue();
  AtDialogue(const AtDialogue&) = delete;
  AtDialogue& operator=(const AtDialogue&) = delete;

  // Sends cmd (CR LF appended, after the modem's 300-ms lead-in) and takes
  // its whole answer within boundMs (for a long answer: between arrivals,
  // up to bounds.maxMs in all). rules.echo is set to cmd.
  AtAnswer exchange(const QByteArray& cmd, int boundMs, AtAnswerRules rules = {}, const ReplyBounds& bounds = {});
  // The same, a transient error tried again after TransientPauseMs, up to
  // MaxTransientRetries times; the last answer is returned.
  AtAnswer command(const QByteArray& cmd, int boundMs, AtAnswerRules rules = {}, const ReplyBounds& bounds = {});
  // Writes bytes as they are (a message's text, Ctrl+Z), without the
  // lead-in, and takes the answer as exchange() does; its result lines are
  // those of the command before it (AT+CMGS answers "+CMGS: <mr>"), unless
  // rules say otherwise. Out of step (the modem sits at a text prompt, where
  // no question can be asked) it writes nothing: NoResult.
  AtAnswer write(const QByteArray& bytes, int boundMs, AtAnswerRules rules = {});
  // Sends cmd whatever the modem still owes (a hang-up must go out now);
  // its answer may be a late one.
  AtAnswer regardless(const QByteArray& cmd, int boundMs);
  // Something was written that the modem may answer late (ESC at its
  // prompt): the next command brings the dialogue back in step first.
  void owe() { m_step.owe(); }
  // An abort, the SMS dialog's cancel or the end of the connection attempt
  // the sequence wakes the communicator for: every step of a GSM sequence
  // ends at it.
  bool cancelled() const { return m_link.aborted() || m_link.gsmCancelled() || m_link.attemptEnded(); }
  // How many final results have come, since the dialogue began, that ended
  // an earlier command's answer come late: a caller that gave up on an
  // answer can tell whether it came after all.
  int lateResults() const { return m_lateResults; }

  static constexpr int LeadInMs = 300;
  static constexpr int MaxTransientRetries = 4;
  static constexpr int TransientPauseMs = 1000;
  static constexpr int MaxProbes = 3;
  static constexpr int ProbeBoundMs = 3000;
  static constexpr qsizetype ProbeMaxBytes = 256 * 1024;
  // The longest line kept while it is not ended, between answers.
  static constexpr qsizetype MaxPendingLine = 4 * 1024;
  // The lines of its own a modem is remembered to send, and the longest.
  static constexpr qsizetype MaxOwnLines = 16;
  static constexpr qsizetype MaxOwnLine = 80;

 private:
  enum class Lead { Pause, None };
  // In step, or brought back, right before a write (after its lead-in):
  // nullopt; else why not (the modem gives no question's answer, a cancel,
  // the port closed).
  std::optional<AtAnswer::End> ready(Lead lead);
  // Asks the next question: nullopt once its wait has ended, whether or not
  // it brought the dialogue in step; else the port closed or a cancel.
  std::optional<AtAnswer::End> probe();
  AtAnswer take(const QByteArray& bytes, int boundMs, AtAnswerRules rules, const ReplyBounds& bounds);
  // Everything the port hands on while no answer is awaited comes here.
  void watchPort();
  void onArrived(const QByteArray& bytes);
  // The whole lines of m_unread, each accounted for; a line begun stays.
  void readUnread();
  // One line that is no awaited command's answer.
  void account(QByteArrayView line);
  // A line with which an answer begins or ends (a final result aside).
  static bool isAnswersEdge(QByteArrayView line);
  void rememberOwnLine(QByteArrayView line);

  Link& m_link;
  AtStep& m_step;
  QPointer<Transport> m_watched;
  QMetaObject::Connection m_watch;
  QByteArray m_unread;      // what came between answers, not yet a whole line
  QList<int> m_announced;   // +CMTI between answers, for the next answer
  int m_probeAnswering = -1;  // the question whose answer line came, its result still due
  QByteArray m_command;     // the last command line sent
  int m_lateResults = 0;
  QList<QByteArray> m_ownLines;  // lines the modem sent where no answer was owed
};

}  // namespace orvane
