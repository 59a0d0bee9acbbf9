#pragma once
// A GSM modem's answer to one AT command, read as it arrives and taken
// whole: its lines up to its final result code, and the stored messages an
// answer to AT+CMGL or AT+CMGR carries, each body taken by the length the
// modem gives, never by looking for words in it.
//
//   text mode, AT+CSDH=1  +CMGL: <index>,"<stat>","<oa>",[<alpha>],[<scts>],<tooa>,<length>
//                         +CMGR: "<stat>","<oa>",[<alpha>],<scts>,<tooa>,<fo>,<pid>,<dcs>,<sca>,<tosca>,<length>
//                         then <length> characters of text (hex digits for 8-bit and UCS2 data)
//   text mode, AT+CSDH=0  the same headers, without the fields from <tooa> on
//   PDU mode              +CMGL: <index>,<stat>,[<alpha>],<length>  or  +CMGR: <stat>,[<alpha>],<length>
//                         then one line of hex digits
//   status report         +CMGL: <index>,"<stat>",<fo>,<mr>,...  (no text follows)
//
// A line ends at CR, LF or CR LF. Without a length (or with one the text
// does not fit), the text is the line after the header, whatever it says,
// and each line after it up to the next header (whose length, if it gives
// one, is not taken: a text's line may have that shape, and a modem that
// gave no length for one text gives none for the next); a line that looks like a
// final result code below a text's first line ends the answer only once the
// modem has sent nothing more for SettleMs, since a text's next line comes
// at the pace of the line and nothing follows the modem's own final result.
//
// Unsolicited lines are never a result, never an information line and never
// a text's (below its first line), and they do not keep a result from
// settling. They are told by their shape and by the command in progress,
// since modems send codes of their own at any time (^RSSI:17, ^BOOT:...,
// ^MODE:5,4, +CREG: 1, +CSQ: 20,99, *PSUTTZ: ..., #QSS: 1, Call Ready):
//   ^<name>...                   a vendor's code, not the command's own
//   *<NAME>: ...  #<NAME>: ...   likewise (a blank or the line's end after
//                                the colon: "#IP:1.2.3.4#..." is text)
//   RDY, Call Ready, SMS Ready, PB DONE, SMS DONE, DST: <n>
//                                what a modem prints as it starts or is
//                                told the time
//   a line the dialogue saw the modem send where no answer was owed
//                                (AtAnswerRules::ownLines)
//   +<NAME>: ...                 a result code that is not the command's own
//                                (the command AT+CMGL answers "+CMGL: ...")
//   +CREG: <stat>[,<lac>,...]    the registration's, where the answer to
//                                AT+CREG? is +CREG: <n>,<stat>[,...] (also
//                                +CGREG and +CEREG)
//   RING, NO CARRIER, BUSY, NO ANSWER, NO DIALTONE   outside a dial
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>
#include <utility>

#include "link/AnswerReader.h"

namespace orvane {

// One stored message of an answer.
struct AtMessage {
  QByteArray header;      // the header line, trimmed
  QByteArray body;        // the text (or the PDU) exactly as the modem gave it
  bool byLength = false;  // taken by the length the modem gave
};

// What else, beside the final result code, the reader looks for.
struct AtAnswerRules {
  // The command line as the modem would echo it: its first echo is no line
  // of the answer.
  QByteArray echo;
  // When set, the answer begins at the first line that starts with it;
  // whatever came before (an earlier command's late answer) is dropped.
  QByteArray mark;
  // The text prompt "> " of AT+CMGS completes the answer.
  bool prompt = false;
  // NO CARRIER, BUSY, NO ANSWER and NO DIALTONE end the answer (a dial);
  // elsewhere they are unsolicited.
  bool callResults = false;
  // The start of the command's own result lines ("+CMGS:"); when empty, the
  // mark's, else the echo's command name ("AT+CREG?" answers "+CREG:").
  QByteArray answerPrefix;
  // Lines this modem was seen to send of its own accord (trimmed): never a
  // line of the answer, nor of a text below its first line.
  QList<QByteArray> ownLines;
};

class AtAnswerReader : public AnswerReader {
 public:
  explicit AtAnswerReader(AtAnswerRules rules = {});

