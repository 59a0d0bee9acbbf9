// The settings rows and the schema agree: every column a row binds is a
// column of its table, of a type that holds the row's member.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "pages/EventRouting.h"
#include "pages/Parameters.h"
#include "pages/Pgm.h"
#include "pages/Phones.h"
#include "pages/Reporting.h"
#include "pages/Times.h"
#include "pages/UserCodes.h"
#include "pages/ZoneCodec.h"

using namespace orvane;

namespace {

// What one binding offers the check: the table it is meant for, the column names the row binds,
// and the mismatches the binding reports about its own members.
struct BoundRow {
  QString table;
  QStringList columns;
  QStringList mismatches;
};

// Reduces a RowColumns of any row type to a BoundRow, so bindings of unlike row types can share
// the one list below.
template <class Row>
BoundRow bound(const QString& table, const RowColumns<Row>& columns) {
  return {table, columns.columnNames(), columns.mismatches()};
}

}  // namespace

TEST(RowColumns, EveryBoundColumnIsInItsTableWithATypeThatHoldsTheMember) {
  // TimesPartRow, RoutingRow and the zone binding each appear against two tables, so each of those
  // bindings has to fit both tables it is used with.
  const std::vector<BoundRow> rows{
      bound(QStringLiteral("Parameters"), ParametersRow::columns()),
      bound(QStringLiteral("Codes"), CodeRow::columns()),
      bound(QStringLiteral("Technician"), TechnicianRow::columns()),
      bound(QStringLiteral("TimesCommon"), TimesCommonRow::columns()),
      bound(QStringLiteral("PGM"), PgmRow::columns()),
      bound(QStringLiteral("Phones"), PhonesRow::columns()),
      bound(QStringLiteral("EncoderParameters"), ReportingRow::columns()),
      bound(QStringLiteral("TimesPart1"), TimesPartRow::columns()),
      bound(QStringLiteral("TimesPart4"), TimesPartRow::columns()),
      bound(QStringLiteral("Encoder"), ReportCodeRow::columns()),
      bound(QStringLiteral("EventsPhones1"), RoutingRow::columns()),
      bound(QStringLiteral("EventsPhones4"), RoutingRow::columns()),
      bound(QStringLiteral("SMSLanguage"), SmsLanguageRow::columns()),
      bound(QStringLiteral("Zones"), zoneRowColumns()),
      bound(QStringLiteral("Expansion4"), zoneRowColumns()),
  };
  for (const BoundRow& row : rows) {
    SCOPED_TRACE(row.table.toStdString());
    const TableDef* table = findTable(row.table);
    // A table name the schema lacks stops this row's checks, since the column lookups below would
    // go through a null pointer.
    ASSERT_NE(table, nullptr);
    // An empty binding would pass the column loop with nothing checked, so it is refused on its
    // own.
    EXPECT_FALSE(row.columns.isEmpty());
    for (const QString& c : row.columns) EXPECT_NE(table->column(c), nullptr) << c.toStdString();
    // Comparing with an empty list prints any reported mismatch names when the check fails.
    EXPECT_EQ(row.mismatches, QStringList());
  }
}

TEST(RowColumns, TextIsCutToItsColumnWidthAndFlagsAreStoredAsNumbers) {
  ParametersRow row;
  // Seventy characters go in; the values map holds 64 of them, the width of DISPLAY_MESSAGE.
  row.displayMessage = QString(70, QLatin1Char('x'));
  row.siren = {true, false, true, false};
  const QVariantMap v = row.values();
  EXPECT_EQ(v.value(QStringLiteral("DISPLAY_MESSAGE")).toString().size(), 64);
  // The flags come out as the numbers 1 and 0, one SIREN_PARTn column per partition, index 0
  // giving PART1.
  EXPECT_EQ(v.value(QStringLiteral("SIREN_PART1")), QVariant(1));
  EXPECT_EQ(v.value(QStringLiteral("SIREN_PART2")), QVariant(0));
  // The row's own key column is not among the values it writes.
  EXPECT_FALSE(v.contains(QStringLiteral("PARAMETERS_ID")));
}

TEST(RowColumns, ChangesHoldOnlyWhatDiffersAndANullDiffersFromAValue) {
  ZoneRow before;
  before.description = QStringLiteral("Είσοδος");
  ZoneRow after = before;
  // Identical rows give an empty map, so nothing would be written.
  EXPECT_EQ(zoneRowChanges(before, after), QVariantMap());

  after.pair = false;  // a stored null pairing becomes "not paired"
  after.part[2] = true;
  const QVariantMap changes = zoneRowChanges(before, after);
  // part[2] is named PART3; the keys come back in the map's name order, PAIR before PART3.
  EXPECT_EQ(changes.keys(), QStringList({QStringLiteral("PAIR"), QStringLiteral("PART3")}));
  EXPECT_EQ(changes.value(QStringLiteral("PAIR")), QVariant(0));
  const QVariantMap back = zoneRowChanges(after, before);
  ASSERT_TRUE(back.contains(QStringLiteral("PAIR")));
  // The reverse diff still names PAIR but as a null QVariant, so 0 and null count as different
  // values.
  EXPECT_TRUE(back.value(QStringLiteral("PAIR")).isNull());
}
