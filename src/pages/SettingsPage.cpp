/*
 * Shows the settings pages' shared error boxes and wraps reads of customer rows. Each failed read
 * shows the read-failure box before returning nullopt, so callers only have to pass the nullopt
 * on.
 */
#include "pages/SettingsPage.h"

#include "link/Link.h"
#include "platform/Messages.h"
#include "platform/strings/StringsSettings.h"

namespace orvane {

namespace {
void showReadFailure() { messageBox(str::SettingsReadFailed, str::SettingsErrorCaption, mb::Error); }
}  // namespace

TransferResult SettingsPageCore::refuse(const QString& text, const QString& caption) {
  messageBox(text, caption, mb::Error);
  return TransferResult::Failed;
}

std::optional<QSqlRecord> readSingleRow(const QString& table, qint64 customerId) {
  const auto row = readFirstRow(table, customerId);
  if (!row) showReadFailure();
  return row;
}

std::optional<QList<QSqlRecord>> readRows(const QString& table, qint64 customerId, int count) {
  auto rows = readCustomerRows(table, customerId);
  if (!rows || rows->isEmpty()) {
    showReadFailure();
    return std::nullopt;
  }
  // Extra rows are dropped from the end. For example, 70 rows read with count 64 return the first
  // 64.
  if (rows->size() > count) rows->resize(count);
  return rows;
}

}  // namespace orvane
