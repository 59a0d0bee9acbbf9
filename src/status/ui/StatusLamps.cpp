/*
 * Blinking captions and drawn lamps for the status tabs. Every TBlinkLabel listens to one shared
 * 500 ms timer, and each tick flips a blinking, enabled label between a red style sheet and none.
 * TGlyphStatus adds an image index, taken from its disabled index while disabled, and paints that
 * image left of its text: indexes 7-12 as signal bars, any other non-negative index as a filled
 * circle.
 */
#include "status/ui/StatusLamps.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include "platform/ui/AccessibleWidgets.h"

namespace orvane {

namespace {
// One timer drives every blinking caption, so they blink together.
QTimer& blinkTimer() {
  // Created by the first label that asks and never deleted, so it outlives every label; it runs
  // from creation on.
  static QTimer* t = [] {
    auto* timer = new QTimer;
    timer->setInterval(500);
    timer->start();
    return timer;
  }();
  return *t;
}

QColor lampColour(int index) {
  switch (index) {
    case 0: return QColor(0, 200, 0);
    case 1: return QColor(230, 0, 0);
    case 5: return QColor(255, 170, 0);
    case 60: return QColor(60, 60, 60);
    // Indexes without their own case, such as 2 and 4, are drawn grey.
    default: return QColor(170, 170, 170);
  }
}
}  // namespace

TBlinkLabel::TBlinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  connect(&blinkTimer(), &QTimer::timeout, this, &TBlinkLabel::blinkTick);
}

void TBlinkLabel::setBlinking(bool on) {
  m_blink = on;
  // Stopping while the text is red clears the sheet, so the label does not stay red.
  if (!on && m_blinkRed) {
    m_blinkRed = false;
    setStyleSheet(QString());
  }
}

void TBlinkLabel::setBold(bool on) {
  QFont f = font();
  f.setBold(on);
  setFont(f);
}

void TBlinkLabel::blinkTick() {
  // A disabled label keeps whatever phase it had when it was disabled.
  if (!m_blink || !isEnabled()) return;
  m_blinkRed = !m_blinkRed;
  setStyleSheet(m_blinkRed ? QStringLiteral("color: red;") : QString());
}

TGlyphStatus::TGlyphStatus(const QString& caption, QWidget* parent) : TBlinkLabel(caption, parent), m_caption(caption) {
  setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  setMinimumWidth(36);
  setMinimumHeight(20);
  // The indent leaves room for the lamp drawn from x = 2, at most 14 px wide.
  setIndent(18);
  // Named by what it watches ("Ζώνες 12" beside the caption "12").
  keepOwnName(this);
  setAccessibleName(caption);
}

void TGlyphStatus::setImageIndex(int index) {
  m_imageIndex = index;
  setProperty("imageIndex", index);
  update();
}

void TGlyphStatus::setDisabledImageIndex(int index) {
  m_disabledImageIndex = index;
  update();
}

void TGlyphStatus::setCaption(const QString& caption) {
  m_caption = caption;
  setText(caption);
  // Only a label without an accessible name takes the caption, which keeps a name set earlier;
  // setLamp() overrides it explicitly.
  if (!caption.isEmpty() && accessibleName().isEmpty()) setAccessibleName(caption);
}

void TGlyphStatus::setLamp(const status::Lamp& lamp) {
  if (lamp.image) setImageIndex(*lamp.image);
  setEnabled(lamp.enabled);
  setBold(lamp.bold);
  setBlinking(lamp.blink);
  if (!lamp.caption.isEmpty()) {
    setCaption(lamp.caption);
    setAccessibleName(lamp.caption);
  }
}

void TGlyphStatus::changeEvent(QEvent* e) {
  // shownImageIndex() depends on the enabled state, so a change must repaint.
  if (e->type() == QEvent::EnabledChange) update();
  TBlinkLabel::changeEvent(e);
}

void TGlyphStatus::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  const int index = shownImageIndex();
  if (index < 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Lamp size, e.g. height 20 gives h = 14 and a square at y = 3.
  const int h = qMin(height() - 4, 14);
  const QRect r(2, (height() - h) / 2, h, h);
  if (index >= 7 && index <= 12) {
    // Five bars of rising height, (index - 7) of them lit.
    const int lit = index - 7;
    for (int b = 0; b < 5; ++b) {
      const int bh = (b + 1) * h / 5;
      p.fillRect(QRect(r.left() + b * 3, r.bottom() - bh + 1, 2, bh), b < lit ? QColor(0, 190, 0) : Qt::gray);
    }
    return;
  }
  p.setPen(Qt::darkGray);
  p.setBrush(lampColour(index));
  p.drawEllipse(r);
}

}  // namespace orvane
