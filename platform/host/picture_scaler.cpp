/*
 * Turns EGA colour indices into 32-bit pixels through two tables, one per axis, that say for each
 * picture pixel which EGA pixel it starts from and how much of the next to mix in. Configure
 * builds the tables and must come before the rest. PartOf reads them backwards to find what a
 * change on the EGA screen touches, and Draw reads them forwards to paint such a part. Draw scales
 * EGA rows across into two scratch rows the object owns and blends those downwards, so two calls
 * on one scaler must not overlap.
 */
#include "platform/host/picture_scaler.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/machine/ega_palette.h"

namespace {

// Sizes and positions are ints (they meet SDL's), the tables are indexed by size_t.
constexpr std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

// a and b blended with weight (of 256) of b, both channels pairs at once.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  if (weight == 0) return a;
  const std::uint32_t keep = 256 - weight;
  // Red and blue share one multiplication: the weights add up to 256, so blue reaches 0xFF00 at
  // most and cannot carry into red at bit 16. 0 and 0xFF at weight 128 give 255 * 128 >> 8 = 127.
  const std::uint32_t redBlue = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8;
  const std::uint32_t green = ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8;
  return (redBlue & 0xFF00FFu) | (green & 0x00FF00u);
}

}  // namespace

void PictureScaler::Axis::Build(int size, int sourceSize) {
  first.assign(At(size), 0);
  weight.assign(At(size), 0);
  lowest.assign(At(sourceSize), INT_MAX);
  highest.assign(At(sourceSize), -1);
  // Rounded up, so the blown-up axis is never shorter than the picture's. 5 pixels from 2 give a
  // multiple of 3 and 6 blown-up pixels; picture pixel 2 then has its centre at 2.5, between
  // blown-up pixels 2 and 3, which belong to EGA pixels 0 and 1, so its weight is 128.
  const int multiple = std::max(1, (size + sourceSize - 1) / sourceSize);
  const int blownUp = multiple * sourceSize;
  for (int i = 0; i < size; ++i) {
    // The centre of picture pixel i on the blown-up axis, and the two
    // blown-up pixels either side of it.
    const double centre = (i + 0.5) * blownUp / size - 0.5;
    const double floorCentre = std::floor(centre);
    const int left = std::clamp(static_cast<int>(floorCentre), 0, blownUp - 1);
    const int right = std::clamp(left + 1, 0, blownUp - 1);
    const int a = left / multiple;
    const int b = right / multiple;
    int w = 0;
    if (a != b && centre > 0) w = static_cast<int>(std::lround((centre - floorCentre) * 256));
    // A fraction just under 1 can round to 256. That is all of b, so it is stored as b with weight
    // 0.
    if (w >= 256) {
      first[At(i)] = static_cast<std::uint16_t>(b);
      w = 0;
    } else {
      first[At(i)] = static_cast<std::uint16_t>(a);
    }
    weight[At(i)] = static_cast<std::uint16_t>(w);
    const int from = first[At(i)];
    const int to = w > 0 ? b : from;
    for (int s = from; s <= to; ++s) {
      lowest[At(s)] = std::min(lowest[At(s)], i);
      highest[At(s)] = std::max(highest[At(s)], i);
    }
  }
}

void PictureScaler::Axis::Span(int from, int to, int* low, int* high) const {
  *low = INT_MAX;
  *high = -1;
  // In a picture smaller than the source an EGA pixel may feed no picture pixel; its INT_MAX and
  // -1 then leave low above high, which PartOf takes as empty.
  for (int s = std::max(from, 0); s <= to && s < static_cast<int>(lowest.size()); ++s) {
    *low = std::min(*low, lowest[At(s)]);
    *high = std::max(*high, highest[At(s)]);
  }
}

void PictureScaler::Configure(int width, int height, int sourceWidth, int sourceHeight) {
  if (width == width_ && height == height_ && sourceWidth == sourceWidth_ &&
      sourceHeight == sourceHeight_)
    return;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  columns_.Build(width_, sourceWidth_);
  rows_.Build(height_, sourceHeight_);
  upper_.assign(At(width_), 0);
  lower_.assign(At(width_), 0);
}

PixelRect PictureScaler::PartOf(PixelRect changed) const {
  const int x0 = std::max(changed.x, 0);
  const int y0 = std::max(changed.y, 0);
  const int x1 = std::min(changed.x + changed.width, sourceWidth_) - 1;
  const int y1 = std::min(changed.y + changed.height, sourceHeight_) - 1;
  if (x0 > x1 || y0 > y1) return {0, 0, 0, 0};
  int left = 0, right = 0, top = 0, bottom = 0;
  // With 5 columns from 2, EGA column 0 gives picture columns 0 to 2 and column 1 gives 2 to 4:
  // the blended one is in both.
  columns_.Span(x0, x1, &left, &right);
  rows_.Span(y0, y1, &top, &bottom);
  if (left > right || top > bottom) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

void PictureScaler::ScaleRow(const std::uint8_t* indices, int sourceRow, int from, int to,
                             std::uint32_t* row) const {
  const std::uint8_t* source = indices + At(sourceRow) * At(sourceWidth_);
  for (int x = from; x < to; ++x) {
    const int a = columns_.first[At(x)];
    const std::uint32_t w = columns_.weight[At(x)];
    row[x] = Blend(EgaPalette[source[a] & 15u],
                   w ? EgaPalette[source[std::min(a + 1, sourceWidth_ - 1)] & 15u] : 0, w);
  }
}

void PictureScaler::Draw(const std::uint8_t* indices, PixelRect part, std::uint32_t* out,
                         int pitch) {
  const int x0 = std::max(part.x, 0);
  const int y0 = std::max(part.y, 0);
  const int x1 = std::min(part.x + part.width, width_);
  const int y1 = std::min(part.y + part.height, height_);
  // Picture rows go down the EGA rows in order: each EGA row is scaled
  // once for the rows of the part that take it.
  int upperRow = -1, lowerRow = -1;
  for (int y = y0; y < y1; ++y) {
    const int a = rows_.first[At(y)];
    const std::uint32_t w = rows_.weight[At(y)];
    // The row that was the lower one becomes the upper, so the buffers trade places instead of
    // scaling it again.
    if (a == lowerRow) {
      std::swap(upper_, lower_);
      std::swap(upperRow, lowerRow);
    } else if (a != upperRow) {
      ScaleRow(indices, a, x0, x1, upper_.data());
      upperRow = a;
    }
    const int b = std::min(a + 1, sourceHeight_ - 1);
    if (w != 0 && b != lowerRow) {
      ScaleRow(indices, b, x0, x1, lower_.data());
      lowerRow = b;
    }
    const std::uint32_t* upper = upper_.data();
    const std::uint32_t* lower = lower_.data();
    auto* target = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                    static_cast<std::ptrdiff_t>(y) * pitch);
    if (w == 0) {
      for (int x = x0; x < x1; ++x) target[x] = Opaque | upper[x];
    } else {
      for (int x = x0; x < x1; ++x) target[x] = Opaque | Blend(upper[x], lower[x], w);
    }
  }
}