  // received grows at its end; a shorter one starts the reading again.
  Verdict read(const QByteArray& received) override;
  int settleMs() const override { return SettleMs; }
  bool lastReadAside() const override { return m_aside; }
  // The wait has ended: a final result that was settling is the result, and
  // a body still short of the length the modem gave is read line by line.
  void finish(const QByteArray& received);

  bool complete() const { return m_complete; }
  // Completed by a final result that was only settling: a text's line may
  // yet follow it.
  bool settled() const { return m_settled; }
  bool atPrompt() const { return m_prompt; }
  // The final result code, trimmed ("OK", "+CMS ERROR: 500"); empty while
  // there is none.
  const QByteArray& result() const { return m_result; }
  // The information lines, trimmed (no echo, empty or unsolicited lines,
  // no message).
  const QList<QByteArray>& lines() const { return m_lines; }
  const QList<AtMessage>& messages() const { return m_messages; }
  // The positions that +CMTI announced, in order.
  const QList<int>& announced() const { return m_announced; }
  // How much of what was read is this answer's, unsolicited lines within
  // and after it included: what follows is a later line, whole or begun.
  qsizetype taken() const { return m_prompt ? m_at : m_lineStart; }

  static bool isFinalResult(QByteArrayView line, bool callResults = false);
  static bool isMessageHeader(QByteArrayView line);
  // answerPrefix: the running command's own ("+CREG:", "*PSCPOF:"); empty
  // while none runs.
  static bool isUnsolicited(QByteArrayView line, QByteArrayView answerPrefix = {});
  // The prefix of the result lines of the command line cmd ("+CMGL:" for
  // AT+CMGL="ALL", "*PSCPOF:" for AT*PSCPOF); empty for a basic command
  // (ATE0).
  static QByteArray answerPrefixOf(QByteArrayView cmd);
  // Notes the +CMTI announcement that line may be into announced.
  static void noteAnnouncement(QByteArrayView line, QList<int>& announced);
  // The fields of a header after its "+CMGL:"/"+CMGR:", split at the commas
  // outside quotes, quotes kept.
  static QList<QByteArray> headerFields(QByteArrayView header);

  static constexpr int SettleMs = 1000;
  // A length beyond this is no stored message's: the text is read by lines.
  static constexpr int MaxBodyChars = 1000;

 private:
  enum class Body { None, Line, Length, Lines };
  enum class Fit { Fits, NoFit, NeedMore };
  void onLine(const QByteArray& received, qsizetype start, qsizetype end);
  void onTextLine(const QByteArray& received, QByteArrayView line, qsizetype start, qsizetype end);
  // lengthKnown: the header is surely the modem's, not a text's line of its
  // shape, so a length it gives is the text's.
  void startMessage(const QByteArray& header, bool lengthKnown = true);
  Fit fitBody(const QByteArray& received);
  void closeLinesBody(const QByteArray& received);
  void readByLines();
  bool unsolicited(QByteArrayView line) const;
  void noteUnsolicited(QByteArrayView line);

  AtAnswerRules m_rules;
  QByteArray m_prefix;        // the command's own result lines begin so
  bool m_aside = false;       // the last read took in only unsolicited lines
  qsizetype m_at = 0;         // the next byte to examine
  qsizetype m_lineStart = 0;  // where the line being read began
  bool m_afterCr = false;     // the last line ended at a CR: an LF next is part of that end
  bool m_marked = false;
  bool m_echoSeen = false;
  Body m_body = Body::None;
  int m_length = 0;
  qsizetype m_bodyStart = -1;
  qsizetype m_bodyEnd = -1;
  bool m_firstTextLine = false;
  // Unsolicited lines among a text's lines, each from the end of the line
  // before it to its own end: left out of the text.
  struct Aside {
    qsizetype from = 0;
    qsizetype to = 0;
  };
  QList<Aside> m_asides;
  qsizetype m_lastLineEnd = -1;
  struct Candidate {
    QByteArray line;
    qsizetype end = 0;
  };
  std::optional<Candidate> m_candidate;  // a final result that may still be a text's line
  bool m_complete = false;
  bool m_settled = false;
  bool m_prompt = false;
  QByteArray m_result;
  QList<QByteArray> m_lines;
  QList<AtMessage> m_messages;
  QList<int> m_announced;
};

// A command's answer as the AT dialogue (link/AtDialogue.h) ends it.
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

}  // namespace orvane
