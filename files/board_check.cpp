/*
 * Goes through the whole board file and reports its oddities at the lines concerned, where the
 * game's own check ends at its first problem. CheckBoards takes that check's verdict first, then
 * walks the same text board by board. Each board is read from one start both as the grid the game
 * would get and as whole lines, which show what the game cuts off or passes over. The grid's
 * corridors are then searched from the player's block. The findings share one CheckReport, and the
 * verdict is added last.
 */
#include "files/board_check.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "core/placement.h"
#include "core/state.h"
#include "files/board_file.h"
#include "files/check_report.h"
#include "files/text_file.h"

namespace {

// Start is kept because the report finds the line by its position, long after reading has moved
// on.
struct Line {
  std::size_t Start;
  std::string Text;  // the whole line, without its line end
};

// The lines of one board up to its separator (or the end of the data);
// the file is left after the separator.
std::vector<Line> BoardLines(TextFile& file) {
  std::vector<Line> lines;
  while (!AtEnd(file)) {
    std::size_t start = file.Position;
    std::string text = ReadString(file, std::string::npos);
    SkipLine(file);
    // The separator has already been skipped here, so the next board begins at the file's
    // position. An empty line is kept as a row.
    if (!text.empty() && text[0] == '=') break;
    lines.push_back({start, std::move(text)});
  }
  return lines;
}

// Length and characters are judged separately, so one row can give two findings. A row of 35
// characters is reported with columns 36 to 39 as walls.
void CheckRowText(const TextFile& file, const Line& line, int row, CheckReport& report) {
  std::string what = "row " + std::to_string(row);
  std::size_t length = line.Text.size();
  if (length < static_cast<std::size_t>(BoardWidth))
    report.At(file, line.Start,
              what + " is " + std::to_string(length) + " characters long: columns " +
                  std::to_string(length + 1) + " to 39 are walls");
  if (length > static_cast<std::size_t>(BoardWidth))
    report.At(
        file, line.Start,
        what + " is " + std::to_string(length) + " characters long: only the first 39 are read");
  std::string_view cells = std::string_view(line.Text).substr(0, BoardWidth);
  // Only the first odd character of a row is reported, so a row drawn throughout with some other
  // wall character gives one message and not 39.
  std::size_t odd = cells.find_first_not_of(" #");
  if (odd == std::string_view::npos) return;
  std::string column = std::to_string(odd + 1);
  if (cells[odd] == '\t')
    report.At(file, line.Start, what + ": a tab at column " + column + " is a wall, not blanks");
  else
    report.At(file, line.Start,
              what + ": " + Quoted(cells.substr(odd, 1)) + " at column " + column +
                  " is a wall (only a blank is a corridor)");
}

// Which cells a walk along the corridors from the player's block reaches.
struct Reach {
  bool Cells[BoardWidth + 2][BoardHeight + 2] = {};
};

// A breadth-first search in the four directions. Every corridor cell of the block is a start, so a
// cell counts as reached when at least one of them leads to it. If the block has no corridor,
// nothing is reached.
Reach ReachFromPlayerBlock(const BoardGrid& grid) {
  Reach reach;
  std::deque<std::pair<int, int>> next;
  for (int x = PlayerBlock.FirstX; x < PlayerBlock.FirstX + PlacementBlockWidth; ++x)
    for (int y = PlayerBlock.FirstY; y < PlayerBlock.FirstY + PlacementBlockHeight; ++y)
      if (grid[x][y] == CellDot) {
        reach.Cells[x][y] = true;
        next.emplace_back(x, y);
      }
  while (!next.empty()) {
    auto [x, y] = next.front();
    next.pop_front();
    const std::pair<int, int> steps[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (auto [nx, ny] : steps) {
      // Column 40 and row 23 lie outside the grid, so this test has to come before the look-up
      // below.
      if (nx < 1 || nx > BoardWidth || ny < 1 || ny > BoardHeight) continue;
      if (reach.Cells[nx][ny] || grid[nx][ny] != CellDot) continue;
      // Marked on entering the queue, not on leaving it, so that no cell is queued twice and the
      // search ends.
      reach.Cells[nx][ny] = true;
      next.emplace_back(nx, ny);
    }
  }
  return reach;
}

// Corridor cells that no walk from the player's block reaches.
void CheckReach(const BoardGrid& grid, const std::size_t (&rowStarts)[BoardHeight + 1],
                const TextFile& file, CheckReport& report) {
  const Reach reach = ReachFromPlayerBlock(grid);
  for (int y = 1; y <= BoardHeight; ++y) {
    std::string columns;
    int count = 0;
    for (int x = 1; x <= BoardWidth; ++x) {
      if (grid[x][y] != CellDot || reach.Cells[x][y]) continue;
      // The first eight columns are named and the rest only counted: 11 cells in a row end in "and
      // 3 more".
      if (++count <= 8) columns += (count > 1 ? ", " : "") + std::to_string(x);
    }
    if (count == 0) continue;
    if (count > 8) columns += " and " + std::to_string(count - 8) + " more";
    report.At(file, rowStarts[y],
              "row " + std::to_string(y) + ": the corridor at column" + (count > 1 ? "s " : " ") +
                  columns + " cannot be reached from the player's block");
  }
}

// Reads the board three times from the same start: for the row positions, for the grid and for the
// whole lines. BoardLines has to come last, because it leaves the file after the separator, where
// CheckBoards expects the next board.
void CheckBoard(TextFile& file, int board, CheckReport& report) {
  std::size_t start = file.Position;
  // What the game reads: 22 rows from the board's first line on.
  BoardGrid grid{};
  std::size_t rowStarts[BoardHeight + 1] = {};
  for (int y = 1; y <= BoardHeight; ++y) {
    rowStarts[y] = file.Position;
    SkipLine(file);
  }
  file.Position = start;
  ReadBoardRows(file, grid);
  file.Position = start;
  std::vector<Line> lines = BoardLines(file);
  std::string which = "board " + std::to_string(board);
  // With 20 rows and another board behind them, the game's 22 rows would take in the separator and
  // that board's first line. AtEnd tells this from a last board that is merely short.
  if (lines.size() < static_cast<std::size_t>(BoardHeight) && !AtEnd(file)) {
    // What the game makes of the rows is then beside the point.
    report.At(file, start,
              which + " has " + std::to_string(lines.size()) +
                  " rows before its separator: the game reads its separator and the next "
                  "board's lines as the rest of its 22");
    return;
  } else if (lines.size() < static_cast<std::size_t>(BoardHeight))
    report.At(
        file, start,
        which + " has " + std::to_string(lines.size()) + " rows: the rows after them are walls");
  // Index 22 is the 23rd line, the first one the game passes over.
  if (lines.size() > static_cast<std::size_t>(BoardHeight))
    report.At(file, lines[BoardHeight].Start,
              which + " has " + std::to_string(lines.size()) +
                  " rows: the game passes over those after the 22nd");
  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(BoardHeight); ++i)
    CheckRowText(file, lines[i], static_cast<int>(i) + 1, report);
  CheckReach(grid, rowStarts, file, report);
}

}  // namespace

