#include "edit/board_edits.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

namespace {

constexpr char WallCharacter = '#';

bool OnBoard(int x, int y) {
  return x >= 1 && x <= BoardWidth && y >= 1 && y <= BoardHeight;
}

std::int16_t CellCode(bool wall) {
  return wall ? CellWall : CellDot;
}

std::string RowText(const BoardCells& cells, int y) {
  std::string row;
  for (int x = 1; x <= BoardWidth; ++x) row += cells.Wall(x, y) ? WallCharacter : ' ';
  return row;
}

// The board file in pieces: what comes before the first board, each board's
// own lines and the separator after them (none after the last, or the
// separator the file ends with), and what follows the data.
struct Pieces {
  std::string Head;
  std::vector<std::string> Bodies;
  std::vector<std::string> Separators;
  std::string Tail;
  std::string LineEnd;
  NumberSpan Count;
};

Pieces PiecesOf(std::string_view bytes) {
  BoardLayout layout = LayOutBoards(bytes);
  Pieces pieces;
  pieces.LineEnd = LineEndOf(bytes);
  pieces.Count = layout.Count;
  std::size_t headEnd = layout.Boards.empty() ? layout.DataEnd : layout.Boards.front().Start;
  pieces.Head = bytes.substr(0, headEnd);
  for (const BoardPlace& place : layout.Boards) {
    pieces.Bodies.emplace_back(bytes.substr(place.Start, place.BodyEnd - place.Start));
    pieces.Separators.emplace_back(bytes.substr(place.BodyEnd, place.SeparatorEnd - place.BodyEnd));
  }
  pieces.Tail = bytes.substr(layout.DataEnd);
  return pieces;
}

void EndLine(std::string& text, const std::string& lineEnd) {
  if (!EndsLine(text, text.size())) text += lineEnd;
}

// The pieces as a file; false when the count could not follow.
std::string Joined(Pieces& pieces, int countChange) {
  if (pieces.Count.WellFormed && pieces.Count.Start < pieces.Head.size()) {
    int count = std::max(0, pieces.Count.Value + countChange);
    pieces.Head =
        Replaced(pieces.Head, pieces.Count.Start, pieces.Count.End, std::to_string(count));
  } else if (pieces.Count.Start >= pieces.Head.size() && !pieces.Bodies.empty()) {
    // A file that was empty: a count line first.
    pieces.Head += std::to_string(pieces.Bodies.size()) + pieces.LineEnd;
  }
  if (!pieces.Bodies.empty()) EndLine(pieces.Head, pieces.LineEnd);
  std::string bytes = pieces.Head;
  for (std::size_t i = 0; i < pieces.Bodies.size(); ++i) {
    if (!pieces.Separators[i].empty()) EndLine(pieces.Bodies[i], pieces.LineEnd);
    bytes += pieces.Bodies[i] + pieces.Separators[i];
  }
  return bytes + pieces.Tail;
}

std::string NewSeparator(const std::string& lineEnd) {
  return std::string(BoardWidth, '=') + lineEnd;
}

// body as board position (1-based, up to one past the last), with a new
// separator before it; a separator that names the board after it (as
// "= Cloisters ===" does) stays right before that board.
void Insert(Pieces& pieces, std::size_t position, std::string body) {
  EndLine(body, pieces.LineEnd);
  std::size_t boards = pieces.Bodies.size();
  pieces.Bodies.insert(pieces.Bodies.begin() + static_cast<std::ptrdiff_t>(position - 1),
                       std::move(body));
  if (boards == 0) {
    pieces.Separators.emplace_back();
    return;
  }
  std::size_t at = position >= 2 ? position - 2 : 0;
  pieces.Separators.insert(pieces.Separators.begin() + static_cast<std::ptrdiff_t>(at),
                           NewSeparator(pieces.LineEnd));
}

bool BoardExists(const Pieces& pieces, int board, std::string* why) {
  if (board >= 1 && static_cast<std::size_t>(board) <= pieces.Bodies.size()) return true;
  *why = "there is no board " + std::to_string(board);
  return false;
}

}  // namespace

