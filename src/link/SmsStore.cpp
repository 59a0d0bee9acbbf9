#include "link/SmsStore.h"

#include <QRegularExpression>

#include "link/ReplyScan.h"

namespace orvane {

namespace {

QString digitsOf(const QString& number) {
  QString d;
  for (const QChar c : number)
    if (c.isDigit() && c.unicode() < 0x80) d.append(c);
  if (number.trimmed().startsWith(QLatin1Char('+'))) return d;
  return d.startsWith(QLatin1String("00")) ? d.mid(2) : d;
}

// The header's quoted fields after its first unquoted one (a listing's
// index): status, sender, then the name and the stamp when given.
std::optional<StoredSms> listingHeader(const QByteArray& line) {
  static const QRegularExpression head(QStringLiteral("^\\s*\\+CMGL:\\s*(\\d{1,5})\\s*,(.*)$"));
  static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
  static const QRegularExpression stamp(QStringLiteral("^\\d{2}/\\d{2}/\\d{2},"));
  const QRegularExpressionMatch m = head.match(QString::fromLatin1(line));
  if (!m.hasMatch()) return std::nullopt;
  QStringList fields;
  for (auto it = quoted.globalMatch(m.captured(2)); it.hasNext();) fields << it.next().captured(1);
  if (fields.size() < 2) return std::nullopt;
  StoredSms sms;
  sms.index = m.captured(1).toInt();
  sms.status = fields[0].toLatin1();
  sms.sender = fields[1];
  for (qsizetype i = fields.size() - 1; i >= 2 && sms.stamp.isEmpty(); --i)
    if (stamp.match(fields[i]).hasMatch()) sms.stamp = fields[i];
  return sms;
}

}  // namespace

QList<StoredSms> listedMessages(const QByteArray& listing) {
  QList<StoredSms> out;
  bool textOfLast = false;
  for (const AtLine& line : atLines(listing)) {
    if (line.messageText) {
      if (textOfLast) out.last().text = line.text;
      textOfLast = false;
      continue;
    }
    const std::optional<StoredSms> sms = listingHeader(line.text);
    textOfLast = sms.has_value();
    if (sms) out.append(*sms);
  }
  return out;
}

QList<int> announcedIndexes(const QByteArray& answer) {
  static const QRegularExpression cmti(QStringLiteral("^\\s*\\+CMTI:\\s*\"[^\"]*\"\\s*,\\s*(\\d{1,5})\\s*$"));
  QList<int> out;
  for (const AtLine& line : atLines(answer)) {
    if (line.messageText) continue;
    const QRegularExpressionMatch m = cmti.match(QString::fromLatin1(line.text));
    if (m.hasMatch()) out.append(m.captured(1).toInt());
  }
  return out;
}

QString readSender(const QByteArray& reply) {
  static const QRegularExpression header(QStringLiteral("^\\s*\\+CMGR:\\s*\"[^\"]*\"\\s*,\\s*\"([^\"]*)\""));
  for (const AtLine& line : atLines(reply)) {
    if (line.messageText) continue;
    const QRegularExpressionMatch m = header.match(QString::fromLatin1(line.text));
    if (m.hasMatch()) return m.captured(1);
  }
  return {};
}

bool sameNumber(const QString& a, const QString& b) {
  const QString da = digitsOf(a);
  const QString db = digitsOf(b);
  const QString& shorter = da.size() <= db.size() ? da : db;
  const QString& longer = da.size() <= db.size() ? db : da;
  return shorter.size() >= 6 && longer.endsWith(shorter);
}

std::optional<StoreUse> storeUse(const QByteArray& answer) {
  static const QRegularExpression cpms(QStringLiteral("^\\s*\\+CPMS:\\s*\"[^\"]*\"\\s*,\\s*(\\d{1,6})\\s*,\\s*(\\d{1,6})"));
  for (const AtLine& line : atLines(answer)) {
    const QRegularExpressionMatch m = cpms.match(QString::fromLatin1(line.text));
    if (m.hasMatch()) return StoreUse{m.captured(1).toInt(), m.captured(2).toInt()};
  }
  return std::nullopt;
}

}  // namespace orvane
