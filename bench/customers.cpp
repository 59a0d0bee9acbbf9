// Creates 1,000 customers with their default rows, grows the directory to
// 10,000 customers, then runs the find dialog's query as a typist would.
// Prints the time per new customer and per search.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "database/CustomerDefaults.h"
#include "database/FindCustomers.h"
#include "database/Schema.h"
#include "platform/AppPaths.h"
#include "platform/SqlDatabase.h"

using namespace orvane;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("ORVANE_HOME", dir.path().toUtf8());
  paths::reset();
  SqlDatabase db(QStringLiteral("bench"));
  if (!db.create(dir.filePath(QStringLiteral("Ostrale.ABS"))) || !createSchema(db, Db::Ostrale)) {
    std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(db.lastError()));
    return 1;
  }

  const int created = 1000;
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < created; ++i) {
    if (!InsertNewCustomer(db, createDateText(QDateTime::currentDateTime())).ok) {
      std::fprintf(stderr, "customer %d failed\n", i);
      return 1;
    }
  }
  const double perCustomer = double(t.nsecsElapsed()) / 1e6 / created;
  std::printf("new customer with 529 rows: %.3f ms per customer (%d customers, target < 20 ms)\n", perCustomer,
              created);

  // Names for the directory: Greek and Latin, mixed case, accents.
  const QStringList stems{QStringLiteral("Παπαδόπουλος"), QStringLiteral("ΓΕΩΡΓΙΟΥ"), QStringLiteral("Νικολάου"),
                          QStringLiteral("οικονόμου"),    QStringLiteral("Smith"),    QStringLiteral("Σοφός"),
                          QStringLiteral("Αλεξίου"),      QStringLiteral("Βασιλείου")};
  db.begin();
  for (int i = 0; i < 10000; ++i) {
    const QString name = stems.at(i % stems.size()) + QString::number(i);
    if (i < created)
      db.exec(QStringLiteral("UPDATE Customers SET LASTNAME = ?, FIRSTNAME = ? WHERE CUST_ID = ?"),
              {name, QStringLiteral("Όνομα"), i + 1});
    else
      db.exec(QStringLiteral("INSERT INTO Customers (LASTNAME, FIRSTNAME) VALUES (?, ?)"),
              {name, QStringLiteral("Όνομα")});
  }
  db.commit();

  // Keystrokes: each prefix of a few words, as the dialog searches them.
  const QStringList words{QStringLiteral("παπαδοπ"), QStringLiteral("γεωργ"), QStringLiteral("SMI"),
                          QStringLiteral("σοφοσ1"), QStringLiteral("x")};
  // The first search of the run also builds the folding table.
  t.restart();
  FindCustomers(db, QStringLiteral("LASTNAME"), QStringLiteral("π"));
  const double firstSearch = double(t.nsecsElapsed()) / 1e6;
  int searches = 0;
  qint64 hits = 0;
  t.restart();
  for (int round = 0; round < 5; ++round)
    for (const QString& w : words)
      for (int n = 0; n <= w.size(); ++n) {
        const auto found = FindCustomers(db, QStringLiteral("LASTNAME"), w.left(n));
        hits += found ? found->size() : 0;
        ++searches;
      }
  const double perSearch = double(t.nsecsElapsed()) / 1e6 / searches;
  std::printf("find over %lld customers: first search %.3f ms (folding table built), then %.3f ms per search "
              "(%d searches, %lld rows listed, target <= 20 ms each)\n",
              db.count(QStringLiteral("Customers")), firstSearch, perSearch, searches, hits);
  return 0;
}
