/*
 * Checks how a monster takes one step towards the player and how it jumps away once it has been
 * stuck too long. A step draws one random value per axis to decide whether that axis is tried, a
 * third only when the target cell is blocked, and pairs of values for the candidates of an escape.
 * The tests script those values, run a step on a mostly empty board and compare position, idle
 * count, board codes and pixels. The number of values drawn is checked as well, because one draw
 * more or less would shift every later random decision.
 */
#include "rules/monster_step.h"

#include "core/machine.h"
#include "rules_fixture.h"
#include "support/case_table.h"
#include "view/cells.h"

namespace {

constexpr double Yes = 0.3;  // at or below the chase chance of 0.5: the axis is tried
constexpr double No = 0.9;

// Each test starts with the player at (20, 15) and Grimpler at (10, 10), so a step on both axes
// aims at (11, 11).
class MonsterStepTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    FillBoard(CellEmpty);
    ChaseChance = 0.5;
    SetPlayer(20, 15);
    SetGrimpler(10, 10);
    GrimplerIdle = 0;
    // Any value but zero will do: the tests can then see that a step sets the count back to 0.
    TickCount = 37;
  }
  // Marks the new cell but leaves the old one marked, so a test that moves the player from (20,
  // 15) first empties that cell itself.
  static void SetPlayer(int x, int y) {
    PlayerX = static_cast<std::int16_t>(x);
    PlayerY = static_cast<std::int16_t>(y);
    Board[x][y] = CellPlayer;
  }
  static void SetGrimpler(int x, int y) {
    GrimplerX = static_cast<std::int16_t>(x);
    GrimplerY = static_cast<std::int16_t>(y);
    Board[x][y] = CellGrimpler;
  }
  // Static and without parameters, so that it can be handed to DrawsOf as a plain function
  // pointer. The last two arguments are the kind and the colour.
  static void StepGrimpler() { MonsterStep(GrimplerX, GrimplerY, GrimplerIdle, 2, 2); }
  static void StepFlonkard() { MonsterStep(FlonkardX, FlonkardY, FlonkardIdle, 1, 6); }
  // Runs one scripted step and says how many of the values it drew.
  static std::size_t DrawsOf(std::vector<double> values, void (*step)()) {
    // With this spare value a step that draws once too often shows up as a count one too high.
    values.push_back(0.77);  // one more than the step should want
    ScriptRandom(values);
    step();
    // For {Yes, No} three values are scripted; a step that draws two leaves one, and 3 - 1 = 2.
    const std::size_t drawn = values.size() - ScriptedRandomLeft();
    while (ScriptedRandomLeft() > 0) RandomReal();  // the next step starts afresh
    return drawn;
  }
};

// When both axes fail their draw the step ends early: the idle count stays at 4 rather than
// growing, and the figure is neither cleared nor redrawn. The tick count is still set to 0.
TEST_F(MonsterStepTest, NeitherAxisTriedMeansNothingHappens) {
  GrimplerIdle = 4;
  FigGrimpler.Count = 1;
  FigGrimpler.Points[1] = {0, 0};
  DrawMonster(2, 10, 10, 4);  // a colour the step would not use
  EXPECT_EQ(DrawsOf({No, No}, StepGrimpler), 2u);
  EXPECT_EQ(TickCount, 0);
  EXPECT_EQ(GrimplerIdle, 4);
  EXPECT_EQ(GrimplerX, 10);
  EXPECT_EQ(GrimplerY, 10);
  // Cell (10, 10) has its corner at pixel (16 * 10, 14 * 10), where the figure's single point {0,
  // 0} lies. Colour 4 shows the old drawing is still there.
  EXPECT_EQ(PixelAt(160, 140), 4);
}

// px and py are the draws for the two axes, and endX and endY the cell expected after one step
// from (10, 10).
struct StepCase {
  const char* what;
  double px, py;
  int playerX, playerY;
  int endX, endY;
};

