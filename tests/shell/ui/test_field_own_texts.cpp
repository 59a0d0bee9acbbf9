// A field's own text in the whole main window against a simulated panel: a
// text the page refuses is never stored, however the edit ended, and what
// the program puts into a field (a Get's values) is what a refused edit
// falls back to.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/SqlDatabase.h"
#include "pages/ui/UEncoder.h"
#include "peripherals/ui/UDownload.h"
#include "peripherals/ui/UGPRS.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldEntry.h"
#include "platform/strings/StringsCommunicator.h"
#include "platform/strings/StringsSettings.h"
#include "shell/ui/UMain.h"
#include "shell/ui/WindowFixture.h"

using namespace orvane;

namespace {

// The main window with one customer, connected to the simulated panel, the
// focus in it.
struct ConnectedWindow : test::WindowOnPanel {
  ConnectedWindow() : WindowOnPanel(test::operatorWith(2, QStringLiteral("installer"), false, test::everyRight())) {
    link().Connect();
    EXPECT_TRUE(link().connected());
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    boxes.clear();
  }
  // What the customer database holds once committed, read beside the program.
  // (The first customer's row unless another is named.)
  QString stored(const QString& table, const QString& column, qint64 customer = -1) {
    SqlDatabase reader(QStringLiteral("own-texts-reader"));
    EXPECT_TRUE(reader.open(home.file(QStringLiteral("Databases/Ostrale.ABS"))));
    if (customer < 0)
      return reader.scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(column, table)).toString();
    return reader.scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE CUSTOMER_ID = ?").arg(column, table), {customer})
        .toString();
  }
  // How many frames wrote to the panel so far.
  int writes() const {
    int n = 0;
    for (const QByteArray& f : medium.frames()) n += f.size() > 2 && (f.mid(1, 2) == "67" || f.mid(1, 2) == "58" || f.mid(1, 2) == "59");
    return n;
  }
  QLineEdit* field(const QString& frame, const QString& name) {
    window->showTab(window->page(frame)->placement().tab);
    return window->page(frame)->findChild<QLineEdit*>(name);
  }
};

// Types `text` over the field's text with the focus in it (an empty text
// clears it), leaving the focus there.
void typeOver(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTRY_VERIFY(edit->hasFocus());
  edit->selectAll();
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
  else QTest::keyClicks(edit, text);
}

}  // namespace

