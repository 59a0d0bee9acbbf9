#pragma once
// Whether the GSM modem on the serial port still owes answers to the AT
// dialogue (link/AtDialogue.h), and to which questions: kept by the panel
// session from one dialogue to the next, since a modem's answers outlive
// a dialogue and the port's reopening.
//
// A command whose wait ended without its whole answer leaves the modem
// owing it. To get back in step the dialogue asks questions whose answers
// name them (AT+CMGF? is answered "+CMGF: ..."). A modem answers in order,
// so an answer that names a question settles that question and everything
// asked before it. The same question may be owed more than once (asked
// again while its answer was late or lost): an answer that names it is
// counted against the one asked longest ago, so a late answer is never
// taken for a newer question's. The dialogue is in step once nothing is
// owed: the newest question has had its own answer.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <span>

namespace orvane {

class AtStep {
 public:
  struct Probe {
    QByteArray command;  // "AT+CMGF?"
    QByteArray mark;     // the start of its answer's line, "+CMGF:"
  };
  // The questions that bring the dialogue back in step: asked of every GSM
  // modem in text mode, answered by a line of their own, and never sent of
  // a modem's own accord.
  static std::span<const Probe> probes();
  // The probe whose answer line begins line (trimmed), -1 for none.
  static int probeAnswered(QByteArrayView line);

  bool inStep() const { return m_owed.isEmpty(); }
  // A command's answer may still come, whole or in part.
  void owe();
  // The probe to ask next: one that is not owed, else the one whose oldest
  // owed asking is the newest, so that its answer settles the most.
  int nextProbe() const;
  void asked(int probe);
  // An answer that names probe came.
  void answered(int probe);
  // What is owed, oldest first (-1: a command's answer).
  const QList<int>& owed() const { return m_owed; }

  // Beyond this many owed questions the oldest is taken as lost: a modem
  // that stays silent through so many holds no answer that long.
  static constexpr qsizetype MaxOwed = 64;

 private:
  static constexpr int Command = -1;
  QList<int> m_owed;
};

}  // namespace orvane
