// The colours the game draws in: indices of the EGA's default 16-colour
// palette, which it never changes.
#pragma once

constexpr int ColourBlack = 0;  // the background
constexpr int ColourBlue = 1;
constexpr int ColourGreen = 2;
constexpr int ColourCyan = 3;
constexpr int ColourMagenta = 5;
constexpr int ColourBrown = 6;
constexpr int ColourLightGrey = 7;  // the resting drawing colour

// What each thing on the screen is drawn in.
constexpr int PlayerColour = ColourBlue;
constexpr int GrimplerColour = ColourGreen;
constexpr int FlonkardColour = ColourBrown;
constexpr int DotColour = ColourCyan;
constexpr int TreasureColour = ColourMagenta;
constexpr int WallColour = ColourLightGrey;
constexpr int TextColour = ColourLightGrey;
constexpr int KeyLabelColour = ColourGreen;
constexpr int TitleColour = ColourMagenta;
