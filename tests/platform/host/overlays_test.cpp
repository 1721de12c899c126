// What the window draws over the scaled picture, read back from the raster
// it is drawn into: the notices' letters as large as the game's own, the
// replay player's panel clear of the game's maze and status row, and the
// options screen's names whole, each apart from its value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/notice_overlay.h"
#include "platform/host/options_overlay.h"
#include "platform/host/replay_controls.h"
#include "platform/host/replay_overlay.h"
#include "platform/machine/font.h"

namespace {

constexpr std::uint32_t Blank = 0x12345678;  // what no overlay draws

struct Raster {
  Raster(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, Blank) {}
  std::uint32_t* Data() { return pixels.data(); }
  int Pitch() const { return width * static_cast<int>(sizeof(std::uint32_t)); }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
  }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

// Whether the character cell at (x, y), each font pixel sx by sy picture
// pixels, shows c in the colour ink and nothing else of ink.
bool ShowsCharacter(const Raster& r, int x, int y, int sx, int sy, unsigned char c,
                    std::uint32_t ink) {
  for (int gy = 0; gy < 8 * sy; ++gy)
    for (int gx = 0; gx < 8 * sx; ++gx) {
      const bool lit = FontGlyphs[c * 8 + gy / sy] & (0x80 >> (gx / sx));
      if ((r.At(x + gx, y + gy) == ink) != lit) return false;
    }
  return true;
}

std::vector<std::string> Words(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

// The picture sizes a player meets: the default window, 1280x960, a small
// window, the smallest the window allows, and a wide full screen's 4:3 part.
const struct Size {
  int width, height;
} Sizes[] = {{1400, 1050}, {1280, 960}, {640, 480}, {233, 175}, {1440, 1080}};

TEST(NoticeOverlay, LettersAsLargeAsTheGamesOwnAndSharp) {
  const std::string text = "PAUSED";
  for (const Size& size : Sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const NoticeScale scale = NoticeScaleFor(size.width, size.height);
    // The game's letters are 8x8 pixels of its 640x350 screen.
    EXPECT_GE(8 * scale.across * 640, 8 * size.width);
    EXPECT_GE(8 * scale.down * 350, 8 * size.height);
    Raster r(size.width, size.height);
    DrawNotice(text, size.width, size.height, r.Data(), r.Pitch());
    const PixelRect box = NoticeBox(text, size.width, size.height);
    const int margin = 4 * scale.down;
    // The letters drawn with whole pixels, each where the box says.
    constexpr std::uint32_t Ink = PictureScaler::Opaque | 0xFFFF55;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int x = box.x + margin + static_cast<int>(i) * 8 * scale.across;
      if (x + 8 * scale.across > box.x + box.width) break;
      EXPECT_TRUE(ShowsCharacter(r, x, box.y + margin, scale.across, scale.down,
                                 static_cast<unsigned char>(text[i]), Ink))
          << "letter " << i;
    }
  }
}

TEST(ReplayOverlay, ThePanelHidesNeitherTheMazeNorTheStatusRow) {
  ReplayOverlay overlay;
  overlay.shown = true;
  overlay.status = "1:35.250 / 5:00.000  level 2  score 1234  PAUSED";
  overlay.progress = 0.5;
  for (const Size& size : Sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Raster r(size.width, size.height);
    DrawReplayOverlay(overlay, size.width, size.height, r.Data(), r.Pitch());
    // The picture rows of the game's screen rows first to last: the status
    // row (336 to 343) and, where the picture is as large as the game's
    // screen, the maze with its frame (9 to 325).
    const auto rowsOf = [&size](int first, int last) {
      return std::pair{first * size.height / 350, ((last + 1) * size.height + 349) / 350};
    };
    std::vector<std::pair<int, int>> kept = {rowsOf(336, 343)};
    if (size.height >= 350) kept.push_back(rowsOf(9, 325));
    for (const auto& [from, to] : kept)
      for (int y = from; y < to; ++y)
        for (int x = 0; x < size.width; ++x)
          ASSERT_EQ(r.At(x, y), Blank) << "(" << x << ", " << y << ")";
    // The bar lies within the panel, and so does what the panel draws.
    const PixelRect bar = ReplayBarBox(size.width, size.height);
    EXPECT_GT(bar.width, 0);
    EXPECT_EQ(r.At(bar.x + bar.width / 4, bar.y), PictureScaler::Opaque | 0xFFFF55);
  }
}

TEST(ReplayOverlay, TheHelpIsWholeAndSharpAtEverySize) {
  // The player's help with the window's own lines under it, the last
  // longer than any of the player's.
  std::vector<std::string> help = ReplayHelpLines();
  for (const char* line :
       {"[           mark the video's start here", "]           mark the video's end here",
        "V           make a video (MP4) of the recording, or the part marked"})
    help.emplace_back(line);
  ReplayOverlay overlay;
  overlay.shown = true;
  overlay.help = help;
  constexpr std::uint32_t Ink = PictureScaler::Opaque | 0xFFFFFF;
  for (const Size& size : Sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Raster r(size.width, size.height);
    DrawReplayOverlay(overlay, size.width, size.height, r.Data(), r.Pitch());
    const ReplayHelpLayout layout = LayOutReplayHelp(help, size.width, size.height);
    // Wrapping loses no word and changes none; where the picture has no
    // room for them all, the words shown are the help's first, and the
    // last line says where the rest is.
    std::vector<std::string> shown = layout.lines;
    const bool more = !shown.empty() && shown.back() == "(more in a larger window)";
    if (more) shown.pop_back();
    const std::vector<std::string> words = Words(help), shownWords = Words(shown);
    ASSERT_LE(shownWords.size(), words.size());
    EXPECT_TRUE(std::equal(shownWords.begin(), shownWords.end(), words.begin()));
    EXPECT_EQ(shownWords.size() == words.size(), !more);
    const PixelRect& box = layout.box;
    ASSERT_GE(box.x, 0);
    ASSERT_GE(box.y, 0);
    ASSERT_LE(box.x + box.width, size.width);
    ASSERT_LE(box.y + box.height, size.height);
    // Every letter of every line inside the box and drawn there whole.
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const std::string& line = layout.lines[i];
      const int y = layout.LineTop(i);
      ASSERT_LE(y + 8 * layout.scale.down, box.y + box.height) << "line " << i << " cut";
      for (std::size_t c = 0; c < line.size(); ++c) {
        const int x = layout.LineLeft() + static_cast<int>(c) * layout.CellWidth();
        ASSERT_LE(x + layout.CellWidth(), box.x + box.width) << line << ": letter " << c << " cut";
        const auto ch = static_cast<unsigned char>(line[c]);
        EXPECT_TRUE(ShowsCharacter(r, x, y, layout.scale.across, layout.scale.down, ch, Ink))
            << line << ": letter " << c;
      }
    }
    // Where there is room the help is the player's lines as they are.
    if (size.width >= 640) {
      EXPECT_EQ(layout.lines, help);
    }
  }
  // At 1280x960 its letters are the game's own size.
  const NoticeScale own = NoticeScaleFor(1280, 960);
  const ReplayHelpLayout large = LayOutReplayHelp(help, 1280, 960);
  EXPECT_EQ(large.scale.across, own.across);
  EXPECT_EQ(large.scale.down, own.down);
}

