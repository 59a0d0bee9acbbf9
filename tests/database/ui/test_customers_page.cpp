// The customers page and the find dialog on a real data module.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "database/ui/UCustomers.h"
#include "database/ui/UFind.h"
#include "platform/Messages.h"
#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsCustomers.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/OctetEdit.h"
#include "support/DatabasePageFixture.h"

using namespace orvane;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

using test::typeText;

struct Program : test::DatabasePage<TfrmCustomers> {
  QLineEdit* edit(const char* name) { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  qint64 rowsOf(qint64 id) {
    qint64 n = 0;
    for (const QString& t : perCustomerTables()) n += dm->ostrale().count(t, id);
    return n;
  }
  // The rows every customer has, as its tables describe them (529 for the
  // designed tables).
  static qint64 wholeCustomer() {
    qint64 n = 0;
    for (const QString& t : perCustomerTables()) n += findTable(t)->rowsPerCustomer;
    return n;
  }
};

}  // namespace

TEST(OctetEdit, TypingAndPastingFollowTheRule) {
  TOctetEdit octet(TOctetEdit::Kind::Octet);
  TOctetEdit port(TOctetEdit::Kind::Port);
  octet.show();
  octet.setFocus();
  QTest::keyClicks(&octet, "19");
  QTest::keyClicks(&octet, "2");
  EXPECT_EQ(octet.text(), "192");
  QTest::keyClicks(&octet, "a");  // not numeric: back to the text on entry
  EXPECT_EQ(octet.text(), "");
  octet.setValue("19");
  QTest::keyClicks(&octet, "2a");
  EXPECT_EQ(octet.text(), "19");
  octet.setValue("");
  QTest::keyClicks(&octet, "300");
  EXPECT_EQ(octet.text(), "255");
  octet.selectAll();
  QTest::keyClick(&octet, Qt::Key_Backspace);
  EXPECT_EQ(octet.text(), "");  // an empty text stays

  port.setValue("");
  QTest::keyClicks(&port, "80123");
  EXPECT_EQ(port.text(), "65535");

  QClipboard* clip = QGuiApplication::clipboard();
  const struct {
    const char* clipboard;
    const char* expected;
  } pastes[] = {{"12", "12"}, {"abc", ""}, {"-5", ""}};
  for (const auto& p : pastes) {
    octet.setValue("");
    clip->setText(p.clipboard);
    QTest::keyClick(&octet, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(octet.text(), QString(p.expected)) << p.clipboard;
  }
  octet.setValue("123");
  octet.selectAll();
  QTest::keyClick(&octet, Qt::Key_X, Qt::ControlModifier);  // other Ctrl keys do nothing
  EXPECT_EQ(octet.text(), "123");
}

TEST(OctetEdit, KeysThatMoveTheCursorWorkWithAndWithoutCtrl) {
  TOctetEdit octet(TOctetEdit::Kind::Octet);
  octet.show();
  octet.setFocus();
  // "25" with the cursor at its end; the keys, then a "1" typed where the
  // cursor went.
  const struct {
    const char* name;
    QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char* expected;
  } cases[] = {
      {"Home", {{Qt::Key_Home, Qt::NoModifier}}, "125"},
      {"Home, End", {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_End, Qt::NoModifier}}, "251"},
      {"Ctrl+Left", {{Qt::Key_Left, Qt::ControlModifier}}, "125"},
      {"Ctrl+Left, Ctrl+Right", {{Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier}}, "251"},
      {"Ctrl+Home", {{Qt::Key_Home, Qt::ControlModifier}}, "125"},
      {"Shift+Home selects", {{Qt::Key_Home, Qt::ShiftModifier}}, "1"},
      {"Ctrl+Shift+Left selects", {{Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}}, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    octet.setValue("25");
    octet.end(false);
    for (const auto& [key, mods] : c.keys) QTest::keyClick(&octet, key, mods);
    QTest::keyClicks(&octet, "1");
    EXPECT_EQ(octet.text(), QString::fromLatin1(c.expected));
  }
}

TEST(CustomersPage, NewCustomerEditFindAndDelete) {
  Program p;
  auto* insert = p.page->navButton(TfrmCustomers::Nav::Insert);
  ASSERT_NE(insert, nullptr);
  EXPECT_FALSE(insert->accessibleName().isEmpty());
  insert->click();
  insert->click();
  const qint64 second = p.dm->currentCustomerId();
  ASSERT_GT(second, 0);
  EXPECT_EQ(p.dm->customerCount(), 2);
  EXPECT_EQ(p.rowsOf(second), Program::wholeCustomer());
  EXPECT_FALSE(p.edit("edtCreateDate")->text().isEmpty());

  // Editing opens the customer transaction; Post commits it.
  QLineEdit* last = p.edit("edtLastName");
  last->setFocus();
  typeText(last, u("Σοφός"));
  EXPECT_TRUE(p.dm->ostrale().inTransaction());
  QLineEdit* cloud = p.edit("edtCloudID");
  QTest::keyClicks(cloud, "Gz-0123456789ABCDEF");
  EXPECT_EQ(cloud->text(), "0123456789abcdef");
  // Saved elsewhere (the main window's Save), Post has nothing left to do.
  auto* post = p.page->navButton(TfrmCustomers::Nav::Post);
  EXPECT_TRUE(post->isEnabled());
  ASSERT_TRUE(p.dm->save());
  EXPECT_FALSE(post->isEnabled());
  typeText(p.edit("edtOccupation"), u("Ηλεκτρολόγος"));
  EXPECT_TRUE(post->isEnabled());
  EXPECT_TRUE(p.dm->ostrale().inTransaction());
  p.page->navButton(TfrmCustomers::Nav::Post)->click();
  EXPECT_FALSE(p.dm->ostrale().inTransaction());
  EXPECT_EQ(p.dm->currentCustomer().value("LASTNAME").toString(), u("Σοφός"));
  EXPECT_EQ(p.dm->currentCustomer().value("CLOUD_ID").toString(), "0123456789abcdef");

  // A cloud ID that is not 16 digits is not saved.
  cloud->clear();
  QTest::keyClicks(cloud, "abc");
  const int before = p.boxes.count();
  p.page->navButton(TfrmCustomers::Nav::Post)->click();
  EXPECT_EQ(p.boxes.count(), before + 1);
  EXPECT_TRUE(p.dm->ostrale().inTransaction());
  p.boxes.answer(mb::IdYes);  // moving away and saving: refused, the customer stays
  p.page->navButton(TfrmCustomers::Nav::First)->click();
  EXPECT_EQ(p.boxes.count(), before + 3);
  EXPECT_EQ(p.dm->currentCustomerId(), second);
  EXPECT_TRUE(p.dm->ostrale().inTransaction());
  cloud->clear();
  QTest::keyClicks(cloud, "0123456789abcdef");
  p.page->navButton(TfrmCustomers::Nav::Post)->click();
  EXPECT_FALSE(p.dm->ostrale().inTransaction());

  // Saved by Yes to the question before a move: stored in its plain form too.
  cloud->clear();
  QTest::keyClicks(cloud, "0123 4567 89AB CDEE");
  p.boxes.answer(mb::IdYes);
  p.page->navButton(TfrmCustomers::Nav::First)->click();
  EXPECT_NE(p.dm->currentCustomerId(), second);
  EXPECT_EQ(p.dm->ostrale().scalar("SELECT CLOUD_ID FROM Customers WHERE CUST_ID = ?", {second}).toString(),
            "0123456789abcdee");

  // Find: the first customer is current while the dialog is open; a double
  // click on the found row makes it current and closes the dialog.
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(FFind, nullptr);
    EXPECT_TRUE(FFind->isVisible());
    EXPECT_NE(p.dm->currentCustomerId(), second);
    EXPECT_EQ(FFind->focusWidget(), FFind->searchEdit());  // typing goes to the search text
    FFind->searchEdit()->setText("zzz");
    EXPECT_EQ(FFind->found().size(), 0);
    FFind->grdFindTableViewDblClick(0);  // nothing happens on an empty list
    EXPECT_TRUE(FFind->isVisible());
    FFind->searchEdit()->setText(u("ΣΟΦΟΣ"));
    ASSERT_EQ(FFind->found().size(), 1);
    EXPECT_EQ(FFind->grid()->item(0, 0)->text(), u("Σοφός"));
    FFind->grdFindTableViewDblClick(0);
    ran = true;
  });
  p.page->btnFindCustomerClick();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(FFind->isVisible());
  EXPECT_EQ(p.dm->currentCustomerId(), second);
  EXPECT_EQ(last->text(), u("Σοφός"));

  // Delete answered Cancel: nothing goes; OK: the customer and its rows go.
  p.boxes.answer(mb::IdCancel);
  p.page->navButton(TfrmCustomers::Nav::Delete)->click();
  EXPECT_EQ(p.dm->customerCount(), 2);
  p.boxes.answer(mb::IdOk);
  p.page->navButton(TfrmCustomers::Nav::Delete)->click();
  EXPECT_EQ(p.dm->customerCount(), 1);
  EXPECT_EQ(p.rowsOf(second), 0);
  EXPECT_NE(p.dm->currentCustomerId(), second);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Dictation and screen-reader tools set a field's text through the
