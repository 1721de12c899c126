#include "rules/level_setup.h"

#include <set>
#include <utility>

#include "rules_fixture.h"

namespace {

using LevelSetupTest = RulesTest;

// A block's cell from the two draws of one placement.
std::vector<double> PlaceAt(int x, int y, int baseX, int baseY) {
  return {Pick(x, baseX, 15), Pick(y, baseY, 9)};
}

TEST_F(LevelSetupTest, PlaceOnDotDrawsColumnFirstAndRedrawsUntilADot) {
  FillBoard(CellDot);
  Board[3][2] = CellWall;
  Board[4][5] = CellPlayer;
  std::vector<double> values = PlaceAt(3, 2, 1, 1);          // a wall
  for (double v : PlaceAt(4, 5, 1, 1)) values.push_back(v);  // not a dot either
  // Column 7 and row 3: the column comes from the first value.
  values.push_back(Pick(7, 1, 15));
  values.push_back(Pick(3, 1, 9));
  values.push_back(0.9);  // left over
  ScriptRandom(values);

  std::int16_t x = 0, y = 0;
  PlaceOnDot(1, 1, x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(ScriptedRandomLeft(), 1u);
  EXPECT_EQ(Board[7][3], CellDot);  // the caller writes the board
}

TEST_F(LevelSetupTest, PlaceOnDotReachesTheLastCellOfItsBlock) {
  FillBoard(CellDot);
  ScriptRandom({0.999999, 0.999999, 0.0, 0.0});
  std::int16_t x = 0, y = 0;
  PlaceOnDot(19, 10, x, y);
  EXPECT_EQ(x, 33);
  EXPECT_EQ(y, 18);
  PlaceOnDot(19, 10, x, y);
  EXPECT_EQ(x, 19);
  EXPECT_EQ(y, 10);
}

TEST_F(LevelSetupTest, WallOpeningDrawsByLevel) {
  const std::vector<std::pair<int, int>> cases = {{1, 130}, {2, 110}, {3, 90}, {4, 70}, {5, 50},
                                                  {6, 30},  {7, 10},  {8, 10}, {9, 10}, {10, 10}};
  for (auto [level, draws] : cases) {
    ResetHeadlessMachine(1);
    ResetGameState();
    FillBoard(CellDot);
    Level = static_cast<std::int16_t>(level);
    TreasuresPerLevel[level] = 0;
    // Three placements of two draws each land at once on dots.
    std::vector<double> values(6 + 2 * 150 + 4, 0.5);
    ScriptRandom(values);
    SetUpLevel();
    EXPECT_EQ(values.size() - ScriptedRandomLeft(), 6u + 2u * draws) << "level " << level;
  }
}

TEST_F(LevelSetupTest, WallOpeningRoundsHalvesUpAndNeverTouchesTheLastColumnOrRow) {
  FillBoard(CellWall);
  Board[1][1] = Board[1][10] = Board[19][1] = CellDot;          // one dot per block
  Level = 7;                                                    // ten draws
  std::vector<double> values = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};  // the three placements
  const std::vector<double> opening = {
      0.0,      0.25,      // 0.5 goes up to column 1, 5.75 to row 6
      0.0,      0.999999,  // (1, 21)
      0.999999, 0.0,       // (38, 1)
      0.999999, 0.999999,  // (38, 21)
      0.5,      0.5,       // 19.5 goes up to 20; 11.0 stays 11
      0.25,     0.25,      // 10.0 and 5.75 give (10, 6)
      0.25,     0.25,      // the same cell again: already open
      0.0,      0.0,       // the player's cell, left alone
      0.0,      0.0,       //
      0.0,      0.0,       //
  };
  values.insert(values.end(), opening.begin(), opening.end());
  ScriptRandom(values);
  SetUpLevel();
  EXPECT_EQ(ScriptedRandomLeft(), 0u);

  std::set<std::pair<int, int>> open;
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y)
      if (Board[x][y] != CellWall) open.insert({x, y});
  const std::set<std::pair<int, int>> expected = {{1, 1},  {1, 10},  {19, 1},  {1, 6}, {1, 21},
                                                  {38, 1}, {38, 21}, {20, 11}, {10, 6}};
  EXPECT_EQ(open, expected);
  EXPECT_EQ(Board[1][1], CellPlayer);
  EXPECT_EQ(Board[1][21], CellDot);
  EXPECT_EQ(Board[20][11], CellDot);
}

