#pragma once
// The update dialog: checks the update server one second after it is shown,
// offers a newer version with what is new, and downloads it on request.
// The transfer runs on a worker thread; the dialog stays responsive.
#include <QDialog>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "shell/Update.h"

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace orvane {

class TFUpdate : public QDialog {
  Q_OBJECT
 public:
  enum class State { Checking, Offering, NothingToOffer, Downloading, Downloaded, DownloadFailed };

  explicit TFUpdate(QWidget* parent = nullptr);
  ~TFUpdate() override;

  // Settings and the running version (the program reads them from its
  // settings file and the build; tests set their own).
  UpdateSettings settings;
  QString currentVersion;
  // Where the download is saved.
  QString downloadFolder;
  // Commits a pending customer transaction before the download (the main
  // window's Save).
  std::function<void()> saveHook;

  void FormShow();
  void Timer1Timer();
  void btnReceiveClick();
  State state() const { return m_state; }
  QString memoText() const;
  // Closing stops a running transfer first.
  void reject() override;

  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* btnReceive = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTimer Timer1;

 Q_SIGNALS:
  void stateChanged(TFUpdate::State state);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setState(State s);
  void memo(const QStringList& lines, bool clear);
  void onChecked(const UpdateCheck& result);
  void onDownloaded(const UpdateDownload& result);
  void runInWorker(std::function<void()> work);
  void stopWorker();
  void setBusy(bool busy);

  State m_state = State::Checking;
  UpdateInfo m_offer;
  std::shared_ptr<std::atomic<bool>> m_cancel;
  QThread* m_worker = nullptr;
  bool m_busy = false;
};

}  // namespace orvane
