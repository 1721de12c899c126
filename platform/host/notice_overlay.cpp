/*
 * Paints one short text as a bordered box near the picture's top-left corner. NoticeBox works out
 * place and size from the text and the picture's size, and DrawNotice asks it for that same box
 * before it settles the colour of each pixel inside. The two therefore agree as long as they are
 * given the same text and sizes. Nothing is kept from one call to the next.
 */
#include "platform/host/notice_overlay.h"

#include <algorithm>

#include "platform/machine/font.h"

namespace {

constexpr std::uint32_t Ink = PictureScaler::Opaque | 0xFFFF55;    // bright yellow
constexpr std::uint32_t Paper = PictureScaler::Opaque | 0x000000;  // black
constexpr std::uint32_t Edge = PictureScaler::Opaque | 0xAAAAAA;   // light grey

// Each font pixel is this many picture pixels: twice as large as the
// game's own text at most, and never so large that it hides much.
int GlyphScale(int pictureHeight) {
  // Whole-number division: a height of 480 gives 0, raised to 1; 1080 gives 2; 1500 and above give
  // 3.
  return std::clamp(pictureHeight / 500, 1, 3);
}

}  // namespace

PixelRect NoticeBox(const std::string& text, int pictureWidth, int pictureHeight) {
  if (text.empty()) return {0, 0, 0, 0};
  const int scale = GlyphScale(pictureHeight);
  const int margin = 4 * scale;
  // "PAUSED" in a picture 1080 high has scale 2 and margin 8, so its box is 6 * 16 + 16 = 112 wide
  // and 32 high. A longer text is cut at the box, not wrapped.
  const int width = std::min<int>(8 * scale * static_cast<int>(text.size()) + 2 * margin,
                                  pictureWidth - 2 * margin);
  const int height = std::min(8 * scale + 2 * margin, pictureHeight - 2 * margin);
  // In a picture smaller than two margins the limits above go negative; zero makes that an empty
  // box.
  return {margin, margin, std::max(width, 0), std::max(height, 0)};
}

void DrawNotice(const std::string& text, int pictureWidth, int pictureHeight, std::uint32_t* out,
                int pitch) {
  const PixelRect box = NoticeBox(text, pictureWidth, pictureHeight);
  if (box.Empty()) return;
  const int scale = GlyphScale(pictureHeight);
  const int margin = 4 * scale;
  for (int y = 0; y < box.height; ++y) {
    // The pitch counts bytes, so the row is found through a byte pointer before x is added in
    // pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                 static_cast<std::ptrdiff_t>(box.y + y) * pitch) +
                box.x;
    for (int x = 0; x < box.width; ++x) {
      const bool onEdge =
          x < scale || y < scale || x >= box.width - scale || y >= box.height - scale;
      std::uint32_t colour = onEdge ? Edge : Paper;
      const int gx = x - margin, gy = y - margin;
      // Negative gx must be ruled out before dividing: division rounds towards zero, so -1 would
      // count as the first character.
      if (!onEdge && gx >= 0 && gy >= 0 && gy < 8 * scale) {
        const std::size_t character = static_cast<std::size_t>(gx / (8 * scale));
        if (character < text.size()) {
          const unsigned char c = static_cast<unsigned char>(text[character]);
          // The glyph's leftmost pixel is the high bit. At scale 2, gx 18 is character 1, bit 1,
          // mask 0x40.
          const int bit = (gx / scale) % 8;
          if (FontGlyphs[c * 8 + gy / scale] & (0x80 >> bit)) colour = Ink;
        }
      }
      row[x] = colour;
    }
  }
}
