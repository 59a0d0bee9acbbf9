// What the program shows in a field is that field's own text, whatever kind
// of field it is: the text a refused edit falls back to.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QWidget>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "pages/ui/KeypadTextEdit.h"
#include "platform/Keypad.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldEntry.h"

using namespace orvane;

namespace {

struct Kind {
  const char* name;
  std::function<QWidget*(QWidget*)> make;
  // What the program puts into the field (a Get's value, another customer's).
  std::function<void(QWidget*)> show;
};

const Kind kinds[] = {
    {"line edit", [](QWidget* p) { return new QLineEdit(QStringLiteral("1A01"), p); },
     [](QWidget* w) { static_cast<QLineEdit*>(w)->setText(QStringLiteral("2B02")); }},
    {"keypad text",
     [](QWidget* p) {
       auto* e = new KeypadLineEdit(keypad::Letters::Capitals, p);
       e->showText(QStringLiteral("ΓΡΑΦΕΙΟ"));
       return e;
     },
     [](QWidget* w) { static_cast<KeypadLineEdit*>(w)->showText(QStringLiteral("ΓΚΑΡΑΖ 2")); }},
    {"whole number box",
     [](QWidget* p) {
       auto* s = new QSpinBox(p);
       s->setRange(0, 255);
       s->setValue(12);
       return s;
     },
     [](QWidget* w) { static_cast<QSpinBox*>(w)->setValue(200); }},
    {"number box with decimals",
     [](QWidget* p) {
       auto* s = new QDoubleSpinBox(p);
       s->setRange(0, 100);
       s->setValue(1.5);
       return s;
     },
     [](QWidget* w) { static_cast<QDoubleSpinBox*>(w)->setValue(13.75); }},
    {"time box",
     [](QWidget* p) { return new QTimeEdit(QTime(8, 0), p); },
     [](QWidget* w) { static_cast<QTimeEdit*>(w)->setTime(QTime(21, 45)); }},
    {"date box",
     [](QWidget* p) { return new QDateEdit(QDate(2026, 1, 1), p); },
     [](QWidget* w) { static_cast<QDateEdit*>(w)->setDate(QDate(2026, 12, 24)); }},
    {"date and time box",
     [](QWidget* p) { return new QDateTimeEdit(QDateTime(QDate(2026, 1, 1), QTime(8, 0)), p); },
     [](QWidget* w) { static_cast<QDateTimeEdit*>(w)->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 5))); }},
    {"date that may be none",
     [](QWidget* p) {
       auto* d = new DateEdit(p);
       d->setDate(QDate(2026, 1, 1));
       return d;
     },
     [](QWidget* w) { static_cast<DateEdit*>(w)->setDate(QDate(2026, 12, 24)); }},
    {"list",
     [](QWidget* p) {
       auto* c = new QComboBox(p);
       c->addItems({QStringLiteral("EOL"), QStringLiteral("NC"), QStringLiteral("NO")});
       return c;
     },
     [](QWidget* w) { static_cast<QComboBox*>(w)->setCurrentIndex(2); }},
    {"list that takes own text",
     [](QWidget* p) {
       auto* c = new QComboBox(p);
       c->setEditable(true);
       c->addItems({QStringLiteral("ΕΙΣΟΔΟΣ"), QStringLiteral("ΣΑΛΟΝΙ")});
       return c;
     },
     [](QWidget* w) { static_cast<QComboBox*>(w)->setEditText(QStringLiteral("ΑΠΟΘΗΚΗ")); }},
    {"tick box", [](QWidget* p) { return new QCheckBox(p); },
     [](QWidget* w) { static_cast<QCheckBox*>(w)->setChecked(true); }},
};

}  // namespace

// Each kind of field, showing a value while the program shows values (as
// Qt fills it, and with its signals blocked, as a page may fill it): the
// value is its own text from then on. Outside that scope a change is not
// the field's own (a rule's change of what is typed, for one).
TEST(ShownValues, EveryKindOfFieldTakesWhatTheProgramShowsAsItsOwnText) {
  enum class Signals { AsQtGives, BlockedByThePage, OutsideTheScope };
  for (const Kind& kind : kinds) {
    for (const Signals how : {Signals::AsQtGives, Signals::BlockedByThePage, Signals::OutsideTheScope}) {
      const char* hows[] = {"", ", its signals blocked", ", outside the scope"};
      SCOPED_TRACE(std::string(kind.name) + hows[int(how)]);
      QWidget page;
      QWidget* field = kind.make(&page);
      ui::enterField(field);
      const QString own = ui::enteredText(field);
      ASSERT_EQ(own, ui::shownText(field));
      if (how == Signals::OutsideTheScope) {
        kind.show(field);
        ASSERT_NE(ui::shownText(field), own);
        EXPECT_EQ(ui::enteredText(field), own);
        continue;
      }
      {
        const ui::ShowingValues showing;
        std::optional<QSignalBlocker> quiet;
        if (how == Signals::BlockedByThePage) quiet.emplace(field);
        kind.show(field);
      }
      ASSERT_NE(ui::shownText(field), own) << "the value shown was to differ from the one before";
      EXPECT_EQ(ui::enteredText(field), ui::shownText(field));
    }
  }
}

// A page's loading flag is set for as long as it shows values, and a scope
// inside another leaves the flag as the outer one set it.
TEST(ShownValues, ThePagesLoadingFlagLastsAsLongAsTheScope) {
  bool loading = false;
  QLineEdit edit(QStringLiteral("1A01"));
  ui::trackEntry(&edit);
  {
    const ui::ShowingValues outer(loading);
    EXPECT_TRUE(loading);
    {
      const ui::ShowingValues inner(loading);
      EXPECT_TRUE(loading);
    }
    EXPECT_TRUE(loading);
    {
      const QSignalBlocker quiet(&edit);
      edit.setText(QStringLiteral("2B02"));
    }
  }
  EXPECT_FALSE(loading);
  EXPECT_EQ(ui::enteredText(&edit), QStringLiteral("2B02")) << "a value shown in a nested scope";
}
