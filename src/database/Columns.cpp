#include "database/Columns.h"

#include <QByteArrayList>

namespace orvane::cols::timesPart {

QString tableName(int part) { return QStringLiteral("TimesPart%1").arg(part); }
QString keyName(int part) { return QStringLiteral("TIMES_PART_%1_ID").arg(part); }

const std::array<Period, Periods>& periods() {
  // The names live as long as the program; the columns point into them.
  static const QByteArrayList names = [] {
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
      out[i] = {logical(name(0)), logical(name(1)), text(name(2), 16), text(name(3), 16), text(name(4), 32)};
    }
    return out;
  }();
  return all;
}

}  // namespace orvane::cols::timesPart

namespace orvane::cols::zones {

QString tableName(int board) {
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
