/*
 * Computes banded gradients as plain band lists. Each band's colour steps evenly from start to
 * end, and the band edges come from rounding the multiples of the band size. gradientBoxBands
 * joins two such lists for the upper and lower halves.
 */
#include "shell/Gradient.h"

#include <cmath>

namespace orvane {

namespace {
// Nearest integer, halves to the even neighbour.
int roundHalfEven(double v) {
  const double r = std::round(v);
  // The fractional part is exactly one half, so round to the even neighbour: 2.5 gives
  // 2*round(1.25)=2, and -1.5 gives 2*round(-0.75)=-2.
  if (std::fabs(v - std::trunc(v)) == 0.5) return int(2.0 * std::round(v / 2.0));
  return int(r);
}
int channel(unsigned rgb, int shift) { return int((rgb >> shift) & 0xFF); }
// Maps any int, negatives included, into 0..255: -1 gives 255.
int wrap(int v) { return ((v % 256) + 256) % 256; }
}  // namespace

QList<GradientBand> gradientBands(const QRect& rect, int bands, unsigned startRgb, unsigned endRgb, int direction) {
  QList<GradientBand> out;
  if (bands < 1) return out;
  const int shifts[3] = {16, 8, 0};
  double step[3];
  for (int c = 0; c < 3; ++c) step[c] = double(channel(endRgb, shifts[c]) - channel(startRgb, shifts[c])) / bands;
  const double size = double(direction == 0 ? rect.height() : rect.width()) / bands;
  for (int i = 0; i < bands; ++i) {
    GradientBand b;
    int* rgb[3] = {&b.red, &b.green, &b.blue};
    for (int c = 0; c < 3; ++c) *rgb[c] = wrap(channel(startRgb, shifts[c]) + roundHalfEven((i + 1) * step[c]));
    // Rounded edges spread the remainder: a height of 10 in 4 bands (size 2.5) gives edges 0, 2,
    // 5, 8, 10, so the heights are 2, 3, 3, 2.
    const int from = roundHalfEven(i * size);
    const int to = roundHalfEven((i + 1) * size);
    // Right and bottom are exclusive edges, as the painter fills them.
    if (direction == 0)
      b.rect = QRect(QPoint(rect.left(), rect.top() + from), QPoint(rect.left() + rect.width() - 1, rect.top() + to - 1));
    else
      b.rect = QRect(QPoint(rect.left() + from, rect.top()), QPoint(rect.left() + to - 1, rect.top() + rect.height() - 1));
    out << b;
  }
  return out;
}

QList<GradientBand> gradientBoxBands(const QRect& rect, const unsigned colors[4]) {
  // Integer division puts an odd middle row into the lower half.
  const int middle = rect.top() + rect.height() / 2;
  const QRect upper(rect.left(), rect.top(), rect.width(), middle - rect.top());
  const QRect lower(rect.left(), middle, rect.width(), rect.top() + rect.height() - middle);
  return gradientBands(upper, 16, colors[0], colors[1], 0) + gradientBands(lower, 16, colors[2], colors[3], 0);
}

}  // namespace orvane
