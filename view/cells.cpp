#include "view/cells.h"

#include "core/colours.h"
#include "core/machine.h"
#include "core/state.h"

namespace {

// A cell's figure origin is its ninth pixel column on its top row.
int OriginX(int x) {
  return x * 16;
}
int OriginY(int y) {
  return y * 14;
}

// Each point is one pixel; mirror is -1 to reflect about the origin's column.
void PlotFigure(const Figure& figure, int x, int y, int mirror) {
  for (int i = 1; i <= figure.Count && i <= MaxFigurePoints; ++i) {
    const int px = OriginX(x) + mirror * figure.Points[i].Dx;
    const int py = OriginY(y) + figure.Points[i].Dy;
    Line(px, py, px, py);
  }
}

}  // namespace

void TextCursor(int col, int row) {
  MoveTo(col * 8, row * 14);
}

void WriteAt(int col, int row, std::string_view text) {
  TextCursor(col, row);
  OutText(text);
}

void DrawDot(int x, int y, int colour) {
  SetColor(colour);
  for (int j = OriginY(y) + 6; j <= OriginY(y) + 8; ++j) Line(OriginX(x) - 1, j, OriginX(x) + 1, j);
  SetColor(ColourLightGrey);
}

void DrawWallBlock(int col, int y, int colour) {
  SetFillStyle(11, colour);
  Bar(col * 8, y * 14, col * 8 + 15, y * 14 + 13);
}

void DrawTreasure(int x, int y, int colour) {
  SetColor(colour);
  PlotFigure(FigTreasure, x, y, 1);
  SetColor(ColourLightGrey);
}

void DrawPlayer(int x, int y, int heading) {
  // The remainder keeps the sign of AnimFrame, so test for zero, not for one.
  const bool evenPose = (AnimFrame % 2) == 0;
  const int mirror = heading == HeadingLeft ? -1 : 1;
  SetColor(PlayerColour);
  if (heading == HeadingUp || heading == HeadingDown)
    PlotFigure(FigPlayerA, x, y, 1);
  else
    PlotFigure(evenPose ? FigPlayerB : FigPlayerC, x, y, mirror);
  SetColor(ColourLightGrey);
}

void DrawMonster(int kind, int x, int y, int colour) {
  SetColor(colour);
  PlotFigure(kind == CellGrimpler ? FigGrimpler : FigFlonkard, x, y, 1);
  SetColor(ColourLightGrey);
}

void ClearCell(int x, int y) {
  SetFillStyle(0, 0);
  Bar(OriginX(x) - 8, OriginY(y), OriginX(x) + 7, OriginY(y) + 13);
}
