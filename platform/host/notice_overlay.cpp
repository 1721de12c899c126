/*
 * Draws a short text in a bordered box near the top-left corner of the scaled picture.
 * NoticeScaleFor picks whole-number letter sizes, NoticeBox derives the box from them, and
 * DrawNotice fills that box pixel by pixel, working back from each pixel to a font bit. All three
 * depend only on their arguments, so a caller can ask for the box separately and get the one that
 * is drawn.
 */
#include "platform/host/notice_overlay.h"

#include <algorithm>

#include "platform/machine/font.h"

namespace {

constexpr std::uint32_t Ink = PictureScaler::Opaque | 0xFFFF55;    // bright yellow
constexpr std::uint32_t Paper = PictureScaler::Opaque | 0x000000;  // black
constexpr std::uint32_t Edge = PictureScaler::Opaque | 0xAAAAAA;   // light grey

}  // namespace

// Rounds up: a 1280x960 picture gives 1919 / 640 = 2 across and 1309 / 350 = 3 down.
NoticeScale NoticeScaleFor(int pictureWidth, int pictureHeight) {
  // Whole picture pixels a font pixel, across and down, so that the letters
  // stay sharp: the game's own 8x8 letters on its 640x350 screen, scaled
  // up to a whole number.
  return {std::max(1, (pictureWidth + 639) / 640), std::max(1, (pictureHeight + 349) / 350)};
}

namespace {}  // namespace

// At 1280x960 the margin is 12, so "PAUSED" gets 6 * 16 + 24 = 120 by 24 + 24 = 48 pixels. Longer
// text is cut where the box reaches the picture's margin, and a picture too small for two margins
// gives an empty box.
PixelRect NoticeBox(const std::string& text, int pictureWidth, int pictureHeight) {
  if (text.empty()) return {0, 0, 0, 0};
  const NoticeScale scale = NoticeScaleFor(pictureWidth, pictureHeight);
  const int margin = 4 * scale.down;
  const int width = std::min<int>(8 * scale.across * static_cast<int>(text.size()) + 2 * margin,
                                  pictureWidth - 2 * margin);
  const int height = std::min(8 * scale.down + 2 * margin, pictureHeight - 2 * margin);
  return {margin, margin, std::max(width, 0), std::max(height, 0)};
}

void DrawNotice(const std::string& text, int pictureWidth, int pictureHeight, std::uint32_t* out,
                int pitch) {
  const PixelRect box = NoticeBox(text, pictureWidth, pictureHeight);
  if (box.Empty()) return;
  const NoticeScale scale = NoticeScaleFor(pictureWidth, pictureHeight);
  const int margin = 4 * scale.down;
  const int edge = std::min(scale.across, scale.down);
  for (int y = 0; y < box.height; ++y) {
    // pitch counts bytes, so the row is found through a byte pointer before box.x is added in
    // pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                 static_cast<std::ptrdiff_t>(box.y + y) * pitch) +
                box.x;
    for (int x = 0; x < box.width; ++x) {
      const bool onEdge = x < edge || y < edge || x >= box.width - edge || y >= box.height - edge;
      std::uint32_t colour = onEdge ? Edge : Paper;
      const int gx = x - margin, gy = y - margin;
      if (!onEdge && gx >= 0 && gy >= 0 && gy < 8 * scale.down) {
        const std::size_t character = static_cast<std::size_t>(gx / (8 * scale.across));
        if (character < text.size()) {
          // Unsigned, so that codes above 127 do not index before the font table.
          const unsigned char c = static_cast<unsigned char>(text[character]);
          const int bit = (gx / scale.across) % 8;
          // A glyph is eight bytes, one a row, with the highest bit leftmost.
          if (FontGlyphs[c * 8 + gy / scale.down] & (0x80 >> bit)) colour = Ink;
        }
      }
      row[x] = colour;
    }
  }
}
