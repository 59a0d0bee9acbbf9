#pragma once
// The check for a newer version of the program and its download, for the
// update dialog. The server, its folder and the account are settings
// (section "Update Settings"); nothing is built in. The transfer uses
// libcurl: FTP by default, FTPS, HTTP or HTTPS when the server setting's
// address says so.
//
// The control file on the server is UTF-8 text of "key=value" lines:
//   version=1.0.0.2          one to four numbers of digits joined by points,
//                            compared with the running version
//   file=orvane-1.0.0.2.zip  a bare file name in the same server folder
//   sha256=<64 hex digits>   optional; the download is checked against it
//   whatsnew=<one line>      repeated, in order
// The downloaded file is saved and verified; the program never runs it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace orvane {

class IniFile;

struct UpdateSettings {
  QString server;       // "ftp://host", "https://host:8443"; a bare host means FTP
  QString folder;       // server folder of the control file and the update
  QString controlFile;  // the control file's name
  QString user;
  QString password;     // never logged
  int timeoutMs = 5000;

  // Section "Update Settings": keys "Server", "Folder" (default
  // "httpdocs/Updates/Ostrale"), "ControlFile" (default "Ostrale.inf"),
  // "User", "Password", "TimeoutMs".
  static UpdateSettings read(const IniFile& ini);
  bool configured() const { return !server.trimmed().isEmpty(); }
  // The address of a file of the server folder.
  QString url(const QString& file) const;
};

struct UpdateInfo {
  QString version;
  QString file;
  QByteArray sha256;  // raw digest; empty when the control file gives none
  QStringList whatsNew;
};

// Parses a control file; nullopt (reason in *error) when it is not one.
std::optional<UpdateInfo> parseControlFile(const QByteArray& text, QString* error = nullptr);
// -1, 0, 1 comparing dotted versions number by number (missing numbers 0);
// nullopt when either is not a dotted version.
std::optional<int> compareVersions(const QString& a, const QString& b);

// ConnectionFailed: the control file could not be fetched at all.
enum class UpdateStatus { Newer, UpToDate, ConnectionFailed, Failed, NotConfigured };

struct UpdateCheck {
  UpdateStatus status = UpdateStatus::Failed;
  UpdateInfo info;
  QString error;  // Greek reason for Failed
};

// Reads the control file and compares its version with `currentVersion`.
UpdateCheck checkForUpdate(const UpdateSettings& settings, const QString& currentVersion,
                           const std::atomic<bool>* cancel = nullptr);

struct UpdateDownload {
  bool ok = false;
  bool verified = false;  // the SHA-256 of the control file matched
  QString path;           // the saved file
  QString error;          // Greek reason
};

// Downloads the update's file into `folder` (a partial file never keeps the
// final name; a file that fails its check is removed). `progress` gets the
// bytes so far and the size (0 when unknown).
UpdateDownload downloadUpdate(const UpdateSettings& settings, const UpdateInfo& info, const QString& folder,
                              const std::function<void(qint64 done, qint64 total)>& progress = {},
                              const std::atomic<bool>* cancel = nullptr);

}  // namespace orvane
