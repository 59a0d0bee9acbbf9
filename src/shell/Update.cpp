/*
 * Fetches the update server's control file and the update file over libcurl, for checkForUpdate
 * and downloadUpdate. Each caller builds a Transfer: its sink takes every received chunk (the
 * control file goes into memory up to 64 KiB, the update goes into a ".part" file while being
 * hashed), and its cancel flag and progress hook are read by curl's progress callback. fetch runs
 * one easy handle per call and returns curl's code, the server's response and the library's text.
 * parseControlFile and compareVersions turn the control file into an UpdateInfo and a verdict, and
 * downloadUpdate needs an UpdateInfo whose file name passes safeFileName.
 */
#include "shell/Update.h"

#include <curl/curl.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>
#include <mutex>

#include "platform/IniFile.h"
#include "platform/strings/StringsMenus.h"

namespace orvane {

Q_LOGGING_CATEGORY(lcUpdate, "orvane.shell.update")

namespace {

const QString kSection = QStringLiteral("Update Settings");
// 65536 bytes; when the sink refuses a chunk past this, curl ends with CURLE_WRITE_ERROR, which
// checkForUpdate reports as a bad control file.
constexpr qint64 kMaxControlFile = 64 * 1024;

// curl_global_init must run once before any handle exists; call_once keeps two first fetches on
// different threads from both running it.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Passed to both callbacks as their user pointer, so it must outlive the fetch that uses it; a
// null cancel means the transfer cannot be cancelled.
struct Transfer {
  std::function<bool(const char*, size_t)> sink;
  std::function<void(qint64, qint64)> progress;
  const std::atomic<bool>* cancel = nullptr;
};

// The chunk is size*count bytes; when the sink answers false for a 10-byte chunk, 0 is returned.
size_t writeCallback(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  return t->sink(data, n) ? n : 0;  // a short count aborts the transfer
}

// A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK. Progress is reported only once
// bytes have arrived, and total is 0 while the size is unknown. The upload counts are ignored.
int progressCallback(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->cancel && t->cancel->load()) return 1;
  if (t->progress && done > 0) t->progress(qint64(done), qint64(total));
  return 0;
}

struct Fetched {
  CURLcode code = CURLE_OK;
  long response = 0;
  QString curlText;
};

Fetched fetch(const UpdateSettings& s, const QString& url, Transfer& transfer) {
  globalInit();
  Fetched out;
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.code = CURLE_FAILED_INIT;
    return out;
  }
  char errorText[CURL_ERROR_SIZE] = {0};
  const QByteArray address = url.toUtf8();
  const QByteArray user = s.user.toUtf8();
  const QByteArray pass = s.password.toUtf8();
  curl_easy_setopt(curl, CURLOPT_URL, address.constData());
  // Only these four schemes are allowed, and redirects are not followed, so the address stays the
  // one built from the settings.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl's time-outs from using signals, which threaded callers need.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(s.timeoutMs));
  // A server that stops sending for the time-out ends the transfer.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // In whole seconds, at least 1: 5000 ms gives 5 s, and 500 ms gives 0, raised to 1 s.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(qMax(1, s.timeoutMs / 1000)));
  curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  if (!s.user.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
  }
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeCallback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  out.code = curl_easy_perform(curl);
  // Read even after a failure; it stays 0 when no server answered.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.response);
  // The error buffer's detailed text is preferred, with curl's generic text for the code as the
  // fallback.
  out.curlText = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(out.code));
  curl_easy_cleanup(curl);
  // The account's password never reaches the log.
  qCInfo(lcUpdate) << "fetch" << QUrl(url).toString(QUrl::RemoveUserInfo) << "result" << int(out.code) << out.response
                   << out.curlText;
  return out;
}

// An HTTP answer outside 2xx (FTP answers are reported by the code).
bool serverRefused(const Fetched& f, const QString& url) {
  // An FTP address is never refused here, whatever its reply code (for example 226).
  return url.startsWith(QLatin1String("http"), Qt::CaseInsensitive) && (f.response < 200 || f.response >= 300);
}