// An account code of two digits, or an emptied 24-hour test code, typed and
// taken by the page's Send without leaving the field: the Send refuses it
// with its box and writes nothing, and the field shows its own text again.
// However the edit then ends (Tab, Save from the menu with the focus still
// in the field, or not at all: Save taken while another window is active,
// or the customer transaction committed as it stands), the committed row
// holds the field's own text: the refused text is never stored.
TEST(FieldOwnTexts, ACodeASendRefusedIsNeverStoredHoweverTheEditEnds) {
  struct Case {
    const char* field;
    const char* column;
    QString own;
    QString refused;
    QString box;
  };
  const Case cases[] = {
      {"edtStationAPart1Code", "CUSTOMER_CODE_A1", QStringLiteral("1A01"), QStringLiteral("12"), str::EncoderAccountLength},
      {"edtStationBPart3Code", "CUSTOMER_CODE_B3", QStringLiteral("2B03"), QStringLiteral("12"), str::EncoderAccountLength},
      {"edtTestCodeStationA", "TEST_CODE_CONTACT_ID_A", QStringLiteral("601"), QString(), str::EncoderTestCodeBad},
      {"edtTestCodeStationB", "TEST_CODE_CONTACT_ID_B", QStringLiteral("603"), QString(), str::EncoderTestCodeBad},
  };
  // The Send is taken without leaving the field: the page's own call, or the
  // button's press action as a screen reader gives it (no focus moves).
  enum class Press { Call, Accessible };
  enum class End { Tab, Save, SaveFromAnotherWindow, None };
  ConnectedWindow w;
  auto* encoder = w.window->pageOf<TfrmEncoder>();
  auto* send = encoder->findChild<QPushButton*>(QStringLiteral("btnSendEncoder"));
  ASSERT_TRUE(send);
  for (const Case& c : cases) {
    for (const Press press : {Press::Call, Press::Accessible})
    for (const End end : {End::Tab, End::Save, End::SaveFromAnotherWindow, End::None}) {
      const char* ends[] = {", then Tab", ", then Save", ", then Save with another window active", ", then a bare commit"};
      SCOPED_TRACE(std::string(c.field) + (press == Press::Call ? ", Send called" : ", Send pressed by its action") +
                   ends[int(end)]);
      QLineEdit* edit = w.field(QStringLiteral("frmEncoder"), QString::fromLatin1(c.field));
      ASSERT_TRUE(edit);
      typeOver(edit, c.own);
      w.window->mnuSaveClick();
      ASSERT_EQ(w.stored(QStringLiteral("EncoderParameters"), QString::fromLatin1(c.column)), c.own);
      typeOver(edit, c.refused);
      w.boxes.clear();
      const int writes = w.writes();
      if (press == Press::Call) {
        encoder->sendClicked();
      } else {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(send);
        ASSERT_TRUE(button && button->actionInterface());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      }
      QTRY_COMPARE(w.boxes.count(), 1);
      EXPECT_TRUE(edit->hasFocus()) << "the Send was to be taken without leaving the field";
      EXPECT_EQ(w.boxes.shown()[0].text, c.box);
      EXPECT_EQ(w.writes(), writes) << "a refused Send wrote to the panel";
      EXPECT_EQ(edit->text(), c.own) << "the field still shows the text the Send refused";
      if (end == End::Tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCoreApplication::processEvents();
      EXPECT_EQ(w.boxes.count(), 1) << "the field's own text is refused on leaving";
      if (end == End::None) {
        // No end of the field's edit runs: what the transfer took is what
        // the transaction holds.
        ASSERT_TRUE(w.data->save());
      } else if (end == End::SaveFromAnotherWindow) {
        // A switch of windows does not end the field's edit, and with no
        // focus in the program Save has no typed edit to store first.
        QWidget other;
        other.setAccessibleName(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        w.window->mnuSaveClick();
        w.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
      } else {
        w.window->mnuSaveClick();
      }
      QCoreApplication::processEvents();
      EXPECT_EQ(edit->text(), c.own);
      EXPECT_EQ(w.stored(QStringLiteral("EncoderParameters"), QString::fromLatin1(c.column)), c.own);
    }
  }
}

// A Get takes the code being typed too. When the panel's answers never come
// right, no panel code takes its place: the field refuses the code itself,
// with its own box, and neither the field nor the row keeps it.
TEST(FieldOwnTexts, ACodeAFailedGetTookIsRefusedByTheFieldItself) {
  ConnectedWindow w;
  auto* encoder = w.window->pageOf<TfrmEncoder>();
  QLineEdit* edit = w.field(QStringLiteral("frmEncoder"), QStringLiteral("edtStationAPart2Code"));
  ASSERT_TRUE(edit);
  typeOver(edit, QStringLiteral("1A02"));
  w.window->mnuSaveClick();
  typeOver(edit, QStringLiteral("12"));
  sim::Faults faults;
  faults.corruptAll = true;
  w.sim.setFaults(faults);
  w.boxes.clear();
  EXPECT_NE(encoder->getClicked(), TransferResult::Completed);
  QCoreApplication::processEvents();
  QStringList texts;
  for (const auto& b : w.boxes.shown()) texts << b.text;
  EXPECT_TRUE(texts.contains(str::EncoderAccountLength)) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(edit->text(), QStringLiteral("1A02"));
  EXPECT_TRUE(edit->hasFocus());
  ASSERT_TRUE(w.data->save());
  EXPECT_EQ(w.stored(QStringLiteral("EncoderParameters"), QStringLiteral("CUSTOMER_CODE_A2")), QStringLiteral("1A02"));
}

// A value a Get puts into a field is that field's own text, also while the
// focus stays in it: an edit the field then refuses falls back to the value
// the Get brought, never to the one saved before it, and Save stores that.
TEST(FieldOwnTexts, ARefusedEditAfterAGetFallsBackToWhatTheGetBrought) {
  struct Case {
    const char* frame;
    const char* field;
    int part;  // the page's blocks group, or -1
    const char* table;
    const char* column;
    QString panel;
    QString saved;
    QString refused;
    QString box;
  };
  const Case cases[] = {
      {"frmGPRS", "edtStation1EncryptionKey", 0, "GPRS", "STATION1_ENCRYPTION_KEY",
       QStringLiteral("00112233445566778899AABBCCDDEEFF"), QStringLiteral("FFEEDDCCBBAA99887766554433221100"),
       QStringLiteral("ABCDE"), str::GprsKeyDigits},
      {"frmEncoder", "edtStationAPart2Code", -1, "EncoderParameters", "CUSTOMER_CODE_A2", QStringLiteral("1A02"),
       QStringLiteral("2B02"), QStringLiteral("12"), str::EncoderAccountLength},
  };
  ConnectedWindow w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto* page = dynamic_cast<TransferFrame*>(w.window->page(QString::fromLatin1(c.frame)));
    ASSERT_TRUE(page);
    QLineEdit* edit = w.field(QString::fromLatin1(c.frame), QString::fromLatin1(c.field));
    ASSERT_TRUE(edit);
    // The panel holds one value, the customer's row another.
    typeOver(edit, c.panel);
    w.window->mnuSaveClick();
    ASSERT_EQ(page->sendClicked(c.part), TransferResult::Completed);
    typeOver(edit, c.saved);
    w.window->mnuSaveClick();
    ASSERT_EQ(w.stored(QString::fromLatin1(c.table), QString::fromLatin1(c.column)), c.saved);
    ASSERT_TRUE(edit->hasFocus());
    // The Get, taken with the focus still in the field, brings the panel's.
    ASSERT_EQ(page->getClicked(c.part), TransferResult::Completed);
    ASSERT_EQ(edit->text(), c.panel);
    w.boxes.clear();
    typeOver(edit, c.refused);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.boxes.count(), 1);
    EXPECT_EQ(w.boxes.shown()[0].text, c.box);
    EXPECT_EQ(edit->text(), c.panel);
    w.window->mnuSaveClick();
    EXPECT_EQ(w.stored(QString::fromLatin1(c.table), QString::fromLatin1(c.column)), c.panel);
  }
}