// An axis is tried when its draw is at or below the chance, so 0.5 still counts. An axis on which
// the monster is already level with the player adds nothing to the step.
const StepCase StepsTowardsThePlayerAxisByAxisCases[] = {
    {"x only", Yes, No, 20, 15, 11, 10},
    {"y only", No, Yes, 20, 15, 10, 11},
    {"both", Yes, Yes, 20, 15, 11, 11},
    {"both, player up and left", Yes, Yes, 3, 4, 9, 9},
    {"a chance of exactly the chase chance", 0.5, No, 20, 15, 11, 10},
    {"y only, level with the player's row", No, Yes, 20, 10, 10, 10},
    {"both, level with the player's column", Yes, Yes, 10, 15, 10, 11},
};

using StepsTowardsThePlayerAxisByAxis = CaseTest<MonsterStepTest, StepCase>;

TEST_P(StepsTowardsThePlayerAxisByAxis, Case) {
  const StepCase& c = GetParam();
  // Without this the board would hold two player cells, as SetPlayer does not clear the one from
  // SetUp.
  Board[20][15] = CellEmpty;
  SetPlayer(c.playerX, c.playerY);
  GrimplerIdle = 3;
  EXPECT_EQ(DrawsOf({c.px, c.py}, StepGrimpler), 2u) << c.what;
  EXPECT_EQ(GrimplerX, c.endX) << c.what;
  EXPECT_EQ(GrimplerY, c.endY) << c.what;
  const bool moved = c.endX != 10 || c.endY != 10;
  // An axis that was tried but led nowhere counts as a stuck attempt, so 3 becomes 4. Any real
  // move sets the count to 0.
  EXPECT_EQ(GrimplerIdle, moved ? 0 : 4) << c.what;
  EXPECT_EQ(Board[c.endX][c.endY], CellGrimpler) << c.what;
  // The cell left behind becomes a dot even though the floor there was empty.
  if (moved) {
    EXPECT_EQ(Board[10][10], CellDot) << c.what;
  }
  EXPECT_EQ(TickCount, 0) << c.what;
}
INSTANTIATE_TEST_SUITE_P(MonsterStepTest, StepsTowardsThePlayerAxisByAxis,
                         ::testing::ValuesIn(StepsTowardsThePlayerAxisByAxisCases), NamedByWhat());

// code is what the cell to the right of Grimpler holds, and open says whether he may enter it.
struct BlockCase {
  const char* what;
  std::int16_t code;
  bool open;
};

// A straight step has no fallback, but the blocked step still draws pf.
const BlockCase AStraightStepIsBlockedOrNotCases[] = {
    {"a wall", CellWall, false},
    {"treasure 1", TreasureCode[1], false},
    {"treasure 10", TreasureCode[10], false},
    {"Flonkard", CellFlonkard, false},
    {"a dot", CellDot, true},
    {"empty floor", CellEmpty, true},
    {"the player", CellPlayer, true},
    {"its own code", CellGrimpler, true},
};

using AStraightStepIsBlockedOrNot = CaseTest<MonsterStepTest, BlockCase>;

// An open cell costs the two axis draws and resets the idle count. A blocked one costs a third
// draw, leaves the cell's code alone and raises the count from 5 to 6.
TEST_P(AStraightStepIsBlockedOrNot, Case) {
  const BlockCase& c = GetParam();
  GrimplerIdle = 5;
  Board[11][10] = c.code;
  EXPECT_EQ(DrawsOf({Yes, No}, StepGrimpler), c.open ? 2u : 3u) << c.what;
  EXPECT_EQ(GrimplerX, c.open ? 11 : 10) << c.what;
  EXPECT_EQ(GrimplerY, 10) << c.what;
  EXPECT_EQ(GrimplerIdle, c.open ? 0 : 6) << c.what;
  EXPECT_EQ(Board[11][10], c.open ? CellGrimpler : c.code) << c.what;
}
INSTANTIATE_TEST_SUITE_P(MonsterStepTest, AStraightStepIsBlockedOrNot,
                         ::testing::ValuesIn(AStraightStepIsBlockedOrNotCases), NamedByWhat());

