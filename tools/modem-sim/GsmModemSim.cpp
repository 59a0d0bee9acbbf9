#include "GsmModemSim.h"

#include <QRegularExpression>

#include "SimChannel.h"

namespace orvane::sim {

GsmModemSim::GsmModemSim(QObject* parent) : QObject(parent), m_pty(new PtyEndpoint(this)) {
  connect(m_pty, &SimEndpoint::received, this, &GsmModemSim::onBytes);
}

bool GsmModemSim::start(QString* error) { return m_pty->open(error); }

QString GsmModemSim::devicePath() const { return m_pty->devicePath(); }

void GsmModemSim::reply(const QByteArray& text) {
  if (!m_script.silent) m_pty->write(text);
}

int GsmModemSim::store(const QByteArray& sender, const QByteArray& text) {
  int index = 1;
  while (m_store.contains(index)) ++index;
  // Each arrival a second after the last, so that the stamps order them.
  const int at = m_arrivals++;
  const QByteArray stamp = QStringLiteral("26/12/13,22:%1:%2+08")
                               .arg(at / 60 % 60, 2, 10, QLatin1Char('0'))
                               .arg(at % 60, 2, 10, QLatin1Char('0'))
                               .toLatin1();
  m_store.insert(index, {"REC UNREAD", sender, stamp, text});
  return index;
}

void GsmModemSim::storeRead() {
  if (!m_replyArmed || ++m_pollsSinceSend < m_script.replyAfterPolls) return;
  m_replyArmed = false;
  const int index = store(m_script.replySender, m_script.replyText);
  if (m_script.announce) reply(atAnswer("+CMTI: \"SM\"," + QByteArray::number(index)));
}

QByteArray GsmModemSim::listing(const QByteArray& status) {
  QByteArray out;
  for (auto it = m_store.begin(); it != m_store.end(); ++it) {
    if (status != "ALL" && it->status != status) continue;
    out += atAnswer("+CMGL: " + QByteArray::number(it.key()) + ",\"" + it->status + "\",\"" + it->sender +
                    "\",,\"" + it->stamp + "\"\r\n" + it->text);
    it->status = "REC READ";
  }
  return out;
}

void GsmModemSim::onBytes(const QByteArray& bytes) {
  for (char c : bytes) {
    if (!m_textMode) {
      for (const QByteArray& line : m_reader.feed(QByteArray(1, c))) command(line);
      continue;
    }
    // Text mode: lines of the message until Ctrl+Z (ESC cancels).
    if (c == 0x1A || c == 0x1B) {
      const QByteArray rest = m_reader.takePending();
      if (!rest.isEmpty()) m_text += (m_text.isEmpty() ? "" : "\n") + rest;
      m_textMode = false;
      if (c == 0x1B) {
        reply(atAnswer("OK"));
      } else if (m_script.sendError) {
        reply(atAnswer("ERROR"));
      } else {
        m_sent.append({m_number, m_text});
        if (!m_script.replyText.isEmpty()) {
          m_replyArmed = true;
          m_pollsSinceSend = 0;
        }
        reply(atAnswer("+CMGS: " + QByteArray::number(m_sent.size())) + atAnswer("OK"));
      }
    } else if (c == '\r') {
      const QByteArray line = m_reader.takePending();
      if (!line.isEmpty()) {
        m_text += (m_text.isEmpty() ? "" : "\n") + line;
        if (m_script.promptAfterText) reply("\r\n> ");
      }
    } else if (c != '\n') {
      m_reader.feed(QByteArray(1, c));
    }
  }
}

void GsmModemSim::command(const QByteArray& raw) {
  const QByteArray line = raw.trimmed();
  m_commands.append(line);
  Q_EMIT commandReceived(line);
  if (m_echo) reply(line + "\r");
  const QByteArray upper = line.toUpper();
  static const QRegularExpression cmgs(QStringLiteral("^AT\\+CMGS=\"([0-9+,]+)\"$"));
  static const QRegularExpression dial(QStringLiteral("^ATD([0-9+,]+);$"));
  static const QRegularExpression cmgd(QStringLiteral("^AT\\+CMGD=([0-9]+)(,0)?$"));
  static const QRegularExpression cmgr(QStringLiteral("^AT\\+CMGR=([0-9]+)$"));
  static const QRegularExpression cmgl(QStringLiteral("^AT\\+CMGL=\"(ALL|REC UNREAD|REC READ)\"$"));
  if (upper == "AT" || upper == "AT*PSCPOF" || upper.startsWith("AT+KSYNC=") || upper == "AT+CMGF=1") {
    reply(atAnswer("OK"));
  } else if (upper == "ATE0" || upper == "ATE1") {
    m_echo = upper == "ATE1";
    reply(atAnswer("OK"));
  } else if (upper == "AT+CREG?") {
    const int code = m_cregAnswers++ < m_script.unregisteredQueries ? 2 : m_script.registration;
    reply(atAnswer("+CREG: 0," + QByteArray::number(code)) + atAnswer("OK"));
  } else if (upper == "AT+COPS?") {
    reply(atAnswer("+COPS: 0,0,\"ORVANE NET\"") + atAnswer("OK"));
  } else if (const auto m = cmgs.match(QString::fromLatin1(line)); m.hasMatch()) {
    m_number = m.captured(1).toLatin1();
    m_text.clear();
    m_textMode = true;
    reply("\r\n> ");
  } else if (upper == "AT+CMGD=1,4") {
    switch (m_script.deleteAll) {
      case Script::DeleteAll::Deletes: m_store.clear(); [[fallthrough]];
      case Script::DeleteAll::Ignored: reply(atAnswer("OK")); break;
      case Script::DeleteAll::Refused: reply(atAnswer("+CMS ERROR: 303")); break;
    }
  } else if (const auto del = cmgd.match(QString::fromLatin1(upper)); del.hasMatch()) {
    m_store.remove(del.captured(1).toInt());
    reply(atAnswer("OK"));
  } else if (const auto rd = cmgr.match(QString::fromLatin1(upper)); rd.hasMatch()) {
    storeRead();
    const auto it = m_store.find(rd.captured(1).toInt());
    if (it == m_store.end()) {
      reply(atAnswer("+CMS ERROR: 321"));
    } else {
      reply(atAnswer("+CMGR: \"" + it->status + "\",\"" + it->sender + "\",,\"" + it->stamp + "\"\r\n" + it->text) +
            atAnswer("OK"));
      it->status = "REC READ";
    }
  } else if (const auto ls = cmgl.match(QString::fromLatin1(upper)); ls.hasMatch()) {
    storeRead();
    reply(listing(ls.captured(1).toLatin1()) + atAnswer("OK"));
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

}  // namespace orvane::sim
