// The picture as video encoders take it: YUV by the television standard
// for pictures of this size (BT.601, limited range), the colour at half
// the size each way (4:2:0). Only the part that changed is converted.
#pragma once

#include <cstdint>

#include "platform/host/picture_scaler.h"

struct YuvPlanes {
  std::uint8_t* plane[3];  // Y, then U and V at half the width and height
  int pitch[3];            // bytes a row
};

// Converts part of rgb (0xRRGGBB pixels, width a row, height rows, both
// even) into out; the part is widened to even edges first, as the colour
// planes take the pixels two by two.
void ConvertToYuv420(const std::uint32_t* rgb, int width, int height, PixelRect part,
                     const YuvPlanes& out);