// The second Grimpler code lies at (10, 13), right below Flonkard, while GrimplerY stays 10. The
// step is blocked all the same, so it goes by the board and not by the other monster's
// coordinates.
TEST_F(MonsterStepTest, GrimplerBlocksFlonkard) {
  FlonkardX = 10;
  FlonkardY = 12;
  Board[10][12] = CellFlonkard;
  Board[10][13] = CellGrimpler;
  EXPECT_EQ(DrawsOf({No, Yes}, StepFlonkard), 3u);
  EXPECT_EQ(FlonkardY, 12);
  EXPECT_EQ(FlonkardIdle, 1);
}

// pf is the third draw, which picks the straight step to try first when the diagonal is blocked.
struct FallbackCase {
  const char* what;
  double pf;
  std::int16_t xOnlyCell, yOnlyCell;
  int endX, endY;
};

// Towards (20, 15) the diagonal target (11, 11) is a wall; the x-only step
// is (11, 10), the y-only step (10, 11).
const FallbackCase ABlockedDiagonalFallsBackByPfCases[] = {
    {"pf 0.5 takes the x-only step", 0.5, CellEmpty, CellEmpty, 11, 10},
    {"pf above 0.5 takes the y-only step", 0.51, CellEmpty, CellEmpty, 10, 11},
    {"x-only blocked, pf 0.2", 0.2, CellWall, CellDot, 10, 11},
    {"y-only blocked, pf 0.8", 0.8, CellDot, TreasureCode[3], 11, 10},
    {"both blocked", 0.2, CellWall, CellFlonkard, 10, 10},
    {"both blocked, pf 0.8", 0.8, CellFlonkard, CellWall, 10, 10},
};

using ABlockedDiagonalFallsBackByPf = CaseTest<MonsterStepTest, FallbackCase>;

// If the step picked by pf is blocked, the other is tried without a further draw, so three draws
// cover every row. Only when both are blocked does Grimpler stay and his idle count go from 0 to
// 1.
TEST_P(ABlockedDiagonalFallsBackByPf, Case) {
  const FallbackCase& c = GetParam();
  Board[11][11] = CellWall;
  Board[11][10] = c.xOnlyCell;
  Board[10][11] = c.yOnlyCell;
  EXPECT_EQ(DrawsOf({Yes, Yes, c.pf}, StepGrimpler), 3u) << c.what;
  EXPECT_EQ(GrimplerX, c.endX) << c.what;
  EXPECT_EQ(GrimplerY, c.endY) << c.what;
  EXPECT_EQ(GrimplerIdle, c.endX == 10 && c.endY == 10 ? 1 : 0) << c.what;
}
INSTANTIATE_TEST_SUITE_P(MonsterStepTest, ABlockedDiagonalFallsBackByPf,
                         ::testing::ValuesIn(ABlockedDiagonalFallsBackByPfCases), NamedByWhat());

// kind serves both as the argument of MonsterStep and as the monster's code on the board.
struct PlayerRuleCase {
  const char* what;
  int kind;
  std::uint16_t score;
  int playerX, playerY;
  bool entered;
};

// The limit lies between 1499 and 1500 and binds Flonkard only; Grimpler enters the player's cell
// even at 0. The row at 65535 makes sure that the score is compared as an unsigned number.
const PlayerRuleCase FlonkardLeavesThePlayerAloneBelow1500Cases[] = {
    {"Flonkard straight at 1499", 1, 1499, 11, 10, false},
    {"Flonkard straight at 1500", 1, 1500, 11, 10, true},
    {"Flonkard diagonal at 1499", 1, 1499, 11, 11, false},
    {"Flonkard diagonal at 1500", 1, 1500, 11, 11, true},
    {"Flonkard at 65535", 1, 65535, 11, 11, true},
    {"Grimpler at 0", 2, 0, 11, 11, true},
};

