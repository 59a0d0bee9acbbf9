// What a screen reader gets from labels, buttons and tab bars.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QListView>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/GridView.h"

using namespace orvane;

TEST(AccessibleWidgets, AValueLabelIsNamedByItsCaptionAndReadsItsValue) {
  for (const bool queriedBefore : {false, true}) {
    QLabel clock(QStringLiteral("--"));
    if (queriedBefore) {
      ASSERT_TRUE(QAccessible::queryAccessibleInterface(&clock));
    }
    markValueLabel(&clock, QStringLiteral("Ώρα-ημερομηνία"));
    clock.setText(QStringLiteral("ΤΡΙ 03 ΔΕΚ 2024  14:05"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&clock);
    ASSERT_TRUE(iface);
    // The name is what a reader speaks: the caption and the value.
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Ώρα-ημερομηνία: ΤΡΙ 03 ΔΕΚ 2024  14:05")) << queriedBefore;
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("ΤΡΙ 03 ΔΕΚ 2024  14:05")) << queriedBefore;
    clock.setText(QStringLiteral("<b>ΤΕΤ</b> 04 ΔΕΚ 2024"));  // always the text shown now, as plain text
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("ΤΕΤ 04 ΔΕΚ 2024"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Ώρα-ημερομηνία: ΤΕΤ 04 ΔΕΚ 2024"));
    clock.clear();
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Ώρα-ημερομηνία"));
  }
  QLabel type(QStringLiteral("V-KOR 80"));
  markValueLabel(&type, QStringLiteral("Τύπος:"));  // a caption with its own colon
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&type)->text(QAccessible::Name), QStringLiteral("Τύπος: V-KOR 80"));
}

TEST(AccessibleWidgets, ASplitButtonPressesFirstAndOpensItsMenuSecond) {
  QToolButton connect;
  connect.setText(QStringLiteral("Σύνδεση"));
  QMenu via;
  via.addAction(QStringLiteral("Σύνδεση μέσω modem"));
  connect.setMenu(&via);
  connect.setPopupMode(QToolButton::MenuButtonPopup);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&connect);
  ASSERT_TRUE(iface && iface->actionInterface());
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Σύνδεση"));
  EXPECT_EQ(iface->actionInterface()->actionNames(),
            (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()}));
  QSignalSpy clicked(&connect, &QToolButton::clicked);
  iface->actionInterface()->doAction(iface->actionInterface()->actionNames().first());
  EXPECT_EQ(clicked.size(), 0) << "the press runs after the caller has its answer";
  QCoreApplication::processEvents();
  EXPECT_EQ(clicked.size(), 1);
  connect.setEnabled(false);
  EXPECT_TRUE(iface->actionInterface()->actionNames().isEmpty());
}

// A screen reader's call returns before the connection starts or the menu
// opens: neither holds it for the seconds they last.
TEST(AccessibleWidgets, ASplitButtonsActionsReturnBeforeTheyRun) {
  QToolButton connect;
  QMenu via;
  via.addAction(QStringLiteral("Σύνδεση μέσω modem"));
  connect.setMenu(&via);
  connect.setPopupMode(QToolButton::MenuButtonPopup);
  QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(&connect)->actionInterface();
  ASSERT_TRUE(actions);

  // The press: what it starts runs in a loop of its own (a connection's
  // waits), entered only once the call is over.
  bool returned = false;
  bool ranAfterReturn = false;
  QObject::connect(&connect, &QToolButton::clicked, [&] { ranAfterReturn = returned; });
  actions->doAction(QAccessibleActionInterface::pressAction());
  returned = true;
  QCoreApplication::processEvents();
  EXPECT_TRUE(ranAfterReturn);

  // The menu: its loop runs until it is closed, after the call returned.
  bool menuShownAfterReturn = false;
  returned = false;
  QObject::connect(&via, &QMenu::aboutToShow, [&] {
    menuShownAfterReturn = returned;
    QTimer::singleShot(0, &via, &QMenu::close);
  });
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(via.isVisible());
  returned = true;
  QCoreApplication::processEvents();
  EXPECT_TRUE(menuShownAfterReturn);
  EXPECT_FALSE(via.isVisible());
}

