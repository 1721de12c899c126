// The replay player's overlay: a one-line panel with the time, the level,
// the score and the progress bar, between the maze and the game's status
// row so that it hides neither, and the help over the middle. Drawn over the scaled picture, never
// into the game's screen, so no screenshot or shot has it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// The progress bar's place in such a picture (whether shown or not).
PixelRect ReplayBarBox(int pictureWidth, int pictureHeight);

// Draws the overlay into a raster whose top-left pixel is the picture's,
// pitch bytes a row.
void DrawReplayOverlay(const ReplayOverlay& overlay, int pictureWidth, int pictureHeight,
                       std::uint32_t* out, int pitch);
