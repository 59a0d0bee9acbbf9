#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace orvane::test {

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

}  // namespace orvane::test
