// The update check and download against a local server on 127.0.0.1.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <future>
#include <gtest/gtest.h>

#include "UpdateServer.h"
#include "platform/IniFile.h"
#include "platform/strings/StringsMenus.h"
#include "shell/Update.h"

using namespace orvane;

namespace {

// Runs a blocking call on another thread while this one serves requests.
template <class F>
auto served(F f) {
  // The blocking call gets its own thread, because the update server was made on this thread and
  // answers only while this thread processes events; running the call here would leave its
  // requests unanswered.
  auto fut = std::async(std::launch::async, f);
  QElapsedTimer t;
  t.start();
  // Waits 5 ms at a time and processes up to 20 ms of events between waits. After 60 s it stops
  // serving, and `fut.get()` then just waits for the call to end.
  while (fut.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && t.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Returns the call's result, or rethrows whatever the call threw.
  return fut.get();
}

// Each test gets a fresh served root with the update folder in it, a listening server, and
// settings pointing at that server and folder.
class Update : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder must exist before `put` writes into it; `mkpath` creates every missing level.
    ASSERT_TRUE(QDir().mkpath(root.filePath("httpdocs/Updates/Ostrale")));
    server = std::make_unique<tools::UpdateServer>(root.path());
    ASSERT_TRUE(server->listen());
    // The base URL is read after `listen`, since only then is the port known.
    settings.server = server->baseUrl();
    settings.folder = QStringLiteral("httpdocs/Updates/Ostrale");
    settings.controlFile = QStringLiteral("Ostrale.inf");
  }
  // A failed ASSERT here returns only from `put`, not from the test, so the test goes on without
  // the file.
  void put(const QString& name, const QByteArray& bytes) {
    QFile f(root.filePath("httpdocs/Updates/Ostrale/" + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir root;
  QTemporaryDir downloads;
  std::unique_ptr<tools::UpdateServer> server;
  UpdateSettings settings;
};

TEST(UpdateVersions, ComparedNumberByNumber) {
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> order;
  };
  const Case cases[] = {{"1.0.0.1", "1.0.0.2", -1}, {"1.0.0.10", "1.0.0.9", 1}, {"2", "1.9.9.9", 1},
                        {"1.0", "1.0.0.0", 0},      {"1.0.x", "1.0", std::nullopt}, {"", "1", std::nullopt},
                        {"1.2.3.4.5", "1", std::nullopt}, {"2.x", "1.0.0.1", std::nullopt},
                        {"1.0.0.1", "2.x", std::nullopt}, {"+2", "1", std::nullopt}, {"2. 1", "1", std::nullopt},
                        {"2..1", "1", std::nullopt},      {" 2.1 ", "2.1", 0}};
  for (const Case& c : cases) EXPECT_EQ(compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

// An empty ini file names no server, so the settings are not configured, yet the folder already
// has its default.
TEST(UpdateSettingsFile, NothingIsBuiltInAndABareHostMeansFtp) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("orvane.ini"));
  UpdateSettings s = UpdateSettings::read(ini);
  EXPECT_FALSE(s.configured());
  EXPECT_TRUE(s.user.isEmpty());
  EXPECT_TRUE(s.password.isEmpty());
  EXPECT_EQ(s.folder, "httpdocs/Updates/Ostrale");
  ini.writeString("Update Settings", "Server", "updates.example.org");
  ini.writeString("Update Settings", "Folder", "/a b/c/");
  s = UpdateSettings::read(ini);
  // A host without a scheme becomes ftp. The folder's outer slashes are dropped and its space is
  // percent-encoded.
  EXPECT_EQ(s.url("Ostrale.inf"), "ftp://updates.example.org/a%20b/c/Ostrale.inf");
  // Default settings report NotConfigured rather than trying any connection.
  EXPECT_EQ(checkForUpdate(UpdateSettings{}, "1.0.0.1").status, UpdateStatus::NotConfigured);
}

TEST(UpdateControlFile, RefusesWhatIsNotOne) {
  struct Case {
    QByteArray text;
    bool ok;
  };
  // 64 characters is the length of a hex SHA-256 digest; a shorter one such as "1234" is refused.
  const QByteArray sha(64, 'a');
  // Both LF and CRLF line ends pass, and whatsnew may repeat. A missing or undotted version is
  // refused, and so is a file name with a directory part or a leading dot.
  const Case cases[] = {
      {"version=1.0.0.2\nfile=orvane-1.0.0.2.zip\nwhatsnew=Νέο\nwhatsnew=Άλλο\n", true},
      {"version=1.0.0.2\r\nfile=u.zip\r\nsha256=" + sha + "\r\n", true},
      {"file=u.zip\n", false},
      {"version=abc\nfile=u.zip\n", false},
      {"version=2.x\nfile=u.zip\n", false},
      {"version=1.0.0.2\nfile=../../.bashrc\n", false},
      {"version=1.0.0.2\nfile=/etc/passwd\n", false},
      {"version=1.0.0.2\nfile=.hidden\n", false},
      {"version=1.0.0.2\nfile=u.zip\nsha256=1234\n", false},
      {"<html>not found</html>", false},
  };
  for (const Case& c : cases) {
    QString error;
    const auto info = parseControlFile(c.text, &error);
    EXPECT_EQ(info.has_value(), c.ok) << c.text.toStdString();
    if (!c.ok) {
      // Every refusal gives the same message, whatever the reason.
      EXPECT_EQ(error, str::UpdateBadControlFile);
    }
  }
  // The error pointer may be omitted. Repeated whatsnew lines are kept in their order.
  const auto info = parseControlFile("version=1.0.0.2\nfile=u.zip\nwhatsnew=Νέο\nwhatsnew=Άλλο\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->whatsNew, (QStringList{"Νέο", "Άλλο"}));
}

// Each case sets the control file, the forced status and the dropping, so nothing carries over
// from the case before.
TEST_F(Update, StatesOfTheCheck) {
  struct Case {
    const char* what;
    QByteArray control;  // empty: no control file on the server
    int forced;
    bool drop;
    UpdateStatus status;
  };
  const Case cases[] = {
      {"newer", "version=1.0.0.2\nfile=u.zip\n", 0, false, UpdateStatus::Newer},
      {"same", "version=1.0.0.1\nfile=u.zip\n", 0, false, UpdateStatus::UpToDate},
      {"older", "version=0.9\nfile=u.zip\n", 0, false, UpdateStatus::UpToDate},
      {"missing control file", {}, 0, false, UpdateStatus::Failed},
      {"server error", "version=1.0.0.2\nfile=u.zip\n", 500, false, UpdateStatus::Failed},
      {"garbage", "<html></html>", 0, false, UpdateStatus::Failed},
      {"version not dotted", "version=2.x\nfile=u.zip\n", 0, false, UpdateStatus::Failed},
      {"dropped", "version=1.0.0.2\nfile=u.zip\n", 0, true, UpdateStatus::ConnectionFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing first makes the "missing control file" case really find no file on the server.
    QFile::remove(root.filePath("httpdocs/Updates/Ostrale/Ostrale.inf"));
    if (!c.control.isEmpty()) put("Ostrale.inf", c.control);
    server->setForcedStatus(c.forced);
    server->setDropConnections(c.drop);
    const UpdateCheck r = served([this] { return checkForUpdate(settings, "1.0.0.1"); });
    EXPECT_EQ(int(r.status), int(c.status)) << r.error.toStdString();
    // A Failed check always carries a message.
    if (r.status == UpdateStatus::Failed) {
      EXPECT_FALSE(r.error.isEmpty());
    }
  }
  // The first request is the folder path under the server root, followed by the control file's
  // name.
  EXPECT_EQ(server->paths().value(0), "/httpdocs/Updates/Ostrale/Ostrale.inf");
}

// The file grows to about 4 MiB of whatsnew lines. No what's-new text comes back, so nothing of it
// was parsed.
TEST_F(Update, AControlFileFarLongerThanAnyIsRefusedUnread) {
  // A server that sends on and on: the check stops reading and fails.
  QByteArray huge = "version=1.0.0.2\nfile=u.zip\n";
  while (huge.size() < 4 * 1024 * 1024) huge += "whatsnew=" + QByteArray(1000, 'x') + "\n";
  put("Ostrale.inf", huge);
  const UpdateCheck r = served([this] { return checkForUpdate(settings, "1.0.0.1"); });
  EXPECT_EQ(r.status, UpdateStatus::Failed);
  EXPECT_TRUE(r.info.whatsNew.isEmpty());
}

// Whatever keeps the control file from coming, the dialog's own Greek text
// is the reason, never the transfer library's English.
TEST_F(Update, AControlFileThatCannotBeFetchedIsAConnectionFailure) {
  // A port that was open a moment ago and is now closed refuses the connection. The gopher scheme
  // is not fetched at all, and both end in the same ConnectionFailed.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const QString closedPort = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
  probe.close();
  for (const QString& address : {closedPort, QStringLiteral("gopher://127.0.0.1")}) {
    settings.server = address;
    const UpdateCheck r = served([this] { return checkForUpdate(settings, "1.0.0.1"); });
    EXPECT_EQ(r.status, UpdateStatus::ConnectionFailed) << address.toStdString();
    EXPECT_EQ(r.error, str::UpdateConnectionError);
  }
}

// Once the server has an account, a wrong password is a Failed check, not a connection failure;
// the right one goes through.
TEST_F(Update, TheAccountIsSentAndAWrongOneRefused) {
  put("Ostrale.inf", "version=1.0.0.2\nfile=u.zip\n");
  server->setAccount("installer", "ab1234");
  settings.user = "installer";
  settings.password = "wrong";
  EXPECT_EQ(served([this] { return checkForUpdate(settings, "1.0.0.1"); }).status, UpdateStatus::Failed);
  settings.password = "ab1234";
  EXPECT_EQ(served([this] { return checkForUpdate(settings, "1.0.0.1"); }).status, UpdateStatus::Newer);
}

TEST_F(Update, TheDownloadIsSavedVerifiedAndNeverExecutable) {
  const QByteArray payload(200000, 'u');
  put("u.zip", payload);
  const QByteArray good = QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
  // The control file's digest is hex, while `UpdateInfo` holds the raw 32 bytes, hence `fromHex`.
  UpdateInfo info{"1.0.0.2", "u.zip", QByteArray::fromHex(good), {}};
  QList<qint64> seen;
  const UpdateDownload ok = served([&] {
    return downloadUpdate(settings, info, downloads.path(), [&](qint64 done, qint64) { seen << done; });
  });
  ASSERT_TRUE(ok.ok) << ok.error.toStdString();
  EXPECT_TRUE(ok.verified);
  EXPECT_EQ(ok.path, QDir(downloads.path()).filePath("u.zip"));
  QFile saved(ok.path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), payload);
  // The saved update must not carry execute permission.
  EXPECT_FALSE(QFileInfo(ok.path).isExecutable());
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_GT(seen.last(), 0);
  // The last progress value is more than zero and never past the file's size.
  EXPECT_LE(seen.last(), payload.size());

  // A file whose digest differs is a failure and is not kept.
  info.sha256 = QByteArray(32, '\0');
  // The good file is removed first, so the empty folder checked below shows that the bad download
  // left nothing.
  QFile::remove(ok.path);
  const UpdateDownload bad = served([&] { return downloadUpdate(settings, info, downloads.path()); });
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, str::UpdateChecksumMismatch);
  EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty());

  // Without a digest the file is saved, unverified.
  info.sha256.clear();
  // With no digest there is nothing to verify, so the file is kept but reported unverified.
  const UpdateDownload plain = served([&] { return downloadUpdate(settings, info, downloads.path()); });
  EXPECT_TRUE(plain.ok);
  EXPECT_FALSE(plain.verified);

  // A file the server does not have.
  info.file = "missing.zip";
  const UpdateDownload missing = served([&] { return downloadUpdate(settings, info, downloads.path()); });
  EXPECT_FALSE(missing.ok);
  // A failed download leaves neither the file nor its `.part` name behind.
  EXPECT_FALSE(QFile::exists(QDir(downloads.path()).filePath("missing.zip")));
  EXPECT_FALSE(QFile::exists(QDir(downloads.path()).filePath("missing.zip.part")));
  // An unfetchable server gives the download's own connection message, not the one the check uses.
  settings.server = QStringLiteral("gopher://127.0.0.1");
  EXPECT_EQ(served([&] { return downloadUpdate(settings, info, downloads.path()); }).error,
            str::UpdateDownloadConnection);
}

}  // namespace
