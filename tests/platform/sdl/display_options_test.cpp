// The window's options on the command line, the loudness they set, and the
// screenshots' numbering.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/options.h"
#include "core/machine.h"
#include "platform/host/screenshot_file.h"
#include "platform/host/speaker_schedule.h"
#include "support/scratch.h"
#include "support/system_calls.h"

namespace {

// A row gives the arguments and what parsing them must yield. Rows with ok false carry zeros that
// are never compared, because the loop moves on once it has checked the error. The first row pins
// the defaults: a window of 0 by 0 and volume 70.
TEST(WindowOptions, ValuesAndTheirErrors) {
  const struct {
    std::vector<std::string> args;
    bool ok;
    int width, height, volume;
    bool squarePixels;
  } cases[] = {
      {{}, true, 0, 0, 70, false},
      {{"--window", "1280x960"}, true, 1280, 960, 70, false},
      {{"--window=800x600"}, true, 800, 600, 70, false},
      {{"--window", "1x1"}, true, 1, 1, 70, false},
      {{"--window", "16384x16384"}, true, 16384, 16384, 70, false},
      {{"--window", "16385x100"}, false, 0, 0, 0, false},
      {{"--window", "0x600"}, false, 0, 0, 0, false},
      {{"--window", "800"}, false, 0, 0, 0, false},
      {{"--window", "800x"}, false, 0, 0, 0, false},
      {{"--window", "x600"}, false, 0, 0, 0, false},
      {{"--window", "800X600"}, false, 0, 0, 0, false},
      {{"--window", "800x600x2"}, false, 0, 0, 0, false},
      {{"--window", "-800x600"}, false, 0, 0, 0, false},
      {{"--window", " 800x600"}, false, 0, 0, 0, false},
      {{"--window"}, false, 0, 0, 0, false},
      {{"--volume", "0"}, true, 0, 0, 0, false},
      {{"--volume", "100"}, true, 0, 0, 100, false},
      {{"--volume", "101"}, false, 0, 0, 0, false},
      {{"--volume", "-1"}, false, 0, 0, 0, false},
      {{"--volume", "loud"}, false, 0, 0, 0, false},
      {{"--volume", "50%"}, false, 0, 0, 0, false},
      {{"--aspect", "native"}, true, 0, 0, 70, true},
      {{"--aspect", "native", "--aspect", "4:3"}, true, 0, 0, 70, false},  // the last counts
      {{"--aspect", "4:3"}, true, 0, 0, 70, false},
      {{"--aspect", "16:9"}, false, 0, 0, 0, false},
      {{"--aspect", "Native"}, false, 0, 0, 0, false},
      {{"--aspect"}, false, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    Options o;
    std::string error;
    // The label joins the first and last argument, so the row that gives --aspect twice is
    // reported as "--aspect 4:3". The empty row has no front() to take and gets a name of its own.
    const std::string what = c.args.empty() ? "defaults" : c.args.front() + " " + c.args.back();
    ASSERT_EQ(ParseCommandLine(c.args, &o, &error), c.ok) << what;
    if (!c.ok) {
      // An error has to begin with the option it is about. The name is cut at '='; without one,
      // find gives npos and substr keeps the whole argument. rfind with position 0 can match only
      // at the start, so 0 means "begins with".
      EXPECT_EQ(error.rfind(c.args.front().substr(0, c.args.front().find('=')), 0), 0u) << error;
      continue;
    }
    EXPECT_EQ(o.window.width, c.width) << what;
    EXPECT_EQ(o.window.height, c.height) << what;
    EXPECT_EQ(o.window.volume, c.volume) << what;
    EXPECT_EQ(o.window.shape == PictureShape::SquarePixels, c.squarePixels) << what;
  }
}

TEST(WindowOptions, FlagsTakeNoValueAndAllShowInTheHelp) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--fullscreen", "--integer", "--pause-on-focus-loss"}, &o, &error));
  EXPECT_TRUE(o.window.fullScreen);
  EXPECT_TRUE(o.window.integerScale);
  EXPECT_TRUE(o.window.pauseOnFocusLoss);
  // A fresh Options, since the parse above has set all three flags in o.
  Options defaults;
  EXPECT_FALSE(defaults.window.fullScreen || defaults.window.integerScale ||
               defaults.window.pauseOnFocusLoss);
  EXPECT_FALSE(ParseCommandLine({"--fullscreen=yes"}, &o, &error));
  EXPECT_EQ(error.rfind("--fullscreen", 0), 0u) << error;

  const std::string help = HelpText();
  // The trailing space makes a pattern match the whole option with its operand, not a longer name
  // that begins the same way.
  for (const char* line : {"  --fullscreen ", "  --window WxH ", "  --aspect 4:3|native ",
                           "  --integer ", "  --volume N ", "  --pause-on-focus-loss "}) {
    const std::size_t at = help.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    const std::size_t end = help.find('\n', at);
    // The line must run more than 10 characters past the pattern: "  --integer " has 12, so its
    // line needs at least 23.
    EXPECT_GT(end - at, std::string(line).size() + 10) << line << " has no help";
  }
}

TEST(SpeakerAmplitude, ComfortableByDefaultAndNeverClipping) {
  // Decibels below a full scale of 1.0: -6 is an amplitude of about 0.50, -12 about 0.25 and -1
  // about 0.89. Volume 0 is checked as an amplitude, for its logarithm is minus infinity.
  auto dbfs = [](int volume) { return 20 * std::log10(SpeakerAmplitude(volume)); };
  EXPECT_EQ(SpeakerAmplitude(0), 0.0f);
  EXPECT_LE(dbfs(Options().window.volume), -6.0);
  EXPECT_GT(dbfs(Options().window.volume), -12.0);
  EXPECT_LT(dbfs(100), -1.0);  // headroom for the converter's rounding
  // Strictly rising, so no two steps of the volume sound equally loud, and volume 1 is already
  // above silence.
  for (int volume = 1; volume <= 100; ++volume) {
    EXPECT_GT(SpeakerAmplitude(volume), SpeakerAmplitude(volume - 1)) << volume;
  }
  // Volumes out of range are held to the nearest end.
  EXPECT_EQ(SpeakerAmplitude(-5), 0.0f);
  EXPECT_EQ(SpeakerAmplitude(150), SpeakerAmplitude(100));
}

// Runs in a scratch folder, as the game saves into the current one.
class InScratchFolder : public ::testing::Test {
 protected:
  static std::string Read(const std::string& path) { return ReadWholeFile(path); }
  // Declared before inside_, which is built from its folder. Members are destroyed in reverse, so
  // inside_ is gone before the folder's owner.
  ScratchFolder scratch_{"shots"};
  InFolder inside_{scratch_.Folder()};
};

TEST_F(InScratchFolder, ScreenshotsTakeTheFirstFreeNumberAndOverwriteNothing) {
  // Numbers are padded to four digits and simply grow longer past 9999.
  EXPECT_EQ(ScreenshotName(1), "flonkard-0001.png");
  EXPECT_EQ(ScreenshotName(10000), "flonkard-10000.png");
  std::vector<std::uint8_t> screen(ScreenWidth * ScreenHeight, 1);
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the first save looks for a free number.
  std::ofstream("flonkard-0002.png") << "the player's own file";
  std::string why;
  const auto save = [&](ScreenshotShape shape, const std::string& folder = "") {
    return SaveScreenshot(screen.data(), shape, folder, &why);
  };
  // Number 2 is taken, so three saves give 1, 3 and 4. Both shapes draw on the same sequence.
  EXPECT_EQ(save(ScreenshotShape::Exact), "flonkard-0001.png") << why;
  EXPECT_EQ(save(ScreenshotShape::Monitor), "flonkard-0003.png") << why;
  EXPECT_EQ(save(ScreenshotShape::Exact), "flonkard-0004.png") << why;
  EXPECT_EQ(Read("flonkard-0002.png"), "the player's own file");
  // A PNG file starts with the byte 0x89, and the letters follow at offsets 1 to 3.
  EXPECT_EQ(Read("flonkard-0001.png").substr(1, 3), "PNG");
  // The exact picture carries its 4:3 shape; the 4:3 one has square pixels.
  EXPECT_NE(Read("flonkard-0001.png").find("pHYs"), std::string::npos);
  EXPECT_EQ(Read("flonkard-0003.png").find("pHYs"), std::string::npos);
  // A folder of their own, made when missing, numbered on its own.
  EXPECT_EQ(save(ScreenshotShape::Monitor, "pictures/new"),
            (std::filesystem::path("pictures/new") / "flonkard-0001.png").string())
      << why;
  EXPECT_EQ(Read("pictures/new/flonkard-0001.png").substr(1, 3), "PNG");
}

// Every EGA column a different colour from its neighbours: in the 4:3
// picture each must come out as one run of 2 or 3 pixels, in order, none
// lost, every row three times, no colour but the screen's own.
TEST(MonitorPicture, EveryColumnTwoOrThreePixelsWideEveryRowThreeTimes) {
  std::vector<std::uint8_t> screen(ScreenWidth * ScreenHeight);
  for (int y = 0; y < ScreenHeight; ++y) {
    // Neighbours differ by one step in both directions, so a skipped or doubled column or row
    // shifts the sequence and shows.
    for (int x = 0; x < ScreenWidth; ++x) screen[y * ScreenWidth + x] = (x + y) % 16;
  }
  const std::vector<std::uint8_t> picture = MonitorPicture(screen.data());
  // An assertion, because the loops below index the picture by these dimensions.
  ASSERT_EQ(picture.size(), std::size_t{MonitorShotWidth} * MonitorShotHeight);
  EXPECT_EQ(MonitorShotWidth * 3, MonitorShotHeight * 4);
  for (int y = 0; y < MonitorShotHeight; ++y) {
    const int egaRow = y / 3;
    // column is the EGA column expected now and run its width so far. In row 4, egaRow is 1 and
    // the colours start 1 1 1 2 2: at x = 3 the 2 is not column 0's colour, the run of 3 is
    // accepted, column becomes 1, and (1 + 1) % 16 matches.
    int column = 0, run = 0;
    for (int x = 0; x < MonitorShotWidth; ++x) {
      const std::uint8_t colour = picture[std::size_t(y) * MonitorShotWidth + x];
      if (colour != (column + egaRow) % 16) {
        ASSERT_TRUE(run == 2 || run == 3) << "column " << column << " is " << run << " wide";
        ++column;
        run = 0;
      }
      ASSERT_EQ(colour, (column + egaRow) % 16) << "at " << x << "," << y;
      ++run;
    }
    // Ending on the last column shows that none was lost. Its run is ended by the edge and not by
    // a change of colour, so its width is checked here.
    ASSERT_EQ(column, ScreenWidth - 1) << "row " << y;
    ASSERT_TRUE(run == 2 || run == 3);
  }
}

TEST_F(InScratchFolder, AScreenshotThatCannotBeWrittenSaysWhy) {
  SKIP_ON_WINDOWS("a current folder that has been removed");
  // A current folder that has gone away refuses every new file, even root's.
  const std::filesystem::path gone = std::filesystem::absolute("gone");
  std::filesystem::create_directory(gone);
  // The path was made absolute first: once inside the folder, a relative "gone" would mean
  // gone/gone and the removal would miss.
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);
  std::vector<std::uint8_t> screen(ScreenWidth * ScreenHeight, 0);
  std::string why;
  // Failure is an empty name, with the reason left in why.
  EXPECT_EQ(SaveScreenshot(screen.data(), ScreenshotShape::Monitor, "", &why), "");
  EXPECT_FALSE(why.empty());
}

}  // namespace
