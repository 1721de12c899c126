/*
 * Finds the picture's place and size, preferring whole row multiples to filling the area.
 */
#include "platform/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/machine.h"

PictureFit FitPicture(int areaWidth, int areaHeight) {
  const int tallest = std::max(std::min(areaHeight, areaWidth * 3 / 4), 1);
  const int rowScale = tallest / ScreenHeight;
  // In 1920x1080, tallest 1080 gives rowScale 3, height 1050 and width 1400.
  const int height = rowScale > 0 ? rowScale * ScreenHeight : tallest;
  const int width = std::clamp(static_cast<int>(std::lround(height * 4.0 / 3.0)), 1,
                               std::max(areaWidth, 1));
  return {rowScale, (areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}
