#pragma once
// What a screen reader or dictation does to a field is an operator's edit
// that ends at once, so that a page stores it the one way it stores typing
// (Qt's own interfaces set the text as the program does, which no page can
// tell from showing a stored row):
//
//   text fields    a text set (the value, or the editable text's insert,
//                  delete and replace) enters the field as the focus would
//                  (FieldEntry.h) and goes in as a paste over what it
//                  replaces: through the field's validator and maximum
//                  length, onto its undo stack, reported as the operator's
//                  (textEdited; a refused one as inputRejected); then the
//                  edit ends as leaving the field ends it: the checks of the
//                  field's end, then editingFinished.
//   number boxes   a value or a text set likewise: the box takes it as if
//                  typed, and the edit ends (the end's checks,
//                  editingFinished); so does a step (increase, decrease).
//
// A box with OK alone that opens meanwhile (a refusal) shows once the set
// has returned, so the reader's call returns at once.
//   lists          (combo boxes, AccessibleViews.h) a value set that names
//                  an item chooses it as a choice from the list does
//                  (activated); an editable list takes it as typed.
//
// A disabled or read-only field takes nothing.
#include <QString>

class QAccessibleInterface;
class QLineEdit;
class QObject;

namespace orvane::detail {

// The interface for `object` when it is a text field or a number box, else
// nullptr. Asked by the project's accessibility factory.
QAccessibleInterface* accessibleFieldFactory(const QString& className, QObject* object);
// True when accessibleFieldFactory gives `object` a wrapper of its own.
bool isWrappedField(const QObject* object);

// Puts `text` in place of the edit's whole text as set from outside.
void setTextAsTyped(QLineEdit* edit, const QString& text);

}  // namespace orvane::detail