// accessibility interface, with or without the focus in it: the text goes
// through the field's own rule (the cloud ID's filter, the octet's and the
// port's limits), is stored as typing is, and leaving the customer asks the
// save question.
TEST(CustomersPage, TextSetThroughTheAccessibilityInterfaceIsStoredAsTyped) {
  Program p;
  p.page->navButton(TfrmCustomers::Nav::Insert)->click();
  p.page->navButton(TfrmCustomers::Nav::Insert)->click();
  const qint64 second = p.dm->currentCustomerId();
  ASSERT_TRUE(p.dm->save());

  enum class Way { Value, Replace, Insert };
  const auto setFromOutside = [](QLineEdit* edit, Way way, const QString& text) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(iface, nullptr);
    switch (way) {
      case Way::Value: iface->setText(QAccessible::Value, text); return;
      case Way::Replace:
        ASSERT_NE(iface->editableTextInterface(), nullptr);
        iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
        return;
      case Way::Insert:
        ASSERT_NE(iface->editableTextInterface(), nullptr);
        iface->editableTextInterface()->insertText(iface->textInterface()->characterCount(), text);
        return;
    }
  };
  const struct {
    const char* edit;
    const char* column;
    QString set;
    QString stored;
  } cases[] = {
      {"edtOccupation", "OCCUPATION", u("Ηλεκτρολόγος"), u("Ηλεκτρολόγος")},
      {"edtFirstName", "FIRSTNAME", u("Ανδρέας"), u("Ανδρέας")},
      {"edtFax", "FAX", u("2101234567"), u("2101234567")},
      {"edtTown", "TOWN", u("Πάτρα"), u("Πάτρα")},
      {"edtIP3", "IP3", u("300"), u("255")},
      {"edtPort", "PORT", u("80123"), u("65535")},
      {"edtCloudID", "CLOUD_ID", u("0123-4567-89AB-CDEF"), u("0123456789abcdef")},
  };
  for (const auto& c : cases) {
    for (const Way way : {Way::Value, Way::Replace, Way::Insert}) {
      SCOPED_TRACE(std::string(c.edit) + " way " + std::to_string(int(way)));
      QLineEdit* edit = p.edit(c.edit);
      ASSERT_NE(edit, nullptr);
      ASSERT_EQ(edit->text(), QString());
      ASSERT_FALSE(p.dm->ostrale().inTransaction());
      setFromOutside(edit, way, c.set);
      EXPECT_EQ(edit->text(), c.stored);
      EXPECT_EQ(p.dm->currentCustomer().value(QLatin1String(c.column)).toString(), c.stored);
      EXPECT_TRUE(p.dm->ostrale().inTransaction());
      EXPECT_TRUE(p.page->navButton(TfrmCustomers::Nav::Post)->isEnabled());

      // Leaving the customer asks; No drops the edit.
      const int before = p.boxes.count();
      p.boxes.answer(mb::IdNo);
      p.page->navButton(TfrmCustomers::Nav::First)->click();
      ASSERT_EQ(p.boxes.count(), before + 1);
      EXPECT_EQ(p.boxes.shown().last().caption, str::SaveChangesCaption);
      EXPECT_NE(p.dm->currentCustomerId(), second);
      p.page->navButton(TfrmCustomers::Nav::Last)->click();
      EXPECT_EQ(p.boxes.count(), before + 1);  // showing a customer is no edit
      EXPECT_EQ(p.dm->currentCustomerId(), second);
      EXPECT_EQ(p.dm->currentCustomer().value(QLatin1String(c.column)).toString(), QString());
    }
  }

  // Yes keeps it, as it keeps a typed text.
  setFromOutside(p.edit("edtOccupation"), Way::Value, u("Υδραυλικός"));
  p.boxes.answer(mb::IdYes);
  p.page->navButton(TfrmCustomers::Nav::First)->click();
  EXPECT_FALSE(p.dm->ostrale().inTransaction());
  EXPECT_EQ(p.dm->ostrale().scalar("SELECT OCCUPATION FROM Customers WHERE CUST_ID = ?", {second}).toString(),
            u("Υδραυλικός"));

  // The date the insert stamped is shown only: nothing sets it.
  p.page->navButton(TfrmCustomers::Nav::Last)->click();
  QLineEdit* created = p.edit("edtCreateDate");
  const QString stamped = created->text();
  setFromOutside(created, Way::Value, u("01/01/2000"));
  EXPECT_EQ(created->text(), stamped);
  EXPECT_FALSE(p.dm->ostrale().inTransaction());
}

