#pragma once
// A settings row's stored columns: each declared column bound once to the
// member that holds it. Reading a record and the values written back are both
// made from that one list, so a row never names a column itself.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "database/Columns.h"
#include "pages/PanelFields.h"

namespace orvane {

// A column the row writes back, or one it only reads (the number that
// names a row among its customer's rows).
enum class ColumnUse { ReadWrite, ReadOnly };

namespace rowcolumns {

// How a member of type T is read from and written to its column.
template <class T>
struct Member;

template <>
struct Member<QString> {
  static void read(const QVariant& v, QString& m) { m = v.toString(); }
  static QVariant write(const QString& m, const Column& c) {
    return c.type == ColType::VarChar ? QVariant(fields::bounded(m, c.width)) : QVariant(m);
  }
  static bool fits(ColType t) { return t == ColType::VarChar || t == ColType::Memo; }
};

template <>
struct Member<bool> {
  static void read(const QVariant& v, bool& m) { m = fields::boolOf(v); }
  static QVariant write(bool m, const Column&) { return fields::boolValue(m); }
  static bool fits(ColType t) { return t == ColType::Logical; }
};

template <>
struct Member<int> {
  static void read(const QVariant& v, int& m) { m = v.toInt(); }
  static QVariant write(int m, const Column&) { return m; }
  static bool fits(ColType t) { return t == ColType::Integer || t == ColType::Word; }
};

template <>
struct Member<qint64> {
  static void read(const QVariant& v, qint64& m) { m = v.toLongLong(); }
  static QVariant write(qint64 m, const Column&) { return m; }
  static bool fits(ColType t) { return t == ColType::LargeInt; }
};

template <>
struct Member<double> {
  static void read(const QVariant& v, double& m) { m = v.toDouble(); }
  static QVariant write(double m, const Column&) { return m; }
  static bool fits(ColType t) { return t == ColType::Float; }
};

template <>
struct Member<QDate> {
  static void read(const QVariant& v, QDate& m) { m = v.toDate(); }
  static QVariant write(const QDate& m, const Column&) { return m; }
  static bool fits(ColType t) { return t == ColType::Date; }
};

// A number that may be absent (null stays null).
template <>
struct Member<QVariant> {
  static void read(const QVariant& v, QVariant& m) { m = v; }
  static QVariant write(const QVariant& m, const Column&) { return m; }
  static bool fits(ColType t) { return t == ColType::Integer || t == ColType::Word; }
};

// A flag that may be absent (null stays null).
template <>
struct Member<std::optional<bool>> {
  static void read(const QVariant& v, std::optional<bool>& m) {
    m = v.isNull() ? std::nullopt : std::optional<bool>(fields::boolOf(v));
  }
  static QVariant write(const std::optional<bool>& m, const Column&) {
    return m ? fields::boolValue(*m) : QVariant();
  }
  static bool fits(ColType t) { return t == ColType::Logical; }
};

}  // namespace rowcolumns

template <class Row>
class RowColumns {
 public:
  // `key` holds the row's key as read (it is never written).
  RowColumns(const cols::TableName& table, QVariant Row::*key) : RowColumns(table.keyText(), key) {
    m_table = table.text();
  }
  RowColumns(const QString& keyColumn, QVariant Row::*key) : m_keyColumn(keyColumn), m_key(key) {}
  // A row that does not keep its key.
  RowColumns() = default;

  // `get` gives the member of a row (const or not) as a reference.
  template <class Get>
  RowColumns& bind(const Column& column, Get get, ColumnUse use = ColumnUse::ReadWrite) {
    using T = std::remove_cvref_t<decltype(get(std::declval<Row&>()))>;
    using M = rowcolumns::Member<T>;
    Slot s{column, M::fits(column.type), [get](Row& row, const QVariant& v) { M::read(v, get(row)); }, {}};
    if (use == ColumnUse::ReadWrite)
      s.write = [get, column](const Row& row) { return M::write(get(row), column); };
    m_slots.push_back(std::move(s));
    return *this;
  }
  template <class T>
  RowColumns& bind(const Column& column, T Row::*member, ColumnUse use = ColumnUse::ReadWrite) {
    return bind(column, [member](auto& row) -> auto& { return row.*member; }, use);
  }
  // A family of columns to the elements of an array member, in order.
  template <class T, std::size_t N>
  RowColumns& bind(const ColumnSet<N>& set, std::array<T, N> Row::*member) {
    for (std::size_t k = 0; k < N; ++k) bind(set[k], [member, k](auto& row) -> auto& { return (row.*member)[k]; });
    return *this;
  }

  // The table the row is stored in; empty for one shape stored under
  // several names (the caller names the table).
  const QString& table() const { return m_table; }

  Row read(const QSqlRecord& record) const { return read(record, m_keyColumn); }
  // For one shape of table stored under several names, each with its key.
  Row read(const QSqlRecord& record, const QString& keyColumn) const {
    Row row;
    if (m_key) row.*m_key = record.value(keyColumn);
    for (const Slot& s : m_slots) s.read(row, record.value(s.name));
    return row;
  }
  // A row from values by column name (an edit's values; the key stays empty).
  Row read(const QVariantMap& values) const {
    Row row;
    for (const Slot& s : m_slots) s.read(row, values.value(s.name));
    return row;
  }
  // The columns the row writes back, by name.
  QVariantMap values(const Row& row) const {
    QVariantMap m;
    for (const Slot& s : m_slots)
      if (s.write) m.insert(s.name, s.write(row));
    return m;
  }
  // The columns `after` writes with a value other than `before`'s (null and
  // a value differ).
  QVariantMap changes(const Row& before, const Row& after) const {
    const QVariantMap a = values(before);
    QVariantMap b = values(after);
    for (auto it = b.begin(); it != b.end();) {
      const QVariant& old = a.value(it.key());
      if (old.isNull() == it.value().isNull() && old == it.value())
        it = b.erase(it);
      else
        ++it;
    }
    return b;
  }
  // The bound columns whose declared type cannot hold their member.
  QStringList mismatches() const {
    QStringList out;
    for (const Slot& s : m_slots)
      if (!s.fits) out << s.name;
    return out;
  }
  QStringList columnNames() const {
    QStringList out;
    for (const Slot& s : m_slots) out << s.name;
    return out;
  }

 private:
  struct Slot {
    Slot(const Column& c, bool f, std::function<void(Row&, const QVariant&)> r,
         std::function<QVariant(const Row&)> w)
        : name(c.text()), fits(f), read(std::move(r)), write(std::move(w)) {}
    QString name;
    bool fits;
    std::function<void(Row&, const QVariant&)> read;
    std::function<QVariant(const Row&)> write;  // empty for a column only read
  };
  QString m_table;
  QString m_keyColumn;
  QVariant Row::*m_key = nullptr;
  std::vector<Slot> m_slots;
};

}  // namespace orvane
