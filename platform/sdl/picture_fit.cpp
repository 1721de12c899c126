/*
 * Works out the size and place of the picture in a drawable area. FitPicture chooses between
 * square pixels, whole columns and rows near 4:3, and whole rows with the width stretched to 4:3.
 * Areas too small for the chosen way go to Shrunk, and every result passes through Centred, which
 * limits the size and splits the margins.
 */
#include "platform/sdl/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "core/machine.h"

namespace {

constexpr double MonitorShape = 4.0 / 3.0;
constexpr double SquareShape = static_cast<double>(ScreenWidth) / ScreenHeight;
// How far from 4:3 a picture of whole columns and rows may be.
constexpr double ShapeTolerance = 1.10;

PictureFit Centred(int areaWidth, int areaHeight, int rowScale, int columnScale, int width,
                   int height) {
  // The inner max keeps clamp's bounds in order for an area of 0, which still gets a picture of 1
  // by 1.
  width = std::clamp(width, 1, std::max(areaWidth, 1));
  height = std::clamp(height, 1, std::max(areaHeight, 1));
  return {rowScale, (areaWidth - width) / 2, (areaHeight - height) / 2, width, height, columnScale};
}

// Too small for single rows: the whole area's worth, smoothly, at the shape.
PictureFit Shrunk(int areaWidth, int areaHeight, double shape) {
  // At 4:3 a 400x400 area gives a height of 300, a width of 400 and 50 rows above. The 1e-9 keeps
  // a quotient just under a whole number from losing a row.
  const int height =
      std::max(std::min(areaHeight, static_cast<int>(std::floor(areaWidth / shape + 1e-9))), 1);
  return Centred(areaWidth, areaHeight, 0, 0, static_cast<int>(std::lround(height * shape)),
                 height);
}

PictureFit SquarePixelsFit(int areaWidth, int areaHeight) {
  const int scale = std::min(areaWidth / ScreenWidth, areaHeight / ScreenHeight);
  if (scale == 0) return Shrunk(areaWidth, areaHeight, SquareShape);
  return Centred(areaWidth, areaHeight, scale, scale, scale * ScreenWidth, scale * ScreenHeight);
}

// The largest picture of whole columns and rows near enough to 4:3; the
// nearer shape when two are as large.
PictureFit WholeMonitorFit(int areaWidth, int areaHeight) {
  int bestColumns = 0, bestRows = 0;
  double bestArea = 0, bestError = 0;
  for (int rows = 1; rows <= areaHeight / ScreenHeight; ++rows) {
    for (int columns = 1; columns <= areaWidth / ScreenWidth; ++columns) {
      const double shape = static_cast<double>(columns * ScreenWidth) / (rows * ScreenHeight);
      // The logarithm counts too wide and too narrow by the same factor as equally far off.
      const double error = std::abs(std::log(shape / MonitorShape));
      if (error > std::log(ShapeTolerance)) continue;
      const double area = static_cast<double>(columns) * rows;
      // For 1920x1400 this ends with 3 columns for 4 rows, a shape of 1.371, which fills the area.
      if (area > bestArea || (area == bestArea && error < bestError)) {
        bestColumns = columns;
        bestRows = rows;
        bestArea = area;
        bestError = error;
      }
    }
  }
  if (bestRows == 0) {
    if (areaWidth < ScreenWidth || areaHeight < ScreenHeight)
      return Shrunk(areaWidth, areaHeight, MonitorShape);
    // At 1280x700 no pair is near 4:3, so square pixels at scale 2 fill it.
    return SquarePixelsFit(areaWidth, areaHeight);
  }
  return Centred(areaWidth, areaHeight, bestRows, bestColumns, bestColumns * ScreenWidth,
                 bestRows * ScreenHeight);
}

}  // namespace

PictureFit FitPicture(int areaWidth, int areaHeight, PictureShape shape, bool integerScale) {
  if (shape == PictureShape::SquarePixels) return SquarePixelsFit(areaWidth, areaHeight);
  if (integerScale) return WholeMonitorFit(areaWidth, areaHeight);
  auto widthFor = [](int height) { return static_cast<int>(std::lround(height * MonitorShape)); };
  // Starts from the rows that fit the height and drops one until the width fits too: 1000x1050
  // allows 3, but that needs 1400 across, so 2 remain, giving 933x700.
  int rowScale = areaHeight / ScreenHeight;
  while (rowScale > 0 && widthFor(rowScale * ScreenHeight) > areaWidth) --rowScale;
  if (rowScale == 0) return Shrunk(areaWidth, areaHeight, MonitorShape);
  const int height = rowScale * ScreenHeight;
  return Centred(areaWidth, areaHeight, rowScale, 0, widthFor(height), height);
}
