// A settings file edited by hand may hold any integer in section "Form".
#include <gtest/gtest.h>

#include <climits>

#include "platform/IniFile.h"
#include "shell/Placement.h"
#include "support/TestSupport.h"

using namespace orvane;

TEST(Placement, ValuesAtTheIntegerLimitsOpenTheWindowOnTheScreen) {
  const QList<QRect> screens{QRect(0, 0, 1920, 1080)};
  struct Case {
    int left, top, width, height;
  };
  // Each case puts a coordinate or size at an integer limit, where adding a size to a position or
  // clamping it could overflow.
  const Case cases[] = {
      {INT_MAX, 100, 1016, 734},
      {100, INT_MAX, 1016, 734},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX},
      {100, 100, INT_MIN, -5},
  };
  test::TempHome home;
  const QString path = home.file(QStringLiteral("orvane.ini"));
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    {
      IniFile out(path);
      out.load();
      for (const auto& [key, value] : {std::pair{"Left", c.left}, {"Top", c.top}, {"Width", c.width}, {"Height", c.height}})
        out.writeInteger(QStringLiteral("Form"), QString::fromLatin1(key), value);
      ASSERT_TRUE(out.save());
    }
    IniFile in(path);
    in.load();
    const FormPlacement p = keepOnScreen(readFormPlacement(in, QSize(1920, 1080), QSize(1016, 734)), screens);
    EXPECT_GE(p.width, 0) << n;
    EXPECT_GE(p.height, 0) << n;
    EXPECT_LE(p.width, 1920) << n;
    // A strip 30 pixels tall at the window's top-left, at least one pixel wide even when the width
    // came back as 0, must overlap the screen.
    EXPECT_TRUE(screens.first().intersects(QRect(p.left, p.top, qMax(p.width, 1), 30))) << n;
  }
}
