#include "platform/picture_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(FitPicture, WholeRowsAtTheMonitorsShapeCentred) {
  const struct {
    int areaWidth, areaHeight;
    PictureFit fit;
  } cases[] = {
      {1400, 1050, {3, 0, 0, 1400, 1050}},
      {1920, 1080, {3, 260, 15, 1400, 1050}},  // a 1080-line screen: rows x3
      {640, 480, {1, 86, 65, 467, 350}},
      {1000, 1080, {2, 33, 190, 933, 700}},   // narrow: the width decides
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
  }
}

}  // namespace
