#include "platform/host/replay_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/host/notice_overlay.h"
#include "platform/machine/font.h"

namespace {

constexpr std::uint32_t Ink = PictureScaler::Opaque | 0xFFFFFF;
constexpr std::uint32_t Paper = PictureScaler::Opaque | 0x000000;
constexpr std::uint32_t Edge = PictureScaler::Opaque | 0xAAAAAA;
constexpr std::uint32_t Done = PictureScaler::Opaque | 0xFFFF55;  // the bar's part played
constexpr std::uint32_t ToCome = PictureScaler::Opaque | 0x555555;
constexpr std::uint32_t Mark = PictureScaler::Opaque | 0x55FFFF;

// Font pixels per picture pixel, as the window's notices have them.
int Scale(int pictureHeight) {
  // 350 rows give 0, raised to 1; 1050 give 2; from 1500 up it stays at 3.
  return std::clamp(pictureHeight / 500, 1, 3);
}

// The game's screen draws nothing between its maze (whose frame ends at
// row 325) and its status row (336 to 343): the panel stands there, one
// line high, and hides neither the maze nor "Play again (Y/N) ?".
constexpr int GapTop = 326;
constexpr int GapBottom = 336;  // the status row's first
constexpr int ScreenRows = 350;

// The panel's text scale: as large as the gap has room for.
int PanelScale(int height) {
  return std::max(1, height * (GapBottom - GapTop) / ScreenRows / 10);
}

// In a picture smaller than the game's own screen the gap is too low for
// a line of text: the panel then ends where the status row starts and
// covers the maze's bottom border above it.
PixelRect PanelBox(int width, int height) {
  const int s = PanelScale(height);
  const int top = (GapTop * height + ScreenRows - 1) / ScreenRows;
  const int bottom = GapBottom * height / ScreenRows;
  const int panelHeight = 10 * s;
  const int y = std::max(
      bottom - top >= panelHeight ? top + (bottom - top - panelHeight) / 2 : bottom - panelHeight,
      0);
  const int margin = 4 * s;
  return {margin, y, std::max(width - 2 * margin, 0), std::min(panelHeight, height)};
}

// The status text's room at the panel's left: as long a text as the
// player's shows ("12:34.567 / 12:34.567  level 9  score 65535  PAUSED").
int StatusWidth(int width, int height) {
  const int s = PanelScale(height);
  return std::min(56 * 8 * s, std::max(width - 8 * s, 0) / 2);
}

constexpr const char* MoreHelp = "(more in a larger window)";

// The lines cut at spaces to at most `columns` letters; a line's rest goes
// on under the text after its widest gap (the help's second column).
std::vector<std::string> Wrapped(const std::vector<std::string>& help, std::size_t columns) {
  std::vector<std::string> lines;
  for (const std::string& line : help) {
    if (line.size() <= columns) {
      lines.push_back(line);
      continue;
    }
    const std::size_t gap = line.find("  ");
    std::size_t indent = gap == std::string::npos ? 2 : line.find_first_not_of(' ', gap);
    if (indent == std::string::npos || indent > columns / 2) indent = 2;
    std::string rest = line;
    bool first = true;
    while (rest.size() > columns) {
      std::size_t cut = rest.rfind(' ', columns);
      const std::size_t from = first ? 0 : indent;
      if (cut == std::string::npos || cut <= from) cut = columns;
      lines.push_back(rest.substr(0, rest.find_last_not_of(' ', cut - 1) + 1));
      const std::size_t next = rest.find_first_not_of(' ', cut);
      rest = std::string(indent, ' ') + (next == std::string::npos ? "" : rest.substr(next));
      first = false;
    }
    if (rest.find_first_not_of(' ') != std::string::npos) lines.push_back(rest);
  }
  return lines;
}

int HelpHeight(const ReplayHelpLayout& layout) {
  return static_cast<int>(layout.lines.size()) * layout.LineHeight() + 8 * layout.scale.down;
}

ReplayHelpLayout FitHelp(const std::vector<std::string>& help, int width, int height) {
  ReplayHelpLayout layout{NoticeScaleFor(width, height), 10, help, {}};
  std::size_t longest = 0;
  for (const std::string& line : help) longest = std::max(longest, line.size());
  while (layout.scale.across > 1 && (static_cast<int>(longest) + 1) * layout.CellWidth() > width)
    --layout.scale.across;
  while (layout.scale.down > 1 && HelpHeight(layout) > height) --layout.scale.down;
  if ((static_cast<int>(longest) + 1) * layout.CellWidth() <= width && HelpHeight(layout) <= height)
    return layout;
  // No room at the font's own size: the lines wrap, closer at the last,
  // and what has no room even so is left for a larger window to show.
  for (const int pitch : {10, 9}) {
    layout = {{1, 1}, pitch, {}, {}};
    const int columns = std::max(width / layout.CellWidth() - 1, 1);
    layout.lines = Wrapped(help, static_cast<std::size_t>(columns));
    if (HelpHeight(layout) <= height) return layout;
  }
  const int room = std::max((height - 8) / layout.LineHeight(), 1);
  layout.lines.resize(static_cast<std::size_t>(room - 1));
  layout.lines.emplace_back(MoreHelp);
  return layout;
}

PixelRect HelpBox(const ReplayHelpLayout& layout, int width, int height) {
  std::size_t longest = 0;
  for (const std::string& line : layout.lines) longest = std::max(longest, line.size());
  const int cell = layout.CellWidth();
  const int boxWidth = std::min(static_cast<int>(longest) * cell + cell, width);
  const int boxHeight = std::min(HelpHeight(layout), height);
  return {(width - boxWidth) / 2, std::max((height - boxHeight) / 2 - layout.LineHeight(), 0),
          boxWidth, boxHeight};
}

std::uint32_t* Row(std::uint32_t* out, int pitch, int y) {
  // The pitch counts bytes, not pixels, so the step is made on a byte pointer.
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                          static_cast<std::ptrdiff_t>(y) * pitch);
}