namespace {

// The rows that the data ends before and that the cells change, written at
// the data's end as rows of their own.
std::string WithMissingRows(std::string_view bytes, const BoardLayout& layout,
                            const BoardPlace& place, const BoardCells& now,
                            const BoardCells& cells) {
  int lastNew = 0;
  for (int y = BoardHeight; y >= 1 && lastNew == 0 && !place.Rows[y].Present; --y)
    for (int x = 1; x <= BoardWidth; ++x)
      if (cells.Cells[x][y] != now.Cells[x][y]) lastNew = y;
  if (lastNew == 0) return std::string(bytes);
  std::string added;
  std::string lineEnd(LineEndOf(bytes));
  if (!EndsLine(bytes, layout.DataEnd)) added += lineEnd;
  for (int y = 1; y <= lastNew; ++y)
    if (!place.Rows[y].Present) added += RowText(cells, y) + lineEnd;
  std::string result(bytes);
  return result.insert(layout.DataEnd, added);
}

// The row's text with the cells that change written in it; a column past
// the line's end reads as a wall, and the line is made long enough.
std::string ChangedRow(std::string text, int y, const BoardCells& now, const BoardCells& cells) {
  for (int x = 1; x <= BoardWidth; ++x) {
    if (cells.Cells[x][y] == now.Cells[x][y]) continue;
    if (text.size() < static_cast<std::size_t>(x))
      text.resize(static_cast<std::size_t>(x), WallCharacter);
    text[static_cast<std::size_t>(x) - 1] = cells.Wall(x, y) ? WallCharacter : ' ';
  }
  return text;
}

}  // namespace

BoardEdit WithCells(std::string_view bytes, const BoardLayout& layout, int board,
                    const BoardCells& cells, std::string* why) {
  if (board < 1 || static_cast<std::size_t>(board) > layout.Boards.size()) {
    *why = "there is no board " + std::to_string(board);
    return std::nullopt;
  }
  const BoardPlace& place = layout.Boards[static_cast<std::size_t>(board) - 1];
  if (place.OwnLines < BoardHeight && place.BodyEnd < layout.DataEnd) {
    // Its last rows are read from the separator and the next board.
    *why = "board " + std::to_string(board) + " has " + std::to_string(place.OwnLines) +
           " rows before its separator: give it 22 first";
    return std::nullopt;
  }
  BoardCells now = CellsOf(bytes, layout, board);
  std::string result = WithMissingRows(bytes, layout, place, now, cells);
  // Back to front, so that the places of the rows above stay where they are.
  for (int y = BoardHeight; y >= 1; --y) {
    const RowSpan& row = place.Rows[y];
    if (!row.Present) continue;
    std::string text = result.substr(row.Start, row.End - row.Start);
    std::string changed = ChangedRow(text, y, now, cells);
    if (changed != text) result.replace(row.Start, row.End - row.Start, changed);
  }
  return result;
}

BoardCells CellSet(BoardCells cells, int x, int y, bool wall) {
  if (OnBoard(x, y)) cells.Cells[x][y] = CellCode(wall);
  return cells;
}

BoardCells LineSet(BoardCells cells, int x1, int y1, int x2, int y2, bool wall) {
  int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int i = 0; i <= steps; ++i) {
    // Rounded to the nearest cell, halves away from the start.
    auto along = [i, steps](int from, int to) {
      if (steps == 0) return from;
      int twice = 2 * (to - from) * i;
      return from + (twice + (twice >= 0 ? steps : -steps)) / (2 * steps);
    };
    cells = CellSet(cells, along(x1, x2), along(y1, y2), wall);
  }
  return cells;
}

BoardCells RectangleSet(BoardCells cells, int x1, int y1, int x2, int y2, bool wall, bool filled) {
  auto [left, right] = std::minmax(x1, x2);
  auto [top, bottom] = std::minmax(y1, y2);
  for (int x = left; x <= right; ++x)
    for (int y = top; y <= bottom; ++y)
      if (filled || x == left || x == right || y == top || y == bottom)
        cells = CellSet(cells, x, y, wall);
  return cells;
}

