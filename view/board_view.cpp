#include "view/board_view.h"

#include <string>

#include "core/colours.h"
#include "core/helpers.h"
#include "core/machine.h"
#include "core/state.h"
#include "view/cells.h"
#include "view/frames.h"

namespace {

// The outer frame is doubled on the outside, the inner one on the inside.
void DrawFrames() {
  DrawFramedBox(2, 9, 636, 325, 1, 637);
  DrawFramedBox(4, 11, 634, 323, 5, 633);
}

void DrawCell(int x, int y) {
  const std::int16_t code = Board[x][y];
  if (code == CellDot)
    DrawDot(x, y, DotColour);
  else if (code == CellWall)
    DrawWallBlock(2 * x - 1, y, WallColour);
  else if (IsPlacedTreasure(code))
    DrawTreasure(x, y, TreasureColour);
  else if (code == CellPlayer)
    DrawPlayer(x, y, HeadingUp);  // every level opens with the player facing up
  else if (code == CellGrimpler)
    DrawMonster(CellGrimpler, x, y, GrimplerColour);
  else if (code == CellFlonkard)
    DrawMonster(CellFlonkard, x, y, FlonkardColour);
}

}  // namespace

void DrawBoardView() {
  DrawFrames();
  for (int y = 1; y <= BoardHeight; ++y)
    for (int x = 1; x <= BoardWidth; ++x) DrawCell(x, y);
  TextCursor(4, 24);
  const std::string labels = "Grimpler      Flonkard      Score           High Score ";
  OutText(labels + NumberText(HighScore[Skill], 5));
}

void DrawScore() {
  // Text leaves its background alone, so the old number goes first.
  SetFillStyle(0, 0);
  Bar(304, 336, 351, 349);
  SetColor(ColourLightGrey);
  TextCursor(38, 24);
  OutText(NumberText(Score, 5));
}
