#include "platform/ui/SaveFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace orvane {

namespace {

// Qt's save dialog adds its default suffix only to a name without any dot
// ("report" but not "report.v1"); this one adds it to every name that does
// not end in it, before the dialog checks the file and asks about
// replacing it.
class SuffixedSaveDialog : public QFileDialog {
 public:
  SuffixedSaveDialog(QWidget* parent, const QString& caption, const QString& suffix)
      : QFileDialog(parent, caption), m_suffix(QLatin1Char('.') + suffix) {}

 protected:
  void accept() override {
    // The name is taken from the typed text, which selectFile() leaves as
    // it is while it has the focus: the suffix goes onto the text itself.
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QStringList chosen = selectedFiles();
    if (name && chosen.size() == 1) {
      const QString& path = chosen.constFirst();
      const QFileInfo info(path);
      if (!info.isDir() && !info.fileName().isEmpty() && !path.endsWith(m_suffix, Qt::CaseInsensitive))
        name->setText(name->text() + m_suffix);
    }
    QFileDialog::accept();
  }

 private:
  QString m_suffix;
};

}  // namespace

std::optional<QString> askFileToSave(QWidget* parent, const QString& objectName, const QString& caption,
                                     const QString& filter, const QString& suffix) {
  SuffixedSaveDialog dialog(parent, caption, suffix);
  dialog.setObjectName(objectName);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  dialog.setNameFilter(filter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace orvane
