#include "view/prompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/machine.h"
#include "core/state.h"
#include "screen_checks.h"
#include "support/testing.h"

namespace {

// Where the test figures of the walker light their pixels: the walking poses
// alternate with the frame counter, and the left-facing one is mirrored about
// the figure origin, its edge point landing one pixel right of the cell.
std::vector<Point> WalkerPixels(int col, int top, bool facingLeft, int animFrame) {
  const int origin = col * 16;
  const int m = facingLeft ? -1 : 1;
  std::vector<Point> points;
  if (animFrame % 2 == 0) {
    points = {{origin + m * 3, top + 5}, {origin - m * 8, top}};
  } else {
    points = {{origin + m * 2, top + 5}, {origin - m * 8, top + 1}};
  }
  std::sort(points.begin(), points.end(),
            [](Point a, Point b) { return a.second != b.second ? a.second < b.second : a < b; });
  return points;
}

std::vector<std::string> KeyLines() {
  std::vector<std::string> keys;
  for (const std::string& line : TraceLines())
    if (line.find(" key ") != std::string::npos) keys.push_back(line);
  return keys;
}

struct WalkCase {
  int frames;  // the accepted key is read in this frame
  int col;
  bool facingLeft;
};

using PromptTest = ScreenTest;

// The walker's place after the frame that ends the prompt, with every
// earlier picture of it erased.
TEST_F(PromptTest, SkillWalkerTurnsAtItsEndColumnsAndComesBackEvery32Frames) {
  const WalkCase cases[] = {{1, 21, false},  {15, 35, false}, {16, 36, true},
                            {17, 35, true},  {31, 21, true},  {32, 20, false},
                            {33, 21, false}, {48, 36, true},  {64, 20, false}};
  for (const WalkCase& c : cases) {
    SCOPED_TRACE("frames " + std::to_string(c.frames));
    FreshMachineWithTestFigures();
    ScriptKeys(std::to_string(300 * c.frames) + " 5\n");
    EXPECT_EQ(AskSkill(), 5);
    EXPECT_EQ(VirtualNowMs(), 300 * c.frames);
    EXPECT_EQ(AnimFrame, c.frames + 1);
    EXPECT_EQ(PointsOfColour(CopyScreen(), 1, 0, 280, 639, 293),
              WalkerPixels(c.col, 280, c.facingLeft, c.frames + 1));
  }
}

TEST_F(PromptTest, PageWalkerTurnsAtItsEndColumnsAndComesBackEvery28Frames) {
  const WalkCase cases[] = {{1, 23, false},  {13, 35, false}, {14, 36, true},
                            {15, 35, true},  {27, 23, true},  {28, 22, false},
                            {29, 23, false}, {42, 36, true},  {56, 22, false}};
  for (const WalkCase& c : cases) {
    SCOPED_TRACE("frames " + std::to_string(c.frames));
    FreshMachineWithTestFigures();
    ScriptKeys(std::to_string(350 * c.frames) + " q\n");
    EXPECT_EQ(WaitForPageKey(), 'q');
    EXPECT_EQ(VirtualNowMs(), 350 * c.frames);
    EXPECT_EQ(AnimFrame, c.frames + 1);
    EXPECT_EQ(PointsOfColour(CopyScreen(), 1, 0, 294, 639, 307),
              WalkerPixels(c.col, 294, c.facingLeft, c.frames + 1));
  }
}

struct KeyCase {
  const char* keys;
  int result;
  int endMs;
};

TEST_F(PromptTest, SkillPromptReadsOneKeyPerFrameAndTakesOnlyDigitsOneToNine) {
  const KeyCase cases[] = {
      {"0 5", 5, 300},
      {"0 1", 1, 300},
      {"0 9", 9, 300},
      {"0 x 7", 7, 600},                 // typed ahead: one key per frame
      {"0 0 a ENTER SPACE 5", 5, 1500},  // '0', 'a', Enter, Space ignored
      {"0 UP code:0 code:53", 5, 1200},  // 0 and 72 ignored, then 0 and '5'
      {"299 3", 3, 300},                 // seen at the end of the first frame
      {"301 3", 3, 600},
      {"0 F1 4", 4, 900},  // 0, 59 (';') ignored
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    FreshMachineWithTestFigures();
    ScriptKeys(std::string(c.keys) + "\n");
    EXPECT_EQ(AskSkill(), c.result);
    EXPECT_EQ(VirtualNowMs(), c.endMs);
  }
}

TEST_F(PromptTest, KeysTypedAheadAtTheSkillPromptAreReadAtTheEndOfEachFrame) {
  ScriptKeys("0 x 7\n");
  EXPECT_EQ(AskSkill(), 7);
  EXPECT_EQ(VirtualNowMs(), 600);
  const std::vector<std::string> expected = {"300 key 120", "600 key 55"};
  EXPECT_EQ(KeyLines(), expected);
}

TEST_F(PromptTest, PageWaitEndsOnAnyByteButZeroAnd128) {
  const KeyCase cases[] = {
      {"0 ESC", 27, 350},
      {"0 UP", 72, 700},  // extended: its 0, then its scan code next
                          // frame
      {"0 LEFT", 75, 700},
      {"0 code:128 q", 'q', 700},  // 128 is the "no key yet" mark
      {"0 code:0 b", 'b', 700},
      {"0 SPACE", 32, 350},
      {"1000 q", 'q', 1050},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    FreshMachineWithTestFigures();
    ScriptKeys(std::string(c.keys) + "\n");
    EXPECT_EQ(WaitForPageKey(), c.result);
    EXPECT_EQ(VirtualNowMs(), c.endMs);
  }
}

TEST_F(PromptTest, ExtendedKeyAtThePageWaitIsReadOverTwoFrames) {
  ScriptKeys("0 UP\n");
  EXPECT_EQ(WaitForPageKey(), 72);
  const std::vector<std::string> expected = {"350 key 0", "700 key 72"};
  EXPECT_EQ(KeyLines(), expected);
}

TEST_F(PromptTest, SkillPromptClearsOnlyItsBoxAndLeavesItsTextAndMarkers) {
  // A dotted screen shows what the prompt's box clears and what it leaves.
  SetFillStyle(11, 7);
  Bar(0, 0, 639, 349);
  const Pixels before = CopyScreen();
  ScriptKeys("0 5\n");
  ASSERT_EQ(AskSkill(), 5);
  const Pixels after = CopyScreen();
  EXPECT_EQ(SurfaceFillPattern(), 0);
  EXPECT_EQ(SurfaceColour(), 7);

  const Pixels texts = SkillPromptTextsAlone();
  // Inside the box only the texts are left in grey: the blinking square is off.
  EXPECT_TRUE(SameColourMask(after, texts, 7, 30, 280, 630, 330));
  // Outside it, the dots are untouched.
  EXPECT_TRUE(SameColourMask(after, before, 7, 0, 0, 639, 279));
  EXPECT_TRUE(SameColourMask(after, before, 7, 0, 331, 639, 349));
  EXPECT_TRUE(SameColourMask(after, before, 7, 0, 280, 29, 330));
  EXPECT_TRUE(SameColourMask(after, before, 7, 631, 280, 639, 330));
}

TEST_F(PromptTest, PageWaitWritesItsLinesWithEscInGreenInTheGap) {
  ScriptKeys("0 q\n");
  ASSERT_EQ(WaitForPageKey(), 'q');
  const Pixels after = CopyScreen();
  EXPECT_EQ(SurfaceFillPattern(), 0);
  EXPECT_EQ(SurfaceColour(), 7);

  const Pixels texts = TextsAlone({{40, 294, "Press any key to see next help page", 7},
                                   {40, 308, "(or else press    )", 7},
                                   {336, 294, "<", 7},
                                   {584, 294, ">", 7},
                                   {160, 308, "ESC", 2}});
  EXPECT_TRUE(SameColourMask(after, texts, 7, 0, 0, 639, 349));
  EXPECT_TRUE(SameColourMask(after, texts, 2, 0, 0, 639, 349));
}

// The walker's cells fill exactly the space between the markers, so a
// marker must survive the walker's comings and goings.
TEST_F(PromptTest, WalkerNeverDamagesTheMarkers) {
  ScriptKeys("19200 5\n");  // two full rounds
  ASSERT_EQ(AskSkill(), 5);
  const Pixels after = CopyScreen();
  const Pixels markers = TextsAlone({{304, 280, "<", 7}, {584, 280, ">", 7}});
  EXPECT_TRUE(SameColourMask(after, markers, 7, 296, 280, 319, 293));
  EXPECT_TRUE(SameColourMask(after, markers, 7, 576, 280, 599, 293));
}

}  // namespace
