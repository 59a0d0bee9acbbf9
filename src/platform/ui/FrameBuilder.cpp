/*
 * Builds a page frame from the top down: each helper creates its widget as a child of the frame
 * and appends it to the frame's vertical layout, which frameLayout makes with 6-pixel margins on
 * first call and returns afterwards. Group boxes get a vertical layout of their own, which addForm
 * relies on to nest a form. Button rows end in a stretch that addTransferButton inserts before.
 * bindRowCaptions and typedNumbersEndTheirEdit are passes over a frame already built, so they
 * reach only widgets that exist when they run.
 */
#include "platform/ui/FrameBuilder.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace orvane::ui {

QVBoxLayout* frameLayout(QWidget* frame) {
  // A vertical layout already set on the frame is reused, so every helper appends to the same
  // column.
  if (auto* l = qobject_cast<QVBoxLayout*>(frame->layout())) return l;
  auto* l = new QVBoxLayout(frame);
  l->setContentsMargins(6, 6, 6, 6);
  return l;
}

QLabel* addTitle(QWidget* frame, const char* name, const QString& text) {
  auto* title = named(new QLabel(text, frame), name, text);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  frameLayout(frame)->addWidget(title);
  return title;
}

QWidget* buttonRow(QWidget* frame) {
  auto* row = new QWidget(frame);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addStretch(1);
  frameLayout(frame)->addWidget(row);
  return row;
}

QPushButton* addTransferButton(QWidget* row, const char* name, const QString& caption, TransferRole role) {
  auto* b = named(new QPushButton(caption, row), name, caption);
  auto* h = static_cast<QHBoxLayout*>(row->layout());
  // The last item is the stretch buttonRow added, so each button goes just before it: buttons sit
  // left in the order added, and the stretch takes the rest. The row must come from buttonRow, as
  // the cast assumes its QHBoxLayout.
  h->insertWidget(h->count() - 1, b);
  markTransferControl(b, role);
  return b;
}

QGroupBox* addGroupBox(QWidget* frame, const char* name, const QString& title) {
  auto* g = named(new QGroupBox(title, frame), name, title);
  auto* l = new QVBoxLayout(g);
  l->setContentsMargins(6, 6, 6, 6);
  frameLayout(frame)->addWidget(g);
  return g;
}

QGroupBox* addDataGroupBox(QWidget* frame, const char* name, const QString& title) {
  QGroupBox* g = addGroupBox(frame, name, title);
  markCustomerControl(g);
  return g;
}

QFormLayout* addForm(QGroupBox* box) {
  auto* f = new QFormLayout;
  // Relies on the QVBoxLayout that addGroupBox gave the box.
  static_cast<QVBoxLayout*>(box->layout())->addLayout(f);
  return f;
}

void bindRowCaptions(QWidget* root) {
  for (QFormLayout* form : root->findChildren<QFormLayout*>()) {
    for (int row = 0; row < form->rowCount(); ++row) {
      QLayoutItem* caption = form->itemAt(row, QFormLayout::LabelRole);
      QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
      auto* label = caption ? qobject_cast<QLabel*>(caption->widget()) : nullptr;
      QWidget* control = field ? field->widget() : nullptr;
      // A caption that already has a buddy keeps it, and a control with Qt::NoFocus gets no
      // caption bound to it.
      if (label && control && !label->buddy() && control->focusPolicy() != Qt::NoFocus) label->setBuddy(control);
    }
  }
}

void typedNumbersEndTheirEdit(QWidget* root) {
  if (!root) return;
  // With keyboard tracking off, a spin box emits valueChanged only when typing ends, not once per
  // key.
  for (QSpinBox* spin : root->findChildren<QSpinBox*>()) spin->setKeyboardTracking(false);
}

void relayout(QWidget* w) {
  if (!w) return;
  // The size ends where it started, but each resize gives the widget a resize event, which is what
  // redoes its layout.
  w->resize(w->width() + 1, w->height());
  w->resize(w->width() - 1, w->height());
}

}  // namespace orvane::ui
