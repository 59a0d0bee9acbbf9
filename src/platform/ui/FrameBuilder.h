#pragma once
// Small helpers for building page frames: named group boxes and transfer
// buttons, each with its accessible name.
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ShellServices.h"
#include "platform/ui/AccessibleWidgets.h"
#include "platform/ui/PageFrame.h"

namespace orvane::ui {

// The frame's vertical layout (made on first use).
QVBoxLayout* frameLayout(QWidget* frame);
// The page's bold title line, appended to the frame's layout.
QLabel* addTitle(QWidget* frame, const char* name, const QString& text);
// A row of buttons at the top of the frame.
QWidget* buttonRow(QWidget* frame);
// A push button named `name` in the row, marked as a transfer control.
QPushButton* addTransferButton(QWidget* row, const char* name, const QString& caption,
                               TransferRole role = TransferRole::Transfer);
// A group box named `name` appended to the frame's layout.
QGroupBox* addGroupBox(QWidget* frame, const char* name, const QString& title);
// The same, enabled only while a customer exists.
QGroupBox* addDataGroupBox(QWidget* frame, const char* name, const QString& title);
// A form layout appended to a group box made by addGroupBox.
QFormLayout* addForm(QGroupBox* box);
// Widens a widget by one pixel and back, which makes it lay itself out again.
void relayout(QWidget* w);
// Gives a widget its object and accessible names (a caption's name reads as
// the caption shows, see captionName).
template <class W>
W* named(W* w, const char* name, const QString& accessible) {
  w->setObjectName(QString::fromLatin1(name));
  w->setAccessibleName(captionName(accessible));
  return w;
}
// A row of a form whose caption is bound to its control (the label its
// buddy), as a reader tells what the control is.
inline void addLabelledRow(QFormLayout* form, QLabel* caption, QWidget* control) {
  caption->setBuddy(control);
  form->addRow(caption, control);
}
// A labelled row of a form: the label is the field's buddy, the caption its
// accessible name; `label` receives the label when asked for.
template <class W>
W* addField(QFormLayout* form, W* w, const QString& name, const QString& caption, QLabel** label = nullptr) {
  w->setObjectName(name);
  w->setAccessibleName(captionName(caption));
  auto* l = new QLabel(caption);
  addLabelledRow(form, l, w);
  if (label) *label = l;
  return w;
}
template <class W>
W* addField(QFormLayout* form, W* w, const char* name, const QString& caption, QLabel** label = nullptr) {
  return addField(form, w, QString::fromLatin1(name), caption, label);
}
// Binds, in every form under `root`, each row's caption that is bound to
// nothing to the control beside it when that takes the focus, as
// addLabelledRow would have: a frame that lets its page add rows however it
// likes (QFormLayout::addRow with a label of its own) still has every
// caption read with its control.
void bindRowCaptions(QWidget* root);
// Every spin box under `root` takes a typed number as one edit once the
// typing ends (Enter, leaving the box, a transfer taking what is typed), not
// one per key: "42" typed over 42 passes 4 on the way, which is no value the
// operator chose. A step (arrows, wheel) is an edit at once.
void typedNumbersEndTheirEdit(QWidget* root);

}  // namespace orvane::ui