void Fill(const PixelRect& box, std::uint32_t colour, std::uint32_t* out, int pitch) {
  for (int y = box.y; y < box.y + box.height; ++y)
    std::fill_n(Row(out, pitch, y) + box.x, std::max(box.width, 0), colour);
}

// A framed black box.
void Panel(const PixelRect& box, int s, std::uint32_t* out, int pitch) {
  Fill(box, Edge, out, pitch);
  // Inset by s on each side, which leaves the first fill showing as the frame.
  Fill({box.x + s, box.y + s, box.width - 2 * s, box.height - 2 * s}, Paper, out, pitch);
}

// One line of text from (x, y), cut at the right edge, each font pixel
// across by down picture pixels.
void Text(const std::string& text, int x, int y, int right, NoticeScale scale, std::uint32_t* out,
          int pitch) {
  const int sx = scale.across, sy = scale.down;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int left = x + static_cast<int>(i) * 8 * sx;
    if (left + 8 * sx > right) return;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    for (int gy = 0; gy < 8 * sy; ++gy) {
      std::uint32_t* row = Row(out, pitch, y + gy) + left;
      const std::uint8_t bits = FontGlyphs[c * 8 + gy / sy];
      for (int gx = 0; gx < 8 * sx; ++gx)
        if (bits & (0x80 >> (gx / sx))) row[gx] = Ink;
    }
  }
}

}  // namespace

ReplayHelpLayout LayOutReplayHelp(const std::vector<std::string>& help, int pictureWidth,
                                  int pictureHeight) {
  ReplayHelpLayout layout = FitHelp(help, pictureWidth, pictureHeight);
  layout.box = HelpBox(layout, pictureWidth, pictureHeight);
  return layout;
}

PixelRect ReplayBarBox(int pictureWidth, int pictureHeight) {
  const PixelRect panel = PanelBox(pictureWidth, pictureHeight);
  const int s = PanelScale(pictureHeight);
  const int left = panel.x + 2 * s + StatusWidth(pictureWidth, pictureHeight);
  return {left, panel.y + 3 * s, std::max(panel.x + panel.width - 3 * s - left, 0),
          std::max(panel.height - 6 * s, s)};
}

std::vector<PixelRect> ReplayOverlayBoxes(const ReplayOverlay& overlay, int pictureWidth,
                                          int pictureHeight) {
  std::vector<PixelRect> boxes;
  if (!overlay.shown || pictureWidth <= 0 || pictureHeight <= 0) return boxes;
  boxes.push_back(PanelBox(pictureWidth, pictureHeight));
  if (!overlay.help.empty())
    boxes.push_back(LayOutReplayHelp(overlay.help, pictureWidth, pictureHeight).box);
  return boxes;
}

void DrawReplayOverlay(const ReplayOverlay& overlay, int pictureWidth, int pictureHeight,
                       std::uint32_t* out, int pitch) {
  if (!overlay.shown || pictureWidth <= 0 || pictureHeight <= 0) return;
  const int p = PanelScale(pictureHeight);
  const PixelRect panel = PanelBox(pictureWidth, pictureHeight);
  Panel(panel, p, out, pitch);
  Text(overlay.status, panel.x + 2 * p, panel.y + p,
       panel.x + 2 * p + StatusWidth(pictureWidth, pictureHeight), NoticeScale{p, p}, out, pitch);
  const int s = Scale(pictureHeight);
  const PixelRect bar = ReplayBarBox(pictureWidth, pictureHeight);
  const int done =
      static_cast<int>(std::lround(std::clamp(overlay.progress, 0.0, 1.0) * bar.width));
  Fill({bar.x, bar.y, done, bar.height}, Done, out, pitch);
  Fill({bar.x + done, bar.y, bar.width - done, bar.height}, ToCome, out, pitch);
  for (double mark : overlay.marks) {
    const int x = bar.x + static_cast<int>(std::clamp(mark, 0.0, 1.0) * (bar.width - s));
    Fill({x, bar.y, s, bar.height}, Mark, out, pitch);
  }
  if (overlay.help.empty()) return;
  const ReplayHelpLayout layout = LayOutReplayHelp(overlay.help, pictureWidth, pictureHeight);
  const PixelRect& help = layout.box;
  const NoticeScale h = layout.scale;
  const int half = layout.CellWidth() / 2;
  Panel(help, s, out, pitch);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const int y = layout.LineTop(i);
    if (y + 8 * h.down > help.y + help.height - s) break;
    Text(layout.lines[i], layout.LineLeft(), y, help.x + help.width - half, h, out, pitch);
  }
}
