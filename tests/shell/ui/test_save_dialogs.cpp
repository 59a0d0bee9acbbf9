// Every place that writes a file the person names: the question before
// replacing a file is asked about the file that is written, whether the
// name was typed with its suffix or without, and "No" keeps the file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "shell/ui/UPreview.h"
#include "status/ui/UEvents.h"
#include "support/SampleEvents.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// What a person does in the save dialog and what came of it.
struct Answered {
  QStringList questions;  // the texts of the boxes asked over the dialog
  bool dialogLeftOpen = false;
};

// Types `path` into the save dialog called `dialogName` once it is up and
// confirms it; answers a question over it with `answer`; cancels the dialog
// if it is still up after that.
Answered saveAs(const char* dialogName, const QString& path, QMessageBox::StandardButton answer,
                const std::function<void()>& press) {
  Answered a;
  bool typed = false;
  QPointer<QMessageBox> answered;  // until it is gone, the dialog is still checking
  QTimer hand;
  hand.setInterval(5);
  QObject::connect(&hand, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (answered) return;
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
      answered = box;
      a.questions << box->text();
      // Queued: the box's own loop ends before the dialog goes on.
      QTimer::singleShot(0, box->button(answer), &QAbstractButton::click);
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(top);
    if (!dialog || dialog->objectName() != QLatin1String(dialogName)) return;
    if (typed) {
      a.dialogLeftOpen = true;
      dialog->reject();
      return;
    }
    typed = true;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    // Queued: the question it may ask runs a loop of its own.
    QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
  });
  hand.start();
  press();
  hand.stop();
  EXPECT_TRUE(typed) << dialogName << " never came up";
  return a;
}

struct SavePlace {
  const char* what;
  const char* dialog;
  QString suffix;
  QByteArray written;  // how the file it writes begins
  std::function<void()> press;
};

struct Case {
  const char* what;
  const char* name;  // as typed, without the suffix
  bool typedWithSuffix;
  bool exists;
  QMessageBox::StandardButton answer;
};

const Case kCases[] = {
    {"new name without the suffix", "report", false, false, QMessageBox::Yes},
    {"new name with the suffix", "report", true, false, QMessageBox::Yes},
    {"existing, typed without the suffix, Yes", "report", false, true, QMessageBox::Yes},
    {"existing, typed without the suffix, No", "report", false, true, QMessageBox::No},
    {"existing, typed with the suffix, Yes", "report", true, true, QMessageBox::Yes},
    {"existing, typed with the suffix, No", "report", true, true, QMessageBox::No},
    {"a name with a dot, new", "κ. Παπαδόπουλος", false, false, QMessageBox::Yes},
    {"a name with a dot, existing, No", "report.v1", false, true, QMessageBox::No},
};

void checkPlace(const SavePlace& place) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(place.what) + ": " + c.what);
    QTemporaryDir dir;
    const QString name = QString::fromUtf8(c.name);
    const QString file = name + QLatin1Char('.') + place.suffix;
    const QString target = dir.filePath(file);
    const QByteArray old("what was there before");
    if (c.exists) {
      QFile f(target);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(old);
    }
    const Answered a =
        saveAs(place.dialog, dir.filePath(c.typedWithSuffix ? file : name), c.answer, place.press);
    if (c.exists) {
      ASSERT_EQ(a.questions.size(), 1);
      EXPECT_TRUE(a.questions[0].contains(file)) << a.questions[0].toStdString();
    } else {
      EXPECT_TRUE(a.questions.isEmpty());
    }
    const bool kept = c.exists && c.answer == QMessageBox::No;
    // "No" leaves the dialog up, as it was, for another name.
    EXPECT_EQ(a.dialogLeftOpen, kept);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char('|')).toStdString();
    const QByteArray now = f.readAll();
    if (kept)
      EXPECT_EQ(now, old);
    else
      EXPECT_TRUE(now.startsWith(place.written)) << now.left(20).toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(name)));
  }
}

}  // namespace

TEST(SaveDialogs, ThePreviewsPdfAsksAboutTheFileItWrites) {
  TFPreview preview;
  preview.setHtml(QStringLiteral("<p>Σελίδα 1</p>"));
  checkPlace({"PDF", "SavePdfDialog", QStringLiteral("pdf"), "%PDF-", [&] { preview.btnPreviewPdfClick(); }});
}

TEST(SaveDialogs, TheEventExportAsksAboutTheFileItWrites) {
  test::TempHome home;
  test::SampleEventLog log(QStringLiteral("save-events"), 3);
  TfrmEvents page;
  page.setDatabase(&log.db);
  page.InitFrame();
  ASSERT_EQ(page.model().rowCount(), 3);
  // The export's first line, "ΣΥΜΒΑΝΤΑ ΣΥΣΤΗΜΑΤΟΣ", in the Greek code page.
  checkPlace({"event export", "SaveEventsDialog", QStringLiteral("txt"), QByteArray("\xd3\xd5\xcc\xc2\xc1\xcd\xd4\xc1"),
              [&] { page.btnSaveEventsClick(); }});
}
