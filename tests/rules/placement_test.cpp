// The start-up check of the board file and the level set-up agree on where
// each kind is placed: a board the check accepts is one the set-up can
// place on, and a board it refuses would have made the set-up search for
// ever.
#include "core/placement.h"

#include <string>
#include <utility>
#include <vector>

#include "files/board_file.h"
#include "rules/level_setup.h"
#include "rules_fixture.h"
#include "support/scratch.h"

namespace {

const PlacementBlock* const Blocks[] = {&PlayerBlock, &FlonkardBlock, &GrimplerBlock,
                                        &TreasureBlock};

using Cell = std::pair<int, int>;

// A board file of one board that is all wall but for these cells.
std::string BoardWith(const std::vector<Cell>& corridor) {
  std::string text = "1\r\n";
  for (int y = 1; y <= BoardHeight; ++y) {
    std::string row(BoardWidth, '#');
    for (const auto& [x, cy] : corridor)
      if (cy == y) row[x - 1] = ' ';
    text += row + "\r\n";
  }
  return text;
}

// One corridor cell in the middle of every block but the one looked at.
std::vector<Cell> OthersAndThis(const PlacementBlock* tested, Cell cell) {
  std::vector<Cell> cells{cell};
  for (const PlacementBlock* block : Blocks)
    if (block != tested)
      cells.push_back(
          {block->FirstX + PlacementBlockWidth / 2, block->FirstY + PlacementBlockHeight / 2});
  return cells;
}

Cell PlacedCell(const PlacementBlock* block) {
  if (block == &PlayerBlock) return {PlayerX, PlayerY};
  if (block == &FlonkardBlock) return {FlonkardX, FlonkardY};
  if (block == &GrimplerBlock) return {GrimplerX, GrimplerY};
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y)
      if (Board[x][y] == TreasureCode[1]) return {x, y};
  return {0, 0};
}

class PlacementTest : public RulesTest {
 protected:
  // The start-up check's message, or "" when the board file passes.
  std::string Check(const std::vector<Cell>& corridor) {
    ResetGameState();
    ResetHeadlessMachine(7);
    LevelCount = 1;
    TreasuresPerLevel[1] = 1;
    Level = 1;
    BoardFileName = scratch_.Write("board.dat", BoardWith(corridor));
    ::testing::internal::CaptureStderr();
    try {
      CheckBoardFile();
    } catch (const ProgramEnd&) {
    }
    return ::testing::internal::GetCapturedStderr();
  }
  ScratchFolder scratch_{"placement"};
};

TEST_F(PlacementTest, ALoneCellAtAnInsideCornerPassesAndIsChosenOneJustOutsideIsRefused) {
  for (const PlacementBlock* block : Blocks) {
    const int left = block->FirstX, top = block->FirstY;
    const int right = left + PlacementBlockWidth - 1, bottom = top + PlacementBlockHeight - 1;
    // Each corner with its outward neighbours across and down.
    const struct {
      Cell inside, outside[2];
    } corners[] = {{{left, top}, {{left - 1, top}, {left, top - 1}}},
                   {{right, top}, {{right + 1, top}, {right, top - 1}}},
                   {{left, bottom}, {{left - 1, bottom}, {left, bottom + 1}}},
                   {{right, bottom}, {{right + 1, bottom}, {right, bottom + 1}}}};
    for (const auto& corner : corners) {
      SCOPED_TRACE(std::string(block->Name) + " block, corner (" +
                   std::to_string(corner.inside.first) + ", " +
                   std::to_string(corner.inside.second) + ")");
      EXPECT_EQ(Check(OthersAndThis(block, corner.inside)), "");
      LoadRandomBoard();
      SetUpLevel();
      EXPECT_EQ(PlacedCell(block), corner.inside);

      for (const Cell& outside : corner.outside) {
        const auto [x, y] = outside;
        if (x < 1 || y < 1 || x > BoardWidth || y > BoardHeight) continue;
        const std::string refused = Check(OthersAndThis(block, outside));
        EXPECT_NE(refused.find(std::string("its ") + block->Name + " block"), std::string::npos)
            << "(" << x << ", " << y << ") is outside: " << refused;
      }
    }
  }
}

}  // namespace
