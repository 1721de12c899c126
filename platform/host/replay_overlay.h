// The replay player's overlay: a one-line panel with the time, the level,
// the score and the progress bar, between the maze and the game's status
// row so that it hides neither, and the help over the middle. Drawn over the scaled picture, never
// into the game's screen, so no screenshot or shot has it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/notice_overlay.h"
#include "platform/host/picture_scaler.h"

struct ReplayOverlay {
  bool shown = false;
  std::string status;
  double progress = 0;            // 0..1
  std::vector<double> marks;      // the levels' starts along the bar, 0..1
  std::vector<std::string> help;  // empty: no help
  bool operator==(const ReplayOverlay&) const = default;
};

// The parts of a picture of this size that the overlay covers.
std::vector<PixelRect> ReplayOverlayBoxes(const ReplayOverlay& overlay, int pictureWidth,
                                          int pictureHeight);
// The help's letters and lines in a picture of this size: the notices'
// letters, as large as the game's own, smaller only where the picture has
// no room for every line; where even the font's own size has none (the
// smallest windows) the lines wrap at the font's size, whole pixels still,
// and the last shown says that a larger window shows the rest.
struct ReplayHelpLayout {
  NoticeScale scale;
  int pitch = 10;  // font pixels from a line's top to the next's
  std::vector<std::string> lines;
  PixelRect box;
  int CellWidth() const { return 8 * scale.across; }
  int LineHeight() const { return pitch * scale.down; }
  int LineLeft() const { return box.x + CellWidth() / 2; }
  int LineTop(std::size_t line) const {
    return box.y + 4 * scale.down + static_cast<int>(line) * LineHeight();
  }
};
ReplayHelpLayout LayOutReplayHelp(const std::vector<std::string>& help, int pictureWidth,
                                  int pictureHeight);

// The progress bar's place in such a picture (whether shown or not).
PixelRect ReplayBarBox(int pictureWidth, int pictureHeight);

// Draws the overlay into a raster whose top-left pixel is the picture's,
// pitch bytes a row.
void DrawReplayOverlay(const ReplayOverlay& overlay, int pictureWidth, int pictureHeight,
                       std::uint32_t* out, int pitch);
