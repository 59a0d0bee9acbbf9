/*
 * Drives the update dialog as a small state machine. Showing the dialog starts a check, a newer
 * version enables Receive, and Receive downloads it; each step is reported through stateChanged
 * and through lines in the read-only memo. Both network steps run on a QThread made by
 * runInWorker, and each start is preceded by stopWorker, which cancels and joins any earlier
 * worker. A worker never touches the dialog directly: it posts results to the application object,
 * and a QPointer drops them once the dialog is gone. A shared atomic flag cancels a worker, and a
 * cancelled worker posts no result.
 */
#include "shell/ui/UUpdate.h"

#include <QApplication>
#include <QDir>
#include <QShowEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "platform/strings/StringsMenus.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

TFUpdate::TFUpdate(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FUpdate"));
  setWindowTitle(str::UpdateCaption);
  resize(426, 302);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Memo1 = ui::named(new QPlainTextEdit(this), "Memo1", str::UpdateCaption);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: teal; color: white; }"));
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  Memo1->setFont(f);
  Memo1->setMinimumHeight(245);
  layout->addWidget(Memo1, 1);
  btnReceive = ui::named(new QPushButton(str::UpdateReceive, this), "btnReceive", str::UpdateReceive);
  // Receive stays disabled until a check finds a newer version.
  btnReceive->setEnabled(false);
  layout->addWidget(btnReceive, 0, Qt::AlignHCenter);
  ProgressBar1 = ui::named(new QProgressBar(this), "ProgressBar1", str::UpdateDownloading);
  ProgressBar1->setFixedHeight(17);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  layout->addWidget(ProgressBar1);
  // Single shot, so each show arms exactly one check.
  Timer1.setSingleShot(true);
  Timer1.setInterval(1000);
  connect(&Timer1, &QTimer::timeout, this, &TFUpdate::Timer1Timer);
  connect(btnReceive, &QPushButton::clicked, this, &TFUpdate::btnReceiveClick);
}

TFUpdate::~TFUpdate() {
  // Destruction cancels and joins a running worker, then releases any wait cursor the dialog still
  // holds.
  stopWorker();
  setBusy(false);
}

void TFUpdate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show made by the program starts a new check; a show from the window system does not.
  if (!event->spontaneous()) FormShow();
}

void TFUpdate::reject() {
  stopWorker();
  setBusy(false);
  QDialog::reject();
}