// Another customer's values are the fields' own texts once shown, also in
// the field that holds the focus: a refused edit of that customer's key falls
// back to its own key, and Save stores that, not the first customer's.
TEST(FieldOwnTexts, ARefusedEditAfterACustomerChangeFallsBackToThatCustomersText) {
  ConnectedWindow w;
  const qint64 first = w.data->currentCustomerId();
  const CustomerResult second = InsertNewCustomer(w.data->ostrale(), QStringLiteral("2/1/2026"));
  ASSERT_TRUE(second.ok);
  w.data->ReopenCustomerTables(false);
  QLineEdit* key = w.field(QStringLiteral("frmGPRS"), QStringLiteral("edtStation1EncryptionKey"));
  ASSERT_TRUE(key);
  const QString secondsKey = w.stored(QStringLiteral("GPRS"), QStringLiteral("STATION1_ENCRYPTION_KEY"), second.custId);
  const QString firstsKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
  ASSERT_NE(secondsKey, firstsKey);
  typeOver(key, firstsKey);
  w.window->mnuSaveClick();
  ASSERT_TRUE(key->hasFocus());
  ASSERT_TRUE(w.data->moveToCustomer(second.custId));
  ASSERT_EQ(key->text(), secondsKey);
  w.boxes.clear();
  typeOver(key, QStringLiteral("ABC"));
  QTest::keyClick(key, Qt::Key_Tab);
  QCoreApplication::processEvents();
  ASSERT_EQ(w.boxes.count(), 1);
  EXPECT_EQ(w.boxes.shown()[0].text, str::GprsKeyDigits);
  EXPECT_EQ(key->text(), secondsKey);
  w.window->mnuSaveClick();
  EXPECT_EQ(w.stored(QStringLiteral("GPRS"), QStringLiteral("STATION1_ENCRYPTION_KEY"), second.custId), secondsKey);
  EXPECT_EQ(w.stored(QStringLiteral("GPRS"), QStringLiteral("STATION1_ENCRYPTION_KEY"), first), firstsKey);
}

