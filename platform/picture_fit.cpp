#include "platform/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/machine.h"

PictureFit FitPicture(int areaWidth, int areaHeight) {
  auto widthFor = [](int height) { return static_cast<int>(std::lround(height * 4.0 / 3.0)); };
  int rowScale = areaHeight / ScreenHeight;
  while (rowScale > 0 && widthFor(rowScale * ScreenHeight) > areaWidth) --rowScale;
  int height = rowScale * ScreenHeight;
  if (rowScale == 0) {
    height = std::max(std::min(areaHeight, areaWidth * 3 / 4), 1);
  }
  const int width = std::clamp(widthFor(height), 1, std::max(areaWidth, 1));
  return {rowScale, (areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}
