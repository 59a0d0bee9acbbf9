#pragma once
// A GSM modem on a pseudo-terminal: the AT dialogue of registration, text
// SMS (AT+CMGS with its ">" prompts), reading, listing and deleting stored
// messages and voice calls. The program opens devicePath() as its COM port.
//
// The message store is numbered from 1; a message that comes in takes the
// lowest free position, as a SIM store does. Reading (AT+CMGR=<n>) and
// listing (AT+CMGL="ALL", "REC UNREAD", "REC READ") mark messages read.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include "AtLine.h"

namespace orvane::sim {

class PtyEndpoint;

class GsmModemSim : public QObject {
  Q_OBJECT
 public:
  struct Script {
    int unregisteredQueries = 0;  // AT+CREG? answers "0,2" this many times first
    int registration = 1;         // then "0,1" (home) or "0,5" (roaming)
    bool silent = false;          // answers nothing at all
    bool sendError = false;       // the message is refused with ERROR
    bool promptAfterText = true;  // a new ">" after each text line
    bool dialRefused = false;     // ATD...; answers NO CARRIER
    // A reply SMS that lands in the store on this many reads or listings of
    // the store after an SMS was sent (empty: none).
    QByteArray replyText;
    int replyAfterPolls = 2;
    QByteArray replySender = "+306912345678";
    // What AT+CMGD=1,4 (delete every message) does: empties the store, answers
    // OK and keeps every message, or is refused with +CMS ERROR.
    enum class DeleteAll { Deletes, Ignored, Refused };
    DeleteAll deleteAll = DeleteAll::Deletes;
    bool announce = false;  // a message that comes in is announced (+CMTI: "SM",<n>)
  };
  struct Sms {
    QByteArray number;
    QByteArray text;
  };

  explicit GsmModemSim(QObject* parent = nullptr);
  bool start(QString* error);
  QString devicePath() const;
  void setScript(const Script& script) {
    m_script = script;
    m_cregAnswers = 0;
  }

  QList<Sms> sent() const { return m_sent; }
  QList<QByteArray> commands() const { return m_commands; }
  QList<QByteArray> calls() const { return m_calls; }
  bool callActive() const { return m_callActive; }
  int storedMessages() const { return int(m_store.size()); }
  // A message already in the store (unread), at the lowest free position.
  int store(const QByteArray& sender, const QByteArray& text);
  void clearStore() { m_store.clear(); }

 Q_SIGNALS:
  void commandReceived(const QByteArray& line);

 private:
  void onBytes(const QByteArray& bytes);
  void command(const QByteArray& line);
  void reply(const QByteArray& text);
  // A read or listing of the store: the armed reply may come in first.
  void storeRead();
  QByteArray listing(const QByteArray& status);
  struct Stored {
    QByteArray status;
    QByteArray sender;
    QByteArray stamp;
    QByteArray text;
  };

  PtyEndpoint* m_pty;
  Script m_script;
  AtLineReader m_reader;
  bool m_echo = true;
  bool m_textMode = false;
  QByteArray m_number;
  QByteArray m_text;
  int m_cregAnswers = 0;
  bool m_replyArmed = false;
  int m_pollsSinceSend = 0;
  QMap<int, Stored> m_store;
  int m_arrivals = 0;
  QList<Sms> m_sent;
  QList<QByteArray> m_commands;
  QList<QByteArray> m_calls;
  bool m_callActive = false;
};

}  // namespace orvane::sim
