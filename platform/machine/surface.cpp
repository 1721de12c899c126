// The graphics surface: drawing into 640x350 colour indices. Nothing here
// knows about windows; the front end presents ScreenPixels when it likes.
#include "platform/machine/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/machine.h"
#include "platform/machine/changed_region.h"
#include "platform/machine/font.h"

namespace {

// Values stay within 0..15, as the setters and Plot mask colours. Callers of ScreenPixels get this
// very array, so later drawing shows through their pointer.
std::uint8_t pixels[ScreenWidth * ScreenHeight];
std::uint64_t version = 0;
// Bookkeeping for the front ends only: it never changes a pixel.
ChangedRegion changed;
int drawColour = 7;
int fillPattern = 1;
int fillColour = 15;
int cursorX = 0;
int cursorY = 0;

// Close dots, most significant bit leftmost, anchored to the screen.
constexpr std::uint8_t CloseDotPattern[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

// Clips to the screen, so lines and text may run over its edges. Callers must raise version and
// add to changed themselves.
void Plot(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return;
  pixels[y * ScreenWidth + x] = static_cast<std::uint8_t>(colour & 15);
}

// Any pattern but 0 and 11 fills solid. For 11, row 0 is 0x88, which lights x 0 and 4 of every
// eight, and row 2 is 0x22, which lights 2 and 6.
int FillColourAt(int x, int y) {
  switch (fillPattern) {
    case 0:
      return 0;
    case 11:
      return (CloseDotPattern[y & 7] >> (7 - (x & 7))) & 1 ? fillColour : 0;
    default:
      return fillColour;
  }
}

// Only the set bits of a glyph are drawn, so the picture shows through between the strokes.
void DrawText(int x, int y, std::string_view text) {
  for (const char character : text) {
    // Through unsigned char, since a plain char above 127 may be negative and would index before
    // the font.
    const std::uint8_t* glyph = &FontGlyphs[std::size_t{static_cast<unsigned char>(character)} * 8];
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit)
        if (glyph[row] & (0x80 >> bit)) Plot(x + bit, y + row, drawColour);
    x += 8;
  }
  // The loop has moved x past the text, so the start is worked back: three characters from 10
  // leave x at 34, and 34 - 24 is 10.
  changed.Add({x - 8 * static_cast<int>(text.size()), y, 8 * static_cast<int>(text.size()), 8});
}

class Surface final : public ScreenSource {
 public:
  const std::uint8_t* Pixels() const override { return pixels; }
  std::uint64_t Version() const override { return version; }
  std::vector<ScreenRect> TakeChanged() const override { return changed.Take(); }
};
const Surface surface;

}  // namespace

const ScreenSource& TheScreen() {
  return surface;
}

const std::uint8_t* ScreenPixels() {
  return pixels;
}
std::uint64_t ScreenVersion() {
  return version;
}

void ResetSurface() {
  std::memset(pixels, 0, sizeof pixels);
  drawColour = 7;
  fillPattern = 1;
  fillColour = 15;
  cursorX = cursorY = 0;
  // Raised, not put back to 0, so a reset also shows as a new version.
  ++version;
  changed.AddWholeScreen();
}

int SurfaceColour() {
  return drawColour;
}
int SurfaceFillPattern() {
  return fillPattern;
}
int SurfaceFillColour() {
  return fillColour;
}
int SurfaceCursorX() {
  return cursorX;
}
int SurfaceCursorY() {
  return cursorY;
}

// Unlike ResetSurface, keeps the drawing colour and the fill style.
void ClearDevice() {
  std::memset(pixels, 0, sizeof pixels);
  cursorX = cursorY = 0;
  ++version;
  changed.AddWholeScreen();
}

void SetColor(int colour) {
  drawColour = colour & 15;
}

void SetFillStyle(int pattern, int colour) {
  fillPattern = pattern;
  fillColour = colour & 15;
}

void Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The loops below write to pixels without Plot's check, so the corners, once in order, are cut
  // to the screen: x from 630 to 700 becomes 630 to 639.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, ScreenWidth - 1);
  y2 = std::min(y2, ScreenHeight - 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      pixels[y * ScreenWidth + x] = static_cast<std::uint8_t>(FillColourAt(x, y));
  ++version;
  changed.Add({x1, y1, x2 - x1 + 1, y2 - y1 + 1});
}

void Line(int x1, int y1, int x2, int y2) {
  // Added before the loop, which moves x1 and y1 to the far end.
  changed.Add({std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1});
  // Bresenham, both end points included, any slope.
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // dy is kept negative, so err weighs both directions at once. From (0, 0) to (3, 1) it starts at
  // 3 - 1 = 2, and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
  int err = dx + dy;
  for (;;) {
    Plot(x1, y1, drawColour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
  ++version;
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void MoveTo(int x, int y) {
  cursorX = x;
  cursorY = y;
}

void OutText(std::string_view text) {
  DrawText(cursorX, cursorY, text);
  // Moved on after drawing, so the next OutText continues the line; OutTextXY leaves the cursor
  // alone.
  cursorX += 8 * static_cast<int>(text.size());
  ++version;
}

void OutTextXY(int x, int y, std::string_view text) {
  DrawText(x, y, text);
  ++version;
}
