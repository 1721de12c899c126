#include "edit/board_layout.h"

#include <algorithm>
#include <string>

#include "files/text_file.h"

namespace {

BoardPlace PlaceAt(TextFile& file, std::string_view bytes) {
  BoardPlace place;
  place.Start = file.Position;
  std::size_t end = file.Data.size();
  for (int y = 1; y <= BoardHeight; ++y) {
    RowSpan& row = place.Rows[y];
    row.Start = file.Position;
    row.Present = !AtEnd(file);
    row.End = LineEnd(bytes, row.Start, end);
    SkipLine(file);
  }
  // The lines up to the separator, as a board passed over is read.
  file.Position = place.Start;
  place.BodyEnd = place.SeparatorEnd = end;
  while (!AtEnd(file)) {
    // As the game reads a line to see whether it begins with "=".
    std::size_t lineStart = file.Position;
    bool separator = file.Data[lineStart] == '=';
    SkipLine(file);
    if (separator) {
      place.BodyEnd = lineStart;
      place.SeparatorEnd = file.Position;
      break;
    }
    ++place.OwnLines;
  }
  return place;
}

}  // namespace

BoardLayout LayOutBoards(std::string_view bytes) {
  BoardLayout layout;
  TextFile file = TextOf(std::string(bytes));
  layout.DataEnd = file.Data.size();
  layout.Count = ReadNumberSpan(file);
  SkipLine(file);
  layout.HeadEnd = file.Position;
  while (!AtEnd(file)) layout.Boards.push_back(PlaceAt(file, bytes));
  return layout;
}

BoardCells CellsOf(std::string_view bytes, const BoardLayout& layout, int board) {
  BoardCells cells;
  TextFile file;
  if (board >= 1 && static_cast<std::size_t>(board) <= layout.Boards.size()) {
    // Only the board's own rows are read: the data up to the last one's end.
    const BoardPlace& place = layout.Boards[static_cast<std::size_t>(board) - 1];
    file.Data = bytes.substr(0, std::min(place.Rows[BoardHeight].End, layout.DataEnd));
    file.Position = place.Start;
  }
  ReadBoardRows(file, cells.Cells);
  return cells;
}
