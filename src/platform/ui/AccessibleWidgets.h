#pragma once
// What a screen reader gets from two kinds of control whose plain Qt form
// says too little:
//
//   value labels   a label showing a value (a clock, a version) beside its
//                  caption: the caption is its name, the value shown is its
//                  description and its value, read as the label shows it now.
//   split buttons  a tool button with a drop-down part (Connect and its
//                  connect-via menu): the default action presses the button,
//                  the second opens the menu.
#include <QString>

class QLabel;
class QToolButton;

namespace orvane {

// Names `value` by `caption`; the text it shows stays readable.
void markValueLabel(QLabel* value, const QString& caption);
// The label's text as a screen reader gets it (plain text), "" for none.
QString valueLabelText(const QLabel* value);

void markSplitButton(QToolButton* button);

}  // namespace orvane