TEST(CustomersPage, WhileTheCustomerIsHeldWhatWouldChangeItIsGreyedAndDoesNothing) {
  Program p;
  p.page->navButton(TfrmCustomers::Nav::Insert)->click();
  p.page->navButton(TfrmCustomers::Nav::Insert)->click();
  const qint64 pinned = p.dm->currentCustomerId();
  QLineEdit* last = p.edit("edtLastName");
  last->setFocus();
  typeText(last, "x");
  ASSERT_TRUE(p.dm->ostrale().inTransaction());
  using Nav = TfrmCustomers::Nav;
  const QList<QWidget*> changers = {p.page->navButton(Nav::First),  p.page->navButton(Nav::Prior),
                                    p.page->navButton(Nav::Next),   p.page->navButton(Nav::Last),
                                    p.page->navButton(Nav::Insert), p.page->navButton(Nav::Delete),
                                    p.page->findChild<QWidget*>(QStringLiteral("btnFindCustomer"))};
  auto greyed = [](QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return !w->isEnabled() && iface && iface->state().disabled;
  };
  CustomerHold hold;
  p.dm->setCustomerHold(&hold);
  hold.set(CustomerHold::Holder::Transfer, true);
  for (QWidget* w : changers) EXPECT_TRUE(greyed(w)) << w->objectName().toStdString();
  // Saving stays open: the held customer's edits join the same transaction.
  EXPECT_TRUE(p.page->navButton(Nav::Post)->isEnabled());
  EXPECT_TRUE(last->isEnabled());

  // Reached without its button, a change still leaves everything as it was.
  const int boxes = p.boxes.count();
  p.boxes.answer(mb::IdOk);
  for (Nav which : {Nav::First, Nav::Insert, Nav::Delete}) p.page->navigatorClicked(which);
  p.page->btnFindCustomerClick();
  EXPECT_EQ(p.boxes.count(), boxes);  // not even a question
  EXPECT_EQ(p.dm->currentCustomerId(), pinned);
  EXPECT_EQ(p.dm->customerCount(), 2);
  EXPECT_EQ(p.rowsOf(pinned), Program::wholeCustomer());
  EXPECT_TRUE(p.dm->ostrale().inTransaction());  // the pending edits are untouched
  EXPECT_FALSE(FFind && FFind->isVisible());

  hold.set(CustomerHold::Holder::Transfer, false);
  for (QWidget* w : changers) EXPECT_FALSE(greyed(w)) << w->objectName().toStdString();
  p.boxes.answer(mb::IdYes);
  p.page->navButton(Nav::First)->click();
  EXPECT_NE(p.dm->currentCustomerId(), pinned);
}

