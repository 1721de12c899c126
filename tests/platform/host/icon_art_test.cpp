#include "platform/host/icon_art.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

// The points of the figures file's figure whose heading says what.
std::set<std::pair<int, int>> FigurePoints(const std::string& what) {
  std::ifstream in(std::string(FLONKARD_SOURCE_DIR) + "/data/figures.dat");
  std::set<std::pair<int, int>> points;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("points:") != std::string::npos) {
      inside = line.find(what) != std::string::npos;
      continue;
    }
    std::istringstream numbers(line);
    for (int dx, dy; inside && numbers >> dx >> dy;) points.insert({dx, dy});
  }
  return points;
}

// The pixels of one colour in the 16x14 cell whose top-left is (left, top),
// as figure points (dx -8..7 from the cell's ninth column).
std::set<std::pair<int, int>> CellPixels(const IconArt& art, int left, int top,
                                         std::uint32_t argb) {
  std::set<std::pair<int, int>> points;
  for (int y = top; y < top + 14; ++y) {
    for (int x = left; x < left + 16; ++x) {
      if (art.argb[y * art.size + x] == argb) points.insert({x - left - 8, y - top});
    }
  }
  return points;
}

TEST(IconArt, ThePlayerAndGrimplerAsTheGameDrawsThem) {
  const IconArt large = LargeIcon();
  ASSERT_EQ(large.size, 32);
  const auto player = FigurePoints("the player facing up or down");
  const auto grimpler = FigurePoints("Grimpler");
  ASSERT_FALSE(player.empty());
  ASSERT_FALSE(grimpler.empty());
  EXPECT_EQ(CellPixels(large, 0, 8, 0xFF5555FF), player);
  EXPECT_EQ(CellPixels(large, 16, 7, 0xFF55FF55), grimpler);
}

// Crisp: every pixel either fully there, in a colour of the game's
// palette, or not there at all; and the enlarged ones whole blocks.
TEST(IconArt, EveryPixelOpaqueInAnEgaColourOrTransparent) {
  const std::set<std::uint32_t> ega = {0xFF000000, 0xFFAAAAAA, 0xFF5555FF, 0xFF55FF55,
                                       0xFF00AAAA, 0xFFAA00AA, 0};
  for (const IconArt& art : {SmallIcon(), LargeIcon()}) {
    ASSERT_EQ(art.argb.size(), std::size_t(art.size) * art.size);
    for (std::uint32_t pixel : art.argb) EXPECT_TRUE(ega.contains(pixel)) << std::hex << pixel;
  }
  EXPECT_EQ(SmallIcon().size, 16);
  const IconArt large = LargeIcon();
  const IconArt huge = Enlarged(large, 8);
  ASSERT_EQ(huge.size, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      ASSERT_EQ(huge.argb[y * 256 + x], large.argb[(y / 8) * 32 + x / 8]) << x << "," << y;
    }
  }
}

}  // namespace
