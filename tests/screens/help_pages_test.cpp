/*
 * Checks the help screens pixel by pixel: the title frame, the three pages, and the way keys lead
 * from one page to the next and on to the skill question. The page tests draw a page, copy the
 * screen and compare it, one colour at a time, with a picture built from lone texts and outlines,
 * mostly within the body box. The flow tests script keys, run ShowHelp and then look at the
 * virtual clock, the trace and the page left on the screen. That last check starts a new machine,
 * so clock, trace and screen have to be read before it.
 */
#include "view/help_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/machine.h"
#include "core/state.h"
#include "screen_checks.h"
#include "support/testing.h"
#include "view/prompts.h"

namespace {

// Both corners belong to the box, so its width is x2 - x1 + 1.
struct Box {
  int x1, y1, x2, y2;
};

// Draws a border one pixel thick into a picture stored row by row, 640 pixels to the row, and
// leaves the inside alone.
void AddOutline(Pixels& screen, const Box& b, int colour) {
  for (int x = b.x1; x <= b.x2; ++x) screen[b.y1 * 640 + x] = screen[b.y2 * 640 + x] = colour;
  for (int y = b.y1; y <= b.y2; ++y) screen[y * 640 + b.x1] = screen[y * 640 + b.x2] = colour;
}

void AddColumn(Pixels& screen, int x, int y1, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) screen[y * 640 + x] = colour;
}

// The body box's inside, where the pages differ.
constexpr Box Body = {8, 47, 631, 267};

// Looks at one colour only; a page with several colours needs a call for each.
bool SameInBody(const Pixels& screen, const Pixels& expected, int colour) {
  return SameColourMask(screen, expected, colour, Body.x1, Body.y1, Body.x2, Body.y2);
}

using HelpPageTest = ScreenTest;

TEST_F(HelpPageTest, TitleFrameHasItsFourDoubledBoxes) {
  DrawTitleFrame();
  const Pixels screen = CopyScreen();

  Pixels frame(640 * 350, 0);
  // The upright edges are two pixels thick and the level ones a single pixel, hence an extra
  // column beside each side: 3 next to 4, and 636 next to 635. The inner boxes get theirs on the
  // inside, at 7 and 632.
  AddOutline(frame, {4, 2, 635, 340}, 7);
  AddColumn(frame, 3, 2, 340, 7);
  AddColumn(frame, 636, 2, 340, 7);
  for (const Box& b : {Box{6, 4, 633, 44}, Box{6, 46, 633, 268}, Box{6, 270, 633, 338}}) {
    AddOutline(frame, b, 7);
    AddColumn(frame, 7, b.y1, b.y2, 7);
    AddColumn(frame, 632, b.y1, b.y2, 7);
  }
  // Everywhere but the two heading lines' glyphs, the frame is all there is.
  EXPECT_TRUE(SameColourMask(screen, frame, 7, 0, 0, 639, 13));
  EXPECT_TRUE(SameColourMask(screen, frame, 7, 0, 22, 639, 27));
  EXPECT_TRUE(SameColourMask(screen, frame, 7, 0, 36, 639, 349));
  // The heading glyphs occupy y 14..21 and 28..35, so on those rows only the outermost eight
  // pixels at either side can be compared with the bare frame.
  EXPECT_TRUE(SameColourMask(screen, frame, 7, 0, 14, 7, 35));
  EXPECT_TRUE(SameColourMask(screen, frame, 7, 632, 14, 639, 35));
  // Black and colour 7 together must make up the whole screen, which rules out any third colour.
  EXPECT_EQ(PointsOfColour(screen, 0, 0, 0, 639, 349).size() +
                PointsOfColour(screen, 7, 0, 0, 639, 349).size(),
            640u * 350u);
  EXPECT_EQ(SurfaceColour(), 7);
}

