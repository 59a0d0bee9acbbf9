// Qt's own dialogs that the program opens (saving a PDF or the event list,
// printing) and the edit menus of its fields show the Greek texts, not Qt's
// English ones.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>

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

// Every entry of a menu and of its submenus, as "caption" with the shortcut
// text that follows a tab left out (a key such as "Ctrl+Z" reads as Qt has it).
void collectEntries(const QMenu* menu, QStringList* out) {
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    *out << a->text().section(QLatin1Char('\t'), 0, 0);
    if (a->menu()) collectEntries(a->menu(), out);
  }
}

// The entries of the menu a right-click on `field` opens (on its viewport,
// for a note): the menu is read when it shows, then closed.
QStringList contextMenuEntries(QWidget* field) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) field = area->viewport();
  struct Reader : QObject {
    QStringList entries;
    bool seen = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* menu = qobject_cast<QMenu*>(o);
      if (menu && e->type() == QEvent::Show && !qobject_cast<QMenu*>(menu->parentWidget())) {
        seen = true;
        collectEntries(menu, &entries);
        QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
      }
      return false;
    }
  } reader;
  qApp->installEventFilter(&reader);
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
  QCoreApplication::sendEvent(field, &click);
  qApp->removeEventFilter(&reader);
  EXPECT_TRUE(reader.seen) << field->metaObject()->className();
  return reader.entries;
}

}  // namespace

// A right-click on a number box, a date box, a text field or a note shows
// its edit menu in Greek, every entry of it (only a shortcut's keys keep
// their Latin letters).
TEST(QtDialogsInGreek, EveryEntryOfAFieldsEditMenuIsGreek) {
  QObject owner;
  installQtTranslations(&owner);
  QWidget window;
  auto* number = new QSpinBox(&window);
  number->setRange(0, 99);
  number->setValue(5);
  auto* decimal = new QDoubleSpinBox(&window);
  decimal->setValue(1.5);
  auto* date = new QDateEdit(&window);
  auto* text = new QLineEdit(QStringLiteral("12"), &window);
  auto* shown = new QLineEdit(QStringLiteral("12"), &window);
  shown->setReadOnly(true);
  auto* notes = new QPlainTextEdit(QStringLiteral("12"), &window);
  auto* rich = new QTextEdit(&window);
  window.show();
  const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  const struct {
    QWidget* field;
    const char* what;
    QStringList has;
  } cases[] = {
      {number, "number box", {QStringLiteral("Επι&λογή όλων"), QStringLiteral("&Βήμα πάνω"), QStringLiteral("Βήμα κά&τω")}},
      {decimal, "decimal box", {QStringLiteral("&Βήμα πάνω"), QStringLiteral("Βήμα κά&τω")}},
      {date, "date box", {QStringLiteral("Επι&λογή όλων"), QStringLiteral("Βήμα κά&τω")}},
      {text, "text field", {QStringLiteral("Επιλογή όλων"), QStringLiteral("&Επικόλληση")}},
      {shown, "read-only text field", {QStringLiteral("Αντι&γραφή"), QStringLiteral("Επιλογή όλων")}},
      {notes, "note", {QStringLiteral("Επιλογή όλων"), QStringLiteral("Διαγραφή")}},
      {rich, "text box", {QStringLiteral("Επιλογή όλων"), QStringLiteral("&Αναίρεση")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList entries = contextMenuEntries(c.field);
    EXPECT_FALSE(entries.isEmpty());
    for (const QString& entry : entries) EXPECT_FALSE(entry.contains(latin)) << entry.toStdString();
    for (const QString& want : c.has) EXPECT_TRUE(entries.contains(want)) << want.toStdString();
  }
}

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
