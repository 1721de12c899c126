/*
 * Checks one turn of the player: waiting for a key, moving or jumping on it, and what the new cell
 * brings. Each PlayerStep call spends at least one tick of 5 ms on a virtual clock and takes at
 * most one key, and the tick count runs on between calls until a test clears it. The tests script
 * the keys by time and the random values of jumps in advance. They then compare position, heading,
 * score, board codes, pixels and the recorded tone and key events.
 */
#include "rules/player_step.h"

#include <cctype>

#include "core/machine.h"
#include "rules_fixture.h"
#include "support/case_table.h"
#include "view/cells.h"

namespace {

// The tone events expected when a move or jump is refused. Comparing the whole list also catches a
// tone too many.
const std::vector<std::string> Refused = {"tone 500 30"};
const std::vector<std::string> Silent = {};

// The window of 100 ticks is long enough for a key at time 0 to be read at once, and the heading
// starts as down so that a turn in another direction shows.
class PlayerStepTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    FillBoard(CellEmpty);
    PutPlayer(10, 10);
    PlayerHeading = HeadingDown;
    MoveTicks = 100;
    TickCount = 0;
    JumpsAllowed = 3;
    JumpsUsed = 0;
  }
  // The old cell is cleared before the new one is marked. In the other order, putting the player
  // where he already stands would wipe his own mark.
  static void PutPlayer(int x, int y) {
    Board[PlayerX][PlayerY] = CellEmpty;
    PlayerX = static_cast<std::int16_t>(x);
    PlayerY = static_cast<std::int16_t>(y);
    Board[x][y] = CellPlayer;
  }
  // A script line holds a time in milliseconds and then the keys; time 0 means the key is already
  // waiting when the step begins.
  static void PressAtZero(const std::string& key) { ScriptKeys("0 " + key + "\n"); }
};

// The expected cell, heading and tones after one key pressed at the starting cell.
struct MoveCase {
  const char* key;
  int startX, startY;
  int endX, endY;
  int heading;
  std::vector<std::string> tones;
};

// The capitals H, P, K and M have the codes 72, 80, 75 and 77, which an arrow key sends as its
// second byte, so they move the player like arrows. Of the small letters here only a and z do so.
const MoveCase KeysMoveOneCellOrAreRefusedAtTheEdgeCases[] = {
    {"8", 10, 10, 10, 9, HeadingUp, Silent},
    {"A", 10, 10, 10, 9, HeadingUp, Silent},
    {"H", 10, 10, 10, 9, HeadingUp, Silent},
    {"a", 10, 10, 10, 9, HeadingUp, Silent},
    {"2", 10, 10, 10, 11, HeadingDown, Silent},
    {"P", 10, 10, 10, 11, HeadingDown, Silent},
    {"Z", 10, 10, 10, 11, HeadingDown, Silent},
    {"z", 10, 10, 10, 11, HeadingDown, Silent},
    {",", 10, 10, 9, 10, HeadingLeft, Silent},
    {"4", 10, 10, 9, 10, HeadingLeft, Silent},
    {"<", 10, 10, 9, 10, HeadingLeft, Silent},
    {"K", 10, 10, 9, 10, HeadingLeft, Silent},
    {".", 10, 10, 11, 10, HeadingRight, Silent},
    {"6", 10, 10, 11, 10, HeadingRight, Silent},
    {">", 10, 10, 11, 10, HeadingRight, Silent},
    {"M", 10, 10, 11, 10, HeadingRight, Silent},
    // Lower-case arrow letters, the extended-key lead byte and others move nothing.
    {"h", 10, 10, 10, 10, HeadingDown, Silent},
    {"k", 10, 10, 10, 10, HeadingDown, Silent},
    {"m", 10, 10, 10, 10, HeadingDown, Silent},
    {"p", 10, 10, 10, 10, HeadingDown, Silent},
    {"code:0", 10, 10, 10, 10, HeadingDown, Silent},
    {"SPACE", 10, 10, 10, 10, HeadingDown, Silent},
    // At the edge the heading stays as it was.
    {"8", 10, 1, 10, 1, HeadingDown, Refused},
    {"2", 10, 22, 10, 22, HeadingDown, Refused},
    {"4", 1, 10, 1, 10, HeadingDown, Refused},
    {"6", 39, 10, 39, 10, HeadingDown, Refused},
    // The far edges are still reachable.
    {"2", 10, 21, 10, 22, HeadingDown, Silent},
    {"6", 38, 10, 39, 10, HeadingRight, Silent},
};

