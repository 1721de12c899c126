// The EGA picture scaled on the CPU into 32-bit pixels (0xRRGGBB, the top
// byte set to Opaque), a changed rectangle at a time. Each axis is "sharp":
// every EGA pixel is blown up to the next whole multiple at or above the
// picture's size and that is smoothed down to the size, so a pixel of the
// picture is one EGA colour or, on the edge between two, a blend of them.
// Whole multiples come out as plain blocks. Nothing of the picture is kept
// here: a part is scaled from the EGA screen as it is drawn, a few rows at a
// time, so the scaler costs the memory of two rows, not of a picture.
#pragma once

#include <cstdint>
#include <vector>

struct PixelRect {
  int x, y, width, height;
  bool Empty() const { return width <= 0 || height <= 0; }
};

class PictureScaler {
 public:
  static constexpr std::uint32_t Opaque = 0xFF000000u;

  // The picture's size in pixels; the EGA screen is sourceWidth x sourceHeight.
  void Configure(int width, int height, int sourceWidth, int sourceHeight);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The part of the picture that a changed part of the EGA screen changes.
  PixelRect PartOf(PixelRect changed) const;
  // Writes a part of the picture (relative to the picture's top-left
  // corner, clipped to it) scaled from the EGA screen (colour indices, row
  // by row) into out, a picture-sized raster of pitch bytes a row; out
  // points at the picture's top-left pixel.
  void Draw(const std::uint8_t* indices, PixelRect part, std::uint32_t* out, int pitch);

 private:
  // One axis: for each picture pixel the EGA pixel it starts from and how
  // much (of 256) of the next one is blended in.
  struct Axis {
    std::vector<std::uint16_t> first;
    std::vector<std::uint16_t> weight;
    // For each EGA pixel, the picture pixels it takes part in.
    std::vector<int> lowest, highest;
    void Build(int size, int sourceSize);
    // The picture pixels that depend on EGA pixels from..to.
    void Span(int from, int to, int* low, int* high) const;
  };

  // EGA row sourceRow scaled across, columns from..to-1 of row.
  void ScaleRow(const std::uint8_t* indices, int sourceRow, int from, int to,
                std::uint32_t* row) const;

  int width_ = 0, height_ = 0;
  int sourceWidth_ = 0, sourceHeight_ = 0;
  Axis columns_, rows_;
  // The two EGA rows a picture row blends, scaled across.
  std::vector<std::uint32_t> upper_, lower_;
};
