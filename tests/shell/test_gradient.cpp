// The about box's header gradient.
#include <cmath>
#include <gtest/gtest.h>

#include "shell/Gradient.h"

using namespace orvane;

TEST(Gradient, BandColoursStepFromPastTheStartToExactlyTheEnd) {
  const auto bands = gradientBands(QRect(0, 0, 369, 32), 16, 0xE7E7E7, 0xA3A3A3, 0);
  ASSERT_EQ(bands.size(), 16);
  // Step (163 - 231) / 16 = -4.25: the first band is 231 + Round(-4.25).
  EXPECT_EQ(bands[0].red, 227);
  EXPECT_EQ(bands[1].red, 223);   // 231 + Round(-8.5), halves to even: -8
  // The last band lands exactly on 0xA3 = 163 in every channel, with no rounding drift left over.
  EXPECT_EQ(bands[15].red, 163);
  EXPECT_EQ(bands[15].green, 163);
  EXPECT_EQ(bands[15].blue, 163);
}

TEST(Gradient, HalvesRoundToTheEvenNeighbour) {
  // Step 2.5 per band in red: 2.5 -> 2, 5, 7.5 -> 8, 10.
  const auto bands = gradientBands(QRect(0, 0, 10, 40), 4, 0x000000, 0x0A0000, 0);
  ASSERT_EQ(bands.size(), 4);
  EXPECT_EQ(bands[0].red, 2);
  EXPECT_EQ(bands[1].red, 5);
  EXPECT_EQ(bands[2].red, 8);
  EXPECT_EQ(bands[3].red, 10);
}

TEST(Gradient, NoBandsPaintNothing) {
  // A band count of zero or below gives an empty list, whichever direction is asked for.
  EXPECT_TRUE(gradientBands(QRect(0, 0, 10, 10), 0, 0, 0xFFFFFF, 0).isEmpty());
  EXPECT_TRUE(gradientBands(QRect(0, 0, 10, 10), -3, 0, 0xFFFFFF, 1).isEmpty());
}

TEST(Gradient, BandsTileTheRectangleInEitherDirection) {
  for (int direction : {0, 1}) {
    const QRect r(5, 7, 101, 33);
    // 33 rows and 101 columns do not divide evenly into 16 bands, so the uneven remainder has to
    // be spread without gaps.
    const auto bands = gradientBands(r, 16, 0x102030, 0x405060, direction);
    int covered = 0;
    for (int i = 0; i < bands.size(); ++i) {
      // The band extents must add up to the rectangle's, and each band must start one pixel past
      // the end of the one before.
      covered += direction == 0 ? bands[i].rect.height() : bands[i].rect.width();
      if (i > 0) {
        if (direction == 0)
          EXPECT_EQ(bands[i].rect.top(), bands[i - 1].rect.bottom() + 1);
        else
          EXPECT_EQ(bands[i].rect.left(), bands[i - 1].rect.right() + 1);
      }
    }
    EXPECT_EQ(covered, direction == 0 ? r.height() : r.width());
    EXPECT_EQ(bands.front().rect.topLeft(), r.topLeft());
    EXPECT_EQ(bands.back().rect.bottomRight(), r.bottomRight());
  }
}

TEST(Gradient, AnOddHeightGivesTheUpperHalfTheSmallerPart) {
  const unsigned colors[4] = {0xE7E7E7, 0xA3A3A3, 0x4C4C4C, 0x292929};
  // 65 rows split into two 16-band gradients: the upper one covers rows 0..31 and the lower one
  // rows 32..64.
  const auto bands = gradientBoxBands(QRect(0, 0, 369, 65), colors);
  ASSERT_EQ(bands.size(), 32);
  EXPECT_EQ(bands[15].rect.bottom(), 31);
  EXPECT_EQ(bands[16].rect.top(), 32);
  EXPECT_EQ(bands[31].rect.bottom(), 64);
  // The lower half starts from 0x4C = 76: the step (41 - 76) / 16 = -2.1875 rounds to -2, giving
  // 74.
  EXPECT_EQ(bands[16].red, 0x4C + int(std::nearbyint((0x29 - 0x4C) / 16.0)));
  EXPECT_EQ(bands[31].red, 0x29);
}
