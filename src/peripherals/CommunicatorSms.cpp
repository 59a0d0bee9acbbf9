/*
 * Builds the SMS texts that program or query one station address and parses the communicator's
 * answer. Messages are built as lists of segments, so the same pieces feed both the sent text
 * (joined) and the masked preview (previewText). expectedValues and ParseVerifyReply supply the
 * two sides of a row-by-row comparison, and ParseVerifyReply calls expectedValues to fill its
 * expected side.
 */
#include "peripherals/CommunicatorSms.h"

#include <algorithm>

namespace orvane::gprs {

namespace {

const QString kSep = QStringLiteral("#");
const QString kCrLf = QStringLiteral("\r\n");

// An empty field is sent as "0", as in "APN:0".
QString orZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

// Empty or non-numeric text becomes "0", and "007" becomes "7", so page texts compare with the
// numbers the communicator writes back.
QString plainNumber(const QString& text) {
  bool ok = false;
  const int v = text.toInt(&ok);
  return QString::number(ok ? v : 0);
}

// The answer writes "-" for an empty value; mapping it to an empty text lets it match an empty
// page field.
QString receivedValue(const QString& value) { return value == QLatin1String("-") ? QString() : value; }

}  // namespace

QString stationLabel(int station) {
  static const QString labels[4] = {QStringLiteral("CS1A"), QStringLiteral("CS1B"), QStringLiteral("CS2A"),
                                    QStringLiteral("CS2B")};
  // An out-of-range station is clamped, so -1 gives CS1A and 7 gives CS2B.
  return labels[qBound(0, station, 3)];
}

QList<SmsSegment> querySegments(const QString& accessCode, int station) {
  // Only the access code is secret. The closing '#' ends the query.
  return {{SmsSegment::Code, accessCode, true},
          {SmsSegment::Separator, kSep, false},
          {SmsSegment::Code, stationLabel(station), false},
          {SmsSegment::Separator, kSep, false}};
}

QList<SmsSegment> programmingSegments(const QString& accessCode, int station, const CommunicatorParams& p) {
  const Endpoint& at = p.addresses[qBound(0, station, 3)].at;
  // An address counts as unset only when all four octet texts are empty; its IP field is then "0".
  const bool noAddress = std::all_of(at.octets.begin(), at.octets.end(), [](const QString& o) { return o.isEmpty(); });
  const QString ip = noAddress ? QStringLiteral("0") : QStringList(at.octets.begin(), at.octets.end()).join(QLatin1Char('.'));
  QList<SmsSegment> s = querySegments(accessCode, station);
  s.removeLast();
  const QList<std::pair<QString, bool>> fields{{QStringLiteral("IP:") + ip, false},
                                               {QStringLiteral("PORT:") + orZero(at.port), false},
                                               {QStringLiteral("APN:") + orZero(p.apn), false},
                                               {QStringLiteral("USER:") + orZero(p.userName), false},
                                               {QStringLiteral("PASS:") + orZero(p.password), true}};
  for (const auto& [text, secret] : fields) {
    s.append({SmsSegment::Separator, kSep, false});
    s.append({SmsSegment::Setting, text, secret});
  }
  return s;
}

QString joined(const QList<SmsSegment>& segments) {
  QString out;
  for (const SmsSegment& s : segments) out += s.text;
  return out;
}

QString previewText(const SmsSegment& segment, bool codesShown) {
  if (!segment.secret || codesShown) return segment.text;
  // The tag of a secret setting stays readable, its value does not.
  const int colon = segment.kind == SmsSegment::Setting ? int(segment.text.indexOf(QLatin1Char(':'))) + 1 : 0;
  return segment.text.left(colon) + QString(segment.text.size() - colon, QChar(0x25CF));
}

QString SmsProgrammingText(const QString& accessCode, int station, const CommunicatorParams& p) {
  return joined(programmingSegments(accessCode, station, p));
}

QString SmsQueryText(const QString& accessCode, int station) { return joined(querySegments(accessCode, station)); }

std::array<QString, VerifyRows> expectedValues(int station, const CommunicatorParams& p) {
  const Endpoint& at = p.addresses[qBound(0, station, 3)].at;
  QStringList octets;
  // Empty octets count as 0, so an unset address is expected back as 0.0.0.0.
  for (const QString& o : at.octets) octets << plainNumber(o);
  std::array<QString, VerifyRows> v;
  v[RowIP] = octets.join(QLatin1Char('.'));
  v[RowPort] = plainNumber(at.port);
  v[RowUser] = p.userName;
  v[RowPassword] = p.password;
  v[RowApn] = p.apn;
  return v;
}

std::optional<VerifyValues> ParseVerifyReply(const QString& reply, int station, const CommunicatorParams& p) {
  const qsizetype first = reply.indexOf(kSep);
  // The text before the first '#' must hold a CR LF, which separates the modem header from the
  // label.
  if (first < 0 || !reply.left(first).contains(kCrLf)) return std::nullopt;
  QString rest = reply.mid(first + 1);
  const QString tags[4] = {QStringLiteral("IP:"), QStringLiteral("PORT:"), QStringLiteral("APN:"),
                           QStringLiteral("USER:")};
  QString values[4];
  // A field holds its tag somewhere; its value is what follows as many
  // characters as the tag has, so an odd field gives an odd value (a
  // mismatch row), not a refused answer.
  for (int i = 0; i < 4; ++i) {
    const qsizetype end = rest.indexOf(kSep);
    if (end < 0) return std::nullopt;
    const QString field = rest.left(end);
    // Fields are checked in the fixed order IP, PORT, APN, USER. A field out of place lacks the
    // tag for its position and refuses the whole answer.
    if (!field.contains(tags[i])) return std::nullopt;
    values[i] = receivedValue(field.mid(tags[i].size()));
    rest = rest.mid(end + 1);
  }
  const QString passTag = QStringLiteral("PASS:");
  if (!rest.contains(passTag)) return std::nullopt;
  // The password runs from after its tag to the next CR LF; an answer without that line end is
  // refused.
  QString password = rest.mid(passTag.size());
  const qsizetype lineEnd = password.indexOf(kCrLf);
  if (lineEnd < 0) return std::nullopt;
  password.truncate(lineEnd);
  VerifyValues out;
  out.expected = expectedValues(station, p);
  // The answer's order (IP, port, APN, user) differs from the row order, so each value is placed
  // explicitly.
  out.received[RowIP] = values[0];
  out.received[RowPort] = values[1];
  out.received[RowApn] = values[2];
  out.received[RowUser] = values[3];
  out.received[RowPassword] = receivedValue(password);
  return out;
}

}  // namespace orvane::gprs
