// The options screen as drawn over the scaled picture: a framed panel in
// the game's own 8x8 letters, as large as the picture lets it be read,
// the chosen row lit, scrolled to keep it in sight. Drawn by the front end
// over the picture, never into the game's screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/options_menu.h"
#include "platform/host/picture_scaler.h"

struct OptionsLayout {
  PixelRect box;
  int scale = 1;      // picture pixels a font pixel
  int columns = 0;    // characters a line
  int firstRow = 0;   // the first row shown
  int shownRows = 0;  // how many rows are shown
  int rowsTop = 0;    // where the first shown row starts, in the picture
  int rowHeight = 10;
};

OptionsLayout LayOutOptions(int rowCount, int chosen, int pictureWidth, int pictureHeight);

// The row under a point of the picture, or -1.
int OptionsRowAt(const OptionsLayout& layout, int x, int y);

// Draws the panel into a raster whose top-left pixel is the picture's,
// pitch bytes a row.
void DrawOptions(const std::vector<MenuRow>& rows, int chosen, const std::string& message,
                 int pictureWidth, int pictureHeight, std::uint32_t* out, int pitch);
