/*
 * Draws the boards as a scrolling grid of small pictures and turns a screen pixel back into a
 * board number. The caller keeps the number of the first board shown, and FirstListed moves it by
 * whole rows until the chosen board is in view. Drawing and hit testing both count slots from that
 * number with the same margins and slot sizes, so they must be given the same first.
 */
#include "edit/board_list.h"

#include <algorithm>
#include <string>

#include "core/colours.h"
#include "core/machine.h"

namespace {

constexpr int Rows = 5;
constexpr int Shown = ListedPerRow * Rows;
constexpr int CellSize = 2;
constexpr int Left = 10;
constexpr int Top = 12;
constexpr int SlotWidth = 89;   // a board 78 wide and its margin
constexpr int SlotHeight = 64;  // a board 44 high, its number and margin
constexpr int ChosenColour = 14;
constexpr int ErrorColour = 12;
constexpr int WarningColour = 14;

// Slots count from 0, left to right and then down: slot 9 is column 2 of row 1, at pixel (188,
// 76).
int SlotLeft(int slot) {
  return Left + (slot % ListedPerRow) * SlotWidth;
}
int SlotTop(int slot) {
  return Top + (slot / ListedPerRow) * SlotHeight;
}

// What the check says of a board at worst: an error, a warning or nothing.
int NumberColour(const Editor& editor, int board) {
  // A warning only sets the colour and the search goes on, since a later line may hold an error,
  // which ends it.
  int colour = TextColour;
  for (const CheckLine& line : editor.Check()) {
    if (line.Place.File != CheckedFile::Boards || line.Place.Board != board) continue;
    if (line.Level == Severity::Error) return ErrorColour;
    colour = WarningColour;
  }
  return colour;
}

void DrawListed(const Editor& editor, int board, int slot, bool chosen) {
  const int left = SlotLeft(slot);
  const int top = SlotTop(slot);
  const BoardCells cells = editor.Cells(board);
  SetFillStyle(1, WallColour);
  // Bar includes its end pixels, hence the -1: cell (1, 1) covers left to left + 1.
  for (int y = 1; y <= BoardHeight; ++y)
    for (int x = 1; x <= BoardWidth; ++x)
      if (cells.Wall(x, y))
        Bar(left + (x - 1) * CellSize, top + (y - 1) * CellSize, left + x * CellSize - 1,
            top + y * CellSize - 1);
  // Boards not chosen get a black outline, which covers one drawn there before.
  SetColor(chosen ? ChosenColour : ColourBlack);
  Rectangle(left - 2, top - 2, left + BoardWidth * CellSize + 1, top + BoardHeight * CellSize + 1);
  SetColor(NumberColour(editor, board));
  OutTextXY(left, top + BoardHeight * CellSize + 5, std::to_string(board));
  SetColor(ColourLightGrey);
}

}  // namespace

int FirstListed(int first, int chosen, int total) {
  const int chosenRow = (chosen - 1) / ListedPerRow;
  int firstRow = (std::max(first, 1) - 1) / ListedPerRow;
  // Moves no further than needed: with first 1 and chosen 36 of 50, row 0 becomes row 1 and the
  // result is 8.
  firstRow = std::clamp(firstRow, chosenRow - Rows + 1, chosenRow);
  const int lastRow = (std::max(total, 1) - 1) / ListedPerRow;
  firstRow = std::clamp(firstRow, 0, std::max(0, lastRow - Rows + 1));
  return firstRow * ListedPerRow + 1;
}

void DrawBoardList(const Editor& editor, int first, int chosen) {
  const int total = static_cast<int>(editor.Boards().Boards.size());
  for (int board = first; board <= total && board < first + Shown; ++board)
    DrawListed(editor, board, board - first, board == chosen);
}

int ListedBoardAt(int first, int total, int x, int y) {
  // Needed before the divisions, which round towards zero and would put pixels just left of or
  // above the grid in column or row 0.
  if (x < Left || y < Top) return 0;
  const int column = (x - Left) / SlotWidth;
  const int row = (y - Top) / SlotHeight;
  if (column >= ListedPerRow || row >= Rows) return 0;
  const int board = first + row * ListedPerRow + column;
  return board <= total ? board : 0;
}