void TFUpdate::setBusy(bool busy) {
  // The m_busy guard makes each override cursor set here be restored once, however often
  // setBusy(false) runs on close, destruction and results.
  if (busy == m_busy) return;
  m_busy = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

QString TFUpdate::memoText() const { return Memo1->toPlainText(); }

void TFUpdate::memo(const QStringList& lines, bool clear) {
  if (clear) Memo1->clear();
  for (const QString& l : lines) Memo1->appendPlainText(l);
}

void TFUpdate::setState(State s) {
  m_state = s;
  Q_EMIT stateChanged(s);
}

void TFUpdate::FormShow() {
  // A check or download still running from an earlier show is cancelled and joined before the new
  // check starts.
  stopWorker();
  setBusy(true);
  memo({str::UpdateChecking1, str::UpdateChecking2}, true);
  btnReceive->setEnabled(false);
  ProgressBar1->setValue(0);
  setState(State::Checking);
  // The check runs one second later, once the dialog is painted.
  Timer1.start();
}

void TFUpdate::runInWorker(std::function<void()> work) {
  m_worker = QThread::create(std::move(work));
  // The thread deletes itself after its work returns. The destroyed handler clears m_worker only
  // if it still points at this thread, so a later worker's pointer is not wiped.
  connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
  QThread* started = m_worker;
  connect(m_worker, &QObject::destroyed, this, [this, started] {
    if (m_worker == started) m_worker = nullptr;
  });
  m_worker->start();
}

void TFUpdate::stopWorker() {
  if (m_cancel) m_cancel->store(true);
  if (m_worker) {
    QThread* w = m_worker;
    m_worker = nullptr;
    // m_worker is cleared before the wait, so the later destroyed handler finds nothing to clear.
    // The wait blocks the GUI thread until the worker's check or download returns.
    w->wait();
  }
}

void TFUpdate::Timer1Timer() {
  Timer1.stop();
  stopWorker();
  m_cancel = std::make_shared<std::atomic<bool>>(false);
  QPointer<TFUpdate> self(this);
  // The worker gets copies of the settings, the version and the cancel flag rather than the
  // dialog's members, so later edits on the GUI thread do not touch what it reads.
  const UpdateSettings s = settings;
  const QString version = currentVersion;
  auto cancel = m_cancel;
  runInWorker([self, s, version, cancel] {
    const UpdateCheck result = checkForUpdate(s, version, cancel.get());
    // A cancelled check posts nothing, so a stopped worker cannot change a dialog that has moved
    // on.
    if (cancel->load()) return;
    // The result is queued to the application object's thread. The QPointer skips it if the dialog
    // was destroyed in the meantime.
    QMetaObject::invokeMethod(qApp, [self, result] {
      if (self) self->onChecked(result);
    }, Qt::QueuedConnection);
  });
}

void TFUpdate::onChecked(const UpdateCheck& result) {
  setBusy(false);
  switch (result.status) {
    case UpdateStatus::Newer:
      // The offer is kept for Receive. Only this case enables the button and sets Offering; every
      // other status ends in NothingToOffer.
      m_offer = result.info;
      btnReceive->setEnabled(true);
      ProgressBar1->setValue(0);
      memo({str::UpdateCurrent + currentVersion, str::UpdateNew + result.info.version, QString()}, true);
      memo(result.info.whatsNew, false);
      memo({QString(), str::UpdatePressReceive}, false);
      setState(State::Offering);
      return;
    case UpdateStatus::UpToDate:
      memo({str::UpdateNothingNewer}, true);
      break;
    case UpdateStatus::ConnectionFailed:
      memo({str::UpdateConnectionError}, true);
      break;
    case UpdateStatus::NotConfigured:
      memo({str::UpdateNotConfigured}, true);
      break;
    case UpdateStatus::Failed:
      memo({str::UpdateCheckFailed.arg(result.error)}, true);
      break;
  }
  setState(State::NothingToOffer);
}

void TFUpdate::btnReceiveClick() {
  // Receive acts only while an offer stands, so a second press during a download does nothing.
  if (m_state != State::Offering) return;
  // The save hook runs before the download starts.
  if (saveHook) saveHook();
  btnReceive->setEnabled(false);
  memo({QString(), str::UpdateDownloading}, false);
  ProgressBar1->setRange(0, 100);
  // Setting the bar to 1 arms it. Progress messages are ignored while the bar reads 0, the value a
  // new show, a new offer and a failed download restore.
  ProgressBar1->setValue(1);
  setBusy(true);
  setState(State::Downloading);
  stopWorker();
  m_cancel = std::make_shared<std::atomic<bool>>(false);
  QPointer<TFUpdate> self(this);
  const UpdateSettings s = settings;
  const UpdateInfo info = m_offer;
  const QString folder = downloadFolder;
  auto cancel = m_cancel;
  runInWorker([self, s, info, folder, cancel] {
    auto progress = [self](qint64 done, qint64 total) {
      QMetaObject::invokeMethod(qApp, [self, done, total] {
        // The bar moves only once the download armed it.
        if (!self || self->ProgressBar1->value() == 0 || total <= 0) return;
        // The percentage is done × 100 / total, bounded to 1..100. 512 KiB of 2 MiB gives 25, and
        // a first report of 0 bytes still shows 1.
        self->ProgressBar1->setValue(int(qBound(qint64(1), done * 100 / total, qint64(100))));
      }, Qt::QueuedConnection);
    };
    const UpdateDownload result = downloadUpdate(s, info, folder, progress, cancel.get());
    // As with the check, a cancelled download posts no result.
    if (cancel->load()) return;
    QMetaObject::invokeMethod(qApp, [self, result] {
      if (self) self->onDownloaded(result);
    }, Qt::QueuedConnection);
  });
}

void TFUpdate::onDownloaded(const UpdateDownload& result) {
  setBusy(false);
  if (!result.ok) {
    memo({str::UpdateDownloadFailed.arg(result.error)}, false);
    ProgressBar1->setValue(0);
    setState(State::DownloadFailed);
    return;
  }
  ProgressBar1->setValue(100);
  QStringList lines{str::UpdateSaved, QDir::toNativeSeparators(result.path)};
  // The verified line appears only when the download reports a verified file; the install-by-hand
  // line is always added.
  if (result.verified) lines << str::UpdateVerified;
  lines << str::UpdateInstallByHand;
  memo(lines, false);
  setState(State::Downloaded);
}

}  // namespace orvane