namespace {

// The fields of a page a person can type into or choose in, and so could see
// an edit refused: lines, number, date and time boxes, lists and tick boxes.
QList<QWidget*> fieldsOf(QWidget* page) {
  QList<QWidget*> out;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      const QWidget* owner = edit->parentWidget();
      if (!edit->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(owner) && !qobject_cast<const QComboBox*>(owner))
        out << w;
    } else if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) {
      if (!box->isReadOnly()) out << w;
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)) {
      out << w;
    }
  }
  return out;
}

// Puts into `field`, unseen by its page, a value no page shows, and makes it
// the field's own text: a fill that follows changes what the field shows.
void showNothingAPageShows(QWidget* field) {
  const QSignalBlocker quiet(field);
  if (auto* spin = qobject_cast<QSpinBox*>(field)) {
    spin->setValue(spin->value() == spin->minimum() ? spin->maximum() : spin->minimum());
  } else if (auto* number = qobject_cast<QDoubleSpinBox*>(field)) {
    number->setValue(number->value() == number->minimum() ? number->maximum() : number->minimum());
  } else if (auto* time = qobject_cast<QDateTimeEdit*>(field)) {
    const QDateTime lowest = time->minimumDateTime();
    time->setDateTime(time->dateTime() == lowest ? time->maximumDateTime() : lowest);
  } else if (auto* date = qobject_cast<DateEdit*>(field)) {
    date->setDate(date->date().isValid() ? QDate() : QDate(2000, 1, 1));
  } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
    if (combo->isEditable()) combo->setEditText(QStringLiteral("\u2592"));
    else combo->setCurrentIndex(combo->currentIndex() < 0 ? 0 : -1);
  } else if (auto* tick = qobject_cast<QCheckBox*>(field)) {
    tick->setChecked(!tick->isChecked());
  } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->setText(QStringLiteral("\u2592"));
  }
  ui::enterField(field);
}

}  // namespace

// Whatever way values come into the pages (another customer, the rows read
// again after Cancel, Get all, the customer's address on the communication
// page, a page shown), every field of every page holds what it then shows as
// its own text: a page that fills a field outside the scope of shown values
// fails here, by its name and the field's.
TEST(FieldOwnTexts, EveryPageShowsItsValuesAsItsFieldsOwnTexts) {
  ConnectedWindow w;
  const CustomerResult second = InsertNewCustomer(w.data->ostrale(), QStringLiteral("2/1/2026"));
  ASSERT_TRUE(second.ok);
  w.window->mnuSaveClick();
  auto* modem = w.window->page(QStringLiteral("frmModem"));
  ASSERT_TRUE(modem);
  auto* updateAddress = modem->findChild<QCheckBox*>(QStringLiteral("chkUpdateIP"));
  ASSERT_TRUE(updateAddress);
  struct Fill {
    const char* name;
    std::function<void()> run;
  };
  const Fill fills[] = {
      {"another customer", [&] { ASSERT_TRUE(w.data->moveToCustomer(second.custId)); }},
      {"the rows read again", [&] { w.data->ReopenCustomerTables(false); }},
      {"Get all", [&] { w.window->pageOf<TfrmDownload>()->btnGetAllClick(w.window.get()); }},
      {"the customer's address",
       [&] {
         updateAddress->setChecked(false);
         updateAddress->click();
       }},
      {"each page shown",
       [&] {
         for (PageFrame* page : w.window->pages()) w.window->showTab(page->placement().tab);
       }},
  };
  for (const Fill& fill : fills) {
    SCOPED_TRACE(fill.name);
    for (PageFrame* page : w.window->pages())
      for (QWidget* field : fieldsOf(page)) showNothingAPageShows(field);
    fill.run();
    QCoreApplication::processEvents();
    for (PageFrame* page : w.window->pages())
      for (QWidget* field : fieldsOf(page))
        EXPECT_EQ(ui::enteredText(field), ui::shownText(field))
            << page->objectName().toStdString() << " " << field->objectName().toStdString();
  }
}