TEST_F(HelpPageTest, HeadingLinesSitInTheHeadingBox) {
  DrawTitleFrame();
  const Pixels screen = CopyScreen();
  const Pixels title = TextsAlone({{144, 14, "G R I M P L E R   and   F L O N K A R D", 7}});
  EXPECT_TRUE(SameColourMask(screen, title, 7, 8, 14, 631, 21));

  // The credit line is centred on the 76 columns of the heading lines.
  std::vector<int> lit = LitColumns(screen, 7, 28, 35);
  lit.erase(lit.begin());  // the frame's left edges in column 0
  lit.pop_back();          // and its right edges in column 79
  ASSERT_FALSE(lit.empty());
  // Compares the blank columns left and right of the line, numbered 0..75. A line with an odd
  // number of characters cannot be centred exactly: 39 characters in columns 18..56 leave 18 and
  // 19 blanks, and that difference of one is allowed.
  EXPECT_LE(std::abs(lit.front() - (75 - lit.back())), 1);
  EXPECT_GT(lit.front(), 0);
}

// y is a pixel row, while leading counts blank character cells of 8 pixels: 5 puts the first
// character at x 40.
struct RulesLine {
  int y;
  int leading;
  const char* text;
};

const RulesLine Rules[] = {
    {60, 5, "This program is a \"ZORBLAX\" style game."},
    {88, 5, "The objective is to capture SIX pots of gold (  ) and eat as many"},
    {102, 5, "DOTS (  ) as possible.  Lined up against you are two \"monsters\"."},
    {116, 13, "Grimpler      Is always trying to kill you."},
    {130, 13, "Flonkard      Will NOT kill you if your score is < 1500 !"},
    {144, 5, "The monsters try harder to get you as your score increases . . ."},
    {172, 5, "The game is played in three rounds:"},
    {186, 9, "LEVEL 1     First round!   has one pot of gold."},
    {200, 9, "LEVEL 2     Second round!  has two pots of gold."},
    {214, 9, "LEVEL 3     Third round!   has three pots of gold."},
    {242, 5, "Points:     Each Dot is worth:                    17 points."},
    {256, 17, "Each Pot of Gold is worth:      500-1000 points"},
};

TEST_F(HelpPageTest, RulesPageTextLinesStartAtTheirColumnsFourPixelsBelowTheGrid) {
  SetFillStyle(11, 7);
  Bar(0, 0, 639, 349);  // ClearDevice must wipe this
  ShowRulesPage();
  const Pixels screen = CopyScreen();
  for (const RulesLine& line : Rules) {
    SCOPED_TRACE(line.text);
    // Column 0 and column 79 are lit by the frame, so the text runs from the second entry to the
    // last but one. The first line has 39 characters after 5 blanks and must end in column 5 + 39
    // - 1 = 43. The figures have other colours and do not count here.
    std::vector<int> lit = LitColumns(screen, 7, line.y, line.y + 7);
    ASSERT_GE(lit.size(), 3u);
    EXPECT_EQ(lit[1], line.leading);
    EXPECT_EQ(lit[lit.size() - 2],
              line.leading + static_cast<int>(std::string(line.text).size()) - 1);
  }
  // The lines are rendered one by one and merged into a single mask, which then also catches stray
  // points between them.
  Pixels expected(640 * 350, 0);
  for (const RulesLine& line : Rules) {
    const Pixels one = TextsAlone({{line.leading * 8, line.y, line.text, 7}});
    for (std::size_t i = 0; i < one.size(); ++i)
      if (one[i] == 7) expected[i] = 7;
  }
  EXPECT_TRUE(SameInBody(screen, expected, 7));
}