using FlonkardLeavesThePlayerAloneBelow1500 = CaseTest<MonsterStepTest, PlayerRuleCase>;

TEST_P(FlonkardLeavesThePlayerAloneBelow1500, Case) {
  const PlayerRuleCase& c = GetParam();
  Board[20][15] = CellEmpty;
  Board[10][10] = static_cast<std::int16_t>(c.kind);
  SetPlayer(c.playerX, c.playerY);
  Score = c.score;
  FigPlayerA.Count = 1;
  FigPlayerA.Points[1] = {0, 0};
  DrawPlayer(c.playerX, c.playerY, HeadingUp);
  // The step works on the variables it is given, so the test can use its own in place of either
  // monster's globals.
  std::int16_t x = 10, y = 10, idle = 2;
  ScriptRandom({Yes, Yes, 0.77});
  MonsterStep(x, y, idle, static_cast<std::int16_t>(c.kind), c.kind == 1 ? 6 : 2);
  // Turning away from the player is no blocked step: it draws no pf and
  // does not fall back, even though the straight cells are open.
  EXPECT_EQ(ScriptedRandomLeft(), 1u) << c.what;
  const int endX = c.entered ? c.playerX : 10;
  const int endY = c.entered ? c.playerY : 10;
  EXPECT_EQ(x, endX) << c.what;
  EXPECT_EQ(y, endY) << c.what;
  // Holding back from the player counts as a stuck attempt, taking the idle count from 2 to 3,
  // although it draws no third value.
  EXPECT_EQ(idle, c.entered ? 0 : 3) << c.what;
  EXPECT_EQ(Board[c.playerX][c.playerY], c.entered ? c.kind : CellPlayer) << c.what;
  // Entering clears the cell, the player's figure with it.
  EXPECT_EQ(PixelAt(16 * c.playerX, 14 * c.playerY), c.entered ? 0 : 1) << c.what;
}
INSTANTIATE_TEST_SUITE_P(MonsterStepTest, FlonkardLeavesThePlayerAloneBelow1500,
                         ::testing::ValuesIn(FlonkardLeavesThePlayerAloneBelow1500Cases),
                         NamedByWhat());

// Ten blocked steps only raise the idle count. The eleventh takes it past 10, and that same step
// then sounds the tone and looks for an escape cell.
TEST_F(MonsterStepTest, TheEleventhStuckAttemptEscapes) {
  // Boxed in towards the player at (20, 15); D0 = 125.
  Board[11][10] = Board[10][11] = Board[11][11] = CellWall;
  for (int attempt = 1; attempt <= 10; ++attempt) {
    EXPECT_EQ(DrawsOf({Yes, No, 0.5}, StepGrimpler), 3u) << attempt;
    EXPECT_EQ(GrimplerIdle, attempt);
  }
  EXPECT_TRUE(Events("tone").empty());
  EXPECT_EQ(GrimplerX, 10);

  // (12, 10) is 89 away: not farther, and not less than half as far.
  std::vector<double> values = {Yes, No, 0.5};
  for (double v : JumpTo(12, 10)) values.push_back(v);
  // Three draws for the blocked step and two for the single candidate. Its distance of 8 * 8 + 5 *
  // 5 = 89 lies between 62.5 and 125, so it is taken.
  EXPECT_EQ(DrawsOf(values, StepGrimpler), 5u);
  EXPECT_EQ(Events("tone"), std::vector<std::string>{"tone 100 50"});
  EXPECT_EQ(GrimplerX, 12);
  EXPECT_EQ(GrimplerY, 10);
  EXPECT_EQ(GrimplerIdle, 0);
  EXPECT_EQ(Board[12][10], CellGrimpler);
  EXPECT_EQ(Board[10][10], CellDot);
}

