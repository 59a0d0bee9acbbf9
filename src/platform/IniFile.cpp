/*
 * Keeps a settings file in memory as an ordered list of sections, each an ordered list of
 * key/value pairs, and writes it back whole. load fills the list from disk, the read methods
 * search it by case-insensitive name, and the write methods change or append in place. Nothing
 * reaches the disk until save is called. find is the shared lookup that the reads, the writes and
 * load go through.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace orvane {

IniFile::IniFile(QString path) : m_path(std::move(path)) { load(); }

bool IniFile::load() {
  m_sections.clear();
  QFile f(m_path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  const QString text = QString::fromUtf8(f.readAll());
  Section* current = nullptr;
  // Each line is trimmed, so a '\r' left over from a Windows line end is dropped as well.
  for (QString line : text.split(QLatin1Char('\n'))) {
    line = line.trimmed();
    // Lines starting with ';' are comments; they are not kept, so save writes the file without
    // them.
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      const QString name = line.mid(1, line.size() - 2);
      // A repeated section header reopens the earlier section (case ignored) instead of adding a
      // second one, so the keys of both end up in one section.
      current = find(name);
      if (!current) {
        m_sections.push_back({name, {}});
        current = &m_sections.back();
      }
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    // eq <= 0 skips lines with no '=' and lines with an empty key; key lines that come before any
    // section header are dropped.
    if (eq <= 0 || !current) continue;
    const QString key = line.left(eq).trimmed();
    // Spaces right after '=' stay part of the value, so "Key= x" reads as " x".
    const QString value = line.mid(eq + 1);
    bool replaced = false;
    for (auto& e : current->entries)
      if (e.first.compare(key, Qt::CaseInsensitive) == 0) { e.second = value; replaced = true; }
    if (!replaced) current->entries.emplace_back(key, value);
  }
  return true;
}

bool IniFile::save() const {
  // The file holds keys: readable by its owner only, and a stricter mode
  // given to an existing file is kept. The new file gets its mode before a
  // byte is written to it.
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileInfo existing(m_path);
  // The existing mode is masked to owner read/write: for example 0644 becomes 0600, and an
  // owner-read-only file stays read-only.
  const QFileDevice::Permissions mode = existing.exists() ? existing.permissions() & ownerOnly : ownerOnly;
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
  // leaves the old file as it was.
  QSaveFile f(m_path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  if (!f.setPermissions(mode)) {
    // cancelWriting discards the temporary file, so the target stays untouched.
    f.cancelWriting();
    return false;
  }
  QByteArray out;
  for (const auto& s : m_sections) {
    // Each section is followed by a blank line; names and values are written as stored, with no
    // escaping.
    out += '[' + s.name.toUtf8() + "]\n";
    for (const auto& e : s.entries) out += e.first.toUtf8() + '=' + e.second.toUtf8() + '\n';
    out += '\n';
  }
  f.write(out);
  return f.commit();
}

// The result points into m_sections, and a later push_back can reallocate that vector, so the
// pointer must not be kept past a call that adds a section.
IniFile::Section* IniFile::find(const QString& section) {
  for (auto& s : m_sections)
    if (s.name.compare(section, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

const IniFile::Section* IniFile::find(const QString& section) const {
  for (const auto& s : m_sections)
    if (s.name.compare(section, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
  if (const Section* s = find(section))
    for (const auto& e : s->entries)
      if (e.first.compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
  if (const Section* s = find(section))
    for (const auto& e : s->entries)
      if (e.first.compare(key, Qt::CaseInsensitive) == 0) return e.second;
  return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
  // An absent key reads as an empty string and therefore gives def.
  QString v = readString(section, key).trimmed();
  if (v.isEmpty()) return def;
  bool ok = false;
  int n = 0;
  // "$1F" and "0x1F" both read as 31; "12abc" fails to parse and gives def.
  if (v.startsWith(QLatin1Char('$')))
    n = v.mid(1).toInt(&ok, 16);
  else if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    n = v.mid(2).toInt(&ok, 16);
  else
    n = v.toInt(&ok, 10);
  return ok ? n : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
  // Any nonzero integer counts as true, for example "2" or "$FF"; a text such as "true" is not a
  // number and gives def.
  return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  Section* s = find(section);
  if (!s) {
    // A missing section is appended at the end, so save writes it after the existing sections.
    m_sections.push_back({section, {}});
    s = &m_sections.back();
  }
  for (auto& e : s->entries)
    if (e.first.compare(key, Qt::CaseInsensitive) == 0) { e.second = value; return; }
  // A new key goes at the end of its section.
  s->entries.emplace_back(key, value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
  writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
  writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::keys(const QString& section) const {
  QStringList r;
  if (const Section* s = find(section))
    for (const auto& e : s->entries) r << e.first;
  return r;
}

}  // namespace orvane
