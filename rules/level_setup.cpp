#include "rules/level_setup.h"

#include <algorithm>
#include <cmath>

#include "core/helpers.h"
#include "core/machine.h"
#include "core/placement.h"
#include "core/state.h"

namespace {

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
    const double fx = RandomCellColumns * RandomReal() + 0.5;
    const double fy = RandomCellRows * RandomReal() + 0.5;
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
    x = static_cast<std::int16_t>(baseX + RandomBelow(PlacementBlockWidth));
    y = static_cast<std::int16_t>(baseY + RandomBelow(PlacementBlockHeight));
  } while (x > BoardWidth || y > BoardHeight || Board[x][y] != CellDot);
}

void SetUpLevel() {
  PlaceOnDot(PlayerBlock.FirstX, PlayerBlock.FirstY, PlayerX, PlayerY);
  Board[PlayerX][PlayerY] = CellPlayer;
  PlaceOnDot(FlonkardBlock.FirstX, FlonkardBlock.FirstY, FlonkardX, FlonkardY);
  Board[FlonkardX][FlonkardY] = CellFlonkard;
  PlaceOnDot(GrimplerBlock.FirstX, GrimplerBlock.FirstY, GrimplerX, GrimplerY);
  Board[GrimplerX][GrimplerY] = CellGrimpler;

  const int treasures = std::min<int>(TreasuresPerLevel[Level], MaxTreasures);
  for (int i = 1; i <= treasures; ++i) {
    std::int16_t tx = 0;
    std::int16_t ty = 0;
    PlaceOnDot(TreasureBlock.FirstX, TreasureBlock.FirstY, tx, ty);
    TreasureValue[i] = static_cast<std::int16_t>(500 * RandomReal() + 500);
    Board[tx][ty] = TreasureCode[i];
  }

  OpenWalls();
}
