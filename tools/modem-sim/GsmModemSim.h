#pragma once
// A GSM modem on a pseudo-terminal (or any other line): the AT dialogue of
// registration, text SMS (AT+CMGS with its ">" prompts), reading, listing
// and deleting stored messages, the store's use, and voice calls. The
// program opens devicePath() as its COM port.
//
// As the GSM standard has it, the modem starts in PDU mode: until AT+CMGF=1
// every text-mode message command is refused with +CMS ERROR: 302 (AT+CMGR
// then answers in PDU form). The message store is numbered from 1 and holds
// Script::capacity messages; one that comes in takes the lowest free
// position, as a SIM store does, and one that finds the store full waits in
// the network until a position is freed. Reading (AT+CMGR=<n>) and listing
// (AT+CMGL="ALL", "REC UNREAD", "REC READ") mark messages read. After
// AT+CSDH=1 the text-mode headers end with the type of the number and the
// text's length in characters, as the standard has it.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>

#include "AtLine.h"

namespace orvane::sim {

class PtyEndpoint;
class SimEndpoint;

class GsmModemSim : public QObject {
  Q_OBJECT
 public:
  // What a deletion command does: deletes, answers OK and keeps the
  // messages, or is refused with +CMS ERROR.
  enum class Deletion { Deletes, Ignored, Refused };
  struct Script {
    int unregisteredQueries = 0;  // AT+CREG? answers "0,2" this many times first
    int registration = 1;         // then "0,1" (home) or "0,5" (roaming)
    bool silent = false;          // answers nothing at all
    bool sendError = false;       // the message is refused with ERROR
    bool promptAfterText = true;  // a new ">" after each text line
    bool dialRefused = false;     // ATD...; answers NO CARRIER
    bool textModeAtStart = false; // in text mode without AT+CMGF=1
    bool listing = true;          // false: AT+CMGL answers listingRefusal
    QByteArray listingRefusal = "ERROR";
    bool listingUnanswered = false;  // AT+CMGL gets no answer at all (later commands do)
    int listingMs = 0;            // a listing begins this long after its command (later answers wait behind it)
    Deletion deleteAll = Deletion::Deletes;  // AT+CMGD=1,4
    Deletion deleteOne = Deletion::Deletes;  // AT+CMGD=<n>
    int capacity = 30;            // messages the store holds
    bool announce = false;        // a message that comes in is announced (+CMTI: "SM",<n>)
    int charMs = 0;               // > 0: every answer goes out a byte at a time, this far apart
    bool lengths = true;          // false: AT+CSDH=1 is refused (headers never give lengths)
    int sendMs = 0;               // the result after Ctrl+Z (sent, or the refusal) comes this late
    // A busy SIM: the first busyListings listings and the first busyReads
    // reads of a stored message answer busyError instead.
    int busyListings = 0;
    int busyReads = 0;
    QByteArray busyError = "+CMS ERROR: 500";
    bool bareStoreUse = false;    // AT+CPMS? answers without the stores' names (+CPMS: 5,5,5,5)
    bool storeUse = true;         // false: AT+CPMS? answers ERROR
    int storeUseShort = 0;        // AT+CPMS? counts this many messages fewer than the store holds
    // A reply SMS that comes in after an SMS was sent (empty: none): this
    // long after (replyAfterMs > 0), else on this many reads or listings of
    // the store.
    QByteArray replyText;
    int replyAfterMs = 0;
    int replyAfterPolls = 2;
    QByteArray replySender = "+306912345678";
    // A message from replySender that comes in at the next AT+COPS? (while
    // the program gets ready to send): an answer to an earlier query, late.
    QByteArray lateText;
    // A message from another number that comes in as soon as an SMS has
    // gone out (empty: none).
    QByteArray otherText;
    QByteArray otherSender = "+306999999999";
    // Lines the modem sends of its own accord (^RSSI:17, +CREG: 1, ...):
    // right after every final result code, before every answer to a
    // command, and one every unsolicitedEveryMs.
    QList<QByteArray> afterResult;
    QList<QByteArray> beforeAnswer;
    QByteArray unsolicited;
    int unsolicitedEveryMs = 0;
    // A modem quiet for a while: from the answer to the quietAfter-th
    // command heard after this script was set (0: never) it sends nothing
    // for quietMs, then everything it held, in order, one piece (an echo,
    // an answer) every quietPaceMs as it works through what it was asked.
    int quietAfter = 0;
    int quietMs = 0;
    int quietPaceMs = 0;
  };
  struct Sms {
    QByteArray number;
    QByteArray text;
  };
  // Runs action after ms (the peer's own timing: its pace and its replies).
  using Scheduler = std::function<void(int ms, std::function<void()> action)>;