// A reader names every field by its caption, and no two alike: the
// customer's address and the communicator's DynDNS address share their
// caption's word, and are still told apart.
TEST(CustomersPage, EveryFieldHasANameOfItsOwn) {
  Program p;
  QHash<QString, QStringList> byName;
  for (QWidget* field : p.page->findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field)) continue;
    if (qobject_cast<QLineEdit*>(field->parentWidget())) continue;  // part of another field
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(iface, nullptr);
    byName[iface->text(QAccessible::Name)] << field->objectName();
  }
  QStringList shared;
  for (auto it = byName.cbegin(); it != byName.cend(); ++it)
    if (it.key().isEmpty() || it.value().size() > 1) shared << it.key() + QLatin1Char('=') + it.value().join(u',');
  EXPECT_EQ(shared.join(u' ').toStdString(), "");
  auto name = [&](const char* field) {
    return QAccessible::queryAccessibleInterface(p.edit(field))->text(QAccessible::Name);
  };
  EXPECT_EQ(name("edtAddress"), str::CustomersAddress);
  EXPECT_TRUE(name("edtDynDns").contains(str::CustomersDynDns));
  EXPECT_EQ(p.page->findChild<QLabel*>(QStringLiteral("lblDynDns"))->buddy(), p.edit("edtDynDns"));
}

