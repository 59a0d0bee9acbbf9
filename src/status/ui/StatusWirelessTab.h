#pragma once
// The status page's wireless tab: a lamp per wireless peripheral 1-48
// (controls numbered from 0); a press on one shows its state as a balloon.
#include <QList>
#include <QWidget>

#include "status/StatusController.h"

class QGroupBox;

namespace orvane {

class TGlyphStatus;

class StatusWirelessTab : public QWidget {
  Q_OBJECT
 public:
  explicit StatusWirelessTab(QWidget* parent = nullptr);
  // The lamps show no image until a poll reads them.
  void clearImages();

  const QList<TGlyphStatus*>& glyphs() const { return m_glyphs; }
  void showWireless(const status::WirelessViews& v);

 private:
  static QString balloon(TGlyphStatus* glyph);

  QGroupBox* RzGroupBox1 = nullptr;
  QList<TGlyphStatus*> m_glyphs;
};

}  // namespace orvane
