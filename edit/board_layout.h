// Where the board file's count and boards lie in its bytes, found as the
// game finds them: the count on the first line, every board's 22 rows from
// its first line on, and boards passed over up to their separator lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "edit/file_text.h"
#include "files/board_file.h"

struct RowSpan {
  std::size_t Start = 0;  // the row's text as the game takes it, up to its CR
  std::size_t End = 0;
  bool Present = false;  // false: the data ended before it (a row of walls)
};

struct BoardPlace {
  std::size_t Start = 0;         // the first row's line
  std::size_t BodyEnd = 0;       // the separator line's start, or the data's end
  std::size_t SeparatorEnd = 0;  // after the separator line (BodyEnd when there is none)
  int OwnLines = 0;              // the lines before the separator
  RowSpan Rows[BoardHeight + 1];
};

struct BoardLayout {
  std::size_t DataEnd = 0;
  NumberSpan Count;
  std::size_t HeadEnd = 0;  // where the line after the count line begins
  std::vector<BoardPlace> Boards;
};

BoardLayout LayOutBoards(std::string_view bytes);

// Walls and corridors, CellWall or CellDot, as the game reads a board.
struct BoardCells {
  BoardGrid Cells{};
  bool Wall(int x, int y) const { return Cells[x][y] == CellWall; }
};

// Board (1 for the first) as the game reads it; all walls past the boards.
BoardCells CellsOf(std::string_view bytes, const BoardLayout& layout, int board);