TEST(CustomersPage, AnInvalidStoredCloudIdNeverBlocksSavingTheOtherEdits) {
  Program p;
  p.page->navButton(TfrmCustomers::Nav::Insert)->click();
  p.page->navButton(TfrmCustomers::Nav::Insert)->click();
  const qint64 id = p.dm->currentCustomerId();
  // An older file may hold a cloud ID that is not 16 digits.
  ASSERT_TRUE(p.dm->ostrale().exec("UPDATE Customers SET CLOUD_ID = 'abc' WHERE CUST_ID = ?", {id}));
  p.page->loadCurrentCustomer();
  const int boxes = p.boxes.count();
  auto stored = [&](const char* column) {
    return p.dm->ostrale().scalar(QStringLiteral("SELECT \"%1\" FROM Customers WHERE CUST_ID = ?").arg(column), {id});
  };

  // Post, the Save command and Yes to the question before a move all store.
  typeText(p.edit("edtLastName"), u("Νέος"));
  p.page->navButton(TfrmCustomers::Nav::Post)->click();
  EXPECT_FALSE(p.dm->ostrale().inTransaction());
  EXPECT_EQ(stored("LASTNAME").toString(), u("Νέος"));
  typeText(p.edit("edtTown"), u("Βόλος"));
  EXPECT_TRUE(p.page->checkBeforeSave());
  EXPECT_TRUE(p.dm->save());
  EXPECT_EQ(stored("TOWN").toString(), u("Βόλος"));
  typeText(p.edit("edtOccupation"), u("Υδραυλικός"));
  p.boxes.answer(mb::IdYes);
  p.page->navButton(TfrmCustomers::Nav::First)->click();
  EXPECT_NE(p.dm->currentCustomerId(), id);
  EXPECT_EQ(stored("OCCUPATION").toString(), u("Υδραυλικός"));
  EXPECT_EQ(stored("CLOUD_ID").toString(), "abc");
  EXPECT_EQ(p.boxes.count(), boxes + 1);  // the save question only

  // Once the field itself is edited, its check stands; typed back as it
  // was stored, it is no edit.
  p.page->navButton(TfrmCustomers::Nav::Last)->click();
  ASSERT_EQ(p.dm->currentCustomerId(), id);
  QLineEdit* cloud = p.edit("edtCloudID");
  QTest::keyClicks(cloud, "d");
  p.page->navButton(TfrmCustomers::Nav::Post)->click();
  EXPECT_EQ(p.boxes.count(), boxes + 2);
  EXPECT_EQ(p.boxes.shown().last().text, str::CustCloudIdInvalid);
  EXPECT_TRUE(p.dm->ostrale().inTransaction());
  EXPECT_FALSE(p.page->checkBeforeSave());
  QTest::keyClick(cloud, Qt::Key_Backspace);
  EXPECT_EQ(cloud->text(), "abc");
  EXPECT_TRUE(p.page->checkBeforeSave());
}