  explicit GsmModemSim(QObject* parent = nullptr);
  // Opens the pseudo-terminal.
  bool start(QString* error);
  QString devicePath() const;
  // Talks on line instead of the pseudo-terminal (a test's in-memory line),
  // timed by schedule.
  void useLine(SimEndpoint& line, Scheduler schedule);
  void setScript(const Script& script);

  QList<Sms> sent() const { return m_sent; }
  QList<QByteArray> commands() const { return m_commands; }
  QList<QByteArray> calls() const { return m_calls; }
  // Every byte the modem was given, commands and message texts alike.
  QByteArray heard() const { return m_heardBytes; }
  bool callActive() const { return m_callActive; }
  int storedMessages() const { return int(m_store.size()); }
  // The texts in the store, by position.
  QList<QByteArray> storedTexts() const;
  // A message already in the store (status "REC UNREAD" or "REC READ"), at
  // the lowest free position; 0 when the store is full.
  int store(const QByteArray& sender, const QByteArray& text, const QByteArray& status = "REC UNREAD");
  void clearStore() { m_store.clear(); }

 Q_SIGNALS:
  void commandReceived(const QByteArray& line);

 private:
  void onBytes(const QByteArray& bytes);
  void command(const QByteArray& line);
  void messageCommand(const QByteArray& line, const QByteArray& upper);
  void reply(const QByteArray& text);
  // An answer that goes out ms from now; a modem answers in order, so every
  // later answer waits behind it.
  void replyAfter(int ms, const QByteArray& text);
  void sendLate();
  // What goes on the line now, or to what a quiet modem holds.
  void put(const QByteArray& text);
  // The periodic unsolicited line of the script set generation times.
  void sendUnsolicited(int generation);
  // The next piece a quiet modem held (script set generation times), and
  // the rest at its pace.
  void releaseHeld(int generation);
  // The answer to Ctrl+Z: sent, or refused.
  void finishSending(const Sms& sms);
  void pump();
  // A message from the network: into the store, or waiting while it is full.
  void arrive(const QByteArray& sender, const QByteArray& text);
  void deliverWaiting();
  // A read or listing of the store: the armed reply may come in first.
  void storeRead();
  QByteArray listing(const QByteArray& status);
  bool deleteMessage(int index);
  struct Stored {
    QByteArray status;
    QByteArray sender;
    QByteArray stamp;
    QByteArray text;
  };
  // A stored message's header line: its position (listed), status, sender,
  // stamp and, after AT+CSDH=1, the number's type and the text's length.
  QByteArray header(int index, const Stored& s, bool listed) const;

  PtyEndpoint* m_pty;
  SimEndpoint* m_line;
  Scheduler m_schedule;
  Script m_script;
  AtLineReader m_reader;
  bool m_echo = true;
  bool m_textMode = false;  // AT+CMGF=1
  bool m_lengths = false;   // AT+CSDH=1
  int m_busyListings = 0;
  int m_busyReads = 0;
  bool m_entering = false;  // taking a message's text after AT+CMGS
  QByteArray m_number;
  QByteArray m_text;
  int m_cregAnswers = 0;
  bool m_replyArmed = false;
  bool m_lateDue = false;
  int m_pollsSinceSend = 0;
  QMap<int, Stored> m_store;
  QList<Sms> m_waiting;  // held by the network while the store is full
  int m_arrivals = 0;
  QByteArray m_out;  // not yet on the line (paced answers)
  struct Late {
    int ms = 0;
    QByteArray text;
  };
  QList<Late> m_late;  // answers behind one that goes out late
  bool m_lateRunning = false;
  int m_scriptGeneration = 0;
  int m_heardSinceScript = 0;
  bool m_quiet = false;
  QList<QByteArray> m_held;  // what a quiet modem has not sent yet, piece by piece
  bool m_pumping = false;
  QList<Sms> m_sent;
  QList<QByteArray> m_commands;
  QList<QByteArray> m_calls;
  QByteArray m_heardBytes;
  bool m_callActive = false;
};

}  // namespace orvane::sim
