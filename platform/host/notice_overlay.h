// A word from the window to the player ("PAUSED", a screenshot saved, the
// sound switched), drawn over the scaled picture in its top-left corner in
// letters as large as the game's own, never into the game's own screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/picture_scaler.h"

// Picture pixels a font pixel, across and down: whole numbers, the game's
// own letters' size as scaled into the picture, or a little larger. The
// replay player's help has its letters the same.
struct NoticeScale {
  int across = 1;
  int down = 1;
};
NoticeScale NoticeScaleFor(int pictureWidth, int pictureHeight);

// Where the notice's box goes in a picture of this size; empty for no text.
PixelRect NoticeBox(const std::string& text, int pictureWidth, int pictureHeight);

// Draws the box with the text into a raster whose top-left pixel is the
// picture's, pitch bytes a row.
void DrawNotice(const std::string& text, int pictureWidth, int pictureHeight, std::uint32_t* out,
                int pitch);