TEST_F(HelpPageTest, RulesPageDrawsTheFiguresBesideTheText) {
  ShowRulesPage();
  const Pixels screen = CopyScreen();
  // The test figures are single points, so a figure's place shows as one pixel. Cell (4, 5) starts
  // at 4 * 16 = 64 and 5 * 14 = 70. The searches below cover the whole screen, so a second copy of
  // a figure would fail them.
  const std::vector<Point> player = {{64, 70}};  // heading-0 pose in cell (4, 5)
  const std::vector<Point> treasure = {{416, 91}};
  const std::vector<Point> grimpler = {{65, 115}};
  const std::vector<Point> flonkard = {{63, 129}};
  std::vector<Point> dot;
  // The vectors are compared in order, so the dot's nine points are listed row by row, as
  // PointsOfColour returns them.
  for (int y = 104; y <= 106; ++y)
    for (int x = 95; x <= 97; ++x) dot.emplace_back(x, y);
  EXPECT_EQ(PointsOfColour(screen, 1, 0, 0, 639, 349), player);
  EXPECT_EQ(PointsOfColour(screen, 5, 0, 0, 639, 349), treasure);
  EXPECT_EQ(PointsOfColour(screen, 3, 0, 0, 639, 349), dot);
  EXPECT_EQ(PointsOfColour(screen, 2, 0, 0, 639, 349), grimpler);
  EXPECT_EQ(PointsOfColour(screen, 6, 0, 0, 639, 349), flonkard);
  // The treasure and the dot sit in the gaps between their parentheses.
  const Pixels paren = TextsAlone({{400, 88, "(  )", 7}, {80, 102, "(  )", 7}});
  EXPECT_TRUE(SameColourMask(screen, paren, 7, 400, 88, 431, 95));
  EXPECT_TRUE(SameColourMask(screen, paren, 7, 80, 102, 111, 109));
}

TEST_F(HelpPageTest, RulesPageIgnoresTheConfiguredLevels) {
  ShowRulesPage();
  const Pixels usual = CopyScreen();
  // The page's level texts are fixed, so odd settings must leave the picture the same. The second
  // call draws over the first page, which also shows that nothing of the earlier drawing adds up.
  LevelCount = 7;
  for (int level = 1; level <= MaxLevels; ++level) TreasuresPerLevel[level] = 9;
  ShowRulesPage();
  EXPECT_EQ(CopyScreen(), usual);
}

// Corners of the caps, each 33 x 29. The character starts 12 pixels in from the left and the top:
// the cap at (388, 72) has its glyph at (400, 84).
const Box KeyCaps[] = {{388, 72, 420, 100},  {436, 72, 468, 100},  {484, 72, 516, 100},
                       {84, 114, 116, 142},  {388, 114, 420, 142}, {436, 114, 468, 142},
                       {484, 114, 516, 142}, {84, 156, 116, 184},  {180, 156, 212, 184},
                       {228, 156, 260, 184}, {388, 156, 420, 184}, {436, 156, 468, 184},
                       {484, 156, 516, 184}};

TEST_F(HelpPageTest, KeysPageDrawsEveryCapWithItsCharacterInTheMiddle) {
  ShowKeysPage();
  const Pixels screen = CopyScreen();
  for (const Box& cap : KeyCaps) {
    SCOPED_TRACE(std::to_string(cap.x1) + "," + std::to_string(cap.y1));
    EXPECT_EQ(cap.x2 - cap.x1 + 1, 33);
    EXPECT_EQ(cap.y2 - cap.y1 + 1, 29);
    for (int x = cap.x1; x <= cap.x2; ++x) {
      EXPECT_EQ(At(screen, x, cap.y1), 7);
      EXPECT_EQ(At(screen, x, cap.y2), 7);
    }
    for (int y = cap.y1; y <= cap.y2; ++y) {
      EXPECT_EQ(At(screen, cap.x1, y), 7);
      EXPECT_EQ(At(screen, cap.x2, y), 7);
    }
    // Inside the cap only its character's glyph is lit, in the middle cell.
    const std::vector<Point> inside =
        PointsOfColour(screen, 7, cap.x1 + 1, cap.y1 + 1, cap.x2 - 1, cap.y2 - 1);
    // The 8 x 8 cell in the middle of the cap. Equal point lists for it and for the whole inside
    // mean that nothing is lit around the character; the list must not be empty, or a blank cap
    // would pass.
    const std::vector<Point> middle =
        PointsOfColour(screen, 7, cap.x1 + 12, cap.y1 + 12, cap.x1 + 19, cap.y1 + 19);
    EXPECT_FALSE(middle.empty());
    EXPECT_EQ(inside, middle);
  }
}

