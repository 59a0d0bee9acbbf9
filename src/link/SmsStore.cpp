#include "link/SmsStore.h"

#include <QRegularExpression>

namespace orvane {

namespace {

QString digitsOf(const QString& number) {
  QString d;
  for (const QChar c : number)
    if (c.isDigit() && c.unicode() < 0x80) d.append(c);
  if (number.trimmed().startsWith(QLatin1Char('+'))) return d;
  return d.startsWith(QLatin1String("00")) ? d.mid(2) : d;
}

QString unquoted(const QByteArray& field) {
  if (field.size() < 2 || !field.startsWith('"') || !field.endsWith('"')) return {};
  return QString::fromLatin1(field.mid(1, field.size() - 2));
}

// The whole answer, read as the dialogue reads it.
AtAnswerReader readWhole(const QByteArray& answer) {
  AtAnswerReader reader;
  reader.read(answer);
  reader.finish(answer);
  return reader;
}

}  // namespace

std::optional<StoredSms> listedMessage(const AtMessage& message) {
  if (!message.header.startsWith("+CMGL:")) return std::nullopt;
  static const QRegularExpression stamp(QStringLiteral("^\\d{2}/\\d{2}/\\d{2},"));
  const QList<QByteArray> f = AtAnswerReader::headerFields(message.header);
  bool numbered = false;
  const int index = f.isEmpty() ? 0 : f[0].toInt(&numbered);
  // Text mode: a quoted status and a quoted sender.
  if (!numbered || f.size() < 3 || unquoted(f[1]).isEmpty() || !f[2].startsWith('"')) return std::nullopt;
  StoredSms sms;
  sms.index = index;
  sms.status = unquoted(f[1]).toLatin1();
  sms.sender = unquoted(f[2]);
  for (qsizetype i = f.size() - 1; i >= 3 && sms.stamp.isEmpty(); --i)
    if (stamp.match(unquoted(f[i])).hasMatch()) sms.stamp = unquoted(f[i]);
  sms.text = message.body;
  return sms;
}

QString senderOf(const AtMessage& message) {
  const QList<QByteArray> f = AtAnswerReader::headerFields(message.header);
  const qsizetype at = message.header.startsWith("+CMGL:") ? 2 : 1;
  return f.size() > at ? unquoted(f[at]) : QString();
}

QList<StoredSms> listedMessages(const QByteArray& listing) {
  QList<StoredSms> out;
  const AtAnswerReader reader = readWhole(listing);
  for (const AtMessage& m : reader.messages())
    if (const std::optional<StoredSms> sms = listedMessage(m)) out.append(*sms);
  return out;
}

QString readSender(const QByteArray& reply) {
  const AtAnswerReader reader = readWhole(reply);
  for (const AtMessage& m : reader.messages())
    if (m.header.startsWith("+CMGR:")) return senderOf(m);
  return {};
}

QByteArray readReply(const AtMessage& message, const QByteArray& result) {
  return message.header + "\r\n" + message.body + "\r\n\r\n" + result + "\r\n";
}

bool sameNumber(const QString& a, const QString& b) {
  const QString da = digitsOf(a);
  const QString db = digitsOf(b);
  const QString& shorter = da.size() <= db.size() ? da : db;
  const QString& longer = da.size() <= db.size() ? db : da;
  return shorter.size() >= 6 && longer.endsWith(shorter);
}

std::optional<StoreUse> storeUse(const QByteArray& answer) {
  static const QRegularExpression cpms(
      QStringLiteral("^\\s*\\+CPMS:\\s*(?:\"[^\"]*\"\\s*,\\s*)?(\\d{1,6})\\s*,\\s*(\\d{1,6})"));
  for (const QByteArray& line : QByteArray(answer).replace('\r', '\n').split('\n')) {
    const QRegularExpressionMatch m = cpms.match(QString::fromLatin1(line));
    if (m.hasMatch()) return StoreUse{m.captured(1).toInt(), m.captured(2).toInt()};
  }
  return std::nullopt;
}

}  // namespace orvane
