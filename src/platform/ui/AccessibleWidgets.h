#pragma once
// What a screen reader gets from the controls whose plain Qt form says too
// little or says something stale:
//
//   labels         every label is named by the text it shows now, however
//                  that text was set and whatever accessible name it was
//                  given at creation (that name stands in only while the
//                  label shows no text). A changed text is announced on the
//                  bus when it reaches the screen.
//   value labels   a label showing a value (a clock, a version) beside its
//                  caption: the caption is its name, the value shown is its
//                  description and its value, read as the label shows it now.
//   own names      a label that names itself (a lamp named by what it
//                  watches, "Ζώνες 12", showing only "12") keeps the
//                  accessible name it is given.
//   split buttons  a tool button with a drop-down part (Connect and its
//                  connect-via menu): the default action presses the button,
//                  the second opens the menu; both return at once and run
//                  on the next turn of the event loop, so a screen reader is
//                  never held for a connection or an open menu.
#include <QString>

class QLabel;
class QToolButton;

namespace orvane {

// Makes the label rules above apply to every label made from now on; call
// it once the application object exists (a second call does nothing).
void installAccessibleWidgets();

// The name a caption gives on the accessibility bus: the text it shows,
// "&&" as one "&" and a mnemonic "&x" as "x".
QString captionName(const QString& caption);

// Names `value` by `caption`; the text it shows stays readable.
void markValueLabel(QLabel* value, const QString& caption);
// The label's text as a screen reader gets it (plain text), "" for none.
QString valueLabelText(const QLabel* value);

void keepOwnName(QLabel* label);

void markSplitButton(QToolButton* button);

}  // namespace orvane
