/*
 * Gathers the table descriptions that static registrations supply and hands them out sorted by
 * place. The describe functions run on the first call to customerTables(), and their result is
 * cached from then on, so a registration made after that call is never seen. tableSteps() groups
 * the cached tables into steps by whichever percent its caller chooses.
 */
#include "database/CustomerTable.h"

#include <QSet>
#include <algorithm>

#include "database/DatabaseLog.h"

namespace orvane {

namespace {

QStringList namesOf(const std::vector<Column>& columns) {
  QStringList out;
  for (const Column& c : columns) out << c.text();
  return out;
}

// Filled while the program's static objects are made, before main().
std::vector<CustomerTableRegistration::Describe>& registrations() {
  static std::vector<CustomerTableRegistration::Describe> all;
  return all;
}

}  // namespace

UpgradeAddition UpgradeAddition::together(int order, const std::vector<Column>& columns) {
  return {order, Kind::Columns, namesOf(columns), {}};
}

UpgradeAddition UpgradeAddition::each(int order, const std::vector<Column>& columns) {
  return {order, Kind::EachColumn, namesOf(columns), {}};
}

CustomerTableRegistration::CustomerTableRegistration(Describe describe) { registrations().push_back(describe); }

const QList<CustomerTable>& customerTables() {
  static const QList<CustomerTable> all = [] {
    QList<CustomerTable> out;
    for (auto describe : registrations()) out += describe();
    // The sort is stable, so tables sharing a place keep their registration order.
    std::stable_sort(out.begin(), out.end(),
                     [](const CustomerTable& a, const CustomerTable& b) { return a.place < b.place; });
    QSet<QString> names;
    QSet<int> places;
    for (const CustomerTable& t : out) {
      // Names are compared case-insensitively; a duplicate name or place is only logged and stays
      // in the list.
      if (names.contains(t.name.toUpper()) || places.contains(t.place))
        qCWarning(lcDatabase) << "table" << t.name << "shares its name or its place" << t.place << "with another";
      names.insert(t.name.toUpper());
      places.insert(t.place);
    }
    return out;
  }();
  return all;
}

QList<TableStep> tableSteps(int (*percent)(const CustomerTable&)) {
  QList<const CustomerTable*> byPercent;
  // The pointers stay valid because the cached list is never changed after it is built.
  for (const CustomerTable& t : customerTables()) byPercent << &t;
  // The sort is stable, so each step keeps place order. For example, percents 10, 5, 10 at places
  // 1, 2, 3 give step 5 with [2] and step 10 with [1, 3].
  std::stable_sort(byPercent.begin(), byPercent.end(),
                   [percent](const CustomerTable* a, const CustomerTable* b) { return percent(*a) < percent(*b); });
  QList<TableStep> steps;
  for (const CustomerTable* t : byPercent) {
    // Because the list is sorted, equal percents are adjacent, so a change of percent starts a new
    // step.
    if (steps.isEmpty() || steps.last().percent != percent(*t)) steps.append(TableStep{percent(*t), {}});
    steps.last().tables << t;
  }
  return steps;
}

}  // namespace orvane
