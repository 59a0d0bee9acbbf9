// The menu commands with more to them than a page switch, the operators
// page, the about box and the update dialog, in the real widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "UpdateServer.h"
#include "database/DataModule.h"
#include "database/Maintenance.h"
#include "database/Passwords.h"
#include "database/Schema.h"
#include "database/ui/UUsers.h"
#include "platform/AppPaths.h"
#include "platform/Messages.h"
#include "platform/SqlDatabase.h"
#include "platform/strings/StringsMenus.h"
#include "shell/ui/MenuCommands.h"
#include "shell/ui/UAbout.h"
#include "shell/ui/UMain.h"
#include "shell/ui/UUpdate.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// Polls `done` and handles queued events in slices of at most 20 ms until it holds or `ms` have
// passed (30 s by default). It returns a last check of `done`, so a condition met right at the
// deadline still counts.
bool waitFor(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A program started in a temporary home. It creates the databases, adds two operators with every
// right, starts the data module and sets the shell's rights. It can also build the main window
// with its panel and settings hooks stubbed out.
struct Program {
  test::TempHome home;
  std::unique_ptr<TDataModule1> data;
  std::unique_ptr<TFMain> window;
  // `administrator` picks operator id 1 with the administrator flag, or id 2 without it. Every
  // right is granted either way.
  explicit Program(bool administrator = true, bool withWindow = true) {
    EXPECT_TRUE(createDatabases(home.file(QStringLiteral("Databases"))));
    {
      SqlDatabase users(QStringLiteral("program-users"));
      EXPECT_TRUE(users.open(home.file(QStringLiteral("Databases/Users.ABS"))));
      for (const char* name : {"admin", "Νίκος"}) {
        // Both operators get the same password, "pw", stored only as its hash.
        QVariantMap v{{"USERNAME", QString::fromUtf8(name)}, {"PASSWORD", password::hash("pw", 1000)}};
        for (Right r : allRights()) v.insert(rightColumn(r), true);
        users.insertRow("Access", v);
      }
    }
    data = std::make_unique<TDataModule1>();
    EXPECT_TRUE(data->DataModuleCreate());
    OperatorRights rights;
    rights.setOperator(administrator ? 1 : 2, QStringLiteral("x"), administrator);
    for (Right r : allRights()) rights.set(r, true);
    shell().rights = rights;
    if (withWindow) {
      window = std::make_unique<TFMain>();
      // The window sees no connection and no busy link. Disconnecting, closing the port and saving
      // settings do nothing, so menu commands run without a panel.
      window->hooks.connected = [] { return false; };
      window->hooks.busy = [] { return false; };
      window->hooks.disconnect = [](int) {};
      window->hooks.closePort = [] {};
      window->hooks.saveSettings = [] {};
    }
  }
  // Teardown order: the window goes first, then the data module, then the shell's rights are
  // cleared so the next test starts with none.
  ~Program() {
    window.reset();
    if (data) data->DataModuleDestroy();
    shell().rights.clear();
  }
  // Opens a fresh connection on each call and returns one value. If the file will not open, it
  // returns an invalid QVariant, so the caller's comparison fails instead of reading stale data.
  QVariant users(const QString& sql) {
    SqlDatabase db(QStringLiteral("program-users-reader"));
    if (!db.open(home.file(QStringLiteral("Databases/Users.ABS")))) return {};
    return db.scalar(sql);
  }
};

TEST(AboutBox, ShowsTheBuildsVersionAndLinesTheValuesUp) {
  TFAbout about;
  about.show();
  ASSERT_TRUE(waitFor([&] { return about.isVisible(); }));
  EXPECT_EQ(about.windowTitle(), "Πληροφορίες προγράμματος");
  EXPECT_EQ(about.lblVersion1->text(), TFMain::GetFileVersionString());
  EXPECT_EQ(about.lblVersion->text(), "Έκδοση προγράμματος: ");
  EXPECT_EQ(about.lblReleaseDate1->text(), "31/1/2024");
  EXPECT_EQ(about.lblVersion1->x(), about.lblReleaseDate1->x());
  // geometry().right() is left + width − 1. The values must start one pixel past the right edge of
  // the wider caption.
  EXPECT_EQ(about.lblVersion1->x(), qMax(about.lblVersion->geometry().right(), about.lblReleaseDate->geometry().right()) + 1);
  // The header: light grey at the top, dark grey at the bottom.
  const QImage header = about.findChild<QWidget*>("PaintBox1")->grab().toImage();
  // Samples the header 3 pixels from its top and from its bottom: grey above 200 counts as light,
  // below 60 as dark.
  EXPECT_GT(qGray(header.pixel(10, 3)), 200);
  EXPECT_LT(qGray(header.pixel(10, header.height() - 3)), 60);
}

// A missing manual gives one message box and opens nothing. Once the file exists, it is handed to
// the opener with no message. If the opener then fails, there is a message again.
TEST(Manuals, AMissingManualIsReportedAndAPresentOneOpened) {
  test::TempHome home;
  ScriptedMessages boxes;
  QList<QUrl> opened;
  auto opener = [&](const QUrl& u) {
    opened << u;
    return true;
  };
  // The help folder of a fresh temporary home holds no manual yet.
  EXPECT_FALSE(menu::openManual(str::ManualUserFile, opener));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.shown()[0].text.contains("OSTRALE_User.pdf"));
  EXPECT_EQ(boxes.shown()[0].flags, 0x40010u);
  EXPECT_TRUE(opened.isEmpty());

  ASSERT_TRUE(QDir().mkpath(paths::helpDir()));
  QFile f(QDir(paths::helpDir()).filePath("OSTRALE-Installer.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Only the file's existence matters; a one-line PDF header is enough.
  f.write("%PDF-1.4\n");
  f.close();
  boxes.clear();
  EXPECT_TRUE(menu::openManual(str::ManualInstallerFile, opener));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(), "OSTRALE-Installer.pdf");
  EXPECT_EQ(boxes.count(), 0);
  // No viewer: said so.
  EXPECT_FALSE(menu::openManual(str::ManualInstallerFile, [](const QUrl&) { return false; }));
  ASSERT_EQ(boxes.count(), 1);
}

// Replaces the maintenance engine for as long as it lives and puts the previous one back on
// destruction. Compact always succeeds, repair always fails, and both count their calls.
class FakeEngine : public MaintenanceEngine {
 public:
  FakeEngine() { m_previous = setMaintenanceEngine(this); }
  ~FakeEngine() override { setMaintenanceEngine(m_previous); }
  bool compact(const QString&, QString*) override { return ++calls, true; }
  bool repair(const QString&, QString*) override { return ++calls, false; }
  int calls = 0;

 private:
  MaintenanceEngine* m_previous = nullptr;
};

// A customer edit is still pending when Compact runs. Compact must commit it, leave no transaction
// open and report success. Repair then reports failure, yet the database stays open and the edited
// name survives.
TEST(DatabaseMenu, CompactAndRepairCommitPendingEditsAndReportTheirOutcome) {
  Program p;
  const qint64 id = p.data->insertCustomer();
  ASSERT_GT(id, 0);
  ASSERT_TRUE(p.data->editRow("Customers", id, {{"LASTNAME", QStringLiteral("Παπαδόπουλος")}}));
  FakeEngine engine;
  ScriptedMessages boxes;
  // `engine` is declared after `p`, so it is destroyed first and the previous engine is back
  // before the window goes.
  p.window->menuAction("mnuDatabaseCompact")->trigger();
  EXPECT_EQ(engine.calls, 1);
  EXPECT_FALSE(p.data->ostrale().inTransaction());
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, "Η συμπίεση της βάσης δεδομένων ήταν επιτυχής.");
  boxes.clear();
  p.window->menuAction("mnuDatabaseRepair")->trigger();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, "Παρουσιάστηκε σφάλμα κατά την επισκευή της βάσης δεδομένων.");
  EXPECT_TRUE(p.data->ostrale().isOpen());
  EXPECT_EQ(p.data->currentCustomer().value("LASTNAME").toString(), "Παπαδόπουλος");
}