bool safeFileName(const QString& name) {
  // The name starts with a letter or digit and is at most 128 characters, with no slash or blank;
  // "a..zip" still fails on the ".." test.
  static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$"));
  return ok.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

// The numbers of a dotted version ("1.0.0.2"): one to four parts of ASCII
// digits only; nullopt for anything else ("2.x", "1..2", "+1", "1. 2").
std::optional<QList<uint>> versionNumbers(const QString& v) {
  // At most nine digits per part, so toUInt cannot overflow: 999999999 fits in a uint. " 1.2 "
  // passes after trimming.
  static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
  const QString text = v.trimmed();
  if (!form.match(text).hasMatch()) return std::nullopt;
  QList<uint> numbers;
  for (const QString& part : text.split(QLatin1Char('.'))) numbers << part.toUInt();
  return numbers;
}

}  // namespace

UpdateSettings UpdateSettings::read(const IniFile& ini) {
  UpdateSettings s;
  s.server = ini.readString(kSection, QStringLiteral("Server")).trimmed();
  s.folder = ini.readString(kSection, QStringLiteral("Folder"), QStringLiteral("httpdocs/Updates/Ostrale")).trimmed();
  s.controlFile = ini.readString(kSection, QStringLiteral("ControlFile"), QStringLiteral("Ostrale.inf")).trimmed();
  s.user = ini.readString(kSection, QStringLiteral("User"));
  s.password = ini.readString(kSection, QStringLiteral("Password"));
  // Clamped to 500..120000 ms: a setting of 100 gives 500.
  s.timeoutMs = qBound(500, ini.readInteger(kSection, QStringLiteral("TimeoutMs"), 5000), 120000);
  return s;
}

