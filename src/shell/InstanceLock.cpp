#include "shell/InstanceLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace orvane {

InstanceLock::InstanceLock(const QString& name, const QString& folder) {
  QString dir = folder;
  // The user's runtime folder when the session has one, else the user's own
  // data folder (never a folder every user can write to).
  if (dir.isEmpty() && !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (dir.isEmpty()) dir = QDir::homePath();
  m_path = QDir(dir).filePath(name + QStringLiteral(".lock"));
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire() {
  if (m_lock && m_lock->isLocked()) return true;
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  m_lock = std::make_unique<QLockFile>(m_path);
  // A lock left by a crashed copy is taken over (QLockFile checks the
  // holder's process id); a live copy keeps it.
  m_lock->setStaleLockTime(0);
  return m_lock->tryLock(0);
}

QString InstanceLock::nameForProgram(const QString& programFile) {
  return QFileInfo(programFile).completeBaseName();
}

}  // namespace orvane