using KeysMoveOneCellOrAreRefusedAtTheEdge = CaseTest<PlayerStepTest, MoveCase>;

TEST_P(KeysMoveOneCellOrAreRefusedAtTheEdge, Case) {
  const MoveCase& c = GetParam();
  PutPlayer(c.startX, c.startY);
  PressAtZero(c.key);
  PlayerStep();
  const std::string what = std::string("key ") + c.key + " from " + std::to_string(c.startX) + "," +
                           std::to_string(c.startY);
  EXPECT_EQ(PlayerX, c.endX) << what;
  EXPECT_EQ(PlayerY, c.endY) << what;
  EXPECT_EQ(PlayerHeading, c.heading) << what;
  EXPECT_EQ(Events("tone"), c.tones) << what;
  EXPECT_EQ(Board[c.endX][c.endY], CellPlayer) << what;
  // Checked only after a real move: otherwise start and end are the same cell, which must hold the
  // player.
  if (c.endX != c.startX || c.endY != c.startY) {
    EXPECT_EQ(Board[c.startX][c.startY], CellEmpty) << what;
  }
}
INSTANTIATE_TEST_SUITE_P(PlayerStepTest, KeysMoveOneCellOrAreRefusedAtTheEdge,
                         ::testing::ValuesIn(KeysMoveOneCellOrAreRefusedAtTheEdgeCases),
                         [](const auto& testCase) {
                           // A key that is a sign goes by its code.
                           const std::string key = testCase.param.key;
                           // Signs such as ',' and '<' cannot stand in a test name, which
                           // GoogleTest limits to letters, digits and underscores. A comma is
                           // therefore named by its code, 44.
                           const bool sign = key.size() == 1 && !std::isalnum(key[0]);
                           return TestName((sign ? "code " + std::to_string(key[0]) : key) +
                                           " from " + std::to_string(testCase.param.startX) + " " +
                                           std::to_string(testCase.param.startY));
                         });

// The key that is pressed and the heading the player must have after walking into the wall.
struct WallCase {
  const char* what;  // the key
  int heading;
};

const WallCase AWallSendsThePlayerBackFacingItCases[] = {
    {"8", HeadingUp}, {"2", HeadingDown}, {"4", HeadingLeft}, {"6", HeadingRight}};

using AWallSendsThePlayerBackFacingIt = CaseTest<PlayerStepTest, WallCase>;

// Unlike at the edge of the board, a step into a wall does turn the player, though he stays on his
// cell and hears the same refusal tone.
TEST_P(AWallSendsThePlayerBackFacingIt, Case) {
  const auto [key, heading] = GetParam();
  Board[10][9] = Board[10][11] = Board[9][10] = Board[11][10] = CellWall;
  PressAtZero(key);
  PlayerStep();
  EXPECT_EQ(PlayerX, 10) << key;
  EXPECT_EQ(PlayerY, 10) << key;
  EXPECT_EQ(PlayerHeading, heading) << key;
  EXPECT_EQ(Events("tone"), Refused) << key;
  EXPECT_EQ(Board[10][10], CellPlayer) << key;
  EXPECT_EQ(Board[11][10], CellWall) << key;
}
INSTANTIATE_TEST_SUITE_P(PlayerStepTest, AWallSendsThePlayerBackFacingIt,
                         ::testing::ValuesIn(AWallSendsThePlayerBackFacingItCases), NamedByWhat());

// code is what the cell to the right holds before the player steps onto it; the other fields are
// the score, treasure count and tones around that step.
struct LandingCase {
  const char* what;
  std::int16_t code;
  std::uint16_t scoreBefore;
  std::uint16_t scoreAfter;
  int treasuresTaken;
  std::vector<std::string> tones;
};

// A dot is worth 17 points. Scores are 16 bits wide and wrap: 65530 + 17 gives 11, and 65200 + 510
// gives 65710 - 65536 = 174. Stepping onto a monster changes neither score nor tones here.
const LandingCase WhatTheNewCellHeldCases[] = {
    {"a dot", CellDot, 100, 117, 0, {"tone 300 21"}},
    {"a dot past 65535", CellDot, 65530, 11, 0, {"tone 300 21"}},
    {"treasure 1", TreasureCode[1], 100, 100 + 501, 1, Silent},
    {"treasure 7", TreasureCode[7], 100, 100 + 507, 1, Silent},
    {"treasure 10 past 65535", TreasureCode[10], 65200, 174, 1, Silent},
    {"empty floor", CellEmpty, 100, 100, 0, Silent},
    {"Grimpler", CellGrimpler, 100, 100, 0, Silent},
    {"Flonkard", CellFlonkard, 100, 100, 0, Silent},
};

