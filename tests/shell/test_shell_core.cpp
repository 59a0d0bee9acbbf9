/*
 * Tests for the shell core: window placement stored in the "Form" section of an INI file and kept
 * on a connected screen, the close decision, password hashing and login against an Access table,
 * first-administrator setup, navigation visibility derived from operator rights, and the
 * single-instance lock. Tests that need files work under their own test::TempHome directory.
 * UsersDb builds a scratch user database whose Access table has one BOOLEAN column per right, so
 * login and rights tests share its layout. programNavigation lists the program's pages and passes
 * them through navigationLayout, so navigation tests check the same bar the rest of the shell
 * would see.
 */
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "shell/CloseQuery.h"
#include "shell/InstanceLock.h"
#include "shell/Login.h"
#include "shell/Navigation.h"
#include "shell/Placement.h"
#include "support/TestSupport.h"

using namespace orvane;

// ---- Window placement from section "Form" ---------------------------------

TEST(Placement, MissingFileCentresAtDesignedSize) {
  test::TempHome home;
  IniFile ini(home.file(QStringLiteral("none.ini")));
  // The file does not exist, so every value read below comes from the defaults passed to
  // readFormPlacement.
  ini.load();
  // 1366 / 2 - 1025 / 2 = 170.5 rounds to 171.
  const FormPlacement p = readFormPlacement(ini, QSize(1366, 768), QSize(1025, 767));
  EXPECT_EQ(p.left, 171);
  // The top is centred the same way: 768 / 2 - 767 / 2 = 0.5 rounds to 1.
  EXPECT_EQ(p.top, 1);
  EXPECT_EQ(p.width, 1025);
  EXPECT_EQ(p.height, 767);
  // With nothing stored, the window state defaults to 0.
  EXPECT_EQ(p.state, 0);
}

TEST(Placement, StoredRectangleAndStatesRoundTrip) {
  test::TempHome home;
  const QString path = home.file(QStringLiteral("orvane.ini"));
  // Each pass writes over the same file, so a state left by the previous pass must not leak into
  // the next read.
  for (int state : {2, 1, 0}) {
    IniFile out(path);
    out.load();
    writeFormPlacement(out, QRect(40, 30, 900, 600), state);
    // ASSERT stops the loop here, because reading back an unsaved file would only report
    // misleading mismatches.
    ASSERT_TRUE(out.save());
    IniFile in(path);
    in.load();
    // The screen is large enough and the designed size differs from the stored one, so matching
    // values prove the stored rectangle wins over centring.
    const FormPlacement p = readFormPlacement(in, QSize(1920, 1080), QSize(100, 100));
    EXPECT_EQ(p.left, 40);
    EXPECT_EQ(p.top, 30);
    EXPECT_EQ(p.width, 900);
    EXPECT_EQ(p.height, 600);
    EXPECT_EQ(p.state, state);
  }
}

TEST(Placement, RectangleOffEveryScreenIsCentredOnTheFirst) {
  // Two screens side by side; the second begins where the first ends, at x = 1920.
  const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  // On the second screen, or partly off the first: kept as stored.
  for (const QRect& r : {QRect(2000, 100, 900, 600), QRect(-300, 500, 1016, 734), QRect(1800, 0, 900, 600)}) {
    // State 2 is passed in and must come back unchanged whenever the rectangle is kept.
    const FormPlacement p = keepOnScreen({r.left(), r.top(), r.width(), r.height(), 2}, screens);
    EXPECT_EQ(QRect(p.left, p.top, p.width, p.height), r);
    EXPECT_EQ(p.state, 2);
  }
  // On a screen that is gone, or its top edge above every screen: centred
  // on the first screen, no larger than it.
  FormPlacement p = keepOnScreen({3500, 200, 1016, 734, 0}, screens);
  EXPECT_EQ(QRect(p.left, p.top, p.width, p.height), QRect(452, 173, 1016, 734));
  // Here the top is above every screen and the width of 2500 is wider than the first screen. The
  // width is clamped to 1920, which leaves left = 0, while the height 734 still centres at 173.
  p = keepOnScreen({100, -5000, 2500, 734, 2}, screens);
  EXPECT_EQ(QRect(p.left, p.top, p.width, p.height), QRect(0, 173, 1920, 734));
  // Moving the rectangle does not change the stored window state.
  EXPECT_EQ(p.state, 2);
}

