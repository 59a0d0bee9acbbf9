#pragma once
// Fixture pieces shared by the data-module and save-model tests: a private
// home with freshly generated databases, customers with chosen keys, and a
// main window stand-in (test::RecordingShell) that records what the data
// module tells it.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "database/DataModule.h"
#include "database/Schema.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

namespace orvane::test {

inline QString dbPath(const TempHome& home, Db which) {
  return home.file(QStringLiteral("Databases/") + databaseFileName(which));
}

// Customers with the given keys, each owning `rows` rows (ZONE_NUMBER /
// CODE "c<id>-<n>") in Zones and Codes.
inline void addCustomers(const TempHome& home, const QList<qint64>& ids, int rows = 2) {
  SqlDatabase db(QStringLiteral("fixture-customers"));
  ASSERT_TRUE(db.open(dbPath(home, Db::Ostrale))) << db.lastError().toStdString();
  for (qint64 id : ids) {
    ASSERT_EQ(db.insertRow("Customers", {{"CUST_ID", id}, {"LASTNAME", QStringLiteral("Πελάτης %1").arg(id)}}), id);
    for (int n = 1; n <= rows; ++n) {
      ASSERT_GT(db.insertRow("Zones", {{"CUSTOMER_ID", id}, {"ZONE_NUMBER", QStringLiteral("c%1-%2").arg(id).arg(n)}}), 0);
      ASSERT_GT(db.insertRow("Codes", {{"CUSTOMER_ID", id}, {"CODE_NUMBER", n}, {"CODE", QStringLiteral("c%1-%2").arg(id).arg(n)}}), 0);
    }
  }
}

inline void writeCurrentRecord(const QString& value) {
  IniFile ini(paths::iniPath());
  ini.writeString(QStringLiteral("Databases Settings"), QStringLiteral("CustomerCurrentRecord"), value);
  ASSERT_TRUE(ini.save());
}

// A stored value read through a connection of its own (what is committed).
inline QVariant storedValue(const TempHome& home, const QString& sql, const QVariantList& binds = {}) {
  SqlDatabase db(QStringLiteral("fixture-reader"));
  if (!db.open(dbPath(home, Db::Ostrale))) return {};
  return db.scalar(sql, binds);
}

}  // namespace orvane::test