using WhatTheNewCellHeld = CaseTest<PlayerStepTest, LandingCase>;

TEST_P(WhatTheNewCellHeld, Case) {
  const LandingCase& c = GetParam();
  // Each treasure gets a value of its own, 501 to 510, so a score shows which one was looked up.
  for (int i = 1; i <= MaxTreasures; ++i) TreasureValue[i] = static_cast<std::int16_t>(500 + i);
  Score = c.scoreBefore;
  Board[11][10] = c.code;
  PressAtZero("6");
  PlayerStep();
  EXPECT_EQ(PlayerX, 11) << c.what;
  EXPECT_EQ(Score, c.scoreAfter) << c.what;
  EXPECT_EQ(TreasuresTaken, c.treasuresTaken) << c.what;
  EXPECT_EQ(Events("tone"), c.tones) << c.what;
  EXPECT_EQ(Board[11][10], CellPlayer) << c.what;
  EXPECT_EQ(Board[10][10], CellEmpty) << c.what;
}
INSTANTIATE_TEST_SUITE_P(PlayerStepTest, WhatTheNewCellHeld,
                         ::testing::ValuesIn(WhatTheNewCellHeldCases), NamedByWhat());

// A step redraws only the cells it touches, so the test first draws by hand what the screen would
// already show.
TEST_F(PlayerStepTest, RedrawsTheCellsItTouches) {
  FigPlayerA.Count = 1;
  FigPlayerA.Points[1] = {0, 0};
  FigTreasure.Count = 1;
  FigTreasure.Points[1] = {-4, 2};
  Board[10][9] = CellDot;
  DrawDot(10, 9, 3);
  DrawPlayer(10, 10, HeadingUp);

  PressAtZero("8");
  PlayerStep();
  EXPECT_EQ(PixelAt(160, 140), 0);      // where he stood
  EXPECT_EQ(PixelAt(160, 126 + 7), 0);  // the eaten dot
  EXPECT_EQ(PixelAt(160, 126), 1);      // the player on the new cell
  EXPECT_EQ(SurfaceColour(), 7);

  // A treasure's figure stays under the player until he walks off it.
  Board[10][8] = TreasureCode[1];
  DrawTreasure(10, 8, 5);
  // Three keys all waiting from time 0; each of the three steps below takes one of them.
  ScriptKeys("0 8 h 2\n");
  PlayerStep();
  // The treasure's point {-4, 2} in cell (10, 8) lies at (160 - 4, 112 + 2). Walking onto it
  // clears the board code but not this pixel.
  EXPECT_EQ(PixelAt(156, 114), 5);
  EXPECT_EQ(PixelAt(160, 112), 1);
  // A key that moves nothing clears his cell, treasure and all, and redraws him.
  PlayerStep();
  EXPECT_EQ(PixelAt(156, 114), 0);
  EXPECT_EQ(PixelAt(160, 112), 1);
  PlayerStep();
  EXPECT_EQ(PixelAt(160, 112), 0);
  EXPECT_EQ(PixelAt(160, 126), 1);
  EXPECT_EQ(Board[10][8], CellEmpty);
}

// Even with a key already waiting, one tick of 5 ms passes before it is read.
TEST_F(PlayerStepTest, TheFirstTickIsAlwaysSpent) {
  PressAtZero("8");
  PlayerStep();
  EXPECT_EQ(TickCount, 1);
  EXPECT_EQ(VirtualNowMs(), 5);
  EXPECT_EQ(Events("key"), std::vector<std::string>{"key 56"});
  EXPECT_EQ(PlayerY, 9);
}

// The key arrives at 50 ms, which is the tenth tick of 5 ms, and is read on that tick.
TEST_F(PlayerStepTest, WaitsTickByTickForAKey) {
  ScriptKeys("50 8\n");
  PlayerStep();
  EXPECT_EQ(TickCount, 10);
  EXPECT_EQ(VirtualNowMs(), 50);
  EXPECT_EQ(PlayerY, 9);
}

// With no key the step ends once all 100 ticks are spent, at 100 * 5 = 500 ms, and the player
// stays.
TEST_F(PlayerStepTest, AWindowWithoutAKeyIsUsedUp) {
  PlayerStep();
  EXPECT_EQ(TickCount, 100);
  EXPECT_EQ(VirtualNowMs(), 500);
  EXPECT_TRUE(Events("key").empty());
  EXPECT_EQ(Board[10][10], CellPlayer);
}

