#pragma once
// The banded gradients of the about box's header, computed without a
// painter: each band's rectangle and colour.
#include <QRect>
#include <QList>

namespace orvane {

struct GradientBand {
  QRect rect;
  int red = 0, green = 0, blue = 0;
};

// Direction 0 stacks horizontal bands top to bottom, 1 places vertical
// bands left to right. Band i takes start + Round((i + 1) * step) per
// channel (halves to even, modulo 256), so the last band is the end colour.
// Empty (nothing to paint) when bands < 1. Colours are 0xRRGGBB.
QList<GradientBand> gradientBands(const QRect& rect, int bands, unsigned startRgb, unsigned endRgb, int direction);

// The two halves of a gradient box: 16 bands from colour 1 to 2 above the
// middle line (rounded down), 16 from colour 3 to 4 below it.
QList<GradientBand> gradientBoxBands(const QRect& rect, const unsigned colors[4]);

}  // namespace orvane
