// The pages' descriptions of their tables: each one agrees with itself and
// with the others, so that the walks over them (schema, new-customer rows,
// deletion, upgrade) meet no surprise in a page's table.
#include <QSet>
#include <gtest/gtest.h>

#include "database/CustomerDefaults.h"
#include "database/CustomerTable.h"
#include "database/Schema.h"

using namespace orvane;

TEST(CustomerTables, NamesAndPlacesAreTheirOwn) {
  QSet<QString> names;
  QSet<int> places;
  for (const CustomerTable& t : customerTables()) {
    SCOPED_TRACE(t.name.toStdString());
    EXPECT_FALSE(names.contains(t.name.toUpper()));
    EXPECT_FALSE(places.contains(t.place));
    names.insert(t.name.toUpper());
    places.insert(t.place);
    EXPECT_FALSE(t.key.isEmpty());
    EXPECT_GT(t.rowsPerCustomer, 0);
    EXPECT_GT(t.newCustomer.percent, 0);
    EXPECT_LT(t.newCustomer.percent, 100);
    EXPECT_FALSE(t.newCustomer.status.isEmpty());
    EXPECT_GT(t.deletionPercent, 0);
    EXPECT_LE(t.deletionPercent, 100);
  }
}

TEST(CustomerTables, NewRowsAreTheTablesOwnAndAsManyAsItSays) {
  for (const CustomerTable& t : customerTables()) {
    SCOPED_TRACE(t.name.toStdString());
    ASSERT_TRUE(t.newRows);
    const DefaultTable rows = t.newRows();
    EXPECT_EQ(rows.table, t.name);
    EXPECT_EQ(rows.rows.size(), t.rowsPerCustomer);
    EXPECT_EQ(QStringList(rows.columns).removeDuplicates(), 0);
    const TableDef* def = findTable(t.name);
    ASSERT_NE(def, nullptr);
    for (const QString& c : rows.columns) {
      EXPECT_TRUE(def->column(c) && c != def->key && c != cols::CustomerId.text()) << c.toStdString();
    }
    for (const QVariantList& row : rows.rows) EXPECT_EQ(row.size(), rows.columns.size());
  }
}

TEST(CustomerTables, TheTablesOfOneStepShowOneText) {
  for (const DefaultsStep& step : defaultsSteps())
    for (const CustomerTable* t : step.tables) EXPECT_EQ(t->newCustomer.status, step.status) << t->name.toStdString();
}

// An addition names columns of its own table, and a new table's rows for
// existing customers are that table's rows, every value given.
TEST(CustomerTables, UpgradeAdditionsNameWhatTheirTableHas) {
  for (const TableDef& t : schemaTables()) {
    SCOPED_TRACE(t.name.toStdString());
    for (const UpgradeAddition& a : t.upgrade) {
      EXPECT_GT(a.order, 0);
      if (a.kind == UpgradeAddition::Kind::Table) {
        EXPECT_TRUE(a.columns.isEmpty());
        if (!a.rows) continue;
        EXPECT_TRUE(t.perCustomer);
        const DefaultTable rows = a.rows();
        EXPECT_EQ(rows.table, t.name);
        EXPECT_EQ(rows.rows.size(), t.rowsPerCustomer);
        for (const QString& c : rows.columns) EXPECT_TRUE(t.column(c)) << c.toStdString();
        for (const QVariantList& row : rows.rows) {
          ASSERT_EQ(row.size(), rows.columns.size());
          for (const QVariant& v : row) EXPECT_TRUE(v.isValid());
        }
        continue;
      }
      EXPECT_FALSE(a.columns.isEmpty());
      EXPECT_FALSE(a.rows);
      for (const QString& c : a.columns) EXPECT_TRUE(t.column(c)) << c.toStdString();
    }
  }
}
