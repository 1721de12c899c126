#include "rules/monster_step.h"

#include "core/colours.h"
#include "core/helpers.h"
#include "core/machine.h"
#include "core/state.h"
#include "view/cells.h"

namespace {

// Stuck attempts in a row after which a monster jumps away.
constexpr int MaxIdle = 10;
// Flonkard leaves the player alone below this score.
constexpr std::uint16_t FlonkardHuntScore = 1500;

// The other monster, walls and treasures block; dots, empty floor, the
// monster's own code and the player are open.
bool IsOpen(std::int16_t code, std::int16_t otherCode) {
  return code != otherCode && code != CellWall && !IsTreasure(code);
}

// One step along an axis towards the player's coordinate, none when level with him.
void StepTowards(std::int16_t& coordinate, std::int16_t target) {
  if (coordinate > target) --coordinate;
  if (coordinate < target) ++coordinate;
}

// Where a blocked step ends: only a diagonal step falls back to a straight one.
void FallBack(std::int16_t oldX, std::int16_t oldY, std::int16_t& x, std::int16_t& y,
              std::int16_t otherCode) {
  const double pf = RandomReal();
  if (x == oldX || y == oldY) {
    x = oldX;
    y = oldY;
    return;
  }
  const bool xFirst = pf <= 0.5;
  const std::int16_t firstX = xFirst ? x : oldX;
  const std::int16_t firstY = xFirst ? oldY : y;
  const std::int16_t secondX = xFirst ? oldX : x;
  const std::int16_t secondY = xFirst ? y : oldY;
  if (IsOpen(Board[firstX][firstY], otherCode)) {
    x = firstX;
    y = firstY;
  } else if (IsOpen(Board[secondX][secondY], otherCode)) {
    x = secondX;
    y = secondY;
  } else {
    x = oldX;
    y = oldY;
  }
}

int SquaredDistanceToPlayer(std::int16_t x, std::int16_t y) {
  const int dy = PlayerY - y;
  const int dx = PlayerX - x;
  return dy * dy + dx * dx;
}

}  // namespace

void MonsterStep(std::int16_t& x, std::int16_t& y, std::int16_t& idle, std::int16_t kind,
                 std::int16_t colour) {
  TickCount = 0;  // the player's window counts from the end of the last monster step
  const std::int16_t oldX = x;
  const std::int16_t oldY = y;
  const std::int16_t otherCode = kind == CellFlonkard ? CellGrimpler : CellFlonkard;
  bool tried = false;

  const double px = RandomReal();
  const double py = RandomReal();
  if (px <= ChaseChance) {
    StepTowards(x, PlayerX);
    tried = true;
  }
  if (py <= ChaseChance) {
    StepTowards(y, PlayerY);
    tried = true;
  }
  if (!tried) return;

  const std::int16_t target = Board[x][y];
  if (target == CellPlayer && kind == CellFlonkard && Score < FlonkardHuntScore) {
    x = oldX;
    y = oldY;
  } else if (!IsOpen(target, otherCode)) {
    FallBack(oldX, oldY, x, y, otherCode);
  }

  if (x == oldX && y == oldY) {
    ++idle;
    if (idle > MaxIdle) EscapeJump(oldX, oldY, x, y, idle);
  }
  if (x == oldX && y == oldY) return;

  ClearCell(oldX, oldY);
  ClearCell(x, y);
  Board[oldX][oldY] = CellDot;  // a monster leaves a dot behind, even on emptied floor
  Board[x][y] = kind;
  idle = 0;
  DrawMonster(kind, x, y, colour);
  DrawDot(oldX, oldY, DotColour);
}

void EscapeJump(std::int16_t oldX, std::int16_t oldY, std::int16_t& x, std::int16_t& y,
                std::int16_t& idle) {
  Tone(100, 50);
  const int before = SquaredDistanceToPlayer(oldX, oldY);
  int tries = 0;
  for (;;) {
    DrawRandomCell(x, y);
    const int after = SquaredDistanceToPlayer(x, y);
    if (++tries == 20) {
      x = oldX;
      y = oldY;
      idle = 0;
      return;
    }
    // Not farther from the player than before, and not much closer either.
    const std::int16_t code = Board[x][y];
    if ((code == CellDot || code == CellEmpty) && before / 2.0 <= after && after <= before) return;
  }
}
