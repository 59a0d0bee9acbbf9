#pragma once
// The status page's lamps: a caption that can blink, and a lamp drawn beside
// its caption in the colour of the state it shows.
#include <QLabel>
#include <QString>

#include "status/StatusController.h"

namespace orvane {

// A label whose text can blink: blinking alternates the text's colour with red.
class TBlinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TBlinkLabel(const QString& text = {}, QWidget* parent = nullptr);
  bool blinking() const { return m_blink; }
  void setBlinking(bool on);
  bool bold() const { return font().bold(); }
  void setBold(bool on);
  // True while the blinking shows the text in red.
  bool showingRed() const { return m_blinkRed; }

 private:
  void blinkTick();
  bool m_blink = false;
  bool m_blinkRed = false;
};

// A status lamp with a caption: the decoders choose its image (state).
// Image indexes: 0 green lamp, 1 red lamp, 2 grey lamp, 4 quiet siren,
// 5 sounding siren / low battery (amber), 7..12 wireless bars (0..5 lit),
// 60 dark lamp; -1 no image. A disabled lamp shows its disabled image.
class TGlyphStatus : public TBlinkLabel {
  Q_OBJECT
 public:
  explicit TGlyphStatus(const QString& caption, QWidget* parent = nullptr);
  int imageIndex() const { return m_imageIndex; }
  void setImageIndex(int index);
  int disabledImageIndex() const { return m_disabledImageIndex; }
  void setDisabledImageIndex(int index);
  // The image the lamp shows now (the disabled image while disabled).
  int shownImageIndex() const { return isEnabled() ? m_imageIndex : m_disabledImageIndex; }
  // Applies a decoder's look (image, enabled, font, blinking, caption).
  void setLamp(const status::Lamp& lamp);
  QString caption() const { return m_caption; }
  void setCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  int m_imageIndex = 0;
  int m_disabledImageIndex = 2;
  QString m_caption;
};

}  // namespace orvane
