// A word from the window to the player ("PAUSED", a screenshot saved, the
// sound switched), drawn small over the scaled picture in its top-left
// corner, never into the game's own screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/picture_scaler.h"

// Where the notice's box goes in a picture of this size; empty for no text.
PixelRect NoticeBox(const std::string& text, int pictureWidth, int pictureHeight);

// Draws the box with the text into a raster whose top-left pixel is the
// picture's, pitch bytes a row.
void DrawNotice(const std::string& text, int pictureWidth, int pictureHeight, std::uint32_t* out,
                int pitch);
