#include "rules/level_setup.h"

#include <algorithm>
#include <cmath>

#include "core/machine.h"
#include "core/state.h"

namespace {

// Each placement stays in its own block of 15 columns by 9 rows.
constexpr int BlockWidth = 15;
constexpr int BlockHeight = 9;

std::int16_t RandomBelow(int k) {
  return static_cast<std::int16_t>(k * RandomReal());
}

// Halves go up: the game rounds the positive values it draws away from zero.
std::int16_t RoundHalfUp(double value) {
  return static_cast<std::int16_t>(std::floor(value + 0.5));
}

void OpenWalls() {
  const int draws = Level < 8 ? 150 - 20 * Level : 10;
  for (int i = 0; i < draws; ++i) {
    const double fx = 38 * RandomReal() + 0.5;
    const double fy = 21 * RandomReal() + 0.5;
    const std::int16_t x = RoundHalfUp(fx);
    const std::int16_t y = RoundHalfUp(fy);
    if (Board[x][y] == CellWall) Board[x][y] = CellDot;
  }
}

}  // namespace

void PlaceOnDot(std::int16_t baseX, std::int16_t baseY, std::int16_t& x, std::int16_t& y) {
  // The board file is checked at start-up to hold enough corridor in every
  // block, so this search ends; it keeps drawing exactly as the game always did.
  do {
    x = static_cast<std::int16_t>(baseX + RandomBelow(BlockWidth));
    y = static_cast<std::int16_t>(baseY + RandomBelow(BlockHeight));
  } while (x > BoardWidth || y > BoardHeight || Board[x][y] != CellDot);
}

void SetUpLevel() {
  PlaceOnDot(1, 1, PlayerX, PlayerY);
  Board[PlayerX][PlayerY] = CellPlayer;
  PlaceOnDot(1, 10, FlonkardX, FlonkardY);
  Board[FlonkardX][FlonkardY] = CellFlonkard;
  PlaceOnDot(19, 1, GrimplerX, GrimplerY);
  Board[GrimplerX][GrimplerY] = CellGrimpler;

  const int treasures = std::min<int>(TreasuresPerLevel[Level], MaxTreasures);
  for (int i = 1; i <= treasures; ++i) {
    std::int16_t tx = 0;
    std::int16_t ty = 0;
    PlaceOnDot(19, 10, tx, ty);
    TreasureValue[i] = static_cast<std::int16_t>(500 * RandomReal() + 500);
    Board[tx][ty] = TreasureCode[i];
  }

  OpenWalls();
}
