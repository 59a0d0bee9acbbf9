/*
 * Builds the column descriptions for tables whose column names follow a pattern: weekly arm and
 * disarm periods, GPRS station addresses, callback entries and power-supply outputs. Each set is
 * built on its first call into a function-local static and returned by reference afterwards.
 * Columns keep `const char*` names, so the name strings are held in storage that lasts as long as
 * the program. Small helpers also form numbered table and key names from a part or board number.
 */
#include "database/Columns.h"

#include <QByteArrayList>
#include <QMutex>
#include <deque>

namespace orvane::cols::timesPart {

// Part 3 gives "TimesPart3", and its key "TIMES_PART_3_ID".
QString tableName(int part) { return QStringLiteral("TimesPart%1").arg(part); }
QString keyName(int part) { return QStringLiteral("TIMES_PART_%1_ID").arg(part); }

const std::array<Period, Periods>& periods() {
  // The names live as long as the program; the columns point into them.
  static const QByteArrayList names = [] {
    // Names are ordered by period, then day, then field, five fields a day, so period `i` uses
    // entries `i*5` to `i*5+4`; for example, i = 7 is "MON_2_ARM_TIME_ENABLE".
    QByteArrayList out;
    for (int period = 1; period <= 2; ++period)
      for (const char* day : {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"})
        for (const char* field : {"ARM_TIME_ENABLE", "DISARM_TIME_ENABLE", "ARM_TIME", "DISARM_TIME", "ARM_TYPE"})
          out << QByteArray(day) + '_' + QByteArray::number(period) + '_' + field;
    return out;
  }();
  static const std::array<Period, Periods> all = [] {
    std::array<Period, Periods> out{};
    for (int i = 0; i < Periods; ++i) {
      auto name = [i](int field) { return names.at(i * 5 + field).constData(); };
      // The two times are text of width 16 and the arm type text of width 32.
      out[i] = {logical(name(0)), logical(name(1)), text(name(2), 16), text(name(3), 16), text(name(4), 32)};
    }
    return out;
  }();
  return all;
}

}  // namespace orvane::cols::timesPart

namespace orvane::cols::zones {

QString tableName(int board) {
  // A board of zero or below names the main "Zones" table; board 2 gives "Expansion2" with key
  // "EXPANSION_2_ID".
  return board <= 0 ? QStringLiteral("Zones") : QStringLiteral("Expansion%1").arg(board);
}
QString keyName(int board) {
  return board <= 0 ? QStringLiteral("ZONES_ID") : QStringLiteral("EXPANSION_%1_ID").arg(board);
}

}  // namespace orvane::cols::zones

namespace orvane::cols::eventsPhones {

QString tableName(int part) { return QStringLiteral("EventsPhones%1").arg(part); }
QString keyName(int part) { return QStringLiteral("EVENTS_PHONES_%1_ID").arg(part); }

}  // namespace orvane::cols::eventsPhones

namespace orvane::cols {

namespace {

// Names made from a pattern live as long as the program; columns point into
// them.
const char* lasting(const QString& name) {
  // A deque keeps the addresses of its existing elements when it grows at the end, so earlier
  // pointers stay valid; the mutex serialises callers from different threads.
  static QMutex guard;
  static std::deque<QByteArray> names;
  QMutexLocker lock(&guard);
  names.push_back(name.toLatin1());
  return names.back().constData();
}

// Port columns hold five characters everywhere (ports up to 65535).
constexpr int kPortWidth = 5;

EndpointColumns endpoint(const QString& prefix) {
  EndpointColumns e{};
  // The octets are numbered downwards: prefix "IP_A_" gives octet[0] "IP_A_3" through octet[3]
  // "IP_A_0", each three characters wide, plus "IP_A_PORT".
  for (int i = 0; i < 4; ++i) e.octet[i] = text(lasting(prefix + QString::number(3 - i)), 3, "");
  e.port = text(lasting(prefix + QStringLiteral("PORT")), kPortWidth, "");
  return e;
}

}  // namespace

const std::array<gprs::Address, gprs::Addresses>& gprs::addresses() {
  static const std::array<Address, Addresses> all = [] {
    std::array<Address, Addresses> out{};
    for (int a = 0; a < Addresses; ++a) {
      // Two addresses per station: a = 0 gives "STATION1_IP1_", a = 1 "STATION1_IP2_", a = 2
      // "STATION2_IP1_".
      const QString b = QStringLiteral("STATION%1_IP%2_").arg(a / 2 + 1).arg(a % 2 + 1);
      auto name = [&b](const char* field) { return lasting(b + QLatin1String(field)); };
      // Defaults: encryption off, protocol "0", the GPRS channel on, the TCP/IP channel off.
      out[a] = {endpoint(b), logical(name("ENCRYPTION"), Off), integer(name("PROTOCOL"), "0"),
                logical(name("CHANNEL_GPRS"), On), logical(name("CHANNEL_TCPIP"), Off)};
    }
    return out;
  }();
  return all;
}

const std::array<gprsCallback::Entry, 2>& gprsCallback::entries() {
  static const std::array<Entry, 2> all = [] {
    std::array<Entry, 2> out{};
    for (int e = 0; e < 2; ++e) {
      // Each entry has an endpoint and phone columns sharing its prefix, such as "IP_A_PHONE_1".
      const QString b = e == 0 ? QStringLiteral("IP_A_") : QStringLiteral("IP_B_");
      out[e].at = endpoint(b);
      for (int k = 0; k < Phones; ++k)
        out[e].phone[k] = text(lasting(b + QStringLiteral("PHONE_%1").arg(k + 1)), 32, "");
    }
    return out;
  }();
  return all;
}

namespace powerSupplies {

namespace {
using Grid = std::array<std::array<Column, Outputs>, Supplies>;
Grid grid(const char* pattern, Column (*make)(const char*)) {
  Grid out{};
  // Supply and output are one-based in the names: p = 0, o = 1 gives "PS_1_OUTPUT_2".
  for (int p = 0; p < Supplies; ++p)
    for (int o = 0; o < Outputs; ++o) out[p][o] = make(lasting(QString::fromLatin1(pattern).arg(p + 1).arg(o + 1)));
  return out;
}
}  // namespace

const Grid& output() {
  // Every output defaults to On, and every maximum current defaults to "700".
  static const Grid all = grid("PS_%1_OUTPUT_%2", [](const char* n) { return logical(n, On); });
  return all;
}
const Grid& maxCurrent() {
  static const Grid all = grid("PS_%1_MAX_CURRENT_%2", [](const char* n) { return floating(n, "700"); });
  return all;
}

}  // namespace powerSupplies

}  // namespace orvane::cols
