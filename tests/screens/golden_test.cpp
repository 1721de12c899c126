// The screens compared pixel for pixel with pictures that were checked by
// eye. Set FLONKARD_WRITE_GOLDEN=1 to write the pictures anew after a
// deliberate change, and look at every one of them before committing.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/machine.h"
#include "core/state.h"
#include "game/end_of_game.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/png_file.h"
#include "platform/machine/runtime.h"
#include "platform/machine/surface.h"
#include "screen_checks.h"
#include "support/scratch.h"
#include "support/testing.h"
#include "view/help_pages.h"
#include "view/prompts.h"

namespace {

// A figure from a 16 x 14 drawing of its cell, '#' a point; the figure
// origin is the ninth column of the top row.
void FigureFromArt(Figure& figure, std::initializer_list<const char*> rows) {
  // Count is reset so that the drawing replaces the figure that was there, and it is raised before
  // use, so Points fills from index 1. With "       ##" as the second row, the points come out as
  // (-1, 1) and (0, 1). An empty row adds no point but still moves dy down.
  figure.Count = 0;
  int dy = 0;
  for (const char* row : rows) {
    for (int dx = 0; row[dx] != '\0'; ++dx)
      if (row[dx] == '#')
        figure.Points[++figure.Count] = {static_cast<std::int16_t>(dx - 8),
                                         static_cast<std::int16_t>(dy)};
    ++dy;
  }
}

// Overwrites the figures set by FreshMachineWithTestFigures, so it has to run after that call.
void LifelikeFigures() {
  FigureFromArt(FigPlayerA,
                {"", "       ##", "       ##", "     ######", "    # #### #", "    # #### #",
                 "      ####", "      #  #", "      #  #", "     ##  ##"});
  FigureFromArt(FigPlayerB,
                {"", "       ##", "       ##", "      ####", "     # ### #", "    #  ###",
                 "      ####", "     #    #", "    #      #", "   ##      ##"});
  FigureFromArt(FigPlayerC, {"", "       ##", "       ##", "      ####", "      ####", "      ###",
                             "      ####", "       ##", "       ##", "       ###"});
  FigureFromArt(FigTreasure, {"", "", "     ######", "    #      #", "   ##########",
                              "   ##########", "   ##########", "   ##########", "    ########"});
  FigureFromArt(FigGrimpler, {"", "     ######", "    ########", "   ## #### ##", "   ##########",
                              "   ###    ###", "   ##########", "   # # ## # #", "   #  #  #  #"});
  FigureFromArt(FigFlonkard, {"", "    ##    ##", "     ######", "    # #### #", "    ########",
                              "     ######", "    ##    ##", "   ##      ##"});
}

std::string GoldenPath(const std::string& name) {
  return std::string(FLONKARD_GOLDEN_DIR) + "/" + name + ".png";
}

// Returns one palette index per pixel, row by row, or an empty vector when the file cannot be read
// or is not 640 x 350. The read needs room for a colour map of up to 256 RGB entries, which is
// dropped afterwards: callers compare indexes, not the colours as shown.
Pixels ReadIndexedPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Pixels pixels;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  if (image.width != 640 || image.height != 350) return pixels;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<std::uint8_t> colormap(3 * 256);
  pixels.resize(640 * 350);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data())) pixels.clear();
  return pixels;
}

// With the variable set, the screen is written and nothing is compared, so such a run passes
// whenever the writing works. A failing ASSERT leaves only this helper, not the test that called
// it.
void ExpectGolden(const std::string& name) {
  const Pixels screen = CopyScreen();
  const std::string path = GoldenPath(name);
  if (std::getenv("FLONKARD_WRITE_GOLDEN") != nullptr) {
    std::string why;
    ASSERT_TRUE(WriteScreenPng(path, screen.data(), false, &why)) << why;
    return;
  }
  const Pixels golden = ReadIndexedPng(path);
  ASSERT_FALSE(golden.empty()) << "cannot read " << path;
  int differing = 0;
  // Summing gives a failure as one number out of 224000 pixels, where comparing the vectors
  // themselves would print pixel data.
  for (std::size_t i = 0; i < screen.size(); ++i) differing += screen[i] != golden[i];
  EXPECT_EQ(differing, 0) << name << ": pixels differing from " << path;
}

class GoldenScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshMachineWithTestFigures();
    LifelikeFigures();
  }
};

TEST_F(GoldenScreenTest, RulesPageUnderItsKeyWait) {
  ScriptKeys("0 a\n");
  ShowRulesPage();
  ASSERT_EQ(WaitForPageKey(), 'a');
  ExpectGolden("rules_page");
}

TEST_F(GoldenScreenTest, KeysPageUnderItsKeyWait) {
  // The picture depends on this time: the page wait runs in frames of 350 ms, and 1400 / 350 gives
  // the four steps.
  ScriptKeys("1400 a\n");  // the walker four cells on
  ShowKeysPage();
  ASSERT_EQ(WaitForPageKey(), 'a');
  ExpectGolden("keys_page");
}

// ShowHelp takes a and b for its first two pages and returns from the third without a wait, which
// leaves the 4 for AskSkill.
TEST_F(GoldenScreenTest, RandomMovesPageWithTheSkillPrompt) {
  ScriptKeys("0 a b\n5400 4\n");  // the walker on its way back
  ShowHelp();
  ASSERT_EQ(AskSkill(), 4);
  ExpectGolden("random_moves_page");
}

TEST_F(GoldenScreenTest, EndOfGameLine) {
  Caught = true;
  Score = 4321;
  // Keys already waiting when the question appears are thrown away, and the fanfare before it
  // lasts 215 ms, so the Y has to come later than that.
  ScriptKeys("300 Y\n");
  // A stand-in for the last level's screen: frames, a dotted maze and the
  // status line that the message replaces.
  Rectangle(2, 9, 636, 325);
  Rectangle(4, 11, 634, 323);
  SetFillStyle(11, 7);
  Bar(8, 14, 631, 321);
  MoveTo(32, 336);
  OutText("Grimpler      Flonkard      Score  4321     High Score  9999");
  ASSERT_TRUE(AnnounceEndOfGame());
  ExpectGolden("end_of_game");
}

// The square after the skill question is on for 200 ms and off for 100 ms
// of every frame.
TEST(BlinkingSquare, IsOnForTheFirst200MsOfEveryFrame) {
  ScratchFolder scratch("blink");
  auto file = [&](int ms) { return scratch.Path(std::to_string(ms) + ".png"); };
  // Two frames of 300 ms, sampled at the edges of their parts: 0 and 199 are the first and last
  // lit milliseconds, 200 and 299 the first and last dark ones, and the same again 300 ms later.
  const int times[] = {0, 199, 200, 299, 300, 499, 500, 599};
  const bool on[] = {true, true, false, false, true, true, false, false};
  MachineSetup setup;
  setup.seed = 1;
  setup.untilMs = 10000;
  KeysScript keys;
  std::string error;
  // The answer comes after the last shot at 599 ms, so AskSkill is still waiting while both frames
  // are photographed.
  ASSERT_TRUE(ParseKeysFile("600 5\n", "blink", &keys, &error)) << error;
  setup.script = keys.keys;
  for (int ms : times) {
    // A picture already at this path could otherwise be taken for the new shot.
    std::filesystem::remove(file(ms));
    setup.shots.push_back({false, ms, file(ms)});
  }
  std::string why;
  ASSERT_TRUE(StartMachine(std::move(setup), &why)) << why;
  ResetGameState();
  EXPECT_EQ(AskSkill(), 5);
  FinishMachine(0);
  const Pixels square = TextsAlone({{280, 280, "\xFE", 7}});
  for (std::size_t i = 0; i < std::size(times); ++i) {
    SCOPED_TRACE(times[i]);
    const Pixels shot = ReadIndexedPng(file(times[i]));
    ASSERT_FALSE(shot.empty());
    // The area is 16 x 14, larger than the 8 x 8 glyph, so stray points beside the square are
    // counted too.
    const std::size_t lit = PointsOfColour(shot, 7, 280, 280, 295, 293).size();
    if (on[i]) {
      EXPECT_TRUE(SameColourMask(shot, square, 7, 280, 280, 295, 293));
      // Two empty masks would also match, so the lit shots must be shown to have points at all.
      EXPECT_GT(lit, 0u);
    } else {
      EXPECT_EQ(lit, 0u);
    }
  }
}

}  // namespace
