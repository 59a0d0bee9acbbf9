#pragma once
// Small helpers for building page frames: named group boxes and transfer
// buttons, each with its accessible name.
#include <QGroupBox>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ShellServices.h"
#include "platform/ui/PageFrame.h"

namespace orvane::ui {

// The frame's vertical layout (made on first use).
QVBoxLayout* frameLayout(QWidget* frame);
// A row of buttons at the top of the frame.
QWidget* buttonRow(QWidget* frame);
// A push button named `name` in the row, marked as a transfer control.
QPushButton* addTransferButton(QWidget* row, const char* name, const QString& caption,
                               TransferRole role = TransferRole::Transfer);
// A group box named `name` appended to the frame's layout.
QGroupBox* addGroupBox(QWidget* frame, const char* name, const QString& title);
// The same, enabled only while a customer exists.
QGroupBox* addDataGroupBox(QWidget* frame, const char* name, const QString& title);
// Widens a widget by one pixel and back, which makes it lay itself out again.
void relayout(QWidget* w);
// Gives a widget its object and accessible names.
template <class W>
W* named(W* w, const char* name, const QString& accessible) {
  w->setObjectName(QString::fromLatin1(name));
  w->setAccessibleName(accessible);
  return w;
}

}  // namespace orvane::ui
