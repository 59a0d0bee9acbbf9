/*
 * Tests for the platform layer: IniFile keeps what it did not write and saves with owner-only
 * rights, ScriptedMessages answers message boxes in order, SqlDatabase refuses missing or corrupt
 * files and binds values, and AppPaths makes its home folder for the owner alone. Each test works
 * inside a test::TempHome scratch folder, so files made here never touch a real home. The AppPaths
 * tests expect paths::home to match that folder, and the last one sets ORVANE_HOME and calls
 * paths::reset before each paths::home.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "support/TestSupport.h"

using namespace orvane;

TEST(IniFile, KeepsNamesAndOtherSections) {
  test::TempHome home;
  const QString path = home.file("orvane.ini");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Form]\nState=2\nLeft=10\n\n[Modem Settings]\nPort=COM3\n");
  }
  IniFile ini(path);
  ini.writeInteger("Databases Settings", "CustomerCurrentRecord", 3);
  ini.writeBool("Status Settings", "Beep", true);
  ASSERT_TRUE(ini.save());

  IniFile again(path);
  EXPECT_EQ(again.readInteger("Form", "State", 0), 2);
  // Lower-case section and key still find "[Modem Settings]" and Port, so lookups ignore case.
  EXPECT_EQ(again.readString("modem settings", "port"), "COM3");
  EXPECT_EQ(again.readInteger("Databases Settings", "CustomerCurrentRecord", -1), 3);
  // writeBool stores true as the text "1".
  EXPECT_EQ(again.readString("Status Settings", "Beep"), "1");
  EXPECT_EQ(again.readInteger("Form", "Missing", -1), -1);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The raw file is checked as well, so the new section must reach the disk under its own header.
  EXPECT_TRUE(f.readAll().contains("[Databases Settings]"));
}

TEST(IniFile, SavedReadableByItsOwnerOnlyNeverWidened) {
  // The file holds keys: a new file and a rewritten one are the owner's
  // alone, and a stricter mode stays as it was.
  const struct {
    const char* what;
    int before;  // -1: no file yet
    int after;
  } cases[] = {{"new", -1, 0600}, {"open to all", 0666, 0600}, {"group may read", 0640, 0600},
               {"owner only", 0600, 0600}, {"owner may only write", 0200, 0200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    const QString path = home.file("orvane.ini");
    const QByteArray native = QFile::encodeName(path);
    if (c.before >= 0) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("[Form]\nState=2\n");
      f.close();
      // The mode is set before IniFile loads the file, so save rewrites a file that already
      // carries it.
      ASSERT_EQ(::chmod(native.constData(), mode_t(c.before)), 0);
    }
    IniFile ini(path);
    ini.writeString("Cloud Settings", "Key", "0123456789ABCDEF");
    ASSERT_TRUE(ini.save());
    struct stat st {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    // std::oct prints a failing mode in octal, as 644 rather than 420.
    EXPECT_EQ(int(st.st_mode & 0777), c.after) << std::oct << (st.st_mode & 0777);
  }
}

TEST(Messages, ScriptedAnswersAndDefaults) {
  // One answer is queued, so the first box gets IdNo and the second falls back to its own default,
  // IdCancel.
  ScriptedMessages script({mb::IdNo});
  EXPECT_EQ(messageBox("q", "c", mb::WarningYesNo), mb::IdNo);
  EXPECT_EQ(messageBox("q", "c", mb::WarningYesNoCancel), mb::IdCancel);
  ASSERT_EQ(script.count(), 2);
  // The flags recorded for a box and the enum values on the next lines are pinned to fixed
  // numbers, so the mb enum must keep them exactly.
  EXPECT_EQ(script.shown()[0].flags, 0x40034u);
  EXPECT_EQ(unsigned(mb::Error), 0x40010u);
  EXPECT_EQ(unsigned(mb::WarningYesNoCancel), 0x40033u);
}

TEST(SqlDatabase, NeverCreatesMissingFileAndRejectsGarbage) {
  test::TempHome home;
  SqlDatabase db("t_missing");
  EXPECT_FALSE(db.open(home.file("nothere.ABS")));
  // open must fail without creating the file it was given.
  EXPECT_FALSE(QFileInfo::exists(home.file("nothere.ABS")));

  {
    QFile f(home.file("junk.ABS"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray junk(4096, '\0');
    // Repeatable bytes rather than zeros: i = 0 gives 13, and i = 1 gives 7932 & 0xFF = 252.
    for (int i = 0; i < junk.size(); ++i) junk[i] = char((i * 7919 + 13) & 0xFF);
    f.write(junk);
  }
  EXPECT_FALSE(db.open(home.file("junk.ABS")));
  EXPECT_FALSE(db.lastError().isEmpty());
}

TEST(SqlDatabase, BoundValuesQuotedKeywordsKeyOrderAndTransactions) {
  test::TempHome home;
  SqlDatabase db("t_rows");
  ASSERT_TRUE(db.create(home.file("a.ABS")));
  // A newly created database has no group or other read bits.
  EXPECT_EQ(QFileInfo(home.file("a.ABS")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
  ASSERT_TRUE(db.exec(R"(CREATE TABLE "Z" ("Z_ID" INTEGER PRIMARY KEY AUTOINCREMENT, "CUSTOMER_ID" INTEGER, "CROSS" INTEGER, "DELETE" INTEGER, "NAME" TEXT))"));
  for (int id : {30, 10, 20}) {
    // CROSS and DELETE are SQL keywords used as column names, and NAME holds SQL text. The three
    // inserts succeeding and the count of 3 below show that names are quoted and values bound.
    QVariantMap row{{"Z_ID", id}, {"CUSTOMER_ID", 1}, {"CROSS", 0}, {"DELETE", 1}, {"NAME", QString("x'); DROP TABLE Z; --")}};
    ASSERT_GT(db.insertRow("Z", row), 0) << db.lastError().toStdString();
  }
  // Rows come back in Z_ID order: inserted as 30, 10, 20, they are read as 10, 20, 30.
  auto rows = db.rows("Z", "Z_ID", 1);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3);
  EXPECT_EQ((*rows)[0].value("Z_ID").toInt(), 10);
  EXPECT_EQ((*rows)[2].value("Z_ID").toInt(), 30);

  ASSERT_TRUE(db.begin());
  EXPECT_TRUE(db.inTransaction());
  // A second begin inside an open transaction fails; begin does not nest.
  EXPECT_FALSE(db.begin());
  ASSERT_TRUE(db.updateRow("Z", "Z_ID", 10, {{"CROSS", 1}}));
  ASSERT_TRUE(db.rollback());
  EXPECT_FALSE(db.inTransaction());
  // The rollback undid the update, so CROSS is still 0.
  EXPECT_EQ(db.scalar(R"(SELECT "CROSS" FROM "Z" WHERE "Z_ID" = ?)", {10}).toInt(), 0);
  EXPECT_EQ(db.count("Z"), 3);
}

TEST(SqlDatabase, EmptyTextsAreStoredAsEmptyNotNullAndEngineTablesAreHidden) {
  test::TempHome home;
  SqlDatabase db("t_texts");
  ASSERT_TRUE(db.create(home.file("b.ABS")));
  ASSERT_TRUE(db.exec(R"(CREATE TABLE "T" ("T_ID" INTEGER PRIMARY KEY AUTOINCREMENT, "A" VARCHAR(8), "B" VARCHAR(8)))"));
  // A null QString is stored as empty text, while a null QVariant stays NULL.
  const qint64 id = db.insertRow("T", {{"A", QString()}, {"B", QVariant()}});
  ASSERT_GT(id, 0);
  EXPECT_EQ(db.scalar(R"(SELECT "A" IS NULL FROM "T")").toInt(), 0);
  EXPECT_EQ(db.scalar(R"(SELECT "B" IS NULL FROM "T")").toInt(), 1);
  // Updating with a null QString turns B from NULL into empty text.
  ASSERT_TRUE(db.updateRow("T", "T_ID", id, {{"B", QString()}}));
  EXPECT_EQ(db.scalar(R"(SELECT "B" FROM "T")").toString(), "");
  EXPECT_EQ(db.scalar(R"(SELECT "B" IS NULL FROM "T")").toInt(), 0);
  // AUTOINCREMENT keeps sqlite_sequence; it is not one of the program's tables.
  EXPECT_EQ(db.tables(), QStringList{"T"});
}

TEST(AppPaths, HomeFollowsOrvaneHome) {
  test::TempHome home;
  EXPECT_EQ(paths::home(), QDir(home.path()).absolutePath());
  EXPECT_EQ(paths::databasesDir(), paths::home() + "/Databases");
  EXPECT_EQ(paths::iniPath(), paths::home() + "/orvane.ini");
}

// A home folder the program makes on a first start holds the databases and
// the settings with their keys: it is the owner's alone whatever the umask,
// and so are the folders above it that it had to make. One that exists
// keeps the rights its owner gave it.
TEST(AppPaths, AHomeMadeOnAFirstStartIsTheOwnersAloneWhateverTheUmask) {
  test::TempHome temp;
  // Returns the mode with setuid, setgid and sticky bits included, so 0700 is matched exactly, or
  // -1 when stat fails.
  auto modeOf = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  };
  const QString existing = temp.file("shared");
  ASSERT_TRUE(QDir().mkdir(existing));
  ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0750), 0);
  auto startWith = [&](const QString& home, mode_t mask) {
    qputenv("ORVANE_HOME", QFile::encodeName(home));
    paths::reset();
    // The umask is changed only around paths::home and then restored, so the test's own mkdir and
    // chmod are not affected.
    const mode_t before = ::umask(mask);
    const QString made = paths::home();
    ::umask(before);
    return made;
  };
  // Gives each umask pass new folder names; a folder made in an earlier pass would already exist
  // and keep its mode.
  int run = 0;
  for (mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    // A home alone, one with two folders above it, one inside a folder that exists.
    const QString fresh = QStringLiteral("home%1").arg(run), deep = QStringLiteral("a%1/b").arg(run),
                  inside = QStringLiteral("shared/home%1").arg(run);
    ++run;
    const struct {
      QString home;
      QStringList made;
    } cases[] = {{fresh, {fresh}}, {deep + "/home", {deep.section('/', 0, 0), deep, deep + "/home"}}, {inside, {inside}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.home.toStdString());
      EXPECT_EQ(startWith(temp.file(c.home), mask), QDir(temp.file(c.home)).absolutePath());
      for (const QString& folder : c.made) EXPECT_EQ(modeOf(temp.file(folder)), 0700) << folder.toStdString();
    }
    // A folder that is there is taken as it is.
    EXPECT_EQ(startWith(existing, mask), QDir(existing).absolutePath());
    // Even with umask 0 the existing folder stays at 0750.
    EXPECT_EQ(modeOf(existing), 0750);
  }
}
