// Where the level set-up places the player, the monsters and the treasures:
// each kind in its own block of the board, on a corridor cell drawn at
// random there. The start-up check of the board file counts the corridor
// cells of the same blocks, so that the set-up always finds one.
#pragma once

constexpr int PlacementBlockWidth = 15;
constexpr int PlacementBlockHeight = 9;

struct PlacementBlock {
  const char* Name;
  int FirstX;  // the block's top-left cell
  int FirstY;
};

constexpr PlacementBlock PlayerBlock{"player", 1, 1};
constexpr PlacementBlock FlonkardBlock{"Flonkard", 1, 10};
constexpr PlacementBlock GrimplerBlock{"Grimpler", 19, 1};
constexpr PlacementBlock TreasureBlock{"treasure", 19, 10};
