#pragma once
// What a screen reader gets from the controls whose plain Qt form says too
// little or says something stale:
//
//   labels         every label is named by the text it shows now, however
//                  that text was set and whatever accessible name it was
//                  given at creation (that name stands in only while the
//                  label shows no text). A changed text is announced on the
//                  bus when it reaches the screen.
//   value labels   a label showing a value (a clock, a version, a voltage)
//                  beside its caption: named by the caption and the value it
//                  shows now ("Τάση μπαταρίας: 13,8 V"), since a screen
//                  reader speaks the name; the value alone is its
//                  description and its value.
//   own names      a label that names itself (a lamp named by what it
//                  watches, "Ζώνες 12", showing only "12") keeps the
//                  accessible name it is given.
//   buttons        every push and tool button: its press (its toggle, when
//                  it is checkable) clicks it and a button with a menu opens
//                  the menu as its second action (a menu-only tool button:
//                  its one action). Every action returns at once and runs on
//                  the next turn of the event loop, so a screen reader is
//                  never held for a modal window, a connection or an open
//                  menu. A button without a caption (an icon only) is named
//                  by its hint.
//   tab bars       a tab is focused only while its bar holds the focus and
//                  it is the tab shown; pressing it shows its page.
//   item views     likewise a cell, while its view holds the focus; combo
//                  boxes are named by their label (AccessibleViews.h).
//   fields         a text or a number set from outside is an operator's
//                  edit that ends at once (AccessibleFields.h).
#include <QString>

class QLabel;

namespace orvane {

// Makes the label rules above apply to every label made from now on; call
// it once the application object exists (a second call does nothing).
void installAccessibleWidgets();

// The name a caption gives on the accessibility bus: the text it shows,
// "&&" as one "&" and a mnemonic "&x" as "x".
QString captionName(const QString& caption);

// The name of a field whose caption other fields of its page show too: the
// title of its group, then its caption ("Παράμετροι 1ου Κ.Λ.Σ. - Θύρα"); a
// group inside another is named so first. No two fields of a page share a
// name, so a reader tells which station's port, which supply's output is
// meant. Both are plain texts (a caption's marks taken out, captionName).
QString groupedName(const QString& group, const QString& caption);

// Names `value` by `caption` and the text it shows.
void markValueLabel(QLabel* value, const QString& caption);
// A value label's name on the bus: "caption: value" ("Τύπος: V-KOR 80" when
// the caption ends with its own colon); the caption alone while it shows
// nothing.
QString valueLabelName(const QLabel* value);
// The label's text as a screen reader gets it (plain text), "" for none.
QString valueLabelText(const QLabel* value);

void keepOwnName(QLabel* label);

}  // namespace orvane