QString UpdateSettings::url(const QString& file) const {
  QString base = server.trimmed();
  if (!base.contains(QLatin1String("://"))) base = QStringLiteral("ftp://") + base;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  QString path = folder.trimmed();
  while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  QStringList parts;
  // Each segment is encoded on its own, so the folder's slashes stay separators, while a slash
  // inside the file name would be encoded.
  for (const QString& p : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    parts << QString::fromUtf8(QUrl::toPercentEncoding(p));
  parts << QString::fromUtf8(QUrl::toPercentEncoding(file));
  return base + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

std::optional<int> compareVersions(const QString& a, const QString& b) {
  // Both are read whole before any number is compared.
  const auto pa = versionNumbers(a), pb = versionNumbers(b);
  if (!pa || !pb) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    const uint x = i < pa->size() ? pa->at(i) : 0;
    const uint y = i < pb->size() ? pb->at(i) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Lines are split on '\n' and a trailing '\r' is dropped. Blank lines and lines starting with '#'
// are skipped, unknown keys are ignored, a repeated key overwrites the earlier one, and whatsnew
// values keep their blanks.
std::optional<UpdateInfo> parseControlFile(const QByteArray& text, QString* error) {
  auto bad = [error]() -> std::optional<UpdateInfo> {
    if (error) *error = str::UpdateBadControlFile;
    return std::nullopt;
  };
  UpdateInfo info;
  const QString all = QString::fromUtf8(text);
  for (QString line : all.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Rejects a line with no '=' or one that starts with '='.
    if (eq <= 0) return bad();
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1);
    if (key == QLatin1String("version")) {
      info.version = value.trimmed();
    } else if (key == QLatin1String("file")) {
      info.file = value.trimmed();
    } else if (key == QLatin1String("sha256")) {
      const QByteArray hex = value.trimmed().toLatin1();
      static const QRegularExpression hex64(QStringLiteral("^[0-9A-Fa-f]{64}$"));
      if (!hex64.match(QString::fromLatin1(hex)).hasMatch()) return bad();
      info.sha256 = QByteArray::fromHex(hex);
    } else if (key == QLatin1String("whatsnew")) {
      info.whatsNew << value;
    }
  }
  // The comparison with "0" serves only to prove the version is a dotted version; the file must
  // also pass safeFileName.
  if (!compareVersions(info.version, QStringLiteral("0")) || info.version.isEmpty() || !safeFileName(info.file))
    return bad();
  return info;
}

// Every failure returns early with a reason in error. The status stays Failed unless the settings
// are missing, the fetch failed, or a version comparison succeeded.
UpdateCheck checkForUpdate(const UpdateSettings& settings, const QString& currentVersion,
                           const std::atomic<bool>* cancel) {
  UpdateCheck out;
  if (!settings.configured()) {
    out.status = UpdateStatus::NotConfigured;
    out.error = str::UpdateNotConfigured;
    return out;
  }
  QByteArray body;
  Transfer t;
  t.cancel = cancel;
  t.sink = [&body](const char* data, size_t n) {
    if (body.size() + qint64(n) > kMaxControlFile) return false;
    body.append(data, qsizetype(n));
    return true;
  };
  const QString url = settings.url(settings.controlFile);
  const Fetched f = fetch(settings, url, t);
  // The status stays Failed here, not ConnectionFailed, because the server did answer.
  if (f.code == CURLE_WRITE_ERROR) {  // a control file too long to be one
    out.error = str::UpdateBadControlFile;
    return out;
  }
  if (f.code != CURLE_OK) {
    // Whatever kept the control file from coming, the operator reads the
    // dialog's own text; the library's words go to the log only.
    out.status = UpdateStatus::ConnectionFailed;
    out.error = str::UpdateConnectionError;
    return out;
  }
  if (serverRefused(f, url)) {
    out.error = str::UpdateServerAnswer.arg(f.response);
    return out;
  }
  const auto info = parseControlFile(body, &out.error);
  if (!info) return out;
  // The control file's version was already validated, so nullopt here means currentVersion is not
  // a dotted version.
  const auto order = compareVersions(currentVersion, info->version);
  if (!order) {
    out.error = str::UpdateBadControlFile;
    return out;
  }
  out.info = *info;
  // A server version equal to or older than the running one counts as UpToDate.
  out.status = *order < 0 ? UpdateStatus::Newer : UpdateStatus::UpToDate;
  return out;
}

UpdateDownload downloadUpdate(const UpdateSettings& settings, const UpdateInfo& info, const QString& folder,
                              const std::function<void(qint64, qint64)>& progress, const std::atomic<bool>* cancel) {
  UpdateDownload out;
  if (!safeFileName(info.file)) {
    out.error = str::UpdateBadControlFile;
    return out;
  }
  QDir().mkpath(folder);
  const QString finalPath = QDir(folder).filePath(info.file);
  const QString partPath = finalPath + QStringLiteral(".part");
  // Truncate makes sure a partial file left by an earlier attempt is overwritten.
  QFile file(partPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    out.error = str::UpdateCannotSave.arg(QDir::toNativeSeparators(partPath));
    return out;
  }
  QCryptographicHash sha(QCryptographicHash::Sha256);
  Transfer t;
  t.cancel = cancel;
  t.progress = progress;
  // Each chunk is hashed and then written; a short write makes curl stop with CURLE_WRITE_ERROR.
  t.sink = [&](const char* data, size_t n) {
    sha.addData(QByteArrayView(data, qsizetype(n)));
    return file.write(data, qint64(n)) == qint64(n);
  };
  const QString url = settings.url(info.file);
  const Fetched f = fetch(settings, url, t);
  // Closed before any remove or rename of the file.
  file.close();
  auto fail = [&](const QString& reason) {
    QFile::remove(partPath);
    out.error = reason;
    return out;
  };
  if (f.code == CURLE_WRITE_ERROR) return fail(str::UpdateCannotSave.arg(partPath));
  // A cancel also lands here, because curl then returns CURLE_ABORTED_BY_CALLBACK.
  if (f.code != CURLE_OK) return fail(str::UpdateDownloadConnection);
  if (serverRefused(f, url)) return fail(str::UpdateServerAnswer.arg(f.response));
  // Without a digest in the control file the download still succeeds, but verified stays false.
  if (!info.sha256.isEmpty()) {
    if (sha.result() != info.sha256) return fail(str::UpdateChecksumMismatch);
    out.verified = true;
  }
  // QFile::rename does not overwrite, so an older file of that name is removed first.
  QFile::remove(finalPath);
  if (!QFile::rename(partPath, finalPath)) return fail(str::UpdateCannotSave.arg(finalPath));
  // Saved as data: no execute permission.
  QFile::setPermissions(finalPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  out.ok = true;
  out.path = finalPath;
  return out;
}

}  // namespace orvane
