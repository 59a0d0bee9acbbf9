#pragma once
// One running copy per program file and user: a lock file named after the
// program file (without folder and extension) in the user's runtime folder.
#include <QString>
#include <memory>

class QLockFile;

namespace orvane {

class InstanceLock {
 public:
  // name: the program file's base name; folder: where the lock lives (empty:
  // the user's runtime folder, else the user's home folder).
  explicit InstanceLock(const QString& name, const QString& folder = {});
  ~InstanceLock();
  // True when this process now holds the lock; false when another running
  // copy holds it or the lock cannot be made.
  bool acquire();
  QString path() const { return m_path; }

  // The lock name for a program file path: "/x/orvane" and "C:/x/orvane.exe"
  // both give "orvane".
  static QString nameForProgram(const QString& programFile);

 private:
  QString m_path;
  std::unique_ptr<QLockFile> m_lock;
};

}  // namespace orvane
