/*
 * Builds the controls that the status tabs share and turns a press on a lamp into a balloon. The
 * factories name each control, lock transfer buttons and preset the alarm lamps. setCaption
 * applies text in the way each control type shows it. A GlyphBalloons object is built with a text
 * callback, and watch() installs it as the event filter of each lamp. Its eventFilter then shows
 * the callback's text while the mouse is held on a lamp and swallows the lamp's own tool-tip
 * events.
 */
#include "status/ui/StatusTabParts.h"

#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolTip>

#include "platform/ShellServices.h"
#include "platform/ui/AccessibleWidgets.h"
#include "status/ui/StatusLamps.h"

namespace orvane::statusui {

QPushButton* transferButton(const QString& name) {
  auto* b = named(new QPushButton, name);
  markTransferControl(b);
  return b;
}

// Image 1 is the active (red) lamp. The lamp starts disabled, so it shows disabledImage until
// something enables it.
TGlyphStatus* alarmLamp(const QString& name, int disabledImage) {
  auto* lamp = named(new TGlyphStatus(QString()), name);
  lamp->setImageIndex(1);
  lamp->setDisabledImageIndex(disabledImage);
  lamp->setEnabled(false);
  return lamp;
}

QGroupBox* groupBox(const QString& name) { return named(new QGroupBox, name); }

// The new layout is installed on box itself, so box must not already have one. The layout
// reparents panel into box.
QWidget* innerPanel(QGroupBox* box, const QString& panelName) {
  auto* panel = named(new QWidget, panelName);
  auto* lay = new QHBoxLayout(box);
  lay->addWidget(panel, 0, Qt::AlignHCenter);
  return panel;
}

void setCaption(QWidget* w, const QString& text) {
  if (!w) return;
  // The cast order matters: the first matching type decides how the text is shown.
  if (auto* glyph = qobject_cast<TGlyphStatus*>(w)) glyph->setCaption(text);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(w)) {
    // A label returns here without the caption-based accessible name, so its accessible name
    // follows whatever text it later shows.
    l->setText(text);
    return;
  }
  w->setAccessibleName(captionName(text));
}

GlyphBalloons::GlyphBalloons(QObject* parent, std::function<QString(TGlyphStatus*)> text, bool onlyEnabled)
    : QObject(parent), m_text(std::move(text)), m_onlyEnabled(onlyEnabled) {}

void GlyphBalloons::watch(TGlyphStatus* glyph) { glyph->installEventFilter(this); }

bool GlyphBalloons::eventFilter(QObject* watched, QEvent* event) {
  auto* glyph = qobject_cast<TGlyphStatus*>(watched);
  if (!glyph) return QObject::eventFilter(watched, event);
  // With m_onlyEnabled false, every lamp counts as active whatever its enabled state.
  const bool active = !m_onlyEnabled || glyph->isEnabled();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      if (!active) break;
      const QString text = m_text(glyph);
      // The balloon appears 10 pixels right of and below the cursor and lasts up to 60 s. The
      // press is consumed even when the text is empty and nothing is shown.
      if (!text.isEmpty()) QToolTip::showText(QCursor::pos() + QPoint(10, 10), text, glyph, {}, 60000);
      return true;
    }
    // A release hides any balloon and is consumed, even on an inactive lamp.
    case QEvent::MouseButtonRelease:
      QToolTip::hideText();
      return true;
    case QEvent::ToolTip:
      // Swallowing the tool-tip event keeps the hover hint from appearing; the same hint text
      // reaches the user only through the balloon.
      return true;  // the hint shows as the balloon, on a press
    case QEvent::Enter:
      // The what's-this cursor marks a lamp that will answer a press.
      if (active) glyph->setCursor(Qt::WhatsThisCursor);
      else glyph->unsetCursor();
      break;
    case QEvent::Leave:
      glyph->unsetCursor();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvane::statusui
