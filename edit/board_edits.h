// Changes to the board file, each giving the file's new bytes: only the
// characters of the cells that change are written, and everything else
// (the count line's words, the separators, rows longer than the board,
// what follows a Ctrl-Z) stays as it was. A change that cannot be made
// gives nothing and says why.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "edit/board_layout.h"

using BoardEdit = std::optional<std::string>;

// The board's cells made these (CellWall or CellDot each); layout is the
// bytes' own.
BoardEdit WithCells(std::string_view bytes, const BoardLayout& layout, int board,
                    const BoardCells& cells, std::string* why);

// What the cell changes give, on the board as it is read now.
BoardCells CellSet(BoardCells cells, int x, int y, bool wall);
// Every cell from one end to the other on a straight line, as a line is
// drawn on a grid, one cell for each step along the longer side.
BoardCells LineSet(BoardCells cells, int x1, int y1, int x2, int y2, bool wall);
// The rectangle between two corners, filled or its outline only.
BoardCells RectangleSet(BoardCells cells, int x1, int y1, int x2, int y2, bool wall, bool filled);
// The cells like (x, y) joined to it side by side, made wall or corridor.
BoardCells Filled(BoardCells cells, int x, int y, bool wall);
BoardCells MirroredLeftRight(const BoardCells& cells);
BoardCells MirroredTopBottom(const BoardCells& cells);

// A new board at position (1 for the first; one past the last to add at the
// end): walls around a floor of corridors. The count grows by one.
BoardEdit WithNewBoard(std::string_view bytes, int position, std::string* why);
// A copy of board right after it, line for line.
BoardEdit WithBoardDuplicated(std::string_view bytes, int board, std::string* why);
BoardEdit WithoutBoard(std::string_view bytes, int board, std::string* why);
// Board moved to position, the others closing up; separators stay where
// they are.
BoardEdit WithBoardMoved(std::string_view bytes, int board, int position, std::string* why);