TEST_F(LevelSetupTest, PlacesEachKindInItsBlockWithItsCode) {
  FillBoard(CellDot);
  Level = 1;
  TreasuresPerLevel[1] = 2;
  std::vector<double> values;
  auto add = [&values](const std::vector<double>& more) {
    values.insert(values.end(), more.begin(), more.end());
  };
  add(PlaceAt(15, 9, 1, 1));     // player, last cell of his block
  add(PlaceAt(2, 18, 1, 10));    // Flonkard
  add(PlaceAt(19, 4, 19, 1));    // Grimpler
  add(PlaceAt(25, 12, 19, 10));  // treasure 1
  add({0.0});                    // worth 500
  add(PlaceAt(25, 12, 19, 10));  // taken already: drawn again
  add(PlaceAt(33, 10, 19, 10));  // treasure 2
  add({0.999999});               // worth 999
  ScriptRandom(values);
  SetUpLevel();

  EXPECT_EQ(PlayerX, 15);
  EXPECT_EQ(PlayerY, 9);
  EXPECT_EQ(Board[15][9], CellPlayer);
  EXPECT_EQ(FlonkardX, 2);
  EXPECT_EQ(FlonkardY, 18);
  EXPECT_EQ(Board[2][18], CellFlonkard);
  EXPECT_EQ(GrimplerX, 19);
  EXPECT_EQ(GrimplerY, 4);
  EXPECT_EQ(Board[19][4], CellGrimpler);
  EXPECT_EQ(Board[25][12], TreasureCode[1]);
  EXPECT_EQ(Board[33][10], TreasureCode[2]);
  EXPECT_EQ(TreasureValue[1], 500);
  EXPECT_EQ(TreasureValue[2], 999);
}

TEST_F(LevelSetupTest, NoTreasuresLeavesTheValuesAlone) {
  FillBoard(CellDot);
  Level = 2;
  TreasuresPerLevel[2] = 0;
  for (int i = 1; i <= MaxTreasures; ++i) TreasureValue[i] = -7;
  SetUpLevel();
  for (int i = 1; i <= MaxTreasures; ++i) EXPECT_EQ(TreasureValue[i], -7);
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y) EXPECT_LT(Board[x][y], TreasureCode[1]);
}

// Seeded levels: whatever the generator gives, every placement stays in its
// block on a cell that held a dot, and ten treasures take ten cells.
TEST_F(LevelSetupTest, SeededLevelsKeepEveryPlacementInItsBlock) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    ResetHeadlessMachine(seed);
    ResetGameState();
    FillBoard(CellDot);
    for (int x = 1; x <= BoardWidth; ++x)
      for (int y = 1; y <= BoardHeight; ++y)
        if ((x + y) % 3 == 0) Board[x][y] = CellWall;
    Level = 1;
    TreasuresPerLevel[1] = 10;
    SetUpLevel();

    EXPECT_TRUE(PlayerX >= 1 && PlayerX <= 15 && PlayerY >= 1 && PlayerY <= 9) << seed;
    EXPECT_TRUE(FlonkardX >= 1 && FlonkardX <= 15 && FlonkardY >= 10 && FlonkardY <= 18) << seed;
    EXPECT_TRUE(GrimplerX >= 19 && GrimplerX <= 33 && GrimplerY >= 1 && GrimplerY <= 9) << seed;
    EXPECT_NE((PlayerX + PlayerY) % 3, 0) << seed;
    int treasures = 0;
    for (int x = 1; x <= BoardWidth; ++x)
      for (int y = 1; y <= BoardHeight; ++y)
        if (Board[x][y] >= TreasureCode[1]) {
          ++treasures;
          EXPECT_TRUE(x >= 19 && x <= 33 && y >= 10 && y <= 18) << seed;
          EXPECT_NE((x + y) % 3, 0) << seed;
          EXPECT_LE(Board[x][y], TreasureCode[10]);
        }
    EXPECT_EQ(treasures, 10) << seed;
    for (int i = 1; i <= 10; ++i) {
      EXPECT_GE(TreasureValue[i], 500);
      EXPECT_LE(TreasureValue[i], 999);
    }
  }
}

}  // namespace
