// What the data layer stores comes back as it was written; a transaction
// the engine ended by itself is not taken for an open one; database files
// arrive all or nothing and keep the owner's own rights.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/AppPaths.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// A database whose file may not grow: the next edit that needs a new page
// fails with "database or disk is full", and SQLite then ends the open
// transaction by itself.
struct FullDisk {
  FullDisk(const QString& path, const char* connection) : db(QString::fromLatin1(connection)) {
    EXPECT_TRUE(db.create(path));
    EXPECT_TRUE(db.exec(R"(CREATE TABLE "T" ("T_ID" INTEGER PRIMARY KEY, "NAME" TEXT, "NOTES" TEXT))"));
    EXPECT_TRUE(db.exec(R"(INSERT INTO "T" ("T_ID", "NAME", "NOTES") VALUES (1, 'stored', ''))"));
  }
  void setRoom(bool room) {
    const int pages = db.scalar("PRAGMA page_count").toInt();
    ASSERT_TRUE(db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(room ? 1000000 : pages)));
  }
  bool edit(const QString& name) { return db.updateRow("T", "T_ID", 1, {{"NAME", name}}); }
  bool editLarge() { return db.updateRow("T", "T_ID", 1, {{"NOTES", QString(100000, QLatin1Char('n'))}}); }
  QString name() { return db.scalar(R"(SELECT "NAME" FROM "T" WHERE "T_ID" = 1)").toString(); }

  SqlDatabase db;
};

}  // namespace

TEST(Transactions, AfterTheEngineEndsATransactionNoUndoesTheNextEditAndSaveWorksAgain) {
  test::TempHome home;
  FullDisk f(home.file("full.ABS"), "t_full");
  ASSERT_TRUE(f.db.begin());
  ASSERT_TRUE(f.edit("first edit"));
  f.setRoom(false);
  ASSERT_FALSE(f.editLarge());
  EXPECT_TRUE(f.db.lastError().contains("full")) << f.db.lastError().toStdString();
  EXPECT_FALSE(f.db.inTransaction());
  EXPECT_EQ(f.name(), "stored");
  f.setRoom(true);

  // The next edit opens a transaction of its own, so No undoes it.
  ASSERT_TRUE(f.db.begin());
  ASSERT_TRUE(f.edit("second edit"));
  EXPECT_TRUE(f.db.inTransaction());
  ASSERT_TRUE(f.db.rollback());
  EXPECT_EQ(f.name(), "stored");

  // And Yes saves.
  ASSERT_TRUE(f.db.begin());
  ASSERT_TRUE(f.edit("third edit"));
  EXPECT_TRUE(f.db.commit()) << f.db.lastError().toStdString();
  EXPECT_FALSE(f.db.inTransaction());
  SqlDatabase reader("t_full_reader");
  ASSERT_TRUE(reader.open(home.file("full.ABS")));
  EXPECT_EQ(reader.scalar(R"(SELECT "NAME" FROM "T" WHERE "T_ID" = 1)").toString(), "third edit");
}

TEST(StoredText, EveryTextReadsBackAsStoredAndByteOrderMarksAreLeftOut) {
  test::TempHome home;
  SqlDatabase db("t_bom");
  ASSERT_TRUE(db.create(home.file("bom.ABS")));
  ASSERT_TRUE(db.exec(R"(CREATE TABLE "T" ("T_ID" INTEGER PRIMARY KEY, "NAME" TEXT))"));
  const QString bom(QChar(0xFEFF)), swapped(QChar(0xFFFE));
  struct Case {
    QString written;
    QString stored;
  };
  const Case cases[] = {
      {QStringLiteral("Παπάς"), QStringLiteral("Παπάς")},
      {bom + "Papas", "Papas"},
      {swapped + "Papas", "Papas"},
      {"Pa" + swapped + "pas", "Papas"},
      {"Pa" + bom + "pas" + bom, "Papas"},
      {bom + swapped, ""},
      // Neighbours of the two are stored as they are.
      {QStringLiteral("김민준 ") + QChar(0xFFFD) + QChar(0xFEFE) + QString::fromUtf8("\xF0\x9F\x94\x94"),
       QStringLiteral("김민준 ") + QChar(0xFFFD) + QChar(0xFEFE) + QString::fromUtf8("\xF0\x9F\x94\x94")},
  };
  int id = 0;
  for (const Case& c : cases) {
    ++id;
    ASSERT_EQ(db.insertRow("T", {{"T_ID", id}, {"NAME", c.written}}), id);
    const QString back = db.scalar(R"(SELECT "NAME" FROM "T" WHERE "T_ID" = ?)", {id}).toString();
    EXPECT_EQ(back, c.stored) << id;
    // Stored again through an update and a bound statement: unchanged.
    ASSERT_TRUE(db.updateRow("T", "T_ID", id, {{"NAME", back}}));
    ASSERT_TRUE(db.exec(R"(UPDATE "T" SET "NAME" = ? WHERE "T_ID" = ?)", {back, id}));
    EXPECT_EQ(db.scalar(R"(SELECT "NAME" FROM "T" WHERE "T_ID" = ?)", {id}).toString(), back) << id;
  }
  // A search text is bound the same way, so it still finds what was stored.
  EXPECT_EQ(db.scalar(R"(SELECT "T_ID" FROM "T" WHERE "NAME" = ?)", {bom + "Papas"}).toInt(), 2);
}

