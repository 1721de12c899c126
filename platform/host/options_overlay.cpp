#include "platform/host/options_overlay.h"

#include <algorithm>

#include "platform/machine/font.h"

namespace {

constexpr std::uint32_t Paper = PictureScaler::Opaque | 0x000000;    // black
constexpr std::uint32_t Edge = PictureScaler::Opaque | 0xAAAAAA;     // light grey
constexpr std::uint32_t Label = PictureScaler::Opaque | 0xAAAAAA;    // light grey
constexpr std::uint32_t Value = PictureScaler::Opaque | 0xFFFF55;    // bright yellow
constexpr std::uint32_t Title = PictureScaler::Opaque | 0xFFFFFF;    // white
constexpr std::uint32_t Lit = PictureScaler::Opaque | 0x0000AA;      // blue
constexpr std::uint32_t Message = PictureScaler::Opaque | 0x55FFFF;  // bright cyan

constexpr int WantedColumns = 60;
// The scroll marker before a label, and the blank after the longest.
constexpr int MarkerColumns = 2;
constexpr int GapColumns = 2;
constexpr int LeastRows = 8;
// Lines above and below the rows: the title and a blank, a blank and the
// message.
constexpr int HeadLines = 2;
constexpr int FootLines = 2;

// The pitch is in bytes, hence the step through a byte pointer.
std::uint32_t* Row(std::uint32_t* out, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                          static_cast<std::ptrdiff_t>(y) * pitch);
}

// Does no clipping: the rectangle must lie inside the raster.
void Fill(const PixelRect& rect, std::uint32_t colour, std::uint32_t* out, int pitch) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    std::fill_n(Row(out, pitch, y) + rect.x, rect.width, colour);
  }
}

// Text from (x, y) onwards, at most columns characters, its ink only.
void Text(const std::string& text, int x, int y, int scale, int columns, std::uint32_t ink,
          std::uint32_t* out, int pitch) {
  // Counts bytes, each drawn as one glyph, and cuts a longer text without a mark.
  const int count = std::min<int>(static_cast<int>(text.size()), columns);
  for (int gy = 0; gy < 8 * scale; ++gy) {
    std::uint32_t* row = Row(out, pitch, y + gy) + x;
    for (int character = 0; character < count; ++character) {
      const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(character)]);
      const std::uint8_t bits = FontGlyphs[c * 8 + gy / scale];
      for (int gx = 0; gx < 8 * scale; ++gx) {
        if (bits & (0x80 >> (gx / scale))) row[character * 8 * scale + gx] = ink;
      }
    }
  }
}

// Where the values' column starts: after the longest name and a gap, so
// that no name is cut or runs into its value.
int LabelColumns(const std::vector<MenuRow>& rows) {
  std::size_t longest = 0;
  for (const MenuRow& row : rows) longest = std::max(longest, row.label.size());
  return MarkerColumns + static_cast<int>(longest) + GapColumns;
}

}  // namespace

OptionsLayout LayOutOptions(int rowCount, int chosen, int pictureWidth, int pictureHeight) {
  OptionsLayout layout;
  // As large as 60 columns and a few rows allow, up to four times the font.
  const int byWidth = pictureWidth / (8 * (WantedColumns + 2));
  const int byHeight = pictureHeight / (10 * (LeastRows + HeadLines + FootLines + 2));
  // At 1280x960 the width allows 1280 / 496 = 2 and the height 960 / 140 = 6, so the scale is 2.
  layout.scale = std::clamp(std::min(byWidth, byHeight), 1, 4);
  const int s = layout.scale;
  // Eight font pixels for the glyph and two of space between lines.
  layout.rowHeight = 10 * s;
  layout.columns = std::max(std::min(WantedColumns, pictureWidth / (8 * s) - 2), 1);
  const int margin = 8 * s;
  // Goes to zero or below in a low picture. The clamp below still says one row, which is why
  // DrawOptions checks the height again.
  const int room = (pictureHeight - 2 * margin) / layout.rowHeight - HeadLines - FootLines;
  // The inner max keeps the upper bound from falling below 1 for an empty list, which std::clamp
  // does not allow. For the first row below: of 40 rows with 10 in sight, chosen 3 starts at 0,
  // chosen 20 at 15 and chosen 38 at 30.
  layout.shownRows = std::clamp(room, 1, std::max(rowCount, 1));
  // The chosen row in sight, as near the middle as the ends allow.
  layout.firstRow =
      std::clamp(chosen - layout.shownRows / 2, 0, std::max(rowCount - layout.shownRows, 0));
  const int width = std::min(layout.columns * 8 * s + 2 * margin, pictureWidth);
  const int height = std::min(
      (layout.shownRows + HeadLines + FootLines) * layout.rowHeight + 2 * margin, pictureHeight);
  layout.box = {(pictureWidth - width) / 2, (pictureHeight - height) / 2, width, height};
  layout.rowsTop = layout.box.y + margin + HeadLines * layout.rowHeight;
  return layout;
}

int OptionsRowAt(const OptionsLayout& layout, int x, int y) {
  // The space above the rows needs its own test, since the division below rounds towards zero and
  // would take a point just above for the first row.
  if (x < layout.box.x || x >= layout.box.x + layout.box.width || y < layout.rowsTop) return -1;
  const int shown = (y - layout.rowsTop) / layout.rowHeight;
  // Keeps the blank line and the message from counting as rows.
  if (shown >= layout.shownRows) return -1;
  return layout.firstRow + shown;
}

void DrawOptions(const std::vector<MenuRow>& rows, int chosen, const std::string& message,
                 int pictureWidth, int pictureHeight, std::uint32_t* out, int pitch) {
  const OptionsLayout layout =
      LayOutOptions(static_cast<int>(rows.size()), chosen, pictureWidth, pictureHeight);
  const int s = layout.scale;
  const PixelRect& box = layout.box;
  // Too small a picture for even one row: nothing is drawn.
  if (box.Empty() ||
      (layout.shownRows + HeadLines + FootLines) * layout.rowHeight + 16 * s > pictureHeight)
    return;
  Fill(box, Edge, out, pitch);
  Fill({box.x + s, box.y + s, box.width - 2 * s, box.height - 2 * s}, Paper, out, pitch);
  const int left = box.x + 8 * s;
  const int top = box.y + 8 * s;
  Text("OPTIONS - Esc or F10: back to the game", left, top, s, layout.columns, Title, out, pitch);
  for (int shown = 0; shown < layout.shownRows; ++shown) {
    const int index = layout.firstRow + shown;
    if (index >= static_cast<int>(rows.size())) break;
    const int y = layout.rowsTop + shown * layout.rowHeight;
    if (index == chosen) {
      Fill({left - 2 * s, y - s, layout.columns * 8 * s + 4 * s, layout.rowHeight}, Lit, out,
           pitch);
    }
    const MenuRow& row = rows[static_cast<std::size_t>(index)];
    const std::string more =
        index == layout.firstRow && index > 0                                        ? "^ "
        : shown == layout.shownRows - 1 && index + 1 < static_cast<int>(rows.size()) ? "v "
                                                                                     : "  ";
    const int labels = LabelColumns(rows);
    Text(more + row.label, left, y, s, std::min(labels - GapColumns, layout.columns), Label, out,
         pitch);
    if (layout.columns > labels) {
      Text(row.value, left + labels * 8 * s, y, s, layout.columns - labels, Value, out, pitch);
    }
  }
  Text(message, left, layout.rowsTop + (layout.shownRows + 1) * layout.rowHeight, s, layout.columns,
       Message, out, pitch);
}