// A label reads as it shows now, whatever name it was given when the form
// was built; the given name stands in only while it shows nothing.
TEST(AccessibleWidgets, ALabelIsNamedByTheTextItShowsNow) {
  struct Case {
    const char* what;
    QString formName;  // the accessible name the form gave it
    QString shown;     // the text set at run time
    bool buddy;
    QString read;
  };
  const QList<Case> cases = {
      {"a value over the form's text", QStringLiteral("13.8 V"), QStringLiteral("11.2 V"), false, QStringLiteral("11.2 V")},
      {"a caption over a fixed name", QStringLiteral("Κατάσταση"), QStringLiteral("Λήψη ζωνών..."), false,
       QStringLiteral("Λήψη ζωνών...")},
      {"rich text as plain text", QString(), QStringLiteral("<b>Σφάλμα</b><br>Ο πίνακας δεν απαντά"), false,
       QStringLiteral("Σφάλμα\nΟ πίνακας δεν απαντά")},
      {"a buddy's caption without its marks", QString(), QStringLiteral("GPRS && TCP/&IP"), true,
       QStringLiteral("GPRS & TCP/IP")},
      {"nothing shown: the given name", QStringLiteral("Κατάσταση"), QString(), false, QStringLiteral("Κατάσταση")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    auto* label = new QLabel(QStringLiteral("13.8 V"), &form);
    auto* edit = new QLabel(&form);
    if (c.buddy) label->setBuddy(edit);
    label->setAccessibleName(c.formName);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    ASSERT_TRUE(iface);
    iface->text(QAccessible::Name);  // read once before the change, as a screen reader does
    label->setText(c.shown);
    EXPECT_EQ(iface->text(QAccessible::Name), c.read);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), c.read);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
  }
}

TEST(AccessibleWidgets, ALabelThatNamesItselfKeepsItsName) {
  QLabel lamp(QStringLiteral("12"));
  keepOwnName(&lamp);
  lamp.setAccessibleName(QStringLiteral("Ζώνες 12"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&lamp)->text(QAccessible::Name), QStringLiteral("Ζώνες 12"));
}

TEST(AccessibleWidgets, ACaptionsNameIsWhatItShows) {
  const QList<std::pair<QString, QString>> cases = {
      {QStringLiteral("Προγραμματισμός GPRS && TCP/IP"), QStringLiteral("Προγραμματισμός GPRS & TCP/IP")},
      {QStringLiteral("Β' προγραμματισμός (1-40 && 41-80)"), QStringLiteral("Β' προγραμματισμός (1-40 & 41-80)")},
      {QStringLiteral("&Αποθήκευση"), QStringLiteral("Αποθήκευση")},
      {QStringLiteral("a&&&b"), QStringLiteral("a&b")},
      {QStringLiteral("Τέλος&"), QStringLiteral("Τέλος&")},  // a last "&" marks nothing and shows
      {QStringLiteral("Χωρίς σημάδια"), QStringLiteral("Χωρίς σημάδια")},
  };
  for (const auto& [caption, name] : cases) {
    EXPECT_EQ(captionName(caption), name) << caption.toStdString();
    QPushButton shown(caption);  // as Qt draws and names a caption of its own
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&shown)->text(QAccessible::Name), name) << caption.toStdString();
  }
}

