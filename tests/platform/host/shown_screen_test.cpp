#include "platform/host/shown_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"

namespace {

struct Pixel {
  int x, y;
};

// A screen of colour 1, shown; then the pixels given turned to colour 2 and
// the part drawn asked for.
TEST(ShownScreen, CutsWhatWasDrawnDownToWhatChanged) {
  struct Case {
    const char* what;
    ScreenRect drawn;
    std::vector<Pixel> turned;
    ScreenRect differs;
  };
  const std::vector<Case> cases = {
      {"the score drawn again as it was", {500, 336, 100, 8}, {}, {0, 0, 0, 0}},
      {"one pixel in a large part", {0, 0, 640, 350}, {{300, 200}}, {300, 200, 1, 1}},
      {"two corners far apart", {16, 14, 64, 56}, {{16, 69}, {79, 14}}, {16, 14, 64, 56}},
      {"a change outside the part drawn is not its", {0, 0, 16, 14}, {{20, 5}}, {0, 0, 0, 0}},
      {"the screen's edges", {-8, -8, 700, 400}, {{0, 349}, {639, 0}}, {0, 0, 640, 350}},
      {"a part off the screen", {640, 0, 16, 14}, {{639, 0}}, {0, 0, 0, 0}},
      {"a row's last pixel alone", {600, 10, 40, 3}, {{639, 11}}, {639, 11, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> screen(ScreenWidth * ScreenHeight, 1);
    ShownScreen shown;
    shown.ShowWhole(screen.data());
    for (const Pixel& p : c.turned) screen[p.y * ScreenWidth + p.x] = 2;
    const ScreenRect differs = shown.ShowChanged(screen.data(), c.drawn);
    const bool none = differs.width <= 0 || differs.height <= 0;
    if (c.differs.width == 0) {
      EXPECT_TRUE(none) << c.what;
      continue;
    }
    EXPECT_EQ(differs.x, c.differs.x) << c.what;
    EXPECT_EQ(differs.y, c.differs.y) << c.what;
    EXPECT_EQ(differs.width, c.differs.width) << c.what;
    EXPECT_EQ(differs.height, c.differs.height) << c.what;
    // What it gave is taken as shown: the same part again has nothing new.
    const ScreenRect again = shown.ShowChanged(screen.data(), c.drawn);
    EXPECT_TRUE(again.width <= 0 || again.height <= 0) << c.what;
  }
}

// Overlapping parts, as the changed region may give them: a change is
// given once, by the first part that holds it, and one the first left out
// (beyond its edge) by the second.
TEST(ShownScreen, OverlappingPartsGiveEachChangeOnce) {
  std::vector<std::uint8_t> screen(ScreenWidth * ScreenHeight, 0);
  ShownScreen shown;
  shown.ShowWhole(screen.data());
  screen[20 * ScreenWidth + 20] = 5;
  screen[20 * ScreenWidth + 40] = 5;
  const ScreenRect first = shown.ShowChanged(screen.data(), {0, 0, 32, 32});
  const ScreenRect second = shown.ShowChanged(screen.data(), {16, 16, 32, 32});
  EXPECT_EQ(first.x, 20);
  EXPECT_EQ(first.width, 1);
  EXPECT_EQ(second.x, 40);
  EXPECT_EQ(second.width, 1);
}

// Nothing shown yet (a window just opened): all that was drawn is new.
TEST(ShownScreen, BeforeAnythingWasShownAllOfItDiffers) {
  const std::vector<std::uint8_t> screen(ScreenWidth * ScreenHeight, 0);
  ShownScreen shown;
  const ScreenRect differs = shown.ShowChanged(screen.data(), {10, 20, 30, 40});
  EXPECT_EQ(differs.x, 10);
  EXPECT_EQ(differs.y, 20);
  EXPECT_EQ(differs.width, 30);
  EXPECT_EQ(differs.height, 40);
  EXPECT_EQ(shown.ShowChanged(screen.data(), {10, 20, 30, 40}).width, 0);
}

}  // namespace
