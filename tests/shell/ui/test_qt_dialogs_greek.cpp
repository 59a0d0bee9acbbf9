// Qt's own dialogs that the program opens (saving a PDF or the event list,
// printing) show the Greek texts, not Qt's English ones.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/strings/StringsStatus.h"
#include "shell/ProgramLanguage.h"

using namespace orvane;

namespace {

QStringList captions(const QWidget& dialog) {
  QStringList out{dialog.windowTitle()};
  for (const QLabel* l : dialog.findChildren<QLabel*>()) out << l->text();
  for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) out << b->text();
  for (const QGroupBox* g : dialog.findChildren<QGroupBox*>()) out << g->title();
  return out;
}

}  // namespace

TEST(QtDialogsInGreek, SaveAndPrintDialogsShowTheirCaptionsInGreek) {
  QObject owner;
  installQtTranslations(&owner);
  QFileDialog save(nullptr, str::PreviewPdf, QString(), str::PreviewPdfFilter);
  save.setOption(QFileDialog::DontUseNativeDialog);
  save.setAcceptMode(QFileDialog::AcceptSave);
  QPrinter printer;
  QPrintDialog print(&printer);
  const struct {
    const QWidget* dialog;
    QStringList greek;
    QStringList english;
  } cases[] = {
      {&save,
       {QStringLiteral("Αναζήτηση σε:"), QStringLiteral("Ό&νομα αρχείου:"), QStringLiteral("Αρχεία τύπου:"),
        QStringLiteral("&Αποθήκευση"), QStringLiteral("Άκυρο")},
       {QStringLiteral("Look in:"), QStringLiteral("File &name:"), QStringLiteral("&Save"), QStringLiteral("Cancel")}},
      {&print,
       {QStringLiteral("Εκτύπωση"), QStringLiteral("Εκτυπωτής"), QStringLiteral("&Εκτύπωση"), QStringLiteral("Άκυρο")},
       {QStringLiteral("Print"), QStringLiteral("Printer"), QStringLiteral("&Print"), QStringLiteral("Cancel")}},
  };
  for (const auto& c : cases) {
    const QStringList shown = captions(*c.dialog);
    for (const QString& g : c.greek) EXPECT_TRUE(shown.contains(g)) << g.toStdString();
    for (const QString& e : c.english) EXPECT_FALSE(shown.contains(e)) << e.toStdString();
  }
}