// Every push and tool button: the screen reader's call returns before the
// click runs, so a click that opens a modal window holds nobody; the click
// then follows on the next turn, with what a click does (a checkable button
// changes over).
TEST(AccessibleWidgets, AButtonsActionReturnsBeforeTheModalWindowItsClickOpens) {
  struct Case {
    const char* what;
    std::function<QAbstractButton*(QWidget*)> make;
    QString action;
    bool checkedAfter;
  };
  const QList<Case> cases = {
      {"a push button", [](QWidget* p) { return new QPushButton(QStringLiteral("&Αποθήκευση"), p); },
       QAccessibleActionInterface::pressAction(), false},
      {"a tool button", [](QWidget* p) { return new QToolButton(p); }, QAccessibleActionInterface::pressAction(), false},
      {"a checkable tool button", [](QWidget* p) {
         auto* b = new QToolButton(p);
         b->setCheckable(true);
         return b;
       },
       QAccessibleActionInterface::toggleAction(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    QAbstractButton* button = c.make(&form);
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->actionNames(), QStringList{c.action});
    bool returned = false;
    bool openedAfterReturn = false;
    QObject::connect(button, &QAbstractButton::clicked, &form, [&] {
      QDialog modal(&form);
      QTimer::singleShot(0, &modal, &QDialog::reject);
      openedAfterReturn = returned;
      modal.exec();
    });
    actions->doAction(c.action);
    returned = true;
    EXPECT_FALSE(openedAfterReturn);
    QCoreApplication::processEvents();
    EXPECT_TRUE(openedAfterReturn);
    EXPECT_EQ(button->isChecked(), c.checkedAfter);
    button->setEnabled(false);
    EXPECT_TRUE(actions->actionNames().isEmpty());
  }
}

// A button without a caption (an icon only) is named by its hint; a
// caption's marks never reach the name.
TEST(AccessibleWidgets, AButtonIsNamedByItsCaptionOrElseItsHint) {
  QToolButton glyph;
  glyph.setToolTip(QStringLiteral("Πρώτη σελίδα"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&glyph)->text(QAccessible::Name), QStringLiteral("Πρώτη σελίδα"));
  glyph.setText(QStringLiteral("Λήψη &όλων"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&glyph)->text(QAccessible::Name), QStringLiteral("Λήψη όλων"));
  glyph.setAccessibleName(QStringLiteral("Πλήρης όπλιση συστήματος - Τμήμα 2"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&glyph)->text(QAccessible::Name),
            QStringLiteral("Πλήρης όπλιση συστήματος - Τμήμα 2"));
}

// Only the control that holds the focus says so: the tab shown of a tab bar
// is focused while its bar holds the focus, never while another control
// does or the bar is on a page not shown.
TEST(AccessibleWidgets, OnlyTheTabOfTheBarWithTheFocusIsFocused) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit(&window);
  auto* bar = new QTabBar(&window);
  for (const char* caption : {"Κατάσταση ζωνών", "Γενικοί χρόνοι", "Τμήμα 3"}) bar->addTab(QString::fromUtf8(caption));
  layout->addWidget(edit);
  layout->addWidget(bar);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QAccessibleInterface* onBus = QAccessible::queryAccessibleInterface(bar);
  ASSERT_TRUE(onBus);
  ASSERT_GE(onBus->childCount(), 3);
  const auto focusedTabs = [&] {
    QStringList focused;
    for (int i = 0; i < bar->count(); ++i)
      if (onBus->child(i)->state().focused) focused << onBus->child(i)->text(QAccessible::Name);
    return focused.join(u',').toStdString();
  };
  edit->setFocus();
  EXPECT_EQ(focusedTabs(), "");
  EXPECT_TRUE(onBus->child(0)->state().selected);  // shown, not focused
  EXPECT_EQ(onBus->focusChild(), nullptr);
  bar->setFocus();
  EXPECT_EQ(focusedTabs(), "Κατάσταση ζωνών");
  EXPECT_EQ(onBus->focusChild(), onBus->child(0));
  bar->setCurrentIndex(1);
  EXPECT_EQ(focusedTabs(), "Γενικοί χρόνοι");
  EXPECT_EQ(onBus->indexOfChild(onBus->child(1)), 1);
  edit->setFocus();
  EXPECT_EQ(focusedTabs(), "");
  bar->hide();
  EXPECT_TRUE(onBus->child(1)->state().invisible);
  EXPECT_EQ(focusedTabs(), "");

  // Pressing a tab shows it, once the call has returned.
  bar->show();
  QAccessibleActionInterface* press = onBus->child(2)->actionInterface();
  ASSERT_TRUE(press);
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(bar->currentIndex(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->currentIndex(), 2);
}

namespace {

// A window with a search field above an item view of `rows` rows of two
// columns, shown and active.
struct ViewWindow {
  explicit ViewWindow(QAbstractItemView* v, int rows = 3) : view(v) {
    auto* layout = new QVBoxLayout(&window);
    edit = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(view);
    model.setColumnCount(2);
    for (int r = 0; r < rows; ++r)
      model.appendRow({new QStandardItem(QStringLiteral("ΠΑΠΑΣ%1").arg(r + 1)), new QStandardItem(QStringLiteral("Όνομα"))});
    if (auto* widget = qobject_cast<QTableWidget*>(view)) {
      widget->setColumnCount(2);
      widget->setRowCount(rows);
      for (int r = 0; r < rows; ++r) {
        widget->setItem(r, 0, new QTableWidgetItem(QStringLiteral("ΠΑΠΑΣ%1").arg(r + 1)));
        widget->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Όνομα")));
      }
    } else {
      view->setModel(&model);
    }
    window.show();
    QApplication::setActiveWindow(&window);
  }
  QAccessibleInterface* onBus() const { return QAccessible::queryAccessibleInterface(view); }
  // The names of the children that say they are focused.
  std::string focusedCells() const {
    QStringList focused;
    QAccessibleInterface* iface = onBus();
    for (int i = 0; i < iface->childCount(); ++i)
      if (QAccessibleInterface* c = iface->child(i); c && c->state().focused) focused << c->text(QAccessible::Name);
    return focused.join(u',').toStdString();
  }

  QWidget window;
  QLineEdit* edit = nullptr;
  QAbstractItemView* view;
  QStandardItemModel model;
};

}  // namespace

// Only the control that holds the focus says so: a view's current cell is
// focused while the view holds the focus, never once Tab or a click has
// taken it elsewhere, whatever the kind of view; and it shows only while
// its view shows.
TEST(AccessibleWidgets, OnlyTheCurrentCellOfTheViewWithTheFocusIsFocused) {
  const QList<std::pair<const char*, std::function<QAbstractItemView*()>>> views = {
      {"a list to pick from", [] { return new QTableWidget; }},
      {"a page's grid", [] { return new ui::GridView(new QStyledItemDelegate); }},
      {"a read-only table", [] { return new QTableView; }},
      {"a list", [] { return new QListView; }},
      {"a list with columns", [] {
         auto* tree = new QTreeView;
         tree->setRootIsDecorated(false);
         return tree;
       }},
  };
  for (const auto& [what, make] : views) {
    SCOPED_TRACE(what);
    ViewWindow w(make());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QAccessibleInterface* view = w.onBus();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->tableInterface(), nullptr);
    w.view->setCurrentIndex(w.view->model()->index(1, 0));
    w.view->setFocus();  // as a click on the row
    ASSERT_EQ(QApplication::focusWidget(), w.view);
    QAccessibleInterface* current = view->tableInterface()->cellAt(1, 0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(w.focusedCells(), "ΠΑΠΑΣ2");
    EXPECT_TRUE(current->state().focused);
    EXPECT_EQ(view->focusChild(), current);

    w.edit->setFocus();  // as Tab on to the search field
    EXPECT_EQ(w.focusedCells(), "");
    EXPECT_FALSE(current->state().focused);
    EXPECT_TRUE(current->state().selected || current->state().selectable);  // still the current one, not focused
    EXPECT_EQ(view->focusChild(), nullptr);

    // The cell is one object wherever a reader meets it: as a child, by its
    // place in the table, as the view's focus, with its view as parent.
    w.view->setFocus();
    EXPECT_EQ(view->focusChild(), current);
    const int index = view->indexOfChild(current);
    ASSERT_GE(index, 0);
    EXPECT_EQ(view->child(index), current);
    EXPECT_EQ(current->parent(), view);
    ASSERT_NE(current->tableCellInterface(), nullptr);
    EXPECT_EQ(current->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(current->text(QAccessible::Name), QStringLiteral("ΠΑΠΑΣ2"));
    for (int i = 0; i < view->childCount(); ++i) EXPECT_EQ(view->indexOfChild(view->child(i)), i);
    EXPECT_FALSE(current->state().invisible);

    // Its page no longer shown: the view keeps its current cell, which
    // neither holds the focus nor shows.
    w.view->hide();
    EXPECT_EQ(w.focusedCells(), "");
    EXPECT_TRUE(current->state().invisible);
    EXPECT_TRUE(view->tableInterface()->cellAt(0, 0)->state().invisible);
  }
}

namespace {

// Every object under `root` on the bus that says it is focused, found as a
// reader finds them: child by child from the window down.
void focusedUnder(QAccessibleInterface* root, QList<QAccessibleInterface*>& found, int depth = 0) {
  if (!root || depth > 12) return;
  if (root->state().focused) found << root;
  for (int i = 0; i < root->childCount(); ++i) focusedUnder(root->child(i), found, depth + 1);
}

}  // namespace

// While a cell's editor is open it holds the focus, and it says so wherever a
// reader looks: it is the view's focus and one of its children, its view is
// its parent, and nothing else says it is focused.
TEST(AccessibleWidgets, AnOpenCellEditorIsTheFocusedObject) {
  ViewWindow w(new ui::GridView(new QStyledItemDelegate));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  QAccessibleInterface* view = w.onBus();
  ASSERT_NE(view, nullptr);
  w.view->setCurrentIndex(w.view->model()->index(1, 1));
  w.view->setFocus();
  w.view->edit(w.view->currentIndex());
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, w.view);
  ASSERT_TRUE(w.view->isAncestorOf(editor));

  QAccessibleInterface* onBus = QAccessible::queryAccessibleInterface(editor);
  ASSERT_NE(onBus, nullptr);
  EXPECT_TRUE(onBus->state().focused);
  EXPECT_EQ(view->focusChild(), onBus);
  EXPECT_EQ(onBus->parent(), view);
  const int index = view->indexOfChild(onBus);
  ASSERT_GE(index, 0);
  EXPECT_EQ(view->child(index), onBus);
  QList<QAccessibleInterface*> focused;
  focusedUnder(QAccessible::queryAccessibleInterface(&w.window), focused);
  ASSERT_EQ(focused.size(), 1);
  EXPECT_EQ(focused.first(), onBus);
  ASSERT_NE(onBus->textInterface(), nullptr);  // its caret and text are the line edit's

  // Left, the editor is no child of the view's any more.
  w.edit->setFocus();
  EXPECT_EQ(view->focusChild(), nullptr);
  EXPECT_EQ(view->indexOfChild(onBus), -1);
  for (int i = 0; i < view->childCount(); ++i) EXPECT_EQ(view->indexOfChild(view->child(i)), i);
}

namespace {

QStringList g_warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) g_warnings << text;
}

}  // namespace

