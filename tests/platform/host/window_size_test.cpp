#include "platform/host/window_size.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A desktop of this size with no panel, and a window frame of a 24-point
// title bar and 1-point borders: the room the window's inside has.
WindowRoom RoomOnScreen(int width, int height, double pixelsPerPoint = 1.0) {
  return {width - 2, height - 25, pixelsPerPoint};
}

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

TEST(OpeningWindowSize, TheLargest4To3PictureTheScreenHasRoomFor) {
  const struct {
    int screenWidth, screenHeight;
    double pixelsPerPoint;
    PictureShape shape;
    bool integer;
    int width, height;  // the window's inside, in points
  } cases[] = {
      // At 4:3, sharp, to the pixel: no longer only whole rows (1024x600
      // once gave 467x350, 1366x768 and 1280x720 933x700).
      {1024, 600, 1.0, PictureShape::Monitor, false, 767, 575},
      {1280, 720, 1.0, PictureShape::Monitor, false, 927, 695},
      {1366, 768, 1.0, PictureShape::Monitor, false, 991, 743},
      {1920, 1080, 1.0, PictureShape::Monitor, false, 1407, 1055},
      {2560, 1440, 1.0, PictureShape::Monitor, false, 1887, 1415},
      {3840, 2160, 1.0, PictureShape::Monitor, false, 2847, 2135},
      // A high-density display counts its pixels, the window its points.
      {1920, 1080, 2.0, PictureShape::Monitor, false, 1407, 1055},
      // A screen standing on end: the width decides.
      {1080, 1920, 1.0, PictureShape::Monitor, false, 1078, 809},
      // Whole numbers asked for: 2 columns and 3 rows a pixel, or square
      // pixels, as large as they fit.
      {1920, 1080, 1.0, PictureShape::Monitor, true, 1280, 1050},
      {1024, 600, 1.0, PictureShape::Monitor, true, 640, 350},
      {1024, 600, 1.0, PictureShape::SquarePixels, false, 640, 350},
      {3840, 2160, 1.0, PictureShape::SquarePixels, false, 3200, 1750},
      // Less room than the picture: smaller than 640x350, at its shape.
      {640, 400, 1.0, PictureShape::Monitor, false, 500, 375},
  };
  for (const auto& c : cases) {
    const WindowSize size = OpeningWindowSize(
        RoomOnScreen(c.screenWidth, c.screenHeight, c.pixelsPerPoint), c.shape, c.integer);
    const std::string where = Size(c.screenWidth, c.screenHeight) + " at " +
                              std::to_string(c.pixelsPerPoint) +
                              (c.shape == PictureShape::SquarePixels ? " square" : " 4:3") +
                              (c.integer ? " integer" : "");
    EXPECT_EQ(Size(size.width, size.height), Size(c.width, c.height)) << where;
    EXPECT_FALSE(size.bounded) << where;
  }
  // The player on a 1024x600 screen gets at least 733x550.
  const WindowSize small = OpeningWindowSize(RoomOnScreen(1024, 600), PictureShape::Monitor, false);
  EXPECT_GE(small.width, 733);
  EXPECT_GE(small.height, 550);
  // A desktop that says nothing of its room leaves the window as it is.
  EXPECT_EQ(OpeningWindowSize({}, PictureShape::Monitor, false).width, 0);
}

TEST(BoundedWindowSize, NoSizeAskedForTakesMoreThanTheRoom) {
  const WindowRoom room = RoomOnScreen(1280, 1024);  // 1278x999
  const struct {
    int width, height;
    int boundedWidth, boundedHeight;
    bool bounded;
  } cases[] = {
      {800, 600, 800, 600, false},     {1278, 999, 1278, 999, false},
      {16384, 16384, 1278, 999, true},  // the largest the command line takes
      {1300, 600, 1278, 600, true},    {640, 1000, 640, 999, true},
  };
  for (const auto& c : cases) {
    const WindowSize size = BoundedWindowSize(c.width, c.height, room);
    EXPECT_EQ(Size(size.width, size.height), Size(c.boundedWidth, c.boundedHeight))
        << Size(c.width, c.height);
    EXPECT_EQ(size.bounded, c.bounded) << Size(c.width, c.height);
  }
  // Without a known room, the size asked for.
  const WindowSize unknown = BoundedWindowSize(16384, 16384, {});
  EXPECT_EQ(Size(unknown.width, unknown.height), "16384x16384");
  EXPECT_FALSE(unknown.bounded);
}

}  // namespace
