/*
 * Checks the board file and loads a board drawn at random from it into Board. The file gives a
 * count on its first line, then the boards, with a line starting with "=" between them.
 * CheckBoardFile and LoadRandomBoard both rely on BoardFileProblem, which restores the file
 * position, and both end the program on a problem. The file name, LevelCount and TreasuresPerLevel
 * must be set beforehand, since the check measures each board against the level with the most
 * treasures.
 */
#include "files/board_file.h"

#include <cmath>
#include <string>

#include "core/machine.h"
#include "core/placement.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "files/text_file.h"

namespace {

using Grid = BoardGrid;

constexpr int MaxBoards = 255;

// Reads one row of up to 39 characters per board row; a blank is a
// corridor, anything else a wall, and so is a column the line does not reach.
void ReadRows(TextFile& file, Grid& grid) {
  for (int y = 1; y <= BoardHeight; ++y) {
    std::string row = ReadString(file, BoardWidth);
    SkipLine(file);
    for (int x = 1; x <= BoardWidth; ++x) {
      // The length is tested first, so the row is not indexed past its end: a line of 10
      // characters gives walls from column 11 on.
      bool corridor =
          static_cast<std::size_t>(x) <= row.size() && row[static_cast<std::size_t>(x - 1)] == ' ';
      grid[x][y] = corridor ? CellDot : CellWall;
    }
  }
}

// Passes over one board and its separator line; false when the data ended
// before a separator.
bool SkipBoard(TextFile& file) {
  // Only "=" ends a board, so rows past the 22nd are passed over as well.
  while (!AtEnd(file)) {
    std::string row = ReadString(file, BoardWidth);
    SkipLine(file);
    if (!row.empty() && row[0] == '=') return true;
  }
  return false;
}

int CorridorCells(const Grid& grid, const PlacementBlock& block) {
  int cells = 0;
  for (int x = block.FirstX; x < block.FirstX + PlacementBlockWidth; ++x) {
    for (int y = block.FirstY; y < block.FirstY + PlacementBlockHeight; ++y) {
      if (grid[x][y] == CellDot) ++cells;
    }
  }
  return cells;
}

// Both ends are inclusive, hence the - 1: the treasure block reads as columns 19 to 33, rows 10 to
// 18.
std::string BlockText(const PlacementBlock& block) {
  return "its " + std::string(block.Name) + " block (columns " + std::to_string(block.FirstX) +
         " to " + std::to_string(block.FirstX + PlacementBlockWidth - 1) + ", rows " +
         std::to_string(block.FirstY) + " to " +
         std::to_string(block.FirstY + PlacementBlockHeight - 1) + ")";
}

int MostTreasuresOfALevel() {
  int most = 0;
  // The second limit keeps the index inside the array should LevelCount exceed MaxLevels.
  for (int i = 1; i <= LevelCount && i <= MaxLevels; ++i) {
    if (TreasuresPerLevel[i] > most) most = TreasuresPerLevel[i];
  }
  return most;
}

// One corridor cell is enough for the player and for each monster, but the treasures each need
// their own.
std::string BoardProblem(const Grid& grid, int board) {
  std::string which = "board " + std::to_string(board);
  for (const PlacementBlock* block : {&PlayerBlock, &FlonkardBlock, &GrimplerBlock}) {
    if (CorridorCells(grid, *block) == 0) return which + " has no corridor in " + BlockText(*block);
  }
  int needed = MostTreasuresOfALevel();
  int cells = CorridorCells(grid, TreasureBlock);
  if (cells < needed) {
    return which + " has " + std::to_string(cells) + " corridor cells in " +
           BlockText(TreasureBlock) + ", fewer than the " + std::to_string(needed) +
           " treasures of a level";
  }
  return {};
}

// Reads from where the file stands, over the count and the boards.
std::string BoardsProblem(TextFile& file) {
  int count = ReadNumber(file);
  SkipLine(file);
  if (count < 1 || count > MaxBoards) {
    return "gives " + std::to_string(count) + " boards: the count must be 1 to " +
           std::to_string(MaxBoards);
  }
  auto tooFew = [count](int found) {
    return "holds only " + std::to_string(found) + " of the " + std::to_string(count) +
           " boards its count gives";
  };
  for (int board = 1; board <= count; ++board) {
    if (AtEnd(file)) return tooFew(board - 1);
    std::size_t rowsStart = file.Position;
    Grid grid{};
    ReadRows(file, grid);
    // Back to the board's first row, because SkipBoard looks for the separator itself and does not
    // count rows.
    file.Position = rowsStart;
    std::string problem = BoardProblem(grid, board);
    if (!problem.empty()) return problem;
    // The last board needs no separator. If a count of 5 is given and the data ends within board
    // 3, the problem says that only 3 of the 5 are there.
    if (board < count && !SkipBoard(file)) return tooFew(board);
  }
  return {};
}

[[noreturn]] void StopOnBoardFile(std::string_view problem) {
  ConsoleWrite("\aGame Board file (" + ShownText(BoardFileName) + ") " + std::string(problem) +
               "\r\n");
  ExitProgram(ExitFailure);
}

// Trunc(r * N + 1), drawn again in the rare case rounding gives N + 1.
int DrawBoardNumber(int count) {
  for (;;) {
    // With 4 boards, a draw of 0.5 gives 3 and 0.99 gives 4. The count must be at least 1, as with
    // 0 no draw would ever leave the loop.
    double k = std::trunc(RandomReal() * count + 1.0);
    if (k >= 1.0 && k <= count) return static_cast<int>(k);
  }
}

}  // namespace

void ReadBoardRows(TextFile& file, BoardGrid& grid) {
  ReadRows(file, grid);
}

std::string BoardFileProblem(TextFile& file) {
  std::size_t start = file.Position;
  std::string problem = BoardsProblem(file);
  file.Position = start;
  return problem;
}

void CheckBoardFile() {
  TextFile file;
  if (!FileExists(BoardFileName) || !OpenTextFile(file, BoardFileName)) {
    StopOnBoardFile("NOT FOUND");
  }
  std::string problem = BoardFileProblem(file);
  if (!problem.empty()) StopOnBoardFile(problem);
}

void LoadRandomBoard() {
  TextFile file;
  // The file was checked at start-up; it may have gone or changed since.
  if (!OpenTextFile(file, BoardFileName)) StopOnBoardFile("NOT FOUND");
  std::string problem = BoardFileProblem(file);
  if (!problem.empty()) StopOnBoardFile(problem);
  // The check has put the position back at the count, which is now known to be within 1 to
  // MaxBoards.
  int count = ReadNumber(file);
  SkipLine(file);
  int board = DrawBoardNumber(count);
  // The result can be ignored, since the check found a separator after every board but the last.
  for (int skipped = 1; skipped < board; ++skipped) SkipBoard(file);
  // Overwrites every cell in play, so figures and treasures have to be placed after this.
  ReadRows(file, Board);
  BoardNumber = static_cast<std::int16_t>(board);
}