// ---- Close query ------------------------------------------------------------

TEST(CloseQuery, DecisionTable) {
  // One row of the decision table: inputs first, then the expected plan flags.
  struct Case {
    bool transaction;
    int answer;  // the save question's answer (unused without a transaction)
    bool connected;
    bool canClose, commit, rollback, disconnect;
  };
  // The rows cover both connection states with no transaction, and each of the three answers (Yes,
  // No, Cancel) with and without a connection.
  const Case cases[] = {
      {false, 0, false, true, false, false, false},
      {false, 0, true, true, false, false, true},
      {true, mb::IdYes, false, true, true, false, false},
      {true, mb::IdYes, true, true, true, false, true},
      {true, mb::IdNo, false, true, false, true, false},
      {true, mb::IdNo, true, true, false, true, true},
      {true, mb::IdCancel, false, false, false, false, false},
      {true, mb::IdCancel, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    int asked = 0;
    // The lambda counts its calls, which shows whether planClose asked the save question at all.
    const ClosePlan p = planClose(c.transaction, [&] { ++asked; return c.answer; }, c.connected);
    // Labels any failure with the row's inputs, since all rows share the same EXPECT lines.
    SCOPED_TRACE(testing::Message() << c.transaction << " " << c.answer << " " << c.connected);
    // The question is asked exactly once when a transaction is open and never otherwise.
    EXPECT_EQ(asked, c.transaction ? 1 : 0);
    EXPECT_EQ(p.canClose, c.canClose);
    EXPECT_EQ(p.commit, c.commit);
    EXPECT_EQ(p.rollback, c.rollback);
    // Cancel blocks the disconnect as well, even when a connection is open.
    EXPECT_EQ(p.disconnect, c.disconnect);
    // Everything after the question runs exactly when the close goes on.
    EXPECT_EQ(p.settlePages, c.canClose);
    EXPECT_EQ(p.closePort, c.canClose);
  }
}

// ---- Login -------------------------------------------------------------------

namespace {
// Builds a throwaway user database whose Access table has a name, a password and one BOOLEAN
// column per right.
class UsersDb {
 public:
  explicit UsersDb(const test::TempHome& home) : db(QStringLiteral("users-test")) {
    EXPECT_TRUE(db.create(home.file(QStringLiteral("Users.ABS"))));
    QString sql = QStringLiteral(
        "CREATE TABLE Access (ACCESS_ID INTEGER PRIMARY KEY AUTOINCREMENT, USERNAME VARCHAR(64), PASSWORD VARCHAR(64)");
    // Column names come from rightColumn and are quoted, so the table's layout follows
    // allRights().
    for (Right r : allRights()) sql += QStringLiteral(", ") + quoteIdent(rightColumn(r)) + QStringLiteral(" BOOLEAN");
    EXPECT_TRUE(db.exec(sql + QStringLiteral(")"))) << db.lastError().toStdString();
  }
  // Inserts a user with every right on except those in off, and returns the new row's id. The
  // password is stored exactly as given, so a test can store either clear text or a hash.
  qint64 add(const QString& name, const QString& storedPassword, QList<Right> off = {}) {
    QVariantMap v{{QStringLiteral("USERNAME"), name}, {QStringLiteral("PASSWORD"), storedPassword}};
    for (Right r : allRights()) v.insert(rightColumn(r), !off.contains(r));
    return db.insertRow(QStringLiteral("Access"), v);
  }
  SqlDatabase db;
};
// Cheap hashes keep the tests quick; the iteration count travels in the text.
QString quickHash(const QString& clear) { return password::hash(clear, 10); }
}  // namespace

TEST(Password, HashFormVerifyAndSalt) {
  // The same clear text hashed twice, with 1000 iterations; the prefix below shows the iteration
  // count carried inside the text.
  const QString a = password::hash(QStringLiteral("Κωδικός1"), 1000);
  const QString b = password::hash(QStringLiteral("Κωδικός1"), 1000);
  EXPECT_TRUE(a.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
  EXPECT_NE(a, b);  // a fresh salt every time
  EXPECT_TRUE(password::isHash(a));
  EXPECT_TRUE(password::verify(QStringLiteral("Κωδικός1"), a));
  // The check is exact: this differs only in the case of its first Greek letter and fails.
  EXPECT_FALSE(password::verify(QStringLiteral("κωδικός1"), a));
  EXPECT_FALSE(password::verify(QString(), a));
  // Damaged hashes never verify and are not taken for hashes.
  for (const QString& bad : {QStringLiteral("pbkdf2-sha256$0$AA==$AA=="), QStringLiteral("pbkdf2-sha256$10$%%$%%"),
                             a.left(a.size() - 4)})
    EXPECT_FALSE(password::isHash(bad)) << bad.toStdString();
}

// Names match regardless of case, including Greek letters with accents; passwords must match
// exactly.
TEST(Login, CaseOfNamesGreekIncludedPasswordExact) {
  test::TempHome home;
  UsersDb users(home);
  users.add(QStringLiteral("admin"), quickHash(QStringLiteral("Secret")));
  const qint64 sofia = users.add(QStringLiteral("Σοφία"), quickHash(QStringLiteral("pass")));
  struct Case {
    QString name, pass;
    bool ok;
  };
  const Case cases[] = {
      {QStringLiteral("ADMIN"), QStringLiteral("Secret"), true},
      {QStringLiteral("ΣΟΦΊΑ"), QStringLiteral("pass"), true},
      {QStringLiteral("σοφία"), QStringLiteral("pass"), true},
      {QStringLiteral("admin"), QStringLiteral("secret"), false},
      {QStringLiteral("nobody"), QStringLiteral("Secret"), false},
      {QString(), QStringLiteral("Secret"), false},
      {QStringLiteral("admin"), QString(), false},
  };
  // A fresh checker for each case keeps failures from earlier rows from building up to the give-up
  // limit.
  for (const Case& c : cases) {
    LoginChecker checker(users.db);
    EXPECT_EQ(checker.check(c.name, c.pass) == LoginChecker::Result::Accepted, c.ok) << c.name.toStdString();
  }
  LoginChecker checker(users.db);
  ASSERT_EQ(checker.check(QStringLiteral("ΣΟΦΊΑ"), QStringLiteral("pass")), LoginChecker::Result::Accepted);
  // acceptedId reports the row id of the user that matched, here the one added second.
  EXPECT_EQ(checker.acceptedId(), sofia);
}

TEST(Login, EmptyStoredCredentialsNeverLogIn) {
  test::TempHome home;
  UsersDb users(home);
  // A row whose name and password are both empty.
  users.add(QString(), QString());
  LoginChecker checker(users.db);
  EXPECT_EQ(checker.check(QString(), QString()), LoginChecker::Result::Rejected);
}

// When several names match regardless of case, only the first row's password is tried.
TEST(Login, OnlyFirstRowWithTheNameIsTested) {
  test::TempHome home;
  UsersDb users(home);
  users.add(QStringLiteral("Nikos"), quickHash(QStringLiteral("one")));
  users.add(QStringLiteral("NIKOS"), quickHash(QStringLiteral("two")));
  LoginChecker checker(users.db);
  // "two" belongs to the second NIKOS row, so it is rejected.
  EXPECT_EQ(checker.check(QStringLiteral("nikos"), QStringLiteral("two")), LoginChecker::Result::Rejected);
  EXPECT_EQ(checker.check(QStringLiteral("nikos"), QStringLiteral("one")), LoginChecker::Result::Accepted);
}

// Failures are counted for each checker: the third failure returns GaveUp instead of Rejected.
TEST(Login, ThirdFailureGivesUpAndCorrectThirdIsAccepted) {
  test::TempHome home;
  UsersDb users(home);
  users.add(QStringLiteral("admin"), quickHash(QStringLiteral("pw")));
  {
    LoginChecker checker(users.db);
    EXPECT_EQ(checker.check(QStringLiteral("admin"), QStringLiteral("x")), LoginChecker::Result::Rejected);
    EXPECT_EQ(checker.check(QStringLiteral("admin"), QStringLiteral("y")), LoginChecker::Result::Rejected);
    EXPECT_EQ(checker.check(QStringLiteral("admin"), QStringLiteral("z")), LoginChecker::Result::GaveUp);
    EXPECT_EQ(checker.failedAttempts(), 3);
  }
  // A new checker starts its count from zero, and a correct password on the third try is still
  // accepted.
  LoginChecker checker(users.db);
  checker.check(QStringLiteral("admin"), QStringLiteral("x"));
  checker.check(QStringLiteral("admin"), QStringLiteral("y"));
  EXPECT_EQ(checker.check(QStringLiteral("admin"), QStringLiteral("pw")), LoginChecker::Result::Accepted);
}

// A row holding a clear-text password still logs in, and the login replaces the stored value with
// a hash.
TEST(Login, ClearPasswordOfOlderFileBecomesHashOnLogin) {
  test::TempHome home;
  UsersDb users(home);
  const qint64 id = users.add(QStringLiteral("admin"), QStringLiteral("old"));
  LoginChecker checker(users.db);
  ASSERT_EQ(checker.check(QStringLiteral("admin"), QStringLiteral("old")), LoginChecker::Result::Accepted);
  // Reads the row back directly, bypassing the checker, to see what is now stored.
  const QString stored = users.db.scalar(QStringLiteral("SELECT PASSWORD FROM Access WHERE ACCESS_ID = ?"), {id}).toString();
  EXPECT_TRUE(password::isHash(stored));
  EXPECT_TRUE(password::verify(QStringLiteral("old"), stored));
}

TEST(Login, FirstAdministratorIsCreatedOnceWithEveryRight) {
  test::TempHome home;
  UsersDb users(home);
  // An empty Access table needs a first administrator.
  EXPECT_TRUE(needsFirstAdministrator(users.db));
  // An empty result means the input is valid. These three cases fail: an empty name, an empty
  // password, and a confirmation that does not match.
  EXPECT_FALSE(validateFirstAdministrator(QString(), QStringLiteral("a"), QStringLiteral("a")).isEmpty());
  EXPECT_FALSE(validateFirstAdministrator(QStringLiteral("Γιώργος"), QString(), QString()).isEmpty());
  EXPECT_FALSE(validateFirstAdministrator(QStringLiteral("Γιώργος"), QStringLiteral("a"), QStringLiteral("b")).isEmpty());
  EXPECT_TRUE(validateFirstAdministrator(QStringLiteral("Γιώργος"), QStringLiteral("a"), QStringLiteral("a")).isEmpty());

  // A negative id signals failure, so ASSERT_GE checks that the row was created.
  const qint64 id = createFirstAdministrator(users.db, QStringLiteral("Γιώργος"), QStringLiteral("Πάσο-1"));
  ASSERT_GE(id, 0);
  EXPECT_FALSE(needsFirstAdministrator(users.db));
  // Once any user exists, a second call refuses and returns a negative id.
  EXPECT_LT(createFirstAdministrator(users.db, QStringLiteral("other"), QStringLiteral("x")), 0);
  const QString stored = users.db.scalar(QStringLiteral("SELECT PASSWORD FROM Access")).toString();
  EXPECT_NE(stored, QStringLiteral("Πάσο-1"));  // never kept in clear

  LoginChecker checker(users.db);
  // The new account logs in with its name in upper case.
  ASSERT_EQ(checker.check(QStringLiteral("ΓΙΏΡΓΟΣ"), QStringLiteral("Πάσο-1")), LoginChecker::Result::Accepted);
  OperatorRights rights;
  // Loads the accepted user's rights row: the administrator gets every right.
  ASSERT_TRUE(loadOperatorRights(users.db, checker.acceptedId(), rights));
  EXPECT_TRUE(rights.isAdministrator());
  for (Right r : allRights()) EXPECT_TRUE(rights.has(r));
}

// ---- Navigation from rights ------------------------------------------------------

namespace {
// The program's pages as they join the bar.
QList<NavGroupDef> programNavigation() {
  // One page of the bar. The name builds all three object names unless item or frame overrides its
  // part.
  struct Page {
    const char* group;
    const char* name;  // "Zones": nvbItemZones, tabZones, frmZones
    Right right;
    const char* item = nullptr;   // when not the name
    const char* frame = nullptr;  // when not the name
  };
  // The table's order sets the order of groups and items on the bar.
  const Page pages[] = {
      {"Customers", "Customers", Right::Customers},  {"Status", "Status", Right::Status},
      {"Status", "Events", Right::Events},           {"Settings", "Parameters", Right::Parameters},
      {"Settings", "Times", Right::Times},           {"Settings", "Zones", Right::Zones},
      {"Settings", "Codes", Right::Codes},           {"Settings", "PGM", Right::PGM},
      {"Settings", "Phones", Right::Phones},         {"Settings", "Encoder", Right::Encoder},
      {"Settings", "GPRS", Right::GPRS},             {"Settings", "EventsPhones", Right::EventsPhones},
      {"Settings", "Download", Right::Download},     {"Peripherals", "CardReaders", Right::CardReaders},
      {"Peripherals", "Wireless", Right::Wireless},  {"Peripherals", "PowerSupplies", Right::PowerSupplies, "PowerSupply"},
      {"Modem", "Communication", Right::Communication, nullptr, "Modem"}, {"Access", "Users", Right::Users},
      {"Stations", "Stations", Right::Stations},
  };
  QList<NavPageItem> items;
  for (const Page& p : pages) {
    const QString name = QString::fromLatin1(p.name);
    // A null override falls back to the page name, for example "PowerSupply" replacing
    // "PowerSupplies" for the item only.
    const QString item = p.item ? QString::fromLatin1(p.item) : name;
    const QString frame = p.frame ? QString::fromLatin1(p.frame) : name;
    // Each entry pairs a group object name with the item, tab and frame names and the right that
    // governs the page.
    items.append({QStringLiteral("nvbGroup") + QString::fromLatin1(p.group),
                  {QStringLiteral("nvbItem") + item, QStringLiteral("tab") + name, QStringLiteral("frm") + frame,
                   p.right}});
  }
  // SystemInfo and Talvo are appended after the right-bearing pages, with no right given.
  items.append({QStringLiteral("nvbGroupStatus"),
                {QStringLiteral("nvbItemSystemInfo"), QStringLiteral("tabSystemInfo"), QStringLiteral("frmSystemInfo")}});
  items.append({QStringLiteral("nvbGroupTalvo"),
                {QStringLiteral("nvbItemTalvo"), QStringLiteral("tabTalvo"), QStringLiteral("frmTalvo")}});
  // navigationLayout merges these pages into the bar; the Templates group seen in later tests
  // comes from this step and not from the list above.
  return navigationLayout(items);
}

// Shortcut that always checks rights against the program's own bar.
NavigationVisibility navigationFor(const OperatorRights& rights) {
  return orvane::navigationFor(rights, programNavigation());
}

// Builds an operator holding every right except those in off. The id is 1 for an administrator and
// 2 otherwise.
OperatorRights operatorWithout(QList<Right> off, bool admin = false) {
  OperatorRights r;
  r.setOperator(admin ? 1 : 2, QStringLiteral("x"), admin);
  for (Right right : allRights()) r.set(right, !off.contains(right));
  return r;
}
}  // namespace

TEST(Navigation, AdministratorKeepsDesignedState) {
  // Even an administrator row with rights cleared sees everything designed.
  const NavigationVisibility v = navigationFor(operatorWithout({Right::Status, Right::Customers}, true));
  for (const NavGroupDef& g : programNavigation()) {
    // By design, the Templates and Talvo groups stay hidden even for an administrator.
    const bool hidden = g.group == QLatin1String("nvbGroupTemplates") || g.group == QLatin1String("nvbGroupTalvo");
    EXPECT_EQ(v.visible(g.group), !hidden) << g.group.toStdString();
  }
  EXPECT_TRUE(v.visible(QStringLiteral("nvbItemStatus")));
  EXPECT_TRUE(v.visible(QStringLiteral("frmCustomers")));
  // The administrator keeps these three menus.
  for (const char* m : {"mnuProgramming", "mnuComSettings", "mnuDatabase"}) EXPECT_TRUE(v.visible(QString::fromLatin1(m)));
}

// Groups appear in the order their first page names them, followed by Templates and Talvo. Items
// from the window itself follow the pages in the same group.
TEST(Navigation, PagesJoinTheirGroupsBeforeTheWindowsOwnItems) {
  const QList<NavGroupDef> bar = programNavigation();
  QStringList groups, status, templates;
  for (const NavGroupDef& g : bar) {
    groups << g.group;
    for (const NavItemDef& i : g.items) {
      if (g.group == QLatin1String("nvbGroupStatus")) status << i.item;
      if (g.group == QLatin1String("nvbGroupTemplates")) templates << i.tab;
    }
  }
  EXPECT_EQ(groups, (QStringList{"nvbGroupCustomers", "nvbGroupStatus", "nvbGroupSettings", "nvbGroupPeripherals",
                                 "nvbGroupModem", "nvbGroupAccess", "nvbGroupStations", "nvbGroupTemplates",
                                 "nvbGroupTalvo"}));
  // SystemInfo, appended after the table, lands after Status and Events.
  EXPECT_EQ(status, (QStringList{"nvbItemStatus", "nvbItemEvents", "nvbItemSystemInfo"}));
  EXPECT_EQ(templates, QStringList{"tabTemplates"});
  // A page naming no group of the bar shows no item.
  const QList<NavGroupDef> none =
      navigationLayout({{QStringLiteral("nvbGroupNone"), {QStringLiteral("nvbItemX"), QStringLiteral("tabX"), QString()}}});
  for (const NavGroupDef& g : none)
    for (const NavItemDef& i : g.items) EXPECT_NE(i.item, QStringLiteral("nvbItemX"));
}

// Without the Status right, the Status page's item and frame are hidden, and so is the whole
// Status group.
TEST(Navigation, NoStatusRightHidesWholeStatusGroup) {
  const NavigationVisibility v = navigationFor(operatorWithout({Right::Status}));
  EXPECT_FALSE(v.visible(QStringLiteral("nvbGroupStatus")));
  EXPECT_FALSE(v.visible(QStringLiteral("nvbItemStatus")));
  EXPECT_FALSE(v.visible(QStringLiteral("frmStatus")));
  // Events keeps its own visible flag even though its group is hidden.
  EXPECT_TRUE(v.visible(QStringLiteral("nvbItemEvents")));  // the item, but its group is gone
  EXPECT_TRUE(v.visible(QStringLiteral("nvbGroupSettings")));
  // Templates appear for an operator who holds that right.
  EXPECT_TRUE(v.visible(QStringLiteral("nvbGroupTemplates")));
  // This operator is not an administrator, so the three menus are hidden; the administrator test
  // shows them visible.
  for (const char* m : {"mnuProgramming", "mnuComSettings", "mnuDatabase"}) EXPECT_FALSE(v.visible(QString::fromLatin1(m)));
  EXPECT_FALSE(v.visible(QStringLiteral("nvbGroupTalvo")));
}

// A group is hidden once none of its items is visible.
TEST(Navigation, GroupsWithoutVisibleItemsDisappear) {
  const QList<Right> settings = {Right::Parameters, Right::Times, Right::Zones, Right::Codes, Right::PGM,
                                 Right::Phones, Right::Encoder, Right::GPRS, Right::EventsPhones, Right::Download};
  NavigationVisibility v = navigationFor(operatorWithout(settings));
  EXPECT_FALSE(v.visible(QStringLiteral("nvbGroupSettings")));
  EXPECT_TRUE(v.visible(QStringLiteral("nvbGroupPeripherals")));
  EXPECT_FALSE(v.visible(QStringLiteral("frmZones")));

  // Leaving just Download on is enough to keep Settings visible.
  QList<Right> oneLeft = settings;
  oneLeft.removeOne(Right::Download);
  v = navigationFor(operatorWithout(oneLeft));
  EXPECT_TRUE(v.visible(QStringLiteral("nvbGroupSettings")));

  // Turning off the three peripheral rights hides Peripherals, and turning off Users hides Access,
  // its only page.
  v = navigationFor(operatorWithout({Right::CardReaders, Right::Wireless, Right::PowerSupplies, Right::Users}));
  EXPECT_FALSE(v.visible(QStringLiteral("nvbGroupPeripherals")));
  EXPECT_FALSE(v.visible(QStringLiteral("nvbGroupAccess")));
  EXPECT_FALSE(v.visible(QStringLiteral("frmUsers")));
}

TEST(Navigation, PowerSupplyAloneKeepsOnlyThePagesThatServeIt) {
  // Builds a page with no right (nullopt) plus a kept flag that says whether it survives
  // power-supply-only mode.
  auto page = [](const char* group, const char* name, bool kept) {
    const QString n = QString::fromLatin1(name);
    return NavPageItem{QString::fromLatin1(group),
                       {QStringLiteral("nvbItem") + n, QStringLiteral("tab") + n, QStringLiteral("frm") + n,
                        std::nullopt, kept}};
  };
  // A peripheral page added beside the power supplies goes unless it says
  // it stays; the peripherals group stays for the one page kept in it.
  const QList<NavGroupDef> bar = navigationLayout({page("nvbGroupStatus", "Status", true),
                                                   page("nvbGroupStatus", "Events", false),
                                                   page("nvbGroupSettings", "Zones", false),
                                                   page("nvbGroupSettings", "Codes", false),
                                                   page("nvbGroupPeripherals", "PowerSupply", true),
                                                   page("nvbGroupPeripherals", "Sirens", false),
                                                   page("nvbGroupAccess", "Users", false)});
  // The result's order is not checked, so it is sorted before being compared.
  QStringList gone = goneForPowerSupplyAlone(bar);
  gone.sort();
  // The window's own item (the templates) is no page and stays, its group with it.
  EXPECT_EQ(gone, (QStringList{"nvbGroupAccess", "nvbGroupSettings", "nvbItemCodes", "nvbItemEvents", "nvbItemSirens",
                               "nvbItemUsers", "nvbItemZones"}));
}

// ---- Single instance -----------------------------------------------------------------

TEST(InstanceLock, SecondHolderOfSameNameIsRefused) {
  test::TempHome home;
  // The lock name is the program's file name, with the directory and any extension removed and its
  // case kept.
  EXPECT_EQ(InstanceLock::nameForProgram(QStringLiteral("/opt/x/orvane")), QStringLiteral("orvane"));
  EXPECT_EQ(InstanceLock::nameForProgram(QStringLiteral("C:/x/Orvane2.exe")), QStringLiteral("Orvane2"));
  // Both locks use the same directory, so the second sees the first's hold while first is still
  // alive.
  InstanceLock first(QStringLiteral("orvane"), home.path());
  ASSERT_TRUE(first.acquire());
  InstanceLock second(QStringLiteral("orvane"), home.path());
  EXPECT_FALSE(second.acquire());
  // A copy under another file name is not stopped.
  InstanceLock other(QStringLiteral("orvane-copy"), home.path());
  EXPECT_TRUE(other.acquire());
}