TEST(DatabaseFiles, TighteningRightsTakesOnlyGroupAndOthersAway) {
  test::TempHome home;
  using P = QFileDevice;
  const QFileDevice::Permissions user = P::ReadUser | P::WriteUser | P::ExeUser;
  struct Case {
    QFileDevice::Permissions before;
    QFileDevice::Permissions after;
  };
  const Case cases[] = {
      {P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther | P::WriteOther, P::ReadOwner | P::WriteOwner},
      {P::ReadOwner | P::WriteOwner, P::ReadOwner | P::WriteOwner},
      {P::ReadOwner, P::ReadOwner},            // made read-only by its owner
      {{}, {}},                                // or unreadable
      {P::ReadOwner | P::ReadGroup, P::ReadOwner},
      {P::ReadGroup | P::WriteOther, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString path = home.file(QStringLiteral("p%1.ABS").arg(++n));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(path, c.before));
    removeGroupAndOtherAccess(path);
    EXPECT_EQ(QFileInfo(path).permissions() & ~user, c.after) << "case " << n;
  }
}

namespace {

void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(data);
}

QStringList copiesIn(const QString& dir) {
  return QDir(dir).entryList({"Databases*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(FirstStart, TheShippedDatabasesArriveAllOrNothing) {
  test::TempHome home;
  const QString shipped = home.file("program/Databases");
  const QString homeDir = home.file("home");
  ASSERT_TRUE(QDir().mkpath(shipped));
  ASSERT_TRUE(QDir().mkpath(homeDir));
  const QString target = homeDir + "/Databases";
  const QStringList names{"Events.ABS", "Modems.ABS", "Ostrale.ABS", "Stations.ABS", "Users.ABS"};
  for (const QString& n : names.mid(0, 4)) writeFile(shipped + "/" + n, n.toLatin1());

  // One shipped file missing: no folder at all, so a later start tries again.
  EXPECT_FALSE(paths::copyShippedDatabases(shipped, target, names));
  EXPECT_TRUE(copiesIn(homeDir).isEmpty()) << copiesIn(homeDir).join(' ').toStdString();

  // A start killed mid-copy left its temporary folder with some files.
  ASSERT_TRUE(QDir().mkpath(homeDir + "/Databases.partial-k1ll3d"));
  writeFile(homeDir + "/Databases.partial-k1ll3d/Events.ABS", "half");
  writeFile(shipped + "/Users.ABS", "Users.ABS");
  ASSERT_TRUE(paths::copyShippedDatabases(shipped, target, names));
  EXPECT_EQ(copiesIn(homeDir), QStringList{"Databases"});
  const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
  EXPECT_EQ(QFileInfo(target).permissions() & ~user,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  for (const QString& n : names) {
    QFile f(target + "/" + n);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n.toStdString();
    EXPECT_EQ(f.readAll(), n.toLatin1());
    EXPECT_EQ(f.permissions() & ~user, QFileDevice::ReadOwner | QFileDevice::WriteOwner) << n.toStdString();
  }

  // A folder that is there is never touched.
  ASSERT_TRUE(QFile::remove(target + "/Modems.ABS"));
  EXPECT_TRUE(paths::copyShippedDatabases(shipped, target, names));
  EXPECT_FALSE(QFileInfo::exists(target + "/Modems.ABS"));
}