TEST_F(HelpPageTest, KeysPageMatchesItsTextsAndCaps) {
  ShowKeysPage();
  const Pixels screen = CopyScreen();
  // One string serves three caps 48 pixels apart: with five blanks between them, the characters
  // are six cells of 8 pixels from one another. Drawn at x 400, they land at 400, 448 and 496.
  const std::string leftMiddleRight = "\x11     5     \x10";
  const std::string bottomRow = "1     \x1F     3";
  Pixels expected =
      TextsAlone({{40, 56, "Movement Keys", 5},
                  {440, 56, "UP", 2},
                  {400, 84, "7", 7},
                  {448, 84, "\x1E", 7},
                  {496, 84, "9", 7},
                  {40, 126, "UP", 2},
                  {336, 126, "LEFT", 2},
                  {536, 126, "RIGHT", 2},
                  {176, 140, "LEFT  RIGHT", 2},
                  {96, 126, "A", 7},
                  {400, 126, leftMiddleRight, 7},
                  {24, 168, "DOWN", 2},
                  {432, 196, "DOWN", 2},
                  {96, 168, "Z", 7},
                  {192, 168, ",     .", 7},
                  {400, 168, bottomRow, 7},
                  {24, 224, "There is a choice of two sets of movement keys (as shown above).", 7},
                  {24, 238, "Use whichever suits you best!", 7}});
  for (const Box& cap : KeyCaps) AddOutline(expected, cap, 7);
  // These are the colours used by the expected texts and outlines; a colour missing from this list
  // would go unchecked.
  for (int colour : {2, 5, 7}) {
    SCOPED_TRACE(colour);
    EXPECT_TRUE(SameInBody(screen, expected, colour));
  }
  // The arrows are the code page's filled triangles, not look-alikes.
  const Pixels lookAlikes = TextsAlone({{448, 84, "^", 7}, {400, 126, "<", 7}});
  EXPECT_FALSE(SameColourMask(screen, lookAlikes, 7, 448, 84, 455, 91));
  EXPECT_FALSE(SameColourMask(screen, lookAlikes, 7, 400, 126, 407, 133));
}

TEST_F(HelpPageTest, RandomMovesPageMatchesItsTextsAndEscCap) {
  ShowRandomMovesPage();
  const Pixels screen = CopyScreen();
  Pixels expected = TextsAlone(
      {{40, 56, "Random Moves", 5},
       {24, 84, "Random moves in the game are both a boon and a problem!", 7},
       {24, 112, "If either of the monsters gets stuck (remains stationary for 10 moves)", 7},
       {24, 126, "then the monster will make a  random move!  This  inevitably  puts the", 7},
       {24, 140, "monster closer to you.", 7},
       {24, 168, "On the good side you have the ability to make random moves as well!", 7},
       {24, 182, "Depending on your Skill Level you can make a number of random moves:", 7},
       {24, 210, "Level of Expertise       Number of Random Jumps", 3},
       {480, 238, "ESC", 2},
       {56, 224, "1 - 4", 7},
       {288, 224, "3", 7},
       {544, 224, "Random", 7},
       {56, 238, "5 - 7", 7},
       {288, 238, "2", 7},
       {544, 238, "Move", 7},
       {56, 252, "8 - 9", 7},
       {288, 252, "1", 7},
       {544, 252, "Key", 7}});
  // Same size as the caps of the keys page, but with three characters: ESC takes 24 pixels from x
  // 480, four pixels in from the left edge.
  AddOutline(expected, {476, 226, 508, 254}, 7);
  for (int colour : {2, 3, 5, 7}) {
    SCOPED_TRACE(colour);
    EXPECT_TRUE(SameInBody(screen, expected, colour));
  }
  // ESC sits inside its cap.
  EXPECT_FALSE(PointsOfColour(screen, 2, 477, 227, 507, 253).empty());
  // Equal counts for the cap and for the full width of rows 200..267 mean that no point of this
  // colour lies outside the cap.
  EXPECT_EQ(PointsOfColour(screen, 2, 477, 227, 507, 253).size(),
            PointsOfColour(screen, 2, 0, 200, 639, 267).size());
}

