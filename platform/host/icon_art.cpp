/*
 * Makes the program's icons from drawings held as rows of letters. FromRows looks up each letter
 * with Colour and lines the pixels up row after row, from the top left, in one list beside the
 * side length of the square. There is a small and a large drawing, and Enlarged scales either of
 * them by a whole factor.
 */
#include "platform/host/icon_art.h"

#include <string_view>

namespace {

// The letters of the drawings: EGA colours, and '.' for no pixel.
std::uint32_t Colour(char letter) {
  // The values are ARGB with the opacity in the top byte, so every named colour is fully opaque.
  switch (letter) {
    case 'k':
      return 0xFF000000;  // black, the screen
    case 'w':
      return 0xFFAAAAAA;  // light grey, the walls
    case 'b':
      return 0xFF5555FF;  // the player's blue, lightened to show on black
    case 'g':
      return 0xFF55FF55;  // Grimpler's green, lightened
    case 'c':
      return 0xFF00AAAA;  // cyan, the dots
    case 'm':
      return 0xFFAA00AA;  // magenta, a pot of gold
    default:
      // Fully transparent; any letter not listed above ends up here as well as '.'.
      return 0;
  }
}

IconArt FromRows(std::initializer_list<std::string_view> rows) {
  // The side is taken from the number of rows alone, so each row must have exactly that many
  // letters. A shorter one would shift all later pixels and leave the list too small for
  // Enlarged's index.
  IconArt art{static_cast<int>(rows.size()), {}};
  for (std::string_view row : rows) {
    for (char letter : row) art.argb.push_back(Colour(letter));
  }
  return art;
}

}  // namespace

IconArt SmallIcon() {
  return FromRows({
      ".kkkkkkkkkkkkkk.",
      "kwwwwwwwwwwwwwwk",
      "kkkkkkkkkkkkkkkk",
      "kkkbbbkkkgkkkgkk",
      "kkbkkkbkkkgggkkk",
      "kkbbkbbkkgkgkgkk",
      "kkkbbbkkkgggggkk",
      "kkkkbkkkgkgkgkgk",
      "kbbbbbbbkgggggkk",
      "kbkbbbkbgkkkkkgk",
      "kkkbkbkkkkkkkkkk",
      "kkkbkbkkkkkkkkkk",
      "kkbbkbbkkkkkkkkk",
      "kkkkkkkkkkkkkkkk",
      "kccwwwwwwwwwwcck",
      ".kkkkkkkkkkkkkk.",
  });
}

IconArt LargeIcon() {
  // Two rows stand on each source line, left before right, which makes 32 rows. An edit has to
  // keep that reading order.
  return FromRows({
      "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..", ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
      "kkwwwwwwwwwwwwwwwwwwwwwwwwwwwwkk", "kkwkwkwkwkwkwkwkwkwkwkwkwkwkwkkk",
      "kkwwwwwwwwwwwwwwwwwwwwwwwwwwwwkk", "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
      "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", "kkkkkkkkkkkkkkkkkkkkgkkkkkkkgkkk",
      "kkkkkkbbbbbkkkkkkkkkkgkkkkkgkkkk", "kkkkkbkkkkkbkkkkkkkkkkgggggkkkkk",
      "kkkkkbkbkbkbkkkkkkkkkgkgkgkgkkkk", "kkkkkbkkkkkbkkkkkkkkkgggggggkkkk",
      "kkkkkkbbbbbkkkkkkkkkkkgkkkgkkkkk", "kkkkkkkkbkkkkkkkkgkkkgggggggkkkg",
      "kkkkbbbbbbbbbkkkkkgkgkkkkkkkgkgk", "kkkbkkbbbbbkkbkkkkkggkgkgkgkggkk",
      "kkkbkkbbbbbkkbkkkggkgkkkkkkkgkgg", "kkkkkkbbbbbkkkkkkkkkgkgkgkgkgkkk",
      "kkkkkkbkkkbkkkkkkkkgkgggggggkgkk", "kkkkkkbkkkbkkkkkkkgkkkkkkkkkkkgk",
      "kkkkkkbkkkbkkkkkkgkkkkkkkkkkkkkg", "kkkkkbbkkkbbkkkkkkkkkkkkkkkkkkkk",
      "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
      "kkkcccckkkkcccckkkkcccckkkkkmmkk", "kkkcccckkkkcccckkkkcccckkkkmmmmk",
      "kkkkkkkkkkkkkkkkkkkkkkkkkkkmmmmk", "kkwwwwwwwwwwwwwwwwwwwwwwwwwwwwkk",
      "kkwkwkwkwkwkwkwkwkwkwkwkwkwkwkkk", "kkwwwwwwwwwwwwwwwwwwwwwwwwwwwwkk",
      ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.", "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
  });
}

// Each pixel becomes a block of factor by factor equal pixels, with no blending, so edges stay
// sharp.
IconArt Enlarged(const IconArt& art, int factor) {
  IconArt large{art.size * factor, {}};
  large.argb.reserve(static_cast<std::size_t>(large.size) * static_cast<std::size_t>(large.size));
  for (int y = 0; y < large.size; ++y) {
    for (int x = 0; x < large.size; ++x) {
      // The divisions must round down before the row is multiplied out: with a 16 pixel icon and
      // factor 2, x = 5 and y = 3 read row 1, column 2, which is index 18.
      large.argb.push_back(art.argb[static_cast<std::size_t>((y / factor) * art.size) +
                                    static_cast<std::size_t>(x / factor)]);
    }
  }
  return large;
}