// Tab in the notes moves on, as in every field: nothing is typed into the
// customer, and the buttons after the notes are reached going forward.
TEST(CustomersPage, TabInTheNotesMovesOnWithoutEditingTheCustomer) {
  Program p;
  p.page->navButton(TfrmCustomers::Nav::Insert)->click();
  ASSERT_FALSE(p.dm->ostrale().inTransaction());
  p.page->show();
  auto* notes = p.page->findChild<QPlainTextEdit*>(QStringLiteral("mmoCustomerNotes"));
  ASSERT_NE(notes, nullptr);
  notes->setFocus();
  QTest::keyClick(notes, Qt::Key_Tab);
  EXPECT_EQ(notes->toPlainText(), QString());
  EXPECT_FALSE(p.dm->ostrale().inTransaction());
  EXPECT_EQ(p.page->focusWidget(), p.page->findChild<QWidget*>(QStringLiteral("btnFindCustomer")));
  QTest::keyClick(p.page->focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(p.page->focusWidget(), notes);
}

// Enter (either key) on a found row makes that customer current and closes
// the dialog, as a double click does.
TEST(FindDialog, EnterOnAFoundRowPicksItsCustomer) {
  Program p;
  QList<qint64> ids;
  for (const char* name : {"Άλφα", "Βήτα", "Γάμμα"}) {
    p.page->navButton(TfrmCustomers::Nav::Insert)->click();
    ids << p.dm->currentCustomerId();
    typeText(p.edit("edtLastName"), u(name));
    ASSERT_TRUE(p.dm->save());
  }
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    bool closedByTheKey = false;
    QTimer::singleShot(0, [&] {
      FFind->searchEdit()->clear();
      ASSERT_EQ(FFind->found().size(), 3);
      int row = 0;
      while (FFind->found().at(row).custId != ids[1]) ++row;
      FFind->grid()->setFocus();
      FFind->grid()->setCurrentCell(row, 0);
      QTest::keyClick(FFind->grid(), key);
      closedByTheKey = !FFind->isVisible();
      if (FFind->isVisible()) FFind->reject();
    });
    p.page->btnFindCustomerClick();
    EXPECT_TRUE(closedByTheKey);
    EXPECT_EQ(p.dm->currentCustomerId(), ids[1]);
    EXPECT_EQ(p.edit("edtLastName")->text(), u("Βήτα"));
    p.page->navButton(TfrmCustomers::Nav::Last)->click();
  }
}

namespace {

// Presses the button captioned `caption` of the next box once it is up.
void pressInRealBox(const QString& caption) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) {
    QTimer::singleShot(1, [caption] { pressInRealBox(caption); });
    return;
  }
  for (QAbstractButton* b : box->buttons())
    if (b->text() == caption) b->click();
}

}  // namespace

// The deletion greys the navigator while the customer goes: the focus its
// Delete button had comes back to it, answered OK or Cancel, whether the
// page's window is active again when the box has gone (a scripted answer)
// or not yet (a real box).
TEST(CustomersPage, AfterTheDeletionQuestionTheFocusIsOnTheDeleteButton) {
  for (const bool realBox : {false, true}) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::string(realBox ? "real box, " : "scripted, ") + (ok ? "OK" : "Cancel"));
      Program p;
      p.page->show();
      QApplication::setActiveWindow(p.page.get());
      ASSERT_TRUE(QTest::qWaitForWindowActive(p.page.get()));
      p.page->navButton(TfrmCustomers::Nav::Insert)->click();
      p.page->navButton(TfrmCustomers::Nav::Insert)->click();
      QToolButton* del = p.page->navButton(TfrmCustomers::Nav::Delete);
      del->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), del);
      MessageHandler previous;
      if (realBox) {
        previous = setMessageHandler({});
        installMessageBoxes();
        QTimer::singleShot(0, [ok] { pressInRealBox(ok ? str::MsgButtonOk : str::MsgButtonCancel); });
      } else {
        p.boxes.answer(ok ? mb::IdOk : mb::IdCancel);
      }
      QTest::keyClick(del, Qt::Key_Space);
      if (realBox) setMessageHandler(previous);
      EXPECT_EQ(p.dm->customerCount(), ok ? 1 : 2);
      EXPECT_TRUE(del->isEnabled());
      EXPECT_EQ(p.page->focusWidget(), del) << (p.page->focusWidget() ? p.page->focusWidget()->objectName().toStdString()
                                                                       : std::string("none"));
    }
  }
}
