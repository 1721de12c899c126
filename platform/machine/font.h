// The 8x8 font the screen's text is drawn with, compiled in from a PSF
// font (see cmake/embed_font.cmake): 256 glyphs of 8 rows, the leftmost
// pixel of a row its top bit.
#pragma once

#include <cstdint>

extern const std::uint8_t FontGlyphs[2048];
