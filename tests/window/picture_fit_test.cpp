#include "platform/sdl/picture_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FitPicture, WholeRowsAtTheMonitorsShapeCentred) {
  const struct {
    int areaWidth, areaHeight;
    PictureFit fit;
  } cases[] = {
      {1400, 1050, {3, 0, 0, 1400, 1050}},
      {1920, 1080, {3, 260, 15, 1400, 1050}},  // a 1080-line screen: rows x3
      {640, 480, {1, 86, 65, 467, 350}},
      {933, 700, {2, 0, 0, 933, 700}},       // 933.3 wide, rounded: the window we open on 1024x768
      {1000, 1080, {2, 33, 190, 933, 700}},  // narrow: the width decides
      {2880, 1800, {5, 273, 25, 2333, 1750}},  // a high-density laptop
      {400, 300, {0, 0, 0, 400, 300}},         // too small for whole rows: shrunk smoothly
      {700, 349, {0, 117, 0, 465, 349}},
  };
  for (const auto& c : cases) {
    const PictureFit fit = FitPicture(c.areaWidth, c.areaHeight);
    EXPECT_EQ(fit.rowScale, c.fit.rowScale) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(fit.x, c.fit.x) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(fit.y, c.fit.y) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(fit.width, c.fit.width) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(fit.height, c.fit.height) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(fit.columnScale, 0) << "the width is stretched smoothly";
  }
}

// Square pixels, and whole-number scaling on both axes.
TEST(FitPicture, SquarePixelsAndWholeColumns) {
  using enum PictureShape;
  const struct {
    int areaWidth, areaHeight;
    PictureShape shape;
    bool integer;
    PictureFit fit;  // rowScale, x, y, width, height, columnScale
  } cases[] = {
      {1024, 768, SquarePixels, false, {1, 192, 209, 640, 350, 1}},
      {1920, 1080, SquarePixels, false, {3, 0, 15, 1920, 1050, 3}},
      {1919, 1080, SquarePixels, false, {2, 319, 190, 1280, 700, 2}},  // a pixel short of x3
      {1280, 1400, SquarePixels, true, {2, 0, 350, 1280, 700, 2}},     // the width decides
      {600, 400, SquarePixels, false, {0, 0, 36, 600, 328, 0}},  // smaller than 640x350: smooth
      // 4:3 of whole numbers: 2 columns for 3 rows is 8.6% narrow, 3 for 4 is 2.9% wide.
      {1920, 1080, Monitor, true, {3, 320, 15, 1280, 1050, 2}},
      {2560, 1440, Monitor, true, {4, 320, 20, 1920, 1400, 3}},
      {3840, 2160, Monitor, true, {6, 640, 30, 2560, 2100, 4}},
      {1400, 1050, Monitor, true, {3, 60, 0, 1280, 1050, 2}},
      // No pair comes near 4:3 on a small desktop: square pixels instead.
      {1024, 768, Monitor, true, {1, 192, 209, 640, 350, 1}},
      {1279, 1050, Monitor, true, {1, 319, 350, 640, 350, 1}},
      {500, 300, Monitor, true, {0, 50, 0, 400, 300, 0}},  // smaller than one pixel a pixel
  };
  for (const auto& c : cases) {
    const PictureFit fit = FitPicture(c.areaWidth, c.areaHeight, c.shape, c.integer);
    const auto where = [&] {
      return std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight) +
             (c.shape == SquarePixels ? " square" : " 4:3") + (c.integer ? " integer" : "");
    };
    EXPECT_EQ(fit.rowScale, c.fit.rowScale) << where();
    EXPECT_EQ(fit.columnScale, c.fit.columnScale) << where();
    EXPECT_EQ(fit.x, c.fit.x) << where();
    EXPECT_EQ(fit.y, c.fit.y) << where();
    EXPECT_EQ(fit.width, c.fit.width) << where();
    EXPECT_EQ(fit.height, c.fit.height) << where();
    if (fit.columnScale > 0) {
      EXPECT_EQ(fit.width, fit.columnScale * 640) << where();
      EXPECT_EQ(fit.height, fit.rowScale * 350) << where();
    }
  }
}

}  // namespace