// A view reloaded with fewer rows says nothing of it on the accessibility
// bus, so a reader still walks the children it counted before: those it no
// longer has are none, with no warning on the way.
TEST(AccessibleWidgets, AViewAskedForChildrenItNoLongerHasGivesNone) {
  ViewWindow w(new QTableView, 25);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  QAccessibleInterface* view = w.onBus();
  const int before = view->childCount();
  ASSERT_EQ(before, (25 + 1) * (2 + 1));  // a row of headers, a header column
  for (int i = 0; i < before; ++i) ASSERT_NE(view->child(i), nullptr) << i;

  w.model.removeRows(3, 22);
  const int after = view->childCount();
  EXPECT_EQ(after, (3 + 1) * (2 + 1));
  g_warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
  int none = 0;
  for (int i = 0; i < before; ++i) none += view->child(i) == nullptr;
  QAccessibleInterface* gone = view->tableInterface()->cellAt(20, 1);
  QAccessibleInterface* kept = view->tableInterface()->cellAt(2, 1);
  qInstallMessageHandler(previous);
  EXPECT_EQ(none, before - after);
  EXPECT_EQ(gone, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->text(QAccessible::Name), QStringLiteral("Όνομα"));
  EXPECT_EQ(g_warnings.join(u'\n').toStdString(), "");
}