// For each whole-panel item, Cancel on its question keeps the customers page. Ok moves to the
// download page and asks nothing more.
TEST(WholePanelMenu, AskedOnceThenTheAccessPageAndNeverASilentNothing) {
  Program p;
  for (const char* item : {"mnuGetAll", "mnuSendAll"}) {
    SCOPED_TRACE(item);
    p.window->showTab("tabCustomers");
    {
      ScriptedMessages boxes({mb::IdCancel});
      // QAction::trigger does nothing on a disabled action, so the item is enabled by hand. It
      // stays enabled for the second trigger below.
      p.window->menuAction(item)->setEnabled(true);
      p.window->menuAction(item)->trigger();
      ASSERT_EQ(boxes.count(), 1);
      EXPECT_EQ(boxes.shown()[0].flags, 0x40031u);
      EXPECT_EQ(p.window->pagAllPages->currentWidget(), p.window->tab("tabCustomers"));
    }
    // Only the first box is answered by script; any later boxes come from the transfer itself.
    ScriptedMessages boxes({mb::IdOk});
    p.window->menuAction(item)->trigger();
    EXPECT_EQ(p.window->pagAllPages->currentWidget(), p.window->tab("tabDownload"));
    // Its navigation item is marked, in its group opened.
    auto* navItem = qobject_cast<QAbstractButton*>(p.window->navigationElement(QStringLiteral("nvbItemDownload")));
    EXPECT_TRUE(navItem->isChecked());
    EXPECT_TRUE(navItem->isVisibleTo(p.window.get()));
    // The question once, then the transfer (whose pages report a closed
    // port themselves): no second question.
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].flags, 0x40031u);
    // Every box after the first must differ from the question's flags, so the question is never
    // asked twice.
    for (int i = 1; i < boxes.count(); ++i) EXPECT_NE(boxes.shown()[i].flags, 0x40031u);
  }
}

