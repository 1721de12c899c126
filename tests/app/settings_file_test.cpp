#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/scratch.h"
#include "support/system_calls.h"

namespace {

WindowSettings Applied(std::string_view text, std::vector<std::string>* warnings) {
  WindowSettings settings;
  ApplySettingsText(text, "my.conf", &settings, warnings);
  return settings;
}

// The file the first run writes reads back as the defaults, without a
// warning, and names every setting.
TEST(SettingsFile, TheFirstRunsFileIsTheDefaultsWithEverySetting) {
  const std::string text = DefaultSettingsText();
  std::vector<std::string> warnings;
  const WindowSettings read = Applied(text, &warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  const WindowSettings defaults;
  EXPECT_EQ(read.fullScreen, defaults.fullScreen);
  EXPECT_EQ(read.width, 0);
  EXPECT_EQ(read.volume, DefaultVolume);
  EXPECT_TRUE(read.speakerFilter);
  EXPECT_EQ(read.screenshotShape, ScreenshotShape::Monitor);
  EXPECT_TRUE(read.keys.empty());
  for (int button = 0; button < PadButtonCount; ++button) {
    EXPECT_EQ(PadActionText(read.controller.buttons[button]),
              PadActionText(defaults.controller.buttons[button]))
        << PadButtonName(button);
  }
  // Each setting explained by a comment just above it.
  for (const char* key :
       {"full screen =", "window size =", "aspect =", "integer scaling =", "volume =", "mute =",
        "pause on focus loss =", "speaker filter =", "screenshot shape =", "screenshot folder =",
        "controller =", "controller dead zone =", "controller repeat delay =",
        "controller repeat rate =", "controller a =", "# key W = UP"}) {
    const std::size_t at = text.find(std::string("\n") + key);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_EQ(text.substr(text.rfind('\n', at - 1) + 1, 2), "# ") << key;
  }
  EXPECT_NE(text.find("\ncontroller dpup = UP\n"), std::string::npos);
}

TEST(SettingsFile, ReadsEverySettingAndTheLastLineOfAKeyCounts) {
  std::vector<std::string> warnings;
  const WindowSettings s = Applied(
      "full screen = on\n"
      "  Window   Size=1280x960  \r\n"
      "aspect = native\n"
      "integer scaling = yes\n"
      "volume = 30\n"
      "volume = 40\n"
      "mute = true\n"
      "pause on focus loss = 1\n"
      "speaker filter = off\n"
      "screenshot shape = exact\n"
      "screenshot folder = shots\n"
      "controller = off\n"
      "controller dead zone = 10\n"
      "controller repeat delay = 250\n"
      "controller repeat rate = 0\n"
      "controller a = digit\n"
      "controller leftshoulder = screenshot\n"
      "key W = UP\n"
      "key Keypad 5 = code:0\n"
      "key w = DOWN\n",
      &warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_TRUE(s.fullScreen);
  EXPECT_EQ(s.width, 1280);
  EXPECT_EQ(s.height, 960);
  EXPECT_EQ(s.shape, PictureShape::SquarePixels);
  EXPECT_TRUE(s.integerScale);
  EXPECT_EQ(s.volume, 40);
  EXPECT_TRUE(s.mute);
  EXPECT_TRUE(s.pauseOnFocusLoss);
  EXPECT_FALSE(s.speakerFilter);
  EXPECT_EQ(s.screenshotShape, ScreenshotShape::Exact);
  EXPECT_EQ(s.screenshotFolder, "shots");
  EXPECT_FALSE(s.controller.enabled);
  EXPECT_EQ(s.controller.deadZonePercent, 10);
  EXPECT_EQ(s.controller.repeatDelayMs, 250);
  EXPECT_EQ(s.controller.repeatPerSecond, 0);
  EXPECT_EQ(PadActionText(s.controller.buttons[*PadButtonFromName("a")]), "digit");
  EXPECT_EQ(PadActionText(s.controller.buttons[*PadButtonFromName("leftshoulder")]), "screenshot");
  ASSERT_EQ(s.keys.size(), 3u);
  EXPECT_EQ(s.keys[0].scancode, s.keys[2].scancode);  // names in any case
  EXPECT_EQ(s.keys[0].press.length, 2);
  EXPECT_EQ(s.keys[0].press.bytes[1], 72);
  EXPECT_EQ(s.keys[2].press.bytes[1], 80);
  EXPECT_EQ(ScancodeName(s.keys[1].scancode), "Keypad 5");
}

// One warning naming the file and line for each bad line; the good lines
// around them still count.
TEST(SettingsFile, ABadLineWarnsOnceAndTheRestIsUsed) {
  std::vector<std::string> warnings;
  const WindowSettings s = Applied(
      "# a comment\n"
      "volume = 20\n"
      "volume = loud\n"
      "just words\n"
      "colour = red\n"
      "window size = 10x\n"
      "controller q = ESC\n"
      "controller b = jump\n"
      "key NoSuchKey = UP\n"
      "key Q = BREAK\n"
      "full screen = maybe\n"
      "\n"
      "mute = on\n",
      &warnings);
  const std::vector<std::string> expected = {
      "my.conf:3: expected a number 0..100",
      "my.conf:4: expected key = value",
      "my.conf:5: no setting is called \"colour\"",
      "my.conf:6: expected WIDTHxHEIGHT, e.g. 1280x960, or auto",
      "my.conf:7: no setting is called \"controller q\"",
      "my.conf:8: expected a key",
      "my.conf:9: no key is called \"NoSuchKey\"",
      "my.conf:10: expected a key",
      "my.conf:11: expected on or off"};
  ASSERT_EQ(warnings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(warnings[i].rfind(expected[i], 0), 0u) << warnings[i];
  }
  EXPECT_EQ(s.volume, 20);
  EXPECT_TRUE(s.mute);
  EXPECT_FALSE(s.fullScreen);
  EXPECT_EQ(s.width, 0);
}

TEST(SettingsFile, RemembersTheWindowAndLeavesEveryOtherLine) {
  const std::string text =
      "# mine\n"
      "volume = 20\n"
      "full screen = off\n"
      "window size = auto\n"
      "full screen = off\n"
      "mute = on";
  WindowEndState end;
  end.known = true;
  end.fullScreen = true;
  end.width = 1000;
  end.height = 750;
  EXPECT_EQ(RememberedText(text, end),
            "# mine\nvolume = 20\nfull screen = off\nwindow size = auto\n"
            "full screen = on\nmute = on\n");
  end.resized = true;
  EXPECT_EQ(RememberedText(text, end),
            "# mine\nvolume = 20\nfull screen = off\nwindow size = 1000x750\n"
            "full screen = on\nmute = on\n");
  // A file without the lines gets them at its end.
  EXPECT_EQ(RememberedText("volume = 5\n", end),
            "volume = 5\nfull screen = on\nwindow size = 1000x750\n");
}

TEST(SettingsFile, PathFollowsXdgConfigHomeThenHome) {
  SKIP_ON_WINDOWS("the XDG folders; the settings are in the roaming application data");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "";
  SetEnvironment("XDG_CONFIG_HOME", "/elsewhere/config");
  EXPECT_EQ(SettingsFilePath(), "/elsewhere/config/flonkard/flonkard.conf");
  SetEnvironment("XDG_CONFIG_HOME", "relative/is/ignored");
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(SettingsFilePath(), std::string(home) + "/.config/flonkard/flonkard.conf");
  }
  SetEnvironment("XDG_CONFIG_HOME", oldConfig ? savedConfig.c_str() : nullptr);
}

// Made on the first run, read on the next, the window written back into
// it; a file the player named that is no plain file is left alone.
TEST(SettingsFile, MadeOnTheFirstRunAndWrittenBackAtTheEnd) {
  ScratchFolder scratch("conf");
  const std::string path = scratch.Path("new/folder/flonkard.conf");
  std::vector<std::string> warnings;
  WindowSettings settings;
  LoadSettingsFile(path, &settings, &warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(ReadWholeFile(path), DefaultSettingsText());

  WindowEndState end;
  end.known = true;
  end.fullScreen = true;
  std::string why;
  ASSERT_TRUE(RememberWindowInFile(path, end, &why)) << why;
  WindowSettings next;
  LoadSettingsFile(path, &next, &warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(next.fullScreen);
  EXPECT_EQ(ReadWholeFile(path).find("# Start in full screen"),
            DefaultSettingsText().find("# Start in full screen"));
  EXPECT_FALSE(std::filesystem::exists(path + ".new-" + std::to_string(::getpid())));

  ASSERT_TRUE(RememberWindowInFile(NullDevice(), end, &why));
  EXPECT_FALSE(std::filesystem::is_regular_file(NullDevice()));
}

// Something at the settings file's place that is no file is neither waited
// on nor replaced.
TEST(SettingsFile, AFifoIsNeitherReadNorReplaced) {
  SKIP_ON_WINDOWS("a FIFO");
  ScratchFolder scratch("conf");
  const std::string path = scratch.Path("flonkard.conf");
  ASSERT_TRUE(MakeFifo(path));
  std::vector<std::string> warnings;
  WindowSettings settings;
  LoadSettingsFile(path, &settings, &warnings);
  EXPECT_TRUE(warnings.empty());
  WindowEndState end;
  end.known = true;
  end.fullScreen = true;
  std::string why;
  EXPECT_TRUE(RememberWindowInFile(path, end, &why)) << why;
  EXPECT_TRUE(std::filesystem::is_fifo(path));
}

}  // namespace