// A list is named by what it is, its value is what it shows: by its given
// name, else by the caption bound to it, never by the entry chosen.
TEST(AccessibleWidgets, AComboBoxIsNamedByItsLabelAndReadsItsChoiceAsItsValue) {
  QWidget form;
  auto* layout = new QFormLayout(&form);
  auto* named = new QComboBox(&form);
  named->setAccessibleName(QStringLiteral("Ρυθμός μετάδοσης"));
  named->addItems({QStringLiteral("1200"), QStringLiteral("9600")});
  auto* bound = new QComboBox(&form);
  bound->addItems({QStringLiteral("ΧΑΜΗΛΗ"), QStringLiteral("ΜΕΤΡΙΑ")});
  auto* caption = new QLabel(QStringLiteral("Έ&νταση μεγαφώνου"), &form);
  caption->setBuddy(bound);
  layout->addRow(QStringLiteral("Ρυθμός μετάδοσης"), named);
  layout->addRow(caption, bound);
  const struct {
    QComboBox* combo;
    QString name;
  } cases[] = {{named, QStringLiteral("Ρυθμός μετάδοσης")}, {bound, QStringLiteral("Ένταση μεγαφώνου")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    c.combo->setCurrentIndex(1);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.combo);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    EXPECT_EQ(iface->text(QAccessible::Value), c.combo->currentText());
    ASSERT_NE(iface->textInterface(), nullptr);  // where a reader on this platform finds the value
    EXPECT_EQ(iface->textInterface()->text(0, -1), c.combo->currentText());
    c.combo->setCurrentIndex(0);
    EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    EXPECT_EQ(iface->text(QAccessible::Value), c.combo->itemText(0));
    ASSERT_GE(iface->childCount(), 1);  // its list, as Qt gives it
    EXPECT_EQ(iface->indexOfChild(iface->child(0)), 0);
  }
}
