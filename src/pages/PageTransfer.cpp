/*
 * Holds the steps shared by the page transfers. It pins the current customer and turns a
 * BlockPlace into a read or write TransferStep. It reads a customer's rows of a table through
 * DataModule1 and writes back only changed values, showing a message box on failure.
 */
#include "pages/PageTransfer.h"

#include "database/DataModule.h"
#include "link/Link.h"
#include "pages/PanelFields.h"
#include "database/Schema.h"
#include "platform/Messages.h"
#include "platform/strings/StringsZones.h"

namespace orvane {

PagePin PagePin::current(int index) {
  PagePin pin;
  pin.index = index;
  // With no open database the pin keeps its default customer id.
  if (DataModule1 && DataModule1->isOpen()) pin.customerId = DataModule1->currentCustomerId();
  return pin;
}

namespace detail {

TransferStep readStep(const BlockPlace& place, int length, int progress, const QString& caption,
                      BlockDecoder collect, bool multiPart, int partNo) {
  switch (place.kind) {
    case BlockPlace::Kind::Memory:
      // A memory place uses place.at as a 16-bit address and a page place as an 8-bit page number,
      // so only those low bits count.
      return TransferStep::readMemory(quint16(place.at), length, progress, caption, std::move(collect), multiPart,
                                      partNo);
    case BlockPlace::Kind::Page: {
      TransferStep step = TransferStep::readPage(quint8(place.at), length, progress, caption, std::move(collect),
                                                 multiPart);
      // readPage takes no part number, so it is set afterwards.
      step.partNo = partNo;
      return step;
    }
    case BlockPlace::Kind::NextPart:
      break;
  }
  // A next part is never the first part of its page.
  return TransferStep::readNextPart(length, progress, caption, std::move(collect), qMax(partNo, 2));
}

TransferStep writeStep(const BlockPlace& place, BlockEncoder encode, int progress, const QString& caption) {
  switch (place.kind) {
    case BlockPlace::Kind::Memory:
      return TransferStep::writeMemory(quint16(place.at), std::move(encode), progress, caption);
    case BlockPlace::Kind::Page:
      return TransferStep::writePage(quint8(place.at), std::move(encode), progress, caption);
    case BlockPlace::Kind::NextPart:
      break;
  }
  // Writes carry no part number; a NextPart place falls through to writeNextPart.
  return TransferStep::writeNextPart(std::move(encode), progress, caption);
}

}  // namespace detail

QString tableKey(const QString& table) {
  const TableDef* t = findTable(table);
  return t ? t->key : QString();
}

std::optional<QList<QSqlRecord>> readCustomerRows(const QString& table, qint64 customerId) {
  // No rows are returned when the database is closed, the id is negative, or the table is unknown
  // or not kept per customer.
  if (!DataModule1 || !DataModule1->isOpen() || customerId < 0) return std::nullopt;
  const TableDef* t = findTable(table);
  if (!t || !t->perCustomer) return std::nullopt;
  return DataModule1->ostrale().rows(t->name, t->key, customerId);
}

std::optional<QSqlRecord> readFirstRow(const QString& table, qint64 customerId) {
  const auto rows = readCustomerRows(table, customerId);
  if (!rows || rows->isEmpty()) return std::nullopt;
  return rows->first();
}

bool writeTableRow(const QString& table, const QVariant& key, const QVariantMap& values) {
  if (!DataModule1 || !DataModule1->isOpen()) return false;
  if (DataModule1->editRow(table, key, values)) return true;
  // The database's last error text is shown before returning false.
  reportStoreFailure(DataModule1->lastError());
  return false;
}

bool storeRowValues(const QString& table, const QVariant& key, const QVariantMap& before, const QVariantMap& after) {
  const QVariantMap values = fields::changedValues(before, after);
  // When nothing changed, this succeeds without touching the database, even when it is closed.
  if (values.isEmpty()) return true;
  return writeTableRow(table, key, values);
}

void reportStoreFailure(const QString& text) {
  QString message = str::PageStoreFailed;
  // The detail goes on its own line and is left out when empty.
  if (!text.isEmpty()) message += QStringLiteral("\n") + text;
  messageBox(message, str::ZonesErrorCaption, mb::Error);
}

}  // namespace orvane