// The key arrives at 50 ms, just as the tenth and last tick ends. The end of the window is checked
// before the keyboard, so the key is kept for later rather than lost.
TEST_F(PlayerStepTest, AKeyOfTheLastTickWaitsForTheNextWindow) {
  MoveTicks = 10;
  ScriptKeys("50 8\n");
  PlayerStep();
  EXPECT_EQ(TickCount, 10);
  EXPECT_TRUE(Events("key").empty());
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(PlayerY, 10);

  // PlayerStep does not clear the count itself. Left at 10, it would leave the next call no time
  // to take the key.
  TickCount = 0;  // the next turn's monster steps
  PlayerStep();
  EXPECT_EQ(TickCount, 1);
  EXPECT_EQ(PlayerY, 9);
}

using AWindowOfOneTickOrLessTakesNoKey = CaseTest<PlayerStepTest, int>;

// Windows this short come from high scores, which can push the move ticks below zero. The step
// still spends one tick, then finds the window over and leaves the key waiting.
TEST_P(AWindowOfOneTickOrLessTakesNoKey, Case) {
  const int ticks = GetParam();
  MoveTicks = static_cast<std::int16_t>(ticks);
  PressAtZero("8");
  PlayerStep();
  EXPECT_EQ(TickCount, 1) << ticks;
  EXPECT_EQ(VirtualNowMs(), 5) << ticks;
  EXPECT_TRUE(KeyWaiting()) << ticks;
  EXPECT_EQ(PlayerY, 10) << ticks;
}
INSTANTIATE_TEST_SUITE_P(PlayerStepTest, AWindowOfOneTickOrLessTakesNoKey,
                         ::testing::Values(1, 0, -40), NamedByNumber());

// An arrow key arrives as two codes, 0 and then 72 for up. Each call reads one: the first moves
// nothing, the second moves the player.
TEST_F(PlayerStepTest, AnArrowKeyCostsTwoCalls) {
  PressAtZero("UP");
  PlayerStep();
  EXPECT_EQ(PlayerY, 10);
  EXPECT_EQ(Events("key"), std::vector<std::string>{"key 0"});
  PlayerStep();
  EXPECT_EQ(PlayerY, 9);
  EXPECT_EQ(TickCount, 2);
  EXPECT_EQ(VirtualNowMs(), 10);
  EXPECT_EQ(Events("key"), (std::vector<std::string>{"key 0", "key 72"}));
}

// With two ticks the first call reads the 0 on tick 1, and the second reaches the end of the
// window on tick 2. The 72 stays waiting until the count is cleared.
TEST_F(PlayerStepTest, AnArrowsScanCodeCanWaitForTheNextWindow) {
  MoveTicks = 2;
  PressAtZero("UP");
  PlayerStep();
  PlayerStep();
  EXPECT_EQ(PlayerY, 10);
  EXPECT_EQ(Events("key"), std::vector<std::string>{"key 0"});
  TickCount = 0;
  PlayerStep();
  EXPECT_EQ(PlayerY, 9);
}

// The first cell a jump draws, what it holds, and whether the player lands there.
struct JumpCase {
  const char* what;
  int x, y;
  std::int16_t code;
  bool lands;
};

// From (10, 10): a candidate is taken when it is floor and more than a
// squared distance of 40 away; otherwise the next one, (1, 1), is.
const JumpCase AJumpLandsOnFloorFarEnoughAwayCases[] = {
    {"6 right, 2 down: 40", 16, 12, CellEmpty, false},
    {"5 right, 4 down: 41", 15, 14, CellEmpty, true},
    {"6 left, 2 up: 40", 4, 8, CellEmpty, false},
    {"5 left, 4 up: 41", 5, 6, CellEmpty, true},
    {"a dot", 30, 20, CellDot, true},
    {"a wall", 30, 20, CellWall, false},
    {"a treasure", 30, 20, TreasureCode[1], false},
    {"Grimpler", 30, 20, CellGrimpler, false},
    {"Flonkard", 30, 20, CellFlonkard, false},
    {"the last column and row drawn", 38, 21, CellEmpty, true},
};

using AJumpLandsOnFloorFarEnoughAway = CaseTest<PlayerStepTest, JumpCase>;