// The administrator's row (row 0) has all its right cells disabled and the other operator's row
// enabled. The password cell shows a fixed text for both and is never editable.
TEST(OperatorsPage, AdministratorsRightsAreReadOnlyAndPasswordsNeverShown) {
  Program p(true, false);
  TfrmUsers page;
  page.InitFrame();
  OperatorsModel* m = page.model();
  ASSERT_EQ(m->rowCount(), 2);
  // Two leading columns, then 19 rights; columns 2 and 20 are the first and the last right.
  EXPECT_EQ(m->columnCount(), 2 + 19);
  EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Στοιχεία πελατών");
  EXPECT_EQ(m->headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(), "Τροφοδοτικά bus");
  for (int c = 2; c < m->columnCount(); ++c) {
    EXPECT_FALSE(m->flags(m->index(0, c)) & Qt::ItemIsEnabled) << c;
    EXPECT_TRUE(m->flags(m->index(1, c)) & Qt::ItemIsEnabled) << c;
  }
  for (int r = 0; r < 2; ++r) {
    const QString shown = m->data(m->index(r, OperatorsModel::PasswordColumn), Qt::DisplayRole).toString();
    EXPECT_EQ(shown, str::UsersPasswordSet);
    EXPECT_FALSE(m->flags(m->index(r, OperatorsModel::PasswordColumn)) & Qt::ItemIsEditable);
  }
  // Set a password through the page: stored as a hash.
  page.askPassword = [](const QString&) { return QStringLiteral("καινούργιος"); };
  // Row 1 is the non-administrator.
  page.grid()->setCurrentIndex(m->index(1, 0));
  ScriptedMessages boxes;
  page.btnSetPasswordClick();
  page.btnSaveUserClick();
  EXPECT_EQ(boxes.count(), 0);
  // Reads the second row by ACCESS_ID, the same operator as model row 1.
  const QString stored = p.users("SELECT \"PASSWORD\" FROM \"Access\" ORDER BY \"ACCESS_ID\" LIMIT 1 OFFSET 1").toString();
  EXPECT_TRUE(password::verify("καινούργιος", stored));
}

TEST(OperatorsPage, LeavingWithATickedRightAsksAndNoRestoresIt) {
  Program p(true, false);
  TfrmUsers page;
  page.InitFrame();
  OperatorsModel* m = page.model();
  // The fifth right of the non-administrator, which starts ticked like all of them.
  const QModelIndex zones = m->index(1, OperatorsModel::FirstRightColumn + 4);
  ASSERT_EQ(m->data(zones, Qt::CheckStateRole).toInt(), Qt::Checked);
  ASSERT_TRUE(m->setData(zones, Qt::Unchecked, Qt::CheckStateRole));
  {
    ScriptedMessages boxes({mb::IdNo});
    page.FrameExit();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Θέλετε να αποθηκεύσετε τις αλλαγές στα δικαιώματα των χρηστών που έχετε κάνει;");
    EXPECT_EQ(boxes.shown()[0].flags, 0x40034u);
  }
  // Answering No on leaving must put the ticked state back.
  EXPECT_EQ(m->data(zones, Qt::CheckStateRole).toInt(), Qt::Checked);
  // Ticked and saved: no question when leaving.
  ASSERT_TRUE(m->setData(zones, Qt::Unchecked, Qt::CheckStateRole));
  page.btnSaveUserClick();
  ScriptedMessages boxes;
  page.FrameExit();
  EXPECT_EQ(boxes.count(), 0);
  // After the save, the second row's ZONES column holds 0.
  EXPECT_EQ(p.users("SELECT \"ZONES\" FROM \"Access\" ORDER BY \"ACCESS_ID\" LIMIT 1 OFFSET 1").toInt(), 0);
}

class UpdateDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(root.filePath("u")));
    server = std::make_unique<tools::UpdateServer>(root.path());
    ASSERT_TRUE(server->listen());
    dialog.settings.server = server->baseUrl();
    dialog.settings.folder = "u";
    dialog.settings.controlFile = "Ostrale.inf";
    dialog.currentVersion = "1.0.0.1";
    dialog.downloadFolder = downloads.path();
    dialog.saveHook = [this] { ++saves; };
  }
  // The QFile closes as it leaves scope, so the file is complete before the dialog asks for it.
  void put(const QString& name, const QByteArray& bytes) {
    QFile f(root.filePath("u/" + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  bool reaches(TFUpdate::State s) { return waitFor([&] { return dialog.state() == s; }); }
  QTemporaryDir root, downloads;
  std::unique_ptr<tools::UpdateServer> server;
  TFUpdate dialog;
  int saves = 0;
};

// The control file names a 50000-byte archive and its SHA-256 in hex. The download must match that
// hash to be reported verified.
TEST_F(UpdateDialog, OffersANewerVersionAndSavesItsFileVerified) {
  const QByteArray payload(50000, 'z');
  put("orvane-1.0.0.2.zip", payload);
  put("Ostrale.inf", "version=1.0.0.2\nfile=orvane-1.0.0.2.zip\nsha256=" +
                         QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex() +
                         "\nwhatsnew=Διορθώσεις\n");
  dialog.show();
  // Checking starts as soon as the dialog is shown, with Receive disabled until an offer is made.
  EXPECT_EQ(dialog.state(), TFUpdate::State::Checking);
  EXPECT_TRUE(dialog.memoText().startsWith("Γίνεται έλεγχος για καινούργια έκδοση,\nΠαρακαλώ περιμένετε..."));
  EXPECT_FALSE(dialog.btnReceive->isEnabled());
  ASSERT_TRUE(reaches(TFUpdate::State::Offering)) << dialog.memoText().toStdString();
  EXPECT_TRUE(dialog.btnReceive->isEnabled());
  const QStringList lines = dialog.memoText().split('\n');
  EXPECT_EQ(lines.value(0), "Τρέχουσα έκδοση προγράμματος: 1.0.0.1");
  EXPECT_EQ(lines.value(1), "Καινούργια έκδοση προγράμματος: 1.0.0.2");
  EXPECT_EQ(lines.value(3), "Διορθώσεις");
  EXPECT_EQ(lines.value(5), "Πιέστε το πλήκτρο \"Λήψη\" για να λάβετε την νέα έκδοση.");
  dialog.btnReceive->click();
  // The save hook runs once, at the click, before the download has finished.
  EXPECT_EQ(saves, 1);
  ASSERT_TRUE(reaches(TFUpdate::State::Downloaded)) << dialog.memoText().toStdString();
  EXPECT_TRUE(dialog.memoText().contains(str::UpdateVerified));
  EXPECT_TRUE(QFile::exists(QDir(downloads.path()).filePath("orvane-1.0.0.2.zip")));
  dialog.reject();
}

// Three checks that each end in NothingToOffer with Receive disabled, but each with its own text.
// The same dialog is shown again for each case.
TEST_F(UpdateDialog, NothingNewerAFailedCheckAndNoServerEachSayTheirOwnThing) {
  struct Case {
    const char* what;
    QByteArray control;
    bool serverDown;
    QString text;
  };
  const Case cases[] = {
      {"same version", "version=1.0.0.1\nfile=a.zip\n", false, str::UpdateNothingNewer},
      {"broken control file", "<html>", false, str::UpdateCheckFailed.arg(str::UpdateBadControlFile)},
      {"no server", "version=1.0.0.2\nfile=a.zip\n", true, str::UpdateConnectionError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Ostrale.inf", c.control);
    if (c.serverDown) {
      // Takes a free local port and closes it again, so nothing is listening at the address the
      // dialog is given.
      QTcpServer probe;
      ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
      dialog.settings.server = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
      probe.close();
    }
    dialog.show();
    ASSERT_TRUE(reaches(TFUpdate::State::NothingToOffer)) << dialog.memoText().toStdString();
    EXPECT_EQ(dialog.memoText(), c.text);
    EXPECT_FALSE(dialog.btnReceive->isEnabled());
    dialog.hide();
  }
}

// The update and backup items are hidden in the built window, while About stays visible.
TEST(UpdateMenu, TheItemIsNeverVisible) {
  Program p;
  EXPECT_FALSE(p.window->menuAction("mnuUpdate")->isVisible());
  EXPECT_FALSE(p.window->menuAction("mnuDatabaseBackup")->isVisible());
  EXPECT_TRUE(p.window->menuAction("mnuAbout")->isVisible());
}

}  // namespace
