#include "platform/ui/SaveFileDialog.h"

#include <QFileDialog>

namespace orvane {

std::optional<QString> askFileToSave(QWidget* parent, const QString& objectName, const QString& caption,
                                     const QString& filter, const QString& suffix) {
  QFileDialog dialog(parent, caption);
  dialog.setObjectName(objectName);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  dialog.setNameFilter(filter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace orvane