// If the first cell is refused, the jump goes on to (1, 1), which is 9 * 9 + 9 * 9 = 162 away.
// Either way it costs one jump and keeps the heading.
TEST_P(AJumpLandsOnFloorFarEnoughAway, Case) {
  const JumpCase& c = GetParam();
  Board[c.x][c.y] = c.code;
  std::vector<double> values = JumpTo(c.x, c.y);
  for (double v : JumpTo(1, 1)) values.push_back(v);
  ScriptRandom(values);
  PlayerHeading = HeadingLeft;
  PressAtZero("ESC");
  PlayerStep();
  const int wantX = c.lands ? c.x : 1;
  const int wantY = c.lands ? c.y : 1;
  EXPECT_EQ(PlayerX, wantX) << c.what;
  EXPECT_EQ(PlayerY, wantY) << c.what;
  // Two values are left when the first cell was taken, since the pair for (1, 1) is then never
  // drawn.
  EXPECT_EQ(ScriptedRandomLeft(), c.lands ? 2u : 0u) << c.what;
  EXPECT_EQ(Board[wantX][wantY], CellPlayer) << c.what;
  EXPECT_EQ(Board[10][10], CellEmpty) << c.what;
  EXPECT_EQ(JumpsUsed, 1) << c.what;
  EXPECT_EQ(PlayerHeading, HeadingLeft) << c.what;
  if (c.lands && c.code == CellDot) {
    EXPECT_EQ(Score, 17) << c.what;
    // The jump sounds first and the dot second, because the dot is eaten only on landing.
    EXPECT_EQ(Events("tone"), (std::vector<std::string>{"tone 100 50", "tone 300 21"}));
  } else {
    EXPECT_EQ(Events("tone"), std::vector<std::string>{"tone 100 50"}) << c.what;
  }
}
INSTANTIATE_TEST_SUITE_P(PlayerStepTest, AJumpLandsOnFloorFarEnoughAway,
                         ::testing::ValuesIn(AJumpLandsOnFloorFarEnoughAwayCases), NamedByWhat());

// Only 49 candidates are tested: the fiftieth is drawn and not looked at.
using AJumpTestsFortyNineCandidates = CaseTest<PlayerStepTest, int>;

// The parameter is the number of the first good candidate. The one at 49 is taken; the one at 50
// comes too late, and the player stays on his cell, yet the jump is used up and its tone sounds.
TEST_P(AJumpTestsFortyNineCandidates, Case) {
  const int goodTry = GetParam();
  FillBoard(CellWall);
  PutPlayer(10, 10);
  // The only free cell, 20 * 20 + 10 * 10 = 500 away, so nothing but the limit on candidates can
  // keep the player from it.
  Board[30][20] = CellEmpty;
  std::vector<double> values;
  // These candidates never hit (30, 20). They fall on walls, or at i = 9 on the player's own cell,
  // so all are refused.
  for (int i = 1; i < goodTry; ++i)
    for (double v : JumpTo(1 + i % 30, 1 + i % 20)) values.push_back(v);
  for (double v : JumpTo(30, 20)) values.push_back(v);
  // A spare value: exactly one left over proves that the jump drew the good candidate and nothing
  // after it, in both cases.
  values.push_back(0.5);
  ScriptRandom(values);
  PressAtZero("ESC");
  PlayerStep();
  EXPECT_EQ(ScriptedRandomLeft(), 1u) << goodTry;
  EXPECT_EQ(PlayerX, goodTry == 49 ? 30 : 10) << goodTry;
  EXPECT_EQ(PlayerY, goodTry == 49 ? 20 : 10) << goodTry;
  EXPECT_EQ(JumpsUsed, 1) << goodTry;
  EXPECT_EQ(Events("tone"), std::vector<std::string>{"tone 100 50"}) << goodTry;
}
INSTANTIATE_TEST_SUITE_P(PlayerStepTest, AJumpTestsFortyNineCandidates, ::testing::Values(49, 50),
                         NamedByNumber());

// The count of jumps is checked before any cell is drawn, so a refused jump leaves the random
// sequence as it was and does not raise JumpsUsed.
TEST_F(PlayerStepTest, NoJumpLeftIsRefusedWithoutDrawing) {
  JumpsAllowed = 2;
  JumpsUsed = 2;
  ScriptRandom({0.1, 0.1});
  PressAtZero("ESC");
  PlayerStep();
  EXPECT_EQ(ScriptedRandomLeft(), 2u);
  EXPECT_EQ(JumpsUsed, 2);
  EXPECT_EQ(PlayerX, 10);
  EXPECT_EQ(PlayerY, 10);
  EXPECT_EQ(Events("tone"), Refused);
}

}  // namespace
