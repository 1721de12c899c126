#include "platform/host/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "core/machine.h"

namespace {

constexpr double MonitorShape = 4.0 / 3.0;
constexpr double SquareShape = static_cast<double>(ScreenWidth) / ScreenHeight;
// How far from 4:3 a picture of whole columns and rows may be.
constexpr double ShapeTolerance = 1.10;

PictureFit Centred(int areaWidth, int areaHeight, int width, int height, int columnScale = 0,
                   int rowScale = 0) {
  width = std::clamp(width, 1, std::max(areaWidth, 1));
  height = std::clamp(height, 1, std::max(areaHeight, 1));
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height, columnScale, rowScale};
}

// The largest rectangle of the shape inside the area, to the nearest pixel.
PictureFit Filled(int areaWidth, int areaHeight, double shape) {
  if (areaWidth < areaHeight * shape) {
    return Centred(areaWidth, areaHeight, areaWidth,
                   std::min(areaHeight, static_cast<int>(std::lround(areaWidth / shape))));
  }
  return Centred(areaWidth, areaHeight,
                 std::min(areaWidth, static_cast<int>(std::lround(areaHeight * shape))),
                 areaHeight);
}

PictureFit SquarePixelsFit(int areaWidth, int areaHeight) {
  const int scale = std::min(areaWidth / ScreenWidth, areaHeight / ScreenHeight);
  if (scale == 0) return Filled(areaWidth, areaHeight, SquareShape);
  return Centred(areaWidth, areaHeight, scale * ScreenWidth, scale * ScreenHeight, scale, scale);
}

// The largest picture of whole columns and rows near enough to 4:3; the
// nearer shape when two are as large.
PictureFit WholeMonitorFit(int areaWidth, int areaHeight) {
  int bestColumns = 0, bestRows = 0;
  double bestArea = 0, bestError = 0;
  for (int rows = 1; rows <= areaHeight / ScreenHeight; ++rows) {
    for (int columns = 1; columns <= areaWidth / ScreenWidth; ++columns) {
      const double shape = static_cast<double>(columns * ScreenWidth) / (rows * ScreenHeight);
      const double error = std::abs(std::log(shape / MonitorShape));
      if (error > std::log(ShapeTolerance)) continue;
      const double area = static_cast<double>(columns) * rows;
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
      return Filled(areaWidth, areaHeight, MonitorShape);
    return SquarePixelsFit(areaWidth, areaHeight);
  }
  return Centred(areaWidth, areaHeight, bestColumns * ScreenWidth, bestRows * ScreenHeight,
                 bestColumns, bestRows);
}

}  // namespace

PictureFit FitPicture(int areaWidth, int areaHeight, PictureShape shape, bool integerScale) {
  if (shape == PictureShape::SquarePixels) return SquarePixelsFit(areaWidth, areaHeight);
  if (integerScale) return WholeMonitorFit(areaWidth, areaHeight);
  PictureFit fit = Filled(areaWidth, areaHeight, MonitorShape);
  // A height of whole rows keeps them whole; the width is always smoothed.
  if (fit.height % ScreenHeight == 0) fit.rowScale = fit.height / ScreenHeight;
  return fit;
}
