#include "rules/player_step.h"

#include "core/helpers.h"
#include "core/key_codes.h"
#include "core/machine.h"
#include "core/state.h"
#include "view/cells.h"

namespace {

// Digits of the keypad, letters, and the arrows' scan codes: the 0 before
// an arrow's scan code does nothing, and the scan code itself moves.
bool IsUpKey(std::uint8_t key) {
  return key == '8' || key == 'A' || key == ScanUp || key == 'a';
}
bool IsDownKey(std::uint8_t key) {
  return key == '2' || key == ScanDown || key == 'Z' || key == 'z';
}
bool IsLeftKey(std::uint8_t key) {
  return key == ',' || key == '4' || key == '<' || key == ScanLeft;
}
bool IsRightKey(std::uint8_t key) {
  return key == '.' || key == '6' || key == '>' || key == ScanRight;
}

void Refuse() {
  Tone(500, 30);
}

// One cell along an axis when the edge allows it; the heading changes only
// with a move that is made here (a wall may still send the player back).
void Move(std::int16_t& coordinate, int delta, bool allowed, std::int16_t heading) {
  if (!allowed) {
    Refuse();
    return;
  }
  coordinate = static_cast<std::int16_t>(coordinate + delta);
  PlayerHeading = heading;
}

void HandleKey(std::uint8_t key, std::int16_t oldX, std::int16_t oldY) {
  if (IsUpKey(key))
    Move(PlayerY, -1, PlayerY > 1, HeadingUp);
  else if (IsDownKey(key))
    Move(PlayerY, 1, PlayerY < BoardHeight, HeadingDown);
  else if (IsLeftKey(key))
    Move(PlayerX, -1, PlayerX > 1, HeadingLeft);
  else if (IsRightKey(key))
    Move(PlayerX, 1, PlayerX < BoardWidth, HeadingRight);
  else if (key == KeyEsc) {
    if (JumpsUsed < JumpsAllowed)
      RandomJump(oldX, oldY, PlayerX, PlayerY);
    else
      Refuse();
  }
}

// Whatever the player lands on: a dot is eaten, a treasure taken.
void TakeCell() {
  const std::int16_t code = Board[PlayerX][PlayerY];
  if (code == CellDot) {
    Score = static_cast<std::uint16_t>(Score + 17);
    Tone(300, 21);
    ClearCell(PlayerX, PlayerY);
  } else if (IsTreasure(code)) {
    // The treasure's figure stays under the player until he leaves the cell.
    ++TreasuresTaken;
    Score = static_cast<std::uint16_t>(Score + TreasureValue[TreasureIndex(code)]);
  }
}

}  // namespace

void PlayerStep() {
  const std::int16_t oldX = PlayerX;
  const std::int16_t oldY = PlayerY;

  // The first tick is spent even with a key already waiting.
  do {
    ++TickCount;
    WaitMs(5);
  } while (!KeyWaiting() && TickCount < MoveTicks);
  if (TickCount >= MoveTicks) return;  // a key of the last tick waits for the next turn

  HandleKey(ReadKeyByte(), oldX, oldY);

  if (Board[PlayerX][PlayerY] == CellWall) {
    // The heading stays that of the refused move: he turns to face the wall.
    Refuse();
    PlayerX = oldX;
    PlayerY = oldY;
  }
  if (PlayerX != oldX || PlayerY != oldY) Board[oldX][oldY] = CellEmpty;
  TakeCell();
  Board[PlayerX][PlayerY] = CellPlayer;
  ClearCell(oldX, oldY);
  DrawPlayer(PlayerX, PlayerY, PlayerHeading);
}

void RandomJump(std::int16_t oldX, std::int16_t oldY, std::int16_t& x, std::int16_t& y) {
  ++JumpsUsed;  // a jump that finds no cell still counts
  Tone(100, 50);
  int tries = 0;
  for (;;) {
    DrawRandomCell(x, y);
    if (++tries == 50) {
      x = oldX;
      y = oldY;
      return;
    }
    const std::int16_t code = Board[x][y];
    const int dy = oldY - y;
    const int dx = oldX - x;
    if ((code == CellDot || code == CellEmpty) && dy * dy + dx * dx > 40) return;
  }
}
