// Prints how long the data module takes to start and to walk the customers
// of a large customer database (every customer with its 529 rows).
//   bench_datamodule_navigation [customers]   (default 300)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "database/DataModule.h"
#include "database/Schema.h"
#include "platform/AppPaths.h"

using namespace orvane;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // A non-numeric argument reads as 0 and is raised to 1.
  const int customers = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
  QTemporaryDir home;
  // The home folder points at the temporary directory before the paths are reset and the databases
  // created, so the run writes nothing elsewhere.
  qputenv("ORVANE_HOME", home.path().toUtf8());
  paths::reset();
  QString error;
  if (!createDatabases(paths::databasesDir(), &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }

  QElapsedTimer timer;
  timer.start();
  {
    // This connection exists only inside the block, so it is destroyed before the data module
    // starts.
    SqlDatabase db(QStringLiteral("bench-fill"));
    db.open(paths::databasesDir() + QStringLiteral("/Ostrale.ABS"));
    db.begin();
    for (int c = 1; c <= customers; ++c) {
      const qint64 id = db.insertRow(QStringLiteral("Customers"), {{QStringLiteral("LASTNAME"), QString::number(c)}});
      for (const TableDef& t : schemaTables()) {
        // Only tables marked per customer receive rows.
        if (!t.perCustomer) continue;
        // Required columns get a value; everything else its default.
        QString cols = QStringLiteral("\"CUSTOMER_ID\""), marks = QStringLiteral("?");
        // Every required column gets the literal '12:00', and only CUSTOMER_ID is a placeholder;
        // for two required columns A and B this gives ("CUSTOMER_ID",A,B) and (?,'12:00','12:00').
        for (const ColumnDef& col : t.columns)
          if (col.required) {
            cols += QLatin1Char(',') + quoteIdent(col.name);
            marks += QStringLiteral(",'12:00'");
          }
        QSqlQuery q = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(t.name), cols, marks));
        // The prepared statement is reused for every row, with only the customer id rebound.
        for (int r = 0; r < t.rowsPerCustomer; ++r) {
          q.bindValue(0, id);
          if (!db.execPrepared(q)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(t.name), qPrintable(db.lastError()));
            return 1;
          }
        }
      }
    }
    db.commit();
  }
  // The row count printed is customers × 529, a fixed figure rather than one counted here.
  std::printf("fill %d customers (%d rows): %lld ms\n", customers, customers * 529, timer.restart());

  TDataModule1 dm;
  if (!dm.DataModuleCreate()) return 1;
  std::printf("DataModuleCreate: %lld ms\n", timer.restart());

  int moves = 0;
  qint64 rowsRead = 0;
  // A do-while loop reads the current customer before the first next(), so the first customer is
  // counted too.
  do {
    for (const QString& t : perCustomerTables()) rowsRead += dm.customerRows(t).size();
    ++moves;
  } while (dm.next());
  const qint64 walk = timer.restart();
  std::printf("walk %d customers reading all 30 tables (%lld rows): %lld ms, %.2f ms per customer\n", moves, rowsRead,
              walk, double(walk) / moves);

  // After the walk the module sits at the last customer; the total over 1000 calls divided by 1000
  // gives the time of one call.
  for (int i = 0; i < 1000; ++i) dm.recordNumber();
  std::printf("recordNumber at the last customer: %.3f ms\n", double(timer.restart()) / 1000);
  return 0;
}