BoardCells Filled(BoardCells cells, int x, int y, bool wall) {
  if (!OnBoard(x, y)) return cells;
  const std::int16_t from = cells.Cells[x][y];
  const std::int16_t to = CellCode(wall);
  if (from == to) return cells;
  std::deque<std::pair<int, int>> next{{x, y}};
  cells.Cells[x][y] = to;
  while (!next.empty()) {
    auto [cx, cy] = next.front();
    next.pop_front();
    const std::pair<int, int> sides[] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
    for (auto [nx, ny] : sides) {
      if (!OnBoard(nx, ny) || cells.Cells[nx][ny] != from) continue;
      cells.Cells[nx][ny] = to;
      next.emplace_back(nx, ny);
    }
  }
  return cells;
}

BoardCells MirroredLeftRight(const BoardCells& cells) {
  BoardCells mirrored;
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y)
      mirrored.Cells[x][y] = cells.Cells[BoardWidth + 1 - x][y];
  return mirrored;
}

BoardCells MirroredTopBottom(const BoardCells& cells) {
  BoardCells mirrored;
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y)
      mirrored.Cells[x][y] = cells.Cells[x][BoardHeight + 1 - y];
  return mirrored;
}

BoardEdit WithNewBoard(std::string_view bytes, int position, std::string* why) {
  Pieces pieces = PiecesOf(bytes);
  if (position < 1 || static_cast<std::size_t>(position) > pieces.Bodies.size() + 1) {
    *why = "a board can go at 1 to " + std::to_string(pieces.Bodies.size() + 1);
    return std::nullopt;
  }
  BoardCells cells;
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y)
      cells.Cells[x][y] = CellCode(x == 1 || x == BoardWidth || y == 1 || y == BoardHeight);
  std::string body;
  for (int y = 1; y <= BoardHeight; ++y) body += RowText(cells, y) + pieces.LineEnd;
  Insert(pieces, static_cast<std::size_t>(position), std::move(body));
  return Joined(pieces, +1);
}

BoardEdit WithBoardDuplicated(std::string_view bytes, int board, std::string* why) {
  Pieces pieces = PiecesOf(bytes);
  if (!BoardExists(pieces, board, why)) return std::nullopt;
  std::string body = pieces.Bodies[static_cast<std::size_t>(board) - 1];
  Insert(pieces, static_cast<std::size_t>(board) + 1, std::move(body));
  return Joined(pieces, +1);
}

BoardEdit WithoutBoard(std::string_view bytes, int board, std::string* why) {
  Pieces pieces = PiecesOf(bytes);
  if (!BoardExists(pieces, board, why)) return std::nullopt;
  if (pieces.Bodies.size() == 1) {
    *why = "the game needs at least one board";
    return std::nullopt;
  }
  auto index = static_cast<std::size_t>(board) - 1;
  // The separator before the board goes with it (the first board's after it).
  std::size_t separator = index >= 1 ? index - 1 : 0;
  pieces.Bodies.erase(pieces.Bodies.begin() + static_cast<std::ptrdiff_t>(index));
  pieces.Separators.erase(pieces.Separators.begin() + static_cast<std::ptrdiff_t>(separator));
  return Joined(pieces, -1);
}

BoardEdit WithBoardMoved(std::string_view bytes, int board, int position, std::string* why) {
  Pieces pieces = PiecesOf(bytes);
  if (!BoardExists(pieces, board, why) || !BoardExists(pieces, position, why)) return std::nullopt;
  // Each board moves with the separator before it; the board that comes
  // first gives its separator to the one that was first, which needs one.
  std::size_t count = pieces.Bodies.size();
  std::vector<std::string> before(count);
  for (std::size_t i = 1; i < count; ++i) before[i] = std::move(pieces.Separators[i - 1]);
  auto from = static_cast<std::size_t>(board) - 1;
  auto to = static_cast<std::size_t>(position) - 1;
  auto move = [from, to](std::vector<std::string>& list) {
    std::string item = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
  };
  move(pieces.Bodies);
  move(before);
  for (std::size_t i = 1; i < count; ++i)
    if (before[i].empty()) std::swap(before[i], before[0]);
  for (std::size_t i = 1; i < count; ++i) pieces.Separators[i - 1] = std::move(before[i]);
  return Joined(pieces, 0);
}