// Draws the page afresh on a new machine and compares the body box only, so whatever the prompts
// put in the bottom box does not matter. The caller's machine is gone afterwards; read its clock,
// trace and screen first.
bool ShowsPage(const Pixels& screen, void (*page)()) {
  FreshMachineWithTestFigures();
  page();
  const Pixels alone = CopyScreen();
  for (int colour : {1, 2, 3, 5, 6, 7})
    if (!SameInBody(screen, alone, colour)) return false;
  return true;
}

// Counts codes, not key presses: an arrow key is read as 0 and then its scan code, and so counts
// twice.
std::size_t KeysRead() {
  std::size_t count = 0;
  for (const std::string& line : TraceLines())
    if (line.find(" key ") != std::string::npos) ++count;
  return count;
}

TEST_F(HelpPageTest, EscUnderThePageOneEndsTheHelpAndTheSkillPromptFollowsUnderIt) {
  ScriptKeys("0 ESC\n400 5\n");
  ShowHelp();
  // The page wait ends on a whole frame of 350 ms, even though Esc was there from the start. The
  // skill question then begins at 350 and runs in frames of 300 ms, so the 5 typed at 400 is
  // answered at 650.
  EXPECT_EQ(VirtualNowMs(), 350);
  EXPECT_EQ(AskSkill(), 5);
  EXPECT_EQ(VirtualNowMs(), 650);
  const Pixels screen = CopyScreen();
  // The skill prompt has replaced the page prompt in the bottom box.
  const Pixels prompt = SkillPromptTextsAlone();
  EXPECT_TRUE(SameColourMask(screen, prompt, 7, 30, 280, 630, 330));
  EXPECT_TRUE(PointsOfColour(screen, 2, 0, 270, 639, 349).empty());  // the green ESC is gone
  EXPECT_TRUE(ShowsPage(screen, ShowRulesPage));
}

// The expected outcome of one key script: the page left on the screen, the time when ShowHelp
// returns, and the number of codes it has read.
struct HelpCase {
  const char* keys;
  void (*lastPage)();
  int endMs;
  std::size_t keysRead;
};

TEST_F(HelpPageTest, HelpGoesOnAtAnyKeyButEscAndLeavesPageThreeWithoutAWait) {
  // Each code read costs one frame, so endMs is keysRead * 350. For Up and Esc, 0 is passed over
  // at 350, the scan code ends page one at 700 and Esc ends the help at 1050. Code 128 is passed
  // over like 0, so x and Enter turn the pages.
  const HelpCase cases[] = {
      {"0 a b c", ShowRandomMovesPage, 700, 2},  // c stays in the buffer
      {"0 a ESC", ShowKeysPage, 700, 2},
      {"0 UP ESC", ShowKeysPage, 1050, 3},  // Up ends page 1 with its scan code
      {"0 UP DOWN", ShowRandomMovesPage, 1400, 4},
      {"0 code:128 x ENTER", ShowRandomMovesPage, 1050, 3},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new machine for each case restarts the clock and the trace, which the absolute times and
    // counts in the table rely on.
    FreshMachineWithTestFigures();
    ScriptKeys(std::string(c.keys) + "\n");
    ShowHelp();
    EXPECT_EQ(VirtualNowMs(), c.endMs);
    EXPECT_EQ(KeysRead(), c.keysRead);
    const Pixels screen = CopyScreen();
    EXPECT_TRUE(ShowsPage(screen, c.lastPage));
  }
}

TEST_F(HelpPageTest, PageThreeLeavesTheBottomBoxEmptyAndWaitsForNothing) {
  ScriptKeys("0 a b c\n");
  ShowHelp();
  EXPECT_EQ(VirtualNowMs(), 700);
  // The c is still unread, which shows that page three took no key.
  EXPECT_TRUE(KeyWaiting());
  const Pixels screen = CopyScreen();
  // Colour 7 is searched for strictly inside the bottom box, because its border has that colour
  // too.
  EXPECT_EQ(PointsOfColour(screen, 7, 8, 271, 631, 337).size(), 0u);
  EXPECT_TRUE(PointsOfColour(screen, 1, 0, 271, 639, 337).empty());
}

}  // namespace
