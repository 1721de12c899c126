#include "platform/host/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/machine/changed_region.h"
#include "platform/machine/ega_palette.h"

namespace {

constexpr int Width = 640, Height = 350;

std::vector<std::uint8_t> RandomScreen(unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> screen(Width * Height);
  for (auto& pixel : screen) pixel = static_cast<std::uint8_t>(generator() % 16);
  return screen;
}

std::vector<std::uint32_t> DrawWhole(PictureScaler& scaler,
                                     const std::vector<std::uint8_t>& screen) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(scaler.Width()) * scaler.Height());
  const PixelRect part = scaler.PartOf({0, 0, Width, Height});
  scaler.Draw(screen.data(), part, out.data(), scaler.Width() * 4);
  return out;
}

TEST(PictureScaler, WholeMultiplesArePlainBlocks) {
  const std::vector<std::uint8_t> screen = RandomScreen(1);
  PictureScaler scaler;
  scaler.Configure(1280, 1050, Width, Height);  // 2 columns by 3 rows
  const std::vector<std::uint32_t> out = DrawWhole(scaler, screen);
  for (int y = 0; y < 1050; ++y)
    for (int x = 0; x < 1280; ++x)
      ASSERT_EQ(out[y * 1280 + x],
                PictureScaler::Opaque | EgaPalette[screen[y / 3 * Width + x / 2]])
          << x << "," << y;
}

// Sharp at sizes between whole multiples: each EGA pixel keeps a core of
// its own colour, and only one picture column (row) at each edge between
// two EGA columns (rows) is a blend of the two.
TEST(PictureScaler, SharpBlendsOnlyOnTheEdges) {
  // Stripes: every EGA column white or black in turn, rows all alike.
  std::vector<std::uint8_t> columns(Width * Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) columns[y * Width + x] = x % 2 ? 15 : 0;
  for (const int width : {1333, 1900, 2500}) {  // each EGA column 2 pixels or more
    PictureScaler scaler;
    scaler.Configure(width, 1000, Width, Height);
    const std::vector<std::uint32_t> out = DrawWhole(scaler, columns);
    int pure = 0, blended = 0;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = out[500 * width + x] & 0xFFFFFF;
      (pixel == 0 || pixel == 0xFFFFFF ? pure : blended) += 1;
      // A blend of black and white is a grey.
      ASSERT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF) << width << " at " << x;
    }
    EXPECT_LE(blended, Width - 1) << width;
    EXPECT_GE(pure, Width) << width;
    // Blown up to whole multiples and smoothed down, neighbours in a
    // stripe of one colour have that colour exactly.
    EXPECT_EQ(out[500 * width] & 0xFFFFFF, 0u) << width;
    EXPECT_EQ(out[500 * width + width - 1] & 0xFFFFFF, 0xFFFFFFu) << width;
  }
}

// Drawing only the changed rectangles gives what drawing everything afresh
// gives, at sharp and whole sizes alike.
TEST(PictureScaler, ChangedPartsMatchAWholeRedraw) {
  for (const auto& [width, height] :
       {std::pair{1333, 1000}, {1280, 700}, {467, 350}, {2000, 1500}}) {
    std::vector<std::uint8_t> screen = RandomScreen(2);
    PictureScaler scaler;
    scaler.Configure(width, height, Width, Height);
    std::vector<std::uint32_t> shown = DrawWhole(scaler, screen);
    ChangedRegion region;
    std::mt19937 generator(3);
    for (int change = 0; change < 12; ++change) {
      // A 16x14 cell, somewhere, a new colour: as the game moves a figure.
      const int x = static_cast<int>(generator() % 40) * 16,
                y = static_cast<int>(generator() % 25) * 14;
      for (int row = y; row < y + 14; ++row)
        for (int column = x; column < x + 16; ++column)
          screen[row * Width + column] = static_cast<std::uint8_t>(generator() % 16);
      region.Add({x, y, 16, 14});
    }
    for (const ScreenRect& rect : region.Take()) {
      const PixelRect part = scaler.PartOf({rect.x, rect.y, rect.width, rect.height});
      scaler.Draw(screen.data(), part, shown.data(), width * 4);
    }
    PictureScaler fresh;
    fresh.Configure(width, height, Width, Height);
    ASSERT_EQ(shown, DrawWhole(fresh, screen)) << width << "x" << height;
  }
}

// Any part drawn on its own (under a notice that went, say) is what the
// whole picture has there, whichever picture row it starts and ends on:
// single rows, a row between two blended ones, the last row.
TEST(PictureScaler, APartAloneIsThePictureThere) {
  const std::vector<std::uint8_t> screen = RandomScreen(4);
  for (const auto& [width, height] : {std::pair{1333, 1000}, {1280, 1050}, {700, 400}}) {
    PictureScaler scaler;
    scaler.Configure(width, height, Width, Height);
    const std::vector<std::uint32_t> whole = DrawWhole(scaler, screen);
    for (const PixelRect part :
         {PixelRect{0, 0, 1, 1}, PixelRect{5, 1, 30, 1}, PixelRect{17, 2, 301, 7},
          PixelRect{width - 9, 3, 9, 40}, PixelRect{100, height - 1, 50, 1},
          PixelRect{-4, -4, 20, 20}, PixelRect{width / 3, height / 3, width, height}}) {
      std::vector<std::uint32_t> out(whole.size(), 0);
      scaler.Draw(screen.data(), part, out.data(), width * 4);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const bool inside =
              x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
          const std::size_t at = static_cast<std::size_t>(y) * width + x;
          ASSERT_EQ(out[at], inside ? whole[at] : 0u)
              << width << "x" << height << " part at " << part.x << "," << part.y << ": " << x
              << "," << y;
        }
    }
  }
}

TEST(ChangedRegion, KeepsAFewRectanglesCoveringEveryChange) {
  ChangedRegion region;
  region.Add({0, 0, 16, 14});
  region.Add({16, 0, 16, 14});  // touches the first: one rectangle
  region.Add({600, 300, 16, 14});
  region.Add({-5, -5, 10, 10});   // clipped, touches the first
  region.Add({700, 10, 10, 10});  // off the screen: nothing
  std::vector<ScreenRect> rects = region.Take();
  std::sort(rects.begin(), rects.end(), [](auto& a, auto& b) { return a.x < b.x; });
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].x, 0);
  EXPECT_EQ(rects[0].width, 32);
  EXPECT_EQ(rects[0].height, 14);
  EXPECT_EQ(rects[1].x, 600);
  EXPECT_TRUE(region.Take().empty()) << "taking empties it";

  // Many scattered cells: merged down to at most MostRects, all covered.
  std::vector<ScreenRect> cells;
  cells.reserve(30);
  for (int i = 0; i < 30; ++i) cells.push_back({(i * 97) % 624, (i * 53) % 336, 16, 14});
  for (const ScreenRect& cell : cells) region.Add(cell);
  rects = region.Take();
  EXPECT_LE(rects.size(), ChangedRegion::MostRects);
  for (const ScreenRect& cell : cells) {
    bool covered = false;
    for (const ScreenRect& r : rects)
      covered =
          covered || (cell.x >= r.x && cell.y >= r.y && cell.x + cell.width <= r.x + r.width &&
                      cell.y + cell.height <= r.y + r.height);
    EXPECT_TRUE(covered) << cell.x << "," << cell.y;
  }
}

}  // namespace