// With walls everywhere no candidate qualifies. The idle count still goes back to 0, so the
// monster must be stuck eleven more times before it tries again.
TEST_F(MonsterStepTest, AFailedEscapeStartsANewCount) {
  FillBoard(CellWall);
  // Filling the board wiped both marks, so monster and player have to be put back after it.
  SetGrimpler(10, 10);
  SetPlayer(20, 15);
  GrimplerIdle = 10;
  std::vector<double> values = {Yes, No, 0.5};
  for (int i = 0; i < 20; ++i)
    for (double v : JumpTo(30, 20)) values.push_back(v);
  // 3 draws for the blocked step plus 20 candidates of 2 draws each make 43.
  EXPECT_EQ(DrawsOf(values, StepGrimpler), 43u);
  EXPECT_EQ(GrimplerX, 10);
  EXPECT_EQ(GrimplerY, 10);
  EXPECT_EQ(GrimplerIdle, 0);
  EXPECT_EQ(Events("tone"), std::vector<std::string>{"tone 100 50"});
}

// x, y and code describe the first candidate cell, and taken says whether the jump accepts it.
struct EscapeCase {
  const char* what;
  int playerX, playerY;
  int x, y;
  std::int16_t code;
  bool taken;
};

// From (10, 10) a candidate must lie no farther from the player than D0 and
// at least half as far; otherwise the next one, which qualifies, is taken.
const EscapeCase TheEscapeWindowCases[] = {
    // The player at (12, 12): D0 = 8, so D1 runs from 4 to 8.
    {"D1 8", 12, 12, 14, 14, CellEmpty, true},
    {"D1 9", 12, 12, 15, 12, CellEmpty, false},
    {"D1 4", 12, 12, 12, 10, CellEmpty, true},
    {"D1 2", 12, 12, 13, 13, CellEmpty, false},
    {"D1 5 on a dot", 12, 12, 13, 14, CellDot, true},
    {"D1 1", 12, 12, 12, 13, CellEmpty, false},
    {"D1 8, a wall", 12, 12, 14, 14, CellWall, false},
    {"D1 8, a treasure", 12, 12, 14, 14, TreasureCode[1], false},
    {"D1 8, Flonkard", 12, 12, 14, 14, CellFlonkard, false},
    // The player at (12, 11): D0 = 5, and half of it is 2.5, not 2.
    {"D0 5, D1 2", 12, 11, 13, 12, CellEmpty, false},
    {"D0 5, D1 4", 12, 11, 12, 13, CellEmpty, true},
    {"D0 5, D1 5", 12, 11, 14, 12, CellEmpty, true},
};

using TheEscapeWindow = CaseTest<MonsterStepTest, EscapeCase>;

TEST_P(TheEscapeWindow, Case) {
  const EscapeCase& c = GetParam();
  Board[20][15] = CellEmpty;
  SetPlayer(c.playerX, c.playerY);
  Board[c.x][c.y] = c.code;
  // (10, 10) and the fallback lie at the same distance from the player.
  const int fallbackX = 2 * c.playerX - 10;
  const int fallbackY = 10;
  std::vector<double> values = JumpTo(c.x, c.y);
  for (double v : JumpTo(fallbackX, fallbackY)) values.push_back(v);
  ScriptRandom(values);
  std::int16_t x = 10, y = 10, idle = 11;
  EscapeJump(10, 10, x, y, idle);
  EXPECT_EQ(x, c.taken ? c.x : fallbackX) << c.what;
  EXPECT_EQ(y, c.taken ? c.y : fallbackY) << c.what;
  // A candidate that is taken leaves the fallback's two values undrawn; a refused one uses up all
  // four.
  EXPECT_EQ(ScriptedRandomLeft(), c.taken ? 2u : 0u) << c.what;
  EXPECT_EQ(idle, 11) << c.what;  // the step that moves resets it
}
INSTANTIATE_TEST_SUITE_P(MonsterStepTest, TheEscapeWindow,
                         ::testing::ValuesIn(TheEscapeWindowCases), NamedByWhat());

