#pragma once
// Pieces the status page's tabs share: their named controls, the caption
// rule and the balloons of the zone and wireless lamps.
#include <QObject>
#include <QString>
#include <functional>

class QGroupBox;
class QPushButton;
class QWidget;

namespace orvane {

class TGlyphStatus;

namespace statusui {

template <typename T>
T* named(T* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

// A button that every panel transfer locks.
QPushButton* transferButton(const QString& name);
// A trouble or alarm lamp: the red lamp while active, off (its disabled
// image) until a poll reports otherwise.
TGlyphStatus* alarmLamp(const QString& name, int disabledImage);
QGroupBox* groupBox(const QString& name);
// A group box holding one inner panel, centred across the box's width.
QWidget* innerPanel(QGroupBox* box, const QString& panelName);
// A label is named by the text it shows, whatever that becomes (a value
// the panel reports replaces the form's text); the other controls by their
// caption.
void setCaption(QWidget* w, const QString& text);

// The balloon of a lamp: shown while the mouse is pressed on it, in place of
// its tool tip. With onlyEnabled a disabled lamp shows none.
class GlyphBalloons : public QObject {
 public:
  GlyphBalloons(QObject* parent, std::function<QString(TGlyphStatus*)> text, bool onlyEnabled);
  void watch(TGlyphStatus* glyph);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<QString(TGlyphStatus*)> m_text;
  bool m_onlyEnabled;
};

}  // namespace statusui
}  // namespace orvane