void CheckBoards(std::vector<std::string>* lines) {
  CheckReport report(BoardFileName, lines);
  TextFile file;
  if (!OpenForCheck(file, BoardFileName, report, "the game cannot start")) return;
  // Must come before the count is read: the check starts from the count and puts the position back
  // there.
  std::string verdict = BoardFileProblem(file);
  NumberRead count = ReadNumberText(file);
  SkipLine(file);
  CheckNumber(file, count, report, "the board count");
  int countLine = report.LineOf(file, count.Start);
  std::vector<std::size_t> boardStarts;
  // Boards beyond the count are walked too, so that boardStarts gives the number really present.
  while (!AtEnd(file)) {
    boardStarts.push_back(file.Position);
    int board = static_cast<int>(boardStarts.size());
    if (board <= count.Value) {
      CheckBoard(file, board, report);
    } else {
      BoardLines(file);
    }
  }
  int present = static_cast<int>(boardStarts.size());
  if (verdict.empty() && present > count.Value)
    report.AtLine(countLine, "the count gives " + std::to_string(count.Value) + " boards, " +
                                 std::to_string(present) +
                                 " follow: those after it are never played");
  if (verdict.empty()) return;
  int line = countLine;
  // A verdict such as "board 3 has no corridor in ..." is placed at that board's first line, the
  // others at the count's line. This depends on the wording of BoardProblem: the board number has
  // to follow "board " directly, as stoul throws when it finds no digits.
  if (verdict.rfind("board ", 0) == 0) {
    std::size_t board = std::stoul(verdict.substr(6));
    if (board >= 1 && board <= boardStarts.size())
      line = report.LineOf(file, boardStarts[board - 1]);
  }
  report.Verdict(line, "the game stops: " + verdict);
}