// D0 = 1 leaves a window from 0.5 to 1. The first three candidates lie at 2, 4 and 4 and are
// refused; (11, 11) lies at 1 and is taken.
TEST_F(MonsterStepTest, NextToThePlayerOnlyDistanceOneQualifies) {
  Board[20][15] = CellEmpty;
  SetPlayer(11, 10);  // D0 = 1
  std::vector<double> values;
  for (auto [x, y] : {std::pair{12, 11}, {9, 10}, {13, 10}, {11, 11}})
    for (double v : JumpTo(x, y)) values.push_back(v);
  ScriptRandom(values);
  std::int16_t x = 10, y = 10, idle = 11;
  EscapeJump(10, 10, x, y, idle);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 11);
  EXPECT_EQ(ScriptedRandomLeft(), 0u);
}

using TheEscapeTestsNineteenCandidates = CaseTest<MonsterStepTest, int>;

// The parameter is the number of the first good candidate. The nineteenth is still taken; a
// twentieth is drawn but not used, so the monster stays and its idle count is cleared.
TEST_P(TheEscapeTestsNineteenCandidates, Case) {
  const int goodTry = GetParam();
  FillBoard(CellWall);
  SetGrimpler(10, 10);
  SetPlayer(20, 15);
  // The only free cell, 89 away from the player against a D0 of 125, so it would qualify whenever
  // it is tested. The candidates before it fall on walls in row 1.
  Board[12][10] = CellEmpty;
  std::vector<double> values;
  for (int i = 1; i < goodTry; ++i)
    for (double v : JumpTo(1 + i, 1)) values.push_back(v);
  for (double v : JumpTo(12, 10)) values.push_back(v);
  ScriptRandom(values);
  std::int16_t x = 10, y = 10, idle = 11;
  EscapeJump(10, 10, x, y, idle);
  EXPECT_EQ(ScriptedRandomLeft(), 0u) << goodTry;
  EXPECT_EQ(x, goodTry == 19 ? 12 : 10) << goodTry;
  EXPECT_EQ(idle, goodTry == 19 ? 11 : 0) << goodTry;
}
INSTANTIATE_TEST_SUITE_P(MonsterStepTest, TheEscapeTestsNineteenCandidates,
                         ::testing::Values(19, 20), NamedByNumber());

// Follows the trail on the board and on the screen together. A dot shows as a colour 3 pixel seven
// rows below its cell's corner, so cell (10, 10) has it at (160, 147).
TEST_F(MonsterStepTest, MonstersLeaveDotsBehind) {
  FigGrimpler.Count = 1;
  FigGrimpler.Points[1] = {0, 0};
  FigFlonkard.Count = 1;
  FigFlonkard.Points[1] = {1, 1};
  DrawMonster(2, 10, 10, 2);
  // The floor is empty, as the player leaves it; Grimpler walks over two cells.
  ScriptRandom({Yes, No, Yes, No});
  StepGrimpler();
  StepGrimpler();
  EXPECT_EQ(GrimplerX, 12);
  EXPECT_EQ(Board[10][10], CellDot);
  EXPECT_EQ(Board[11][10], CellDot);
  EXPECT_EQ(Board[12][10], CellGrimpler);
  EXPECT_EQ(PixelAt(160, 147), 3);
  EXPECT_EQ(PixelAt(176, 147), 3);
  EXPECT_EQ(PixelAt(160, 140), 0);  // the old figure is gone
  EXPECT_EQ(PixelAt(192, 140), 2);
  // The steps draw in several colours and must leave the surface set to 7 afterwards.
  EXPECT_EQ(SurfaceColour(), 7);

  FlonkardX = 5;
  FlonkardY = 5;
  Board[5][5] = CellFlonkard;
  ScriptRandom({Yes, Yes});
  StepFlonkard();
  EXPECT_EQ(Board[6][6], CellFlonkard);
  EXPECT_EQ(Board[5][5], CellDot);
  // Flonkard's point {1, 1} in cell (6, 6) lies at (16 * 6 + 1, 14 * 6 + 1) = (97, 85).
  EXPECT_EQ(PixelAt(97, 85), 6);
  EXPECT_EQ(PixelAt(80, 77), 3);
}

}  // namespace
