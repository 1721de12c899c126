/*
 * Turns the desktop's free room from points into pixels, has FitPicture fit the picture there, and
 * turns the result back into points.
 */
#include "platform/host/window_size.h"

#include <algorithm>
#include <cmath>

namespace {

int Points(int pixels, double pixelsPerPoint) {
  // At 1.5 pixels a point, a room 801 wide is 1201 pixels after truncation; a picture filling it
  // rounds back to 801.
  return static_cast<int>(std::lround(pixels / pixelsPerPoint));
}

}  // namespace

WindowSize OpeningWindowSize(const WindowRoom& room, PictureShape shape, bool integerScale) {
  if (room.width <= 0 || room.height <= 0) return {};
  const double perPoint = room.pixelsPerPoint > 0 ? room.pixelsPerPoint : 1.0;
  // The picture is fitted in pixels; the window is sized in points.
  const int pixelWidth = static_cast<int>(room.width * perPoint);
  const int pixelHeight = static_cast<int>(room.height * perPoint);
  const PictureFit fit = FitPicture(pixelWidth, pixelHeight, shape, integerScale);
  return {std::min(Points(fit.width, perPoint), room.width),
          std::min(Points(fit.height, perPoint), room.height)};
}

WindowSize BoundedWindowSize(int width, int height, const WindowRoom& room) {
  if (room.width <= 0 || room.height <= 0) return {width, height};
  const bool bounded = width > room.width || height > room.height;
  // Each side is cut alone, so the shape may change: 2000x500 in a 1600x900 room becomes 1600x500.
  return {std::min(width, room.width), std::min(height, room.height), bounded};
}
