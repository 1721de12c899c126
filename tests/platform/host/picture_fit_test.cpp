#include "platform/host/picture_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

TEST(FitPicture, FillsTheLargest4To3RectangleCentred) {
  const struct {
    int areaWidth, areaHeight;
    PictureFit fit;  // x, y, width, height
  } cases[] = {
      {1900, 1000, {283, 0, 1333, 1000}},  // a maximised window on a 1080-line desktop
      {800, 600, {0, 0, 800, 600}},       {1920, 1080, {240, 0, 1440, 1080}},
      {1400, 1050, {0, 0, 1400, 1050}},   {933, 700, {0, 0, 933, 700}},
      {1000, 1080, {0, 165, 1000, 750}},  // narrow: the width decides
      {700, 349, {117, 0, 465, 349}},     {320, 200, {26, 0, 267, 200}},
  };
  for (const auto& c : cases) {
    const PictureFit fit = FitPicture(c.areaWidth, c.areaHeight);
    const std::string where = Size(c.areaWidth, c.areaHeight);
    EXPECT_EQ(fit.x, c.fit.x) << where;
    EXPECT_EQ(fit.y, c.fit.y) << where;
    EXPECT_EQ(fit.width, c.fit.width) << where;
    EXPECT_EQ(fit.height, c.fit.height) << where;
    EXPECT_EQ(fit.columnScale, 0) << where << ": the width is sharp, not whole";
  }
}

// Every window size from the smallest desktop to a 4K one: the picture
// stays inside, centred, keeps its shape within 1 %, and leaves no strip
// beside it that a larger picture of the shape could have used.
TEST(FitPicture, OverWindowSizesFromSmallToLarge) {
  for (int width = 320; width <= 3840; width += 37) {
    for (int height = 200; height <= 2160; height += 29) {
      const std::string where = Size(width, height);
      for (const PictureShape shape : {PictureShape::Monitor, PictureShape::SquarePixels}) {
        const PictureFit fit = FitPicture(width, height, shape);
        ASSERT_GE(fit.x, 0) << where;
        ASSERT_GE(fit.y, 0) << where;
        ASSERT_LE(fit.x + fit.width, width) << where;
        ASSERT_LE(fit.y + fit.height, height) << where;
        ASSERT_LE(std::abs(2 * fit.x + fit.width - width), 1) << where << " not centred";
        ASSERT_LE(std::abs(2 * fit.y + fit.height - height), 1) << where << " not centred";
        const double wanted = shape == PictureShape::Monitor ? 4.0 / 3.0 : 640.0 / 350.0;
        const double shapeError =
            std::abs(static_cast<double>(fit.width) / fit.height / wanted - 1);
        ASSERT_LT(shapeError, 0.01) << where << " is " << fit.width << "x" << fit.height;
        if (shape == PictureShape::Monitor) {
          // One side touches the window's edges, the other is within a
          // pixel of the shape.
          const bool byWidth = fit.width == width && std::abs(fit.height - width * 0.75) <= 1;
          const bool byHeight =
              fit.height == height && std::abs(fit.width - height * 4.0 / 3.0) <= 1;
          ASSERT_TRUE(byWidth || byHeight) << where << " shows " << fit.width << "x" << fit.height;
        } else {
          // Square pixels are whole multiples: the largest that fits.
          const int scale = std::min(width / 640, height / 350);
          if (scale > 0) {
            ASSERT_EQ(fit.width, scale * 640) << where;
            ASSERT_EQ(fit.height, scale * 350) << where;
          } else {
            ASSERT_TRUE(fit.width == width || fit.height == height) << where;
          }
        }
      }
    }
  }
}

// Square pixels, and whole-number scaling on both axes.
TEST(FitPicture, SquarePixelsAndWholeColumns) {
  using enum PictureShape;
  const struct {
    int areaWidth, areaHeight;
    PictureShape shape;
    bool integer;
    PictureFit fit;  // x, y, width, height, columnScale, rowScale
  } cases[] = {
      {1024, 768, SquarePixels, false, {192, 209, 640, 350, 1, 1}},
      {1920, 1080, SquarePixels, false, {0, 15, 1920, 1050, 3, 3}},
      {1919, 1080, SquarePixels, false, {319, 190, 1280, 700, 2, 2}},  // a pixel short of x3
      {1280, 1400, SquarePixels, true, {0, 350, 1280, 700, 2, 2}},     // the width decides
      {600, 400, SquarePixels, false, {0, 36, 600, 328, 0, 0}},  // smaller than 640x350: smooth
      // 4:3 of whole numbers: 2 columns for 3 rows is 8.6% narrow, 3 for 4 is 2.9% wide.
      {1920, 1080, Monitor, true, {320, 15, 1280, 1050, 2, 3}},
      {2560, 1440, Monitor, true, {320, 20, 1920, 1400, 3, 4}},
      {3840, 2160, Monitor, true, {640, 30, 2560, 2100, 4, 6}},
      {1400, 1050, Monitor, true, {60, 0, 1280, 1050, 2, 3}},
      // No pair comes near 4:3 on a small desktop: square pixels instead.
      {1024, 768, Monitor, true, {192, 209, 640, 350, 1, 1}},
      {1279, 1050, Monitor, true, {319, 350, 640, 350, 1, 1}},
      {500, 300, Monitor, true, {50, 0, 400, 300, 0, 0}},  // smaller than one pixel a pixel
  };
  for (const auto& c : cases) {
    const PictureFit fit = FitPicture(c.areaWidth, c.areaHeight, c.shape, c.integer);
    const std::string where = Size(c.areaWidth, c.areaHeight) +
                              (c.shape == SquarePixels ? " square" : " 4:3") +
                              (c.integer ? " integer" : "");
    EXPECT_EQ(fit.columnScale, c.fit.columnScale) << where;
    EXPECT_EQ(fit.rowScale, c.fit.rowScale) << where;
    EXPECT_EQ(fit.x, c.fit.x) << where;
    EXPECT_EQ(fit.y, c.fit.y) << where;
    EXPECT_EQ(fit.width, c.fit.width) << where;
    EXPECT_EQ(fit.height, c.fit.height) << where;
    if (fit.columnScale > 0) {
      EXPECT_EQ(fit.width, fit.columnScale * 640) << where;
      EXPECT_EQ(fit.height, fit.rowScale * 350) << where;
    }
  }
}

}  // namespace
