/*
 * Writes the game's state as short text lines into the record of a run through TraceEvent. The
 * functions read the shared game state and change none of it, so a line shows whatever holds at
 * the moment of the call, and the caller's order decides what the record says. Each one builds its
 * text only while Tracing() is true.
 */
#include "game/trace_lines.h"

#include "core/machine.h"
#include "core/state.h"

namespace {

char CellChar(std::int16_t code) {
  switch (code) {
    case CellWall:
      return '#';
    case CellDot:
      return '.';
    case CellEmpty:
      return '-';
    case CellPlayer:
      return 'P';
    case CellFlonkard:
      return 'F';
    case CellGrimpler:
      return 'G';
    default:
      // Treasure 1 shows as '0' and treasure 10 as '9', so that ten treasures still take one
      // character each.
      if (IsPlacedTreasure(code)) return static_cast<char>('0' + TreasureIndex(code) - 1);
      return '?';
  }
}

// No space after the comma, because spaces separate the fields of a turn line.
std::string Position(std::int16_t x, std::int16_t y) {
  return std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

std::string BoardRowsText() {
  std::string rows;
  rows.reserve(std::size_t{BoardHeight} * (BoardWidth + 1));
  for (int y = 1; y <= BoardHeight; ++y) {
    if (y > 1) rows += '/';
    // Board is indexed column first and from 1, while the text runs row by row.
    for (int x = 1; x <= BoardWidth; ++x) rows += CellChar(Board[x][y]);
  }
  return rows;
}

void TraceLevel() {
  if (Tracing()) TraceEvent("level " + std::to_string(Level) + " " + std::to_string(BoardNumber));
}

void TraceBoard() {
  if (Tracing()) TraceEvent("board " + BoardRowsText());
}

void TraceValues() {
  if (!Tracing()) return;
  std::string line = "values";
  // The second bound keeps the index inside the treasure table. A level without treasures gives
  // the bare word "values".
  for (int i = 1; i <= TreasuresPerLevel[Level] && i <= MaxTreasures; ++i)
    line += " " + std::to_string(TreasureValue[i]);
  TraceEvent(line);
}

void TraceTurn() {
  if (!Tracing()) return;
  TraceEvent(
      "turn frame=" + std::to_string(AnimFrame) + " score=" + std::to_string(Score) +
      " player=" + Position(PlayerX, PlayerY) + " grimpler=" + Position(GrimplerX, GrimplerY) +
      " flonkard=" + Position(FlonkardX, FlonkardY) + " gidle=" + std::to_string(GrimplerIdle) +
      " fidle=" + std::to_string(FlonkardIdle) + " caught=" + std::to_string(Caught ? 1 : 0) +
      " moveticks=" + std::to_string(MoveTicks));
}

void TraceEnd() {
  if (!Tracing()) return;
  TraceEvent("end caught=" + std::to_string(Caught ? 1 : 0) + " level=" + std::to_string(Level) +
             " score=" + std::to_string(Score) + " high=" + std::to_string(HighScore[Skill]));
}
