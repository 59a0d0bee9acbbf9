#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvane {

// A plain Windows-style settings file: "[Section]" lines and "Key=Value"
// lines, UTF-8. Section and key names are kept exactly as written (spaces
// included), lookups ignore ASCII case as Windows settings files do, Booleans
// are written as 1/0, and saving rewrites the whole file so sections that
// were not touched survive unchanged.
class IniFile {
 public:
  explicit IniFile(QString path);

  // Re-reads the file; a missing file is an empty settings file.
  bool load();
  // Writes atomically; false when the file cannot be written.
  bool save() const;

  QString path() const { return m_path; }
  bool hasKey(const QString& section, const QString& key) const;
  QString readString(const QString& section, const QString& key, const QString& def = {}) const;
  int readInteger(const QString& section, const QString& key, int def) const;
  bool readBool(const QString& section, const QString& key, bool def) const;

  void writeString(const QString& section, const QString& key, const QString& value);
  void writeInteger(const QString& section, const QString& key, int value);
  void writeBool(const QString& section, const QString& key, bool value);
  QStringList keys(const QString& section) const;

 private:
  struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> entries;
  };
  Section* find(const QString& section);
  const Section* find(const QString& section) const;

  QString m_path;
  std::vector<Section> m_sections;
};

}  // namespace orvane
