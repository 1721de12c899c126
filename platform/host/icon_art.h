// The game's icon, placed pixel by pixel so that it stays crisp at the
// small sizes a desktop shows it at: the player and Grimpler as the game
// draws them, on a strip of maze with dots. The larger icons are these,
// every pixel a square block of whole pixels.
#pragma once

#include <cstdint>
#include <vector>

struct IconArt {
  int size;                         // width and height in pixels
  std::vector<std::uint32_t> argb;  // row by row, 0 where transparent
};

IconArt SmallIcon();  // 16x16
IconArt LargeIcon();  // 32x32, the player and Grimpler pixel for pixel as in the game

// art scaled up by a whole number, each pixel a block.
IconArt Enlarged(const IconArt& art, int factor);
