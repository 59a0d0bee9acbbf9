#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <tuple>

#include "platform/ShellServices.h"

namespace orvane::test {

// The bytes of a list of values 0 to 255.
inline QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(char(v));
  return out;
}

// A private home folder for one test: ORVANE_HOME points at it while the
// object lives, so nothing a test does touches the real program's files.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  QString path() const { return m_dir.path(); }
  QString file(const QString& relative) const { return m_dir.filePath(relative); }

 private:
  QTemporaryDir m_dir;
  QByteArray m_previous;
  bool m_hadPrevious = false;
};

// Stands in for the main window while alive and records what core code asks
// of it: transfer locks, progress, status texts, record labels and the
// enabling of the data pages.
class RecordingShell : public ShellServices {
 public:
  RecordingShell() { m_previous = setShell(this); }
  ~RecordingShell() override { setShell(m_previous); }
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  void setTransferControlsEnabled(QObject* sender, bool enabled, bool connectEnabled) override {
    locks.append({sender, enabled, connectEnabled});
  }
  void setProgress(int percent) override { progress << percent; }
  void showStatusText(const QString& text) override { statusTexts << text; }
  void setRecordLabel(const QString& text) override { labels << text; }
  void setCustomerControlsEnabled(bool enabled) override { enabledCalls << enabled; }
  bool mainWindowExists() const override { return windowExists; }
  void showCustomersPage() override { ++customersPageShown; }

  QList<std::tuple<QObject*, bool, bool>> locks;
  QList<int> progress;
  QStringList statusTexts;
  QStringList labels;
  QList<bool> enabledCalls;
  bool windowExists = true;
  int customersPageShown = 0;

 private:
  ShellServices* m_previous = nullptr;
};

}  // namespace orvane::test
