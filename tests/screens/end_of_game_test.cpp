#include "game/end_of_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/machine.h"
#include "core/state.h"
#include "screen_checks.h"
#include "support/case_table.h"
#include "support/testing.h"

namespace {

std::vector<std::string> LinesWith(std::string_view word) {
  std::vector<std::string> found;
  for (const std::string& line : TraceLines())
    if (line.find(word) != std::string::npos) found.push_back(line);
  return found;
}

class EndOfGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshMachineWithTestFigures();
    // Something on every pixel, standing for the board and the status line.
    SetFillStyle(11, 7);
    Bar(0, 0, 639, 349);
    SetFillStyle(11, 3);
    Bar(0, 336, 639, 349);
    Level = 3;
    TreasuresPerLevel[3] = 3;
  }
};

TEST_F(EndOfGameTest, FanfarePlaysItsSevenTonesIn215Ms) {
  Caught = true;
  ScriptKeys("500 y\n");
  EXPECT_TRUE(AnnounceEndOfGame());
  const std::vector<std::string> expected = {
      "0 tone 5000 50",  "50 tone 0 25",  "75 tone 2000 30", "105 tone 0 25",
      "130 tone 500 30", "160 tone 0 25", "185 tone 5000 30"};
  EXPECT_EQ(LinesWith(" tone "), expected);
  // The question is waiting at 215 ms; the answer comes at 500.
  EXPECT_EQ(LinesWith(" key "), std::vector<std::string>{"500 key 121"});
  EXPECT_EQ(VirtualNowMs(), 500);
}

struct LineCase {
  bool caught;
  int treasuresTaken;
  std::uint16_t score;
  const char* answer;
  bool again;
  const char* line;
};

const LineCase StatusLineGivesVerdictScoreQuestionAndEchoedAnswerCases[] = {
    {true, 1, 17, "y", true,
     "Grimpler and Flonkard have got you !! You scored    17 Play again (Y/N) ? y"},
    {false, 3, 65535, "N", false,
     "Congratulations : you've succeeded !! You scored 65535 Play again (Y/N) ? N"},
    // Caught is asked first, even with the level's treasures all taken.
    {true, 3, 0, "n", false,
     "Grimpler and Flonkard have got you !! You scored     0 Play again (Y/N) ? n"},
    {false, 3, 1234, "Y", true,
     "Congratulations : you've succeeded !! You scored  1234 Play again (Y/N) ? Y"},
};

using StatusLineGivesVerdictScoreQuestionAndEchoedAnswer = CaseTest<EndOfGameTest, LineCase>;

TEST_P(StatusLineGivesVerdictScoreQuestionAndEchoedAnswer, Case) {
  const LineCase& c = GetParam();
  SCOPED_TRACE(c.line);
  Caught = c.caught;
  TreasuresTaken = c.treasuresTaken;
  Score = c.score;
  const Pixels before = CopyScreen();
  ScriptKeys(std::string("300 ") + c.answer + "\n");
  EXPECT_EQ(AnnounceEndOfGame(), c.again);
  const Pixels after = CopyScreen();
  EXPECT_EQ(SurfaceCursorX(), 600);
  EXPECT_EQ(SurfaceCursorY(), 336);
  EXPECT_EQ(SurfaceColour(), 7);
  // The board above is untouched; the whole row is the message on black.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 336 * 640, after.begin()));
  const Pixels alone = TextsAlone({{0, 336, c.line, 7}});
  EXPECT_TRUE(std::equal(alone.begin() + 336 * 640, alone.end(), after.begin() + 336 * 640));
}
INSTANTIATE_TEST_SUITE_P(
    EndOfGameTest, StatusLineGivesVerdictScoreQuestionAndEchoedAnswer,
    ::testing::ValuesIn(StatusLineGivesVerdictScoreQuestionAndEchoedAnswerCases),
    [](const auto& testCase) {
      return TestName(std::string(testCase.param.caught ? "caught" : "succeeded") + " " +
                      std::to_string(testCase.param.score) + " " + testCase.param.answer);
    });

TEST_F(EndOfGameTest, PiecesOfTheLineFallOnTheirColumns) {
  Caught = true;
  Score = 17;
  ScriptKeys("300 y\n");
  ASSERT_TRUE(AnnounceEndOfGame());
  const std::vector<int> lit = LitColumns(CopyScreen(), 7, 336, 349);
  auto litIn = [&](int first, int last) {
    int count = 0;
    for (int col : lit) count += col >= first && col <= last;
    return count;
  };
  // verdict x 0..295, " You scored " 296..391, score 392..431,
  // " Play again (Y/N) ? " 432..591, the echo 592..599.
  EXPECT_EQ(lit.front(), 0);
  EXPECT_EQ(litIn(0, 36), 37 - 6);  // 37 characters, six of them blanks
  EXPECT_EQ(litIn(37, 37), 0);      // the blank before "You"
  EXPECT_EQ(litIn(38, 47), 9);      // "You scored"
  EXPECT_EQ(litIn(48, 51), 0);      // its closing blank and three blanks before 17
  EXPECT_EQ(litIn(52, 53), 2);
  EXPECT_EQ(litIn(54, 54), 0);
  EXPECT_EQ(litIn(55, 72), 15);  // "Play again (Y/N) ?" without its two blanks
  EXPECT_EQ(litIn(73, 73), 0);
  EXPECT_EQ(lit.back(), 74);  // the echo, x 592..599
}

TEST_F(EndOfGameTest, KeysWaitingBeforeTheQuestionDoNotAnswerIt) {
  Caught = true;
  // y typed before the end, Y during the fanfare: both thrown away.
  ScriptKeys("0 y\n100 Y\n400 n\n");
  EXPECT_FALSE(AnnounceEndOfGame());
  EXPECT_EQ(VirtualNowMs(), 400);
  const std::vector<std::string> keys = {"215 key 121", "215 key 89", "400 key 110"};
  EXPECT_EQ(LinesWith(" key "), keys);
}

TEST_F(EndOfGameTest, OtherKeysAreIgnoredUntilAYesOrNo) {
  Caught = true;
  // a, Enter, Up (0 and 72), 'q', then y.
  ScriptKeys("300 a ENTER UP q\n900 y\n");
  EXPECT_TRUE(AnnounceEndOfGame());
  EXPECT_EQ(VirtualNowMs(), 900);
  EXPECT_EQ(LinesWith(" key ").size(), 6u);
  const Pixels screen = CopyScreen();
  const Pixels alone = TextsAlone(
      {{0, 336, "Grimpler and Flonkard have got you !! You scored     0 Play again (Y/N) ? y", 7}});
  // Nothing of the ignored keys was written.
  EXPECT_TRUE(SameColourMask(screen, alone, 7, 0, 336, 639, 349));
}

}  // namespace