TEST(OptionsOverlay, NamesAreWholeAndApartFromTheirValues) {
  const std::vector<MenuRow> rows = {{"Full screen", "off"},
                                     {"Controller dead zone", "[###-------] 30"},
                                     {"Button: leftshoulder", "digit down"},
                                     {"Button: rightshoulder", "digit up"}};
  constexpr std::uint32_t Label = PictureScaler::Opaque | 0xAAAAAA;
  constexpr std::uint32_t Value = PictureScaler::Opaque | 0xFFFF55;
  for (const Size& size : {Sizes[0], Sizes[1], Sizes[2]}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Raster r(size.width, size.height);
    DrawOptions(rows, -1, "", size.width, size.height, r.Data(), r.Pitch());
    const OptionsLayout layout =
        LayOutOptions(static_cast<int>(rows.size()), -1, size.width, size.height);
    const int s = layout.scale;
    const int left = layout.box.x + 8 * s;
    int valuesAt = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const MenuRow& row = rows[static_cast<std::size_t>(i)];
      const int y = layout.rowsTop + i * layout.rowHeight;
      // Every letter of the name, after the two columns of the scroll marker.
      for (std::size_t c = 0; c < row.label.size(); ++c)
        EXPECT_TRUE(ShowsCharacter(r, left + static_cast<int>(c + 2) * 8 * s, y, s, s,
                                   static_cast<unsigned char>(row.label[c]), Label))
            << row.label << ", letter " << c;
      // The value's first letter: in one column for every row, a blank
      // column at least after the longest name.
      int column = 0;
      while (column < layout.columns &&
             !ShowsCharacter(r, left + column * 8 * s, y, s, s,
                             static_cast<unsigned char>(row.value[0]), Value))
        ++column;
      ASSERT_LT(column, layout.columns) << row.label << ": no value";
      if (i == 0) valuesAt = column;
      EXPECT_EQ(column, valuesAt) << row.label;
      EXPECT_GE(column, static_cast<int>(row.label.size()) + 2 + 1) << row.label;
    }
  }
}

}  // namespace
