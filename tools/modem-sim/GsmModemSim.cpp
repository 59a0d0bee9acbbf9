/*
 * Plays the modem's side of an AT dialogue on a line, pseudo-terminal or test line, as the current
 * Script directs. Bytes from the line reach onBytes, which splits them into command lines or,
 * after AT+CMGS, gathers a message's text until Ctrl+Z or ESC; command and messageCommand answer
 * them. Every answer goes reply → replyAfter → sendLate → put → pump, so a delayed answer holds
 * back later ones, a quiet modem parks them in m_held, and charMs paces them byte by byte. Delayed
 * actions run through m_schedule and check a QPointer; the periodic and quiet ones also carry
 * m_scriptGeneration, so a later setScript stops them. Incoming messages take the lowest free
 * position in m_store or wait in m_waiting until a deletion frees one.
 */
#include "GsmModemSim.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "SimChannel.h"

namespace orvane::sim {

namespace {

// PDU status code: "0" for REC UNREAD, and "1" for any other status, such as REC READ.
QByteArray pduStatus(const QByteArray& status) { return status == "REC UNREAD" ? "0" : "1"; }

// Looks only at the last line of a reply: "\r\n+CMGS: 1\r\n\r\nOK\r\n" trims to a text whose last
// line is "OK", so true; an echo "AT\r" has no '\n', lastIndexOf gives -1, mid(0) is "AT", so
// false; a "> " prompt is false too.
bool endsWithResult(const QByteArray& text) {
  const QByteArray t = text.trimmed();
  const QByteArray last = t.mid(t.lastIndexOf('\n') + 1).trimmed();
  return last == "OK" || last == "ERROR" || last == "NO CARRIER" || last.startsWith("+CMS ERROR:") ||
         last.startsWith("+CME ERROR:");
}

}  // namespace

// Talks on the pseudo-terminal until useLine; the default scheduler uses Qt timers with this as
// context, and setScript({}) sets the default script's state.
GsmModemSim::GsmModemSim(QObject* parent) : QObject(parent), m_pty(new PtyEndpoint(this)), m_line(m_pty) {
  connect(m_pty, &SimEndpoint::received, this, &GsmModemSim::onBytes);
  m_schedule = [this](int ms, std::function<void()> action) { QTimer::singleShot(ms, this, std::move(action)); };
  setScript({});
}

bool GsmModemSim::start(QString* error) { return m_pty->open(error); }

QString GsmModemSim::devicePath() const { return m_pty->devicePath(); }

void GsmModemSim::useLine(SimEndpoint& line, Scheduler schedule) {
  // Drops only the old line's connections to this object, so bytes from it no longer reach
  // onBytes.
  disconnect(m_line, nullptr, this, nullptr);
  m_line = &line;
  connect(m_line, &SimEndpoint::received, this, &GsmModemSim::onBytes);
  m_schedule = std::move(schedule);
}

void GsmModemSim::setScript(const Script& script) {
  m_script = script;
  m_cregAnswers = 0;
  m_textMode = script.textModeAtStart;
  // A modem that refuses AT+CSDH=1 gives no lengths, whatever the script
  // before it was asked.
  if (!script.lengths) m_lengths = false;
  // One-shot: set only when the script has late text, cleared by the first AT+COPS?.
  m_lateDue = !script.lateText.isEmpty();
  m_busyListings = script.busyListings;
  m_busyReads = script.busyReads;
  // Counts commands towards quietAfter; it restarts with every script.
  m_heardSinceScript = 0;
  // A quiet modem of the script before sends what it held at once.
  m_quiet = false;
  // std::exchange empties m_held before its pieces go to m_out, in the order they were held.
  for (const QByteArray& held : std::exchange(m_held, {})) m_out += held;
  pump();
  // Timers of earlier scripts carry an older generation and stop when they fire.
  const int generation = ++m_scriptGeneration;
  if (!script.unsolicited.isEmpty() && script.unsolicitedEveryMs > 0) {
    QPointer<GsmModemSim> self(this);
    m_schedule(script.unsolicitedEveryMs, [self, generation] {
      if (self) self->sendUnsolicited(generation);
    });
  }
}

void GsmModemSim::releaseHeld(int generation) {
  // A stale timer, from before the last setScript, does nothing.
  if (generation != m_scriptGeneration) return;
  // What it is asked meanwhile waits behind what it holds.
  do {
    if (!m_held.isEmpty()) m_out += m_held.takeFirst();
    pump();
  } while (m_script.quietPaceMs <= 0 && !m_held.isEmpty());
  if (m_held.isEmpty()) {
    m_quiet = false;
    return;
  }
  QPointer<GsmModemSim> self(this);
  m_schedule(m_script.quietPaceMs, [self, generation] {
    if (self) self->releaseHeld(generation);
  });
}

void GsmModemSim::sendUnsolicited(int generation) {
  // Reschedules itself even for a silent script, so the chain lasts until the next setScript; the
  // line goes through put, not m_late, so it can pass a delayed answer.
  if (generation != m_scriptGeneration) return;
  if (!m_script.silent) put(atAnswer(m_script.unsolicited));
  QPointer<GsmModemSim> self(this);
  m_schedule(m_script.unsolicitedEveryMs, [self, generation] {
    if (self) self->sendUnsolicited(generation);
  });
}

QList<QByteArray> GsmModemSim::storedTexts() const {
  QList<QByteArray> texts;
  for (const Stored& s : m_store) texts << s.text;
  return texts;
}

void GsmModemSim::reply(const QByteArray& text) { replyAfter(0, text); }

void GsmModemSim::replyAfter(int ms, const QByteArray& text) {
  // A silent script drops every answer, echoes included.
  if (m_script.silent) return;
  m_late.append({ms, text});
  // While a delayed answer is pending, new ones only queue: with listingMs 500, an "AT" sent
  // meanwhile gets its OK after the listing.
  if (!m_lateRunning) sendLate();
}

// Zero-delay answers at the head go out at once; the first delayed one starts its timer and stops
// the loop, and when it fires it goes out and the loop resumes. Its delay counts from reaching the
// head, not from being queued.
void GsmModemSim::sendLate() {
  while (!m_late.isEmpty()) {
    const Late next = m_late.takeFirst();
    if (next.ms <= 0) {
      put(next.text);
      continue;
    }
    m_lateRunning = true;
    QPointer<GsmModemSim> self(this);
    m_schedule(next.ms, [self, text = next.text] {
      if (!self) return;
      self->m_lateRunning = false;
      self->put(text);
      self->sendLate();
    });
    return;
  }
}

void GsmModemSim::put(const QByteArray& text) {
  QByteArray out = text;
  // afterResult lines are glued to a final result code, so they are held or paced with it.
  if (endsWithResult(text))
    for (const QByteArray& line : m_script.afterResult) out += atAnswer(line);
  if (m_quiet) {
    m_held.append(out);
    return;
  }
  m_out += out;
  pump();
}

void GsmModemSim::pump() {
  // m_pumping keeps a second byte chain from starting while a byte's timer is pending; text put
  // meanwhile joins the end of m_out.
  if (m_out.isEmpty() || m_pumping) return;
  if (m_script.charMs <= 0) {
    m_line->write(std::exchange(m_out, {}));
    return;
  }
  // One byte at a time, as a slow serial line delivers it.
  m_line->write(m_out.left(1));
  m_out.remove(0, 1);
  m_pumping = true;
  QPointer<GsmModemSim> self(this);
  m_schedule(m_script.charMs, [self] {
    if (!self) return;
    self->m_pumping = false;
    self->pump();
  });
}

int GsmModemSim::store(const QByteArray& sender, const QByteArray& text, const QByteArray& status) {
  // 0 means full; callers such as arrive then keep the message waiting.
  if (m_store.size() >= m_script.capacity) return 0;
  // Lowest free position: with 1, 2 and 4 taken the new message gets 3.
  int index = 1;
  while (m_store.contains(index)) ++index;
  // Each arrival a second after the last, so that the stamps order them.
  const int at = m_arrivals++;
  const QByteArray stamp = QStringLiteral("26/12/13,%1:%2:%3+08")
                               .arg(at / 3600 % 24, 2, 10, QLatin1Char('0'))
                               .arg(at / 60 % 60, 2, 10, QLatin1Char('0'))
                               .arg(at % 60, 2, 10, QLatin1Char('0'))
                               .toLatin1();
  m_store.insert(index, {status, sender, stamp, text});
  return index;
}

void GsmModemSim::arrive(const QByteArray& sender, const QByteArray& text) {
  const int index = store(sender, text);
  // A full store takes the message into m_waiting unannounced; deliverWaiting later calls arrive
  // again, which announces it then.
  if (index == 0) {
    m_waiting.append({sender, text});
    return;
  }
  if (m_script.announce) reply(atAnswer("+CMTI: \"SM\"," + QByteArray::number(index)));
}

void GsmModemSim::deliverWaiting() {
  // First come, first stored; the size check means store cannot return 0 inside this loop.
  while (!m_waiting.isEmpty() && m_store.size() < m_script.capacity) {
    const Sms sms = m_waiting.takeFirst();
    arrive(sms.number, sms.text);
  }
}

void GsmModemSim::storeRead() {
  // With replyAfterMs > 0 the timer set in onBytes brings the reply. Otherwise with
  // replyAfterPolls 2 the first read or listing after a send counts 1 and returns; the second
  // brings it in before its own answer is built, so that answer already shows it.
  if (!m_replyArmed || m_script.replyAfterMs > 0 || ++m_pollsSinceSend < m_script.replyAfterPolls) return;
  m_replyArmed = false;
  arrive(m_script.replySender, m_script.replyText);
}

bool GsmModemSim::deleteMessage(int index) {
  const bool removed = m_store.remove(index) > 0;
  // Waiting messages move in even when nothing was removed.
  deliverWaiting();
  return removed;
}

QByteArray GsmModemSim::listing(const QByteArray& status) {
  QByteArray out;
  // QMap iterates by ascending position, and each listed message is marked read as it goes.
  for (auto it = m_store.begin(); it != m_store.end(); ++it) {
    if (status != "ALL" && it->status != status) continue;
    out += "\r\n" + header(it.key(), *it, true) + "\r\n" + it->text;
    it->status = "REC READ";
  }
  // An empty listing is empty; otherwise the last text gets its line end before the OK.
  return out.isEmpty() ? out : out + "\r\n";
}

QByteArray GsmModemSim::header(int index, const Stored& s, bool listed) const {
  // In text mode, e.g. +CMGL: 3,"REC UNREAD","+306912345678",,"26/12/13,00:00:02+08", and after
  // AT+CSDH=1 ,145,5 follows.
  QByteArray h = listed ? "+CMGL: " + QByteArray::number(index) + ',' : QByteArray("+CMGR: ");
  h += '"' + s.status + "\",\"" + s.sender + "\",,\"" + s.stamp + '"';
  if (!m_lengths) return h;
  const QByteArray type = s.sender.startsWith('+') ? "145" : "129";
  // Length in UTF-16 units of the decoded text, not in bytes.
  const QByteArray length = QByteArray::number(QString::fromUtf8(s.text).size());
  if (listed) return h + ',' + type + ',' + length;
  return h + ',' + type + ",4,0,0,\"+306900000000\",145," + length;
}

void GsmModemSim::finishSending(const Sms& sms) {
  if (m_script.sendError) {
    reply(atAnswer("ERROR"));
    return;
  }
  m_sent.append(sms);
  // The reference is the count of messages sent so far, so the first is 1; refused messages are
  // not counted.
  reply(atAnswer("+CMGS: " + QByteArray::number(m_sent.size())) + atAnswer("OK"));
}

void GsmModemSim::onBytes(const QByteArray& bytes) {
  m_heardBytes += bytes;
  for (char c : bytes) {
    if (!m_entering) {
      // Bytes go to the reader one at a time so that, once AT+CMGS sets m_entering, the rest of
      // the same chunk is taken as text.
      for (const QByteArray& line : m_reader.feed(QByteArray(1, c))) command(line);
      continue;
    }
    // Taking text: lines of the message until Ctrl+Z (ESC cancels).
    if (c == 0x1A || c == 0x1B) {
      // ESC leaves the gathered text unsent.
      const QByteArray rest = m_reader.takePending();
      if (!rest.isEmpty()) m_text += (m_text.isEmpty() ? "" : "\n") + rest;
      m_entering = false;
      if (c == 0x1B) {
        reply(atAnswer("OK"));
      } else {
        // The network takes its time; the result comes when it has.
        const Sms sms{m_number, m_text};
        // With sendMs 0 the +CMGS answer is queued before any announcement of otherText below.
        if (m_script.sendMs > 0) {
          QPointer<GsmModemSim> self(this);
          m_schedule(m_script.sendMs, [self, sms] {
            if (self) self->finishSending(sms);
          });
        } else {
          finishSending(sms);
        }
        // The other message arrives at once, whatever sendMs is.
        if (!m_script.otherText.isEmpty() && !m_script.sendError) arrive(m_script.otherSender, m_script.otherText);
        if (!m_script.replyText.isEmpty() && !m_script.sendError) {
          m_replyArmed = true;
          m_pollsSinceSend = 0;
          if (m_script.replyAfterMs > 0) {
            QPointer<GsmModemSim> self(this);
            m_schedule(m_script.replyAfterMs, [self] {
              if (!self || !self->m_replyArmed) return;
              self->m_replyArmed = false;
              self->arrive(self->m_script.replySender, self->m_script.replyText);
            });
          }
        }
      }
    } else if (c == '\r') {
      const QByteArray line = m_reader.takePending();
      if (!line.isEmpty()) {
        // Text lines are joined with "\n"; a bare CR adds nothing.
        m_text += (m_text.isEmpty() ? "" : "\n") + line;
        if (m_script.promptAfterText) reply("\r\n> ");
      }
    } else if (c != '\n') {
      // With no CR the reader only keeps the byte pending.
      m_reader.feed(QByteArray(1, c));
    }
  }
}

void GsmModemSim::command(const QByteArray& raw) {
  const QByteArray line = raw.trimmed();
  m_commands.append(line);
  Q_EMIT commandReceived(line);
  // Matches exactly once per script; quietAfter 0 never matches, as the count is at least 1.
  // m_quiet is set before the echo, so this command's echo and answer are already held.
  if (++m_heardSinceScript == m_script.quietAfter && m_script.quietMs > 0) {
    m_quiet = true;
    QPointer<GsmModemSim> self(this);
    m_schedule(m_script.quietMs, [self, generation = m_scriptGeneration] {
      if (self) self->releaseHeld(generation);
    });
  }
  // ATE0 is still echoed: m_echo changes only below.
  if (m_echo) reply(line + "\r");
  // beforeAnswer lines follow the echo and precede the answer.
  for (const QByteArray& before : m_script.beforeAnswer) reply(atAnswer(before));
  const QByteArray upper = line.toUpper();
  static const QRegularExpression dial(QStringLiteral("^ATD([0-9+,]+);$"));
  if (upper == "AT" || upper == "AT*PSCPOF" || upper.startsWith("AT+KSYNC=")) {
    reply(atAnswer("OK"));
  } else if (upper == "ATE0" || upper == "ATE1") {
    m_echo = upper == "ATE1";
    reply(atAnswer("OK"));
  } else if (upper == "AT+CMGF=1" || upper == "AT+CMGF=0") {
    m_textMode = upper == "AT+CMGF=1";
    reply(atAnswer("OK"));
  } else if (upper == "AT+CMGF?") {
    reply(atAnswer("+CMGF: " + QByteArray(m_textMode ? "1" : "0")) + atAnswer("OK"));
  } else if (upper == "AT+CSMS?") {
    reply(atAnswer("+CSMS: 0,1,1,1") + atAnswer("OK"));
  } else if (upper == "AT+CSCS?") {
    reply(atAnswer("+CSCS: \"IRA\"") + atAnswer("OK"));
  } else if ((upper == "AT+CSDH=1" || upper == "AT+CSDH=0") && m_script.lengths) {
    m_lengths = upper == "AT+CSDH=1";
    reply(atAnswer("OK"));
  } else if (upper == "AT+CREG?") {
    // With unregisteredQueries 2 the first two answers give 2 and the third gives registration.
    const int code = m_cregAnswers++ < m_script.unregisteredQueries ? 2 : m_script.registration;
    reply(atAnswer("+CREG: 0," + QByteArray::number(code)) + atAnswer("OK"));
  } else if (upper == "AT+COPS?") {
    // The late message's +CMTI, if announced, goes out before the +COPS answer.
    if (std::exchange(m_lateDue, false)) arrive(m_script.replySender, m_script.lateText);
    reply(atAnswer("+COPS: 0,0,\"ORVANE NET\"") + atAnswer("OK"));
  } else if (upper == "AT+CPMS?" && m_script.storeUse) {
    // Clamped at 0: a store of 3 with storeUseShort 5 counts 0.
    const qsizetype counted = std::max<qsizetype>(0, m_store.size() - m_script.storeUseShort);
    const QByteArray use = (m_script.bareStoreUse ? "" : "\"SM\",") + QByteArray::number(counted) + ',' +
                           QByteArray::number(m_script.capacity);
    reply(atAnswer("+CPMS: " + use + ',' + use + ',' + use) + atAnswer("OK"));
  } else if (upper.startsWith("AT+CMG")) {
    messageCommand(line, upper);
  } else if (const auto d = dial.match(QString::fromLatin1(line)); d.hasMatch()) {
    m_calls.append(d.captured(1).toLatin1());
    if (m_script.dialRefused) {
      reply(atAnswer("NO CARRIER"));
    } else {
      m_callActive = true;
      reply(atAnswer("OK"));
    }
  } else if (upper == "ATH") {
    m_callActive = false;
    reply(atAnswer("OK"));
  } else {
    reply(atAnswer("ERROR"));
  }
}

void GsmModemSim::messageCommand(const QByteArray& line, const QByteArray& upper) {
  // AT+CMGS is matched on the line as typed, the others on its upper-case form.
  static const QRegularExpression cmgs(QStringLiteral("^AT\\+CMGS=\"([0-9+,]+)\"$"));
  static const QRegularExpression cmgd(QStringLiteral("^AT\\+CMGD=([0-9]+)(,0)?$"));
  static const QRegularExpression cmgr(QStringLiteral("^AT\\+CMGR=([0-9]+)$"));
  static const QRegularExpression cmgl(QStringLiteral("^AT\\+CMGL=\"(ALL|REC UNREAD|REC READ)\"$"));
  const auto deletion = [](Deletion d) {
    switch (d) {
      case Deletion::Deletes:
      case Deletion::Ignored: return atAnswer("OK");
      case Deletion::Refused: break;
    }
    return atAnswer("+CMS ERROR: 303");
  };
  // Returns true, having answered +CMS ERROR: 302, when the modem is in PDU mode.
  const auto notInPduMode = [this] {
    if (m_textMode) return false;
    reply(atAnswer("+CMS ERROR: 302"));
    return true;
  };
  if (const auto m = cmgs.match(QString::fromLatin1(line)); m.hasMatch()) {
    if (notInPduMode()) return;
    m_number = m.captured(1).toLatin1();
    m_text.clear();
    m_entering = true;
    reply("\r\n> ");
  } else if (upper == "AT+CMGD=1,4") {
    if (m_script.deleteAll == Deletion::Deletes) {
      // Clearing the whole store lets waiting messages in at positions 1, 2 and so on.
      m_store.clear();
      deliverWaiting();
    }
    reply(deletion(m_script.deleteAll));
  } else if (const auto del = cmgd.match(QString::fromLatin1(upper)); del.hasMatch()) {
    // Ignored and Refused leave the store as it is; an empty position still gets OK.
    if (m_script.deleteOne == Deletion::Deletes) deleteMessage(del.captured(1).toInt());
    reply(deletion(m_script.deleteOne));
  } else if (const auto rd = cmgr.match(QString::fromLatin1(upper)); rd.hasMatch()) {
    // Runs before the lookup, so an armed reply can land at the very position being read.
    storeRead();
    const auto it = m_store.find(rd.captured(1).toInt());
    // Checked before busy, so a read of an empty position uses up no busy answer.
    if (it == m_store.end()) {
      reply(atAnswer("+CMS ERROR: 321"));
    } else if (m_busyReads > 0) {
      --m_busyReads;
      reply(atAnswer(m_script.busyError));
    } else if (!m_textMode) {
      // PDU form here: status, empty second field, the text's length in bytes, then its bytes in
      // upper-case hex.
      reply(atAnswer("+CMGR: " + pduStatus(it->status) + ",," + QByteArray::number(it->text.size())) +
            it->text.toHex().toUpper() + "\r\n" + atAnswer("OK"));
      it->status = "REC READ";
    } else {
      reply(atAnswer(header(it.key(), *it, false)) + it->text + "\r\n" + atAnswer("OK"));
      it->status = "REC READ";
    }
  } else if (const auto ls = cmgl.match(QString::fromLatin1(upper)); ls.hasMatch()) {
    // No answer, no poll counted and no busy answer used; later commands are answered.
    if (m_script.listingUnanswered) return;
    if (!m_script.listing) {
      reply(atAnswer(m_script.listingRefusal));
      return;
    }
    if (notInPduMode()) return;
    if (m_busyListings > 0) {
      --m_busyListings;
      reply(atAnswer(m_script.busyError));
      return;
    }
    storeRead();
    // Built, and marked read, now, though it goes out listingMs later.
    replyAfter(m_script.listingMs, listing(ls.captured(1).toLatin1()) + atAnswer("OK"));
  } else {
    reply(atAnswer("ERROR"));
  }
}

}  // namespace orvane::sim
