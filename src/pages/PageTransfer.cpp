#include "pages/PageTransfer.h"

#include "database/DataModule.h"
#include "database/Schema.h"
#include "platform/Messages.h"
#include "platform/Strings.h"

namespace orvane {

PagePin PagePin::current(int index) {
  PagePin pin;
  pin.index = index;
  if (DataModule1 && DataModule1->isOpen()) pin.customerId = DataModule1->currentCustomerId();
  return pin;
}

QString tableKey(const QString& table) {
  const TableDef* t = findTable(table);
  return t ? t->key : QString();
}

std::optional<QList<QSqlRecord>> readCustomerRows(const QString& table, qint64 customerId) {
  if (!DataModule1 || !DataModule1->isOpen() || customerId < 0) return std::nullopt;
  const TableDef* t = findTable(table);
  if (!t || !t->perCustomer) return std::nullopt;
  return DataModule1->ostrale().rows(t->name, t->key, customerId);
}

bool writeTableRow(const QString& table, const QVariant& key, const QVariantMap& values) {
  if (!DataModule1 || !DataModule1->isOpen()) return false;
  if (DataModule1->editRow(table, key, values)) return true;
  reportStoreFailure(DataModule1->lastError());
  return false;
}

void reportStoreFailure(const QString& text) {
  QString message = str::PageStoreFailed;
  if (!text.isEmpty()) message += QStringLiteral("\n") + text;
  messageBox(message, str::ZonesErrorCaption, mb::Error);
}

}  // namespace orvane
