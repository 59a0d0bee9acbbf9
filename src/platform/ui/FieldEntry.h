#pragma once
// A field's entry and its end: one way in, however its text came in.
//
// A field with rules of its own falls back, when a rule refuses a change or
// its end, to its own text: the text it held when it was last entered, or
// one a rule has accepted since (a clamp, an accepted change). Never another
// field's: each field keeps its own.
//
//   entering   the focus comes in (Tab, a click; not a switch of windows or
//              an opened menu), or a text is set from outside (a screen
//              reader's set-text, dictation), which moves no focus: such a
//              set starts as entering the field, unless the focus is in it.
//   the end    the focus leaves (not for another window or a menu), a text
//              set from outside has gone in, or a transfer takes what is
//              being typed (endField): the checks the page gives run, with
//              how the edit ended. After it the field counts as entered
//              again, with the text it now holds.
//
// What the program puts into a field while it shows values (ShowingValues:
// a Get's values, another customer's, the rows read again after Cancel) is
// the field's own text from then on, whether or not the person is in it: a
// refused edit falls back to it, never to a text from before. That holds for
// every kind of field, also where Qt or the page blocks the signals as the
// value goes in (a number or time box fills its text so): the scope looks at
// each field's text when it ends.
//
// A field's text, as its own text is kept: a line edit's text, a whole
// number box's value, another number, date or time box's text, a list's
// current text, a tick box's state as "1" or "0".
//
// A box that opens while a text set from outside goes in (a refused change,
// a refused end) shows once the set has returned: the reader's call never
// waits for a person to close it. Only a box with OK alone is put off; a
// question's answer is needed where it is asked, so a check that asks one
// after a set from outside asks it itself once the call has returned.
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace orvane::ui {

enum class FieldEnd {
  Left,     // the focus went elsewhere: a refused end gives it back
  Outside,  // a text set from outside has gone in; the focus stays where it is
  Taken,    // a transfer or Save takes what is being typed; the focus stays
};

// Keeps `field`'s own entered text from now on.
void trackEntry(QWidget* field);
// `field` counts as entered now: its text is the one to fall back to.
void enterField(QWidget* field);
// The text `field` falls back to; its text now when it keeps none.
QString enteredText(const QWidget* field);
// The text `field` shows now, in the same form.
QString shownText(const QWidget* field);
// A rule accepted `text` in `field`: it becomes the text to fall back to.
void acceptText(QWidget* field, const QString& text);

// Runs `ended` at each end of `field`'s edit while `context` lives; the
// field keeps its entered text from now on.
void onFieldEnd(QWidget* field, QObject* context, const std::function<void(FieldEnd)>& ended);
// Ends `field`'s edit as `how` says; nothing for a field without checks.
void endField(QWidget* field, FieldEnd how);
// Ends, as taken, the edit of the field under `root` that holds the focus.
void endFocusedField(QWidget* root, FieldEnd how = FieldEnd::Taken);

// After a refused end: a field that was left gets the focus back once the
// focus change is over; otherwise the focus stays where it is.
void focusAfterRefusal(QWidget* field, FieldEnd how);

// While alive, a text set from outside goes into `field`: it has entered
// the field, and a box with OK alone waits until the set has returned. The
// accessibility interface of every field makes one (AccessibleFields.h);
// endField with FieldEnd::Outside ends the set's edit.
class SetFromOutside {
 public:
  explicit SetFromOutside(QWidget* field);
  ~SetFromOutside();
  SetFromOutside(const SetFromOutside&) = delete;
  SetFromOutside& operator=(const SetFromOutside&) = delete;

 private:
  bool m_outermost = false;
};

// While alive, the program shows values in fields: each text it puts into a
// field becomes that field's own (not a text the person types, pastes or
// sets from outside meanwhile: those come through their own ways in). It is
// how every page shows values (PageFrame.h): the binders, the one-row frame
// and the reload on a customer change or a Get open one, and a page that
// fills its fields by hand opens one with its own loading flag, which is set
// for as long (a change meanwhile is no edit of the person's).
class ShowingValues {
 public:
  ShowingValues();
  explicit ShowingValues(bool& loading);
  ~ShowingValues();
  ShowingValues(const ShowingValues&) = delete;
  ShowingValues& operator=(const ShowingValues&) = delete;

 private:
  bool* m_loading = nullptr;
  bool m_wasLoading = false;
};

}  // namespace orvane::ui
