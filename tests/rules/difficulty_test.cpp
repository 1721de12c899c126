// Difficulty at game start and as the score grows.
#include "rules/difficulty.h"

#include <gtest/gtest.h>

#include "core/helpers.h"
#include "core/state.h"

namespace {

// The expected ticks follow 40 * (10 - skill): skill 4 gives 240, skill 9 gives 40. Skills 4 and
// 5, and 7 and 8, sit on both sides of the steps in the jump allowance.
TEST(Difficulty, StartOfGameBySkill) {
  struct Case {
    int skill, moveTicks, jumps;
  } cases[] = {{1, 360, 3}, {4, 240, 3}, {5, 200, 2}, {7, 120, 2}, {8, 80, 1}, {9, 40, 1}};
  for (const Case& c : cases) {
    ResetGameState();
    SetDifficultyForSkill(static_cast<std::int16_t>(c.skill));
    EXPECT_DOUBLE_EQ(ChaseChance, c.skill / 15.0 + 0.3) << c.skill;
    EXPECT_EQ(MoveTicks, c.moveTicks) << c.skill;
    EXPECT_EQ(BaseMoveTicks, c.moveTicks) << c.skill;
    EXPECT_EQ(JumpsAllowed, c.jumps) << c.skill;
  }
}

// Above 1000 points a row expects the starting chance plus 0.1 per whole thousand, and the
// starting ticks less score div 200. Skill 9 at 1999 gives 0.1 + 0.9 and 40 - 9 = 31.
TEST(Difficulty, RecomputedOnlyAboveAThousandPoints) {
  struct Case {
    int skill;
    unsigned score;
    double chase;
    int moveTicks;
  } cases[] = {
      {5, 1000, 5 / 15.0 + 0.3, 200},        // exactly 1000: unchanged
      {5, 1001, 0.1 + 5 / 15.0 + 0.3, 195},  // 1001 div 200 = 5
      {9, 1999, 0.1 + 0.9, 31},
      {9, 2000, 0.2 + 0.9, 30},
      {9, 7800, 0.7 + 0.9, 1},  // the window shrinks to one tick
      {9, 8000, 0.8 + 0.9, 0},
      {9, 65535, 6.5 + 0.9, 40 - 327},              // signed: far below zero
      {1, 65535, 6.5 + 1 / 15.0 + 0.3, 360 - 327},  // skill 1 never below 33
      {7, 40000, 4.0 + 7 / 15.0 + 0.3, 120 - 200},  // unsigned division, no sign trouble
  };
  for (const Case& c : cases) {
    ResetGameState();
    SkillChoice = Skill = static_cast<std::int16_t>(c.skill);
    SetDifficultyForSkill(Skill);
    Score = static_cast<std::uint16_t>(c.score);
    UpdateDifficultyFromScore();
    EXPECT_DOUBLE_EQ(ChaseChance, c.chase) << c.skill << " " << c.score;
    EXPECT_EQ(MoveTicks, c.moveTicks) << c.skill << " " << c.score;
  }
}

// At 65530 the ticks are 40 - 327 = -287. The wrapped score of 11 is under the threshold, so the
// second update leaves these values instead of going back to the starting ones.
TEST(Difficulty, AWrappedScoreKeepsTheLastValues) {
  ResetGameState();
  SkillChoice = Skill = 9;
  SetDifficultyForSkill(Skill);
  Score = 65530;
  UpdateDifficultyFromScore();
  std::int16_t ticks = MoveTicks;
  double chase = ChaseChance;
  Score = static_cast<std::uint16_t>(Score + 17);  // wraps to 11
  EXPECT_EQ(Score, 11);
  UpdateDifficultyFromScore();
  EXPECT_EQ(MoveTicks, ticks);
  EXPECT_EQ(ChaseChance, chase);
}

// The width is capped at nine before padding: 7 at width 12 gets eight blanks, not eleven. A width
// of zero or less pads nothing, and a longer number keeps its first nine characters.
TEST(NumberText, RightAlignsWithinNineCharacters) {
  struct Case {
    long value;
    int width;
    const char* text;
  } cases[] = {{17, 5, "   17"},
               {65535, 5, "65535"},
               {0, 5, "    0"},
               {-3, 4, "  -3"},
               {123, 0, "123"},
               {123, -2, "123"},
               {7, 12, "        7"},
               {1234567890, 5, "123456789"},
               {-12345678, 9, "-12345678"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value, c.width), c.text) << c.value;
}

}  // namespace
