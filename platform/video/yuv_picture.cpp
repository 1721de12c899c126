/*
 * Converts a rectangle of packed RGB pixels to planar YUV, two rows and two columns at a time.
 * ConvertToYuv420 rounds the rectangle out to even edges, then writes four luma bytes and one byte
 * in each colour plane for every 2x2 block. Bytes outside the rounded rectangle are left as they
 * were, so out can carry a picture from one call to the next.
 */
#include "platform/video/yuv_picture.h"

#include <algorithm>

namespace {

constexpr int Red(std::uint32_t pixel) {
  return static_cast<int>((pixel >> 16) & 0xFF);
}
constexpr int Green(std::uint32_t pixel) {
  return static_cast<int>((pixel >> 8) & 0xFF);
}
constexpr int Blue(std::uint32_t pixel) {
  return static_cast<int>(pixel & 0xFF);
}

// The coefficients in 256ths, rounded; the same as a decoder's inverse.
constexpr std::uint8_t Luma(int r, int g, int b) {
  // White gives (220 * 255 + 128) >> 8 = 219, so 235; black gives 16.
  return static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}

}  // namespace

void ConvertToYuv420(const std::uint32_t* rgb, int width, int height, PixelRect part,
                     const YuvPlanes& out) {
  const int x0 = std::max(part.x, 0) & ~1;
  const int y0 = std::max(part.y, 0) & ~1;
  // Rounded up, then held to the picture: x 5 and width 2 give columns 4 to 7. An even picture
  // width keeps x + 1 inside the row.
  const int x1 = std::min((part.x + part.width + 1) & ~1, width);
  const int y1 = std::min((part.y + part.height + 1) & ~1, height);
  for (int y = y0; y < y1; y += 2) {
    const std::uint32_t* upper = rgb + static_cast<std::ptrdiff_t>(y) * width;
    const std::uint32_t* lower = upper + width;
    std::uint8_t* lumaUpper = out.plane[0] + static_cast<std::ptrdiff_t>(y) * out.pitch[0];
    std::uint8_t* lumaLower = lumaUpper + out.pitch[0];
    std::uint8_t* blueDiff = out.plane[1] + static_cast<std::ptrdiff_t>(y / 2) * out.pitch[1];
    std::uint8_t* redDiff = out.plane[2] + static_cast<std::ptrdiff_t>(y / 2) * out.pitch[2];
    for (int x = x0; x < x1; x += 2) {
      const std::uint32_t quad[4] = {upper[x], upper[x + 1], lower[x], lower[x + 1]};
      int r = 0, g = 0, b = 0;
      for (std::uint32_t pixel : quad) {
        r += Red(pixel);
        g += Green(pixel);
        b += Blue(pixel);
      }
      lumaUpper[x] = Luma(Red(quad[0]), Green(quad[0]), Blue(quad[0]));
      lumaUpper[x + 1] = Luma(Red(quad[1]), Green(quad[1]), Blue(quad[1]));
      lumaLower[x] = Luma(Red(quad[2]), Green(quad[2]), Blue(quad[2]));
      lumaLower[x + 1] = Luma(Red(quad[3]), Green(quad[3]), Blue(quad[3]));
      // The four pixels' mean colour: sums of four, so 1024ths.
      blueDiff[x / 2] = static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 512) >> 10) + 128);
      // The coefficients sum to zero, so greys land on 128; pure red has r = 1020 and gives 112 +
      // 128 = 240.
      redDiff[x / 2] = static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 512) >> 10) + 128);
    }
  }
}
