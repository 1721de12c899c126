#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/host/pad_actions.h"
#include "platform/machine/folders.h"
#include "platform/sdl/controller_map.h"
#include "platform/sdl/key_remap.h"
#include "support/scratch.h"
#include "support/system_calls.h"

namespace {

using namespace std::string_literals;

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

// Any key can do what the window's own keys do, or nothing; the = key
// cannot end the game.
TEST(SettingsFile, KeysBindTheWindowsOwnCommands) {
  std::vector<std::string> warnings;
  const WindowSettings s = Applied(
      "key P = pause\n"
      "key M = mute\n"
      "key S = screenshot\n"
      "key Tab = full screen\n"
      "key - = softer\n"
      "key Keypad + = louder\n"
      "key F11 = nothing\n"
      "key Q = BREAK\n"
      "key D = digit up\n",
      &warnings);
  const struct {
    const char* key;
    FrontendCommand command;
  } bound[] = {
      {"P", FrontendCommand::TogglePause}, {"M", FrontendCommand::ToggleMute},
      {"S", FrontendCommand::SaveScreen},  {"Tab", FrontendCommand::ToggleFullScreen},
      {"-", FrontendCommand::Softer},      {"Keypad +", FrontendCommand::Louder},
      {"F11", FrontendCommand::Nothing},
  };
  ASSERT_EQ(s.keys.size(), std::size(bound));
  for (std::size_t i = 0; i < std::size(bound); ++i) {
    EXPECT_EQ(ScancodeName(s.keys[i].scancode), bound[i].key);
    EXPECT_EQ(s.keys[i].command, bound[i].command) << bound[i].key;
    // Written back as it was read.
    KeyBinding again{s.keys[i].scancode, {}};
    std::string why;
    EXPECT_TRUE(ParseKeyAction(KeyActionText(s.keys[i]), &again, &why)) << why;
    EXPECT_EQ(again.command, s.keys[i].command) << bound[i].key;
  }
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].rfind("my.conf:8: expected a key", 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[1].rfind("my.conf:9: expected a key", 0), 0u) << warnings[1];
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

WindowEndState FullScreenEnd() {
  WindowEndState end;
  end.known = true;
  end.fullScreen = true;
  return end;
}

// Read without being made; made once the run has started; read on the
// next run, the window written back into it; a file the player named that
// is no plain file is left alone. In a new folder, and in one deeper than
// Windows' old limit of 260 characters for a full path.
TEST(SettingsFile, MadeOnTheFirstRunAndWrittenBackAtTheEnd) {
  ScratchFolder scratch("conf");
  std::string deep = "deep";
  while (std::filesystem::absolute(scratch.Folder() / deep).wstring().size() <= 280)
    deep += "/twenty-characters-on";
  std::vector<std::string> warnings;
  WindowSettings next;
  for (const std::string& folder : {std::string("new/folder"), deep}) {
    SCOPED_TRACE(folder);
    const std::string path = scratch.Path(folder + "/flonkard.conf");
    WindowSettings settings;
    SettingsFile file = LoadSettingsFile(path, &settings, &warnings);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path(folder.substr(0, folder.find('/')))));
    MakeSettingsFile(&file, &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(ReadWholeFile(path), DefaultSettingsText());

    std::string why;
    ASSERT_TRUE(RememberWindowInFile(file, FullScreenEnd(), &why)) << why;
    file = LoadSettingsFile(path, &next, &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(next.fullScreen);
    EXPECT_EQ(ReadWholeFile(path).find("# Start in full screen"),
              DefaultSettingsText().find("# Start in full screen"));
    std::vector<std::string> names;
    ASSERT_TRUE(FilesInFolder(scratch.Path(folder), &names, &why)) << why;
    EXPECT_EQ(names, std::vector<std::string>{"flonkard.conf"});
  }

  std::string why;
  SettingsFile file = LoadSettingsFile(NullDevice(), &next, &warnings);
  MakeSettingsFile(&file, &warnings);
  ASSERT_TRUE(RememberWindowInFile(file, FullScreenEnd(), &why));
  EXPECT_FALSE(std::filesystem::is_regular_file(NullDevice()));
  // A device is no settings file: said once, at the start.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(" is no regular file: nothing is read from it"), std::string::npos);
}

// Something at the settings file's place that is no file (a FIFO, a
// folder) is neither waited on nor replaced: said once at the start, the
// window's end passed over, the options screen's changes not kept.
TEST(SettingsFile, AFifoIsNeitherReadNorReplaced) {
  SKIP_ON_WINDOWS("a FIFO");
  ScratchFolder scratch("conf");
  const std::string fifo = scratch.Path("flonkard.conf");
  ASSERT_TRUE(MakeFifo(fifo));
  const std::string folder = scratch.Path("folder.conf");
  std::filesystem::create_directory(folder);
  for (const std::string& path : {fifo, folder}) {
    SCOPED_TRACE(path);
    std::vector<std::string> warnings;
    WindowSettings settings;
    SettingsFile file = LoadSettingsFile(path, &settings, &warnings);
    MakeSettingsFile(&file, &warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is no regular file: nothing is read from it, and the options "
                               "screen's changes are not kept"),
              std::string::npos)
        << warnings[0];
    std::string why;
    EXPECT_TRUE(RememberWindowInFile(file, FullScreenEnd(), &why)) << why;
    WindowSettings changed = settings;
    changed.volume = settings.volume == 40 ? 50 : 40;
    EXPECT_FALSE(WriteChangedSettings(&file, settings, changed, &why));
    EXPECT_NE(why.find("is no regular file"), std::string::npos) << why;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// A file larger than the game reads is said at the start and never written
// into: a 5 MB one keeps its end, whose volume line is not used; a sparse
// 1 GB one is not turned into 4 MiB of NULs.
TEST(SettingsFile, AFileTooLargeIsSaidAndNeverWritten) {
  ScratchFolder scratch("conf");
  const std::string path = scratch.Path("flonkard.conf");
  std::string text = "mute = on\n";
  while (text.size() < 5110000) text += "# " + std::string(70, 'x') + "\n";
  text += "volume = 20\n";
  const std::string sparse = scratch.Path("sparse.conf");
  scratch.Write("sparse.conf", "full screen = on\n");
  std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30);
  for (const std::string& name : {path, sparse}) {
    SCOPED_TRACE(name);
    if (name == path) scratch.Write("flonkard.conf", text);
    std::vector<std::string> warnings;
    WindowSettings settings;
    SettingsFile file = LoadSettingsFile(name, &settings, &warnings);
    MakeSettingsFile(&file, &warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], name +
                               ":0: larger than 4 MiB: only its first 4 MiB are read, and the "
                               "game never writes into it");
    EXPECT_EQ(settings.volume, DefaultVolume);
    EXPECT_TRUE(name == path ? settings.mute : settings.fullScreen);
    WindowEndState end;
    end.known = true;
    std::string why;
    EXPECT_FALSE(RememberWindowInFile(file, end, &why));
    EXPECT_EQ(why, name + " is larger than 4 MiB, so the game does not write into it");
  }
  EXPECT_EQ(ReadWholeFile(path), text);
  EXPECT_EQ(std::filesystem::file_size(sparse), std::uintmax_t{1} << 30);
}

// The window is remembered only in the file as it was read: one the player
// changed during the game, or removed, is left as it is now.
TEST(SettingsFile, AFileChangedDuringTheGameIsLeftAsItIs) {
  ScratchFolder scratch("conf");
  const std::string path = scratch.Path("flonkard.conf");
  scratch.Write("flonkard.conf", "volume = 20\n");
  std::vector<std::string> warnings;
  WindowSettings settings;
  const SettingsFile file = LoadSettingsFile(path, &settings, &warnings);
  scratch.Write("flonkard.conf", "volume = 30\n");
  std::string why;
  EXPECT_FALSE(RememberWindowInFile(file, FullScreenEnd(), &why));
  EXPECT_EQ(why, path + " changed since the game started, so it is left as it is");
  EXPECT_EQ(ReadWholeFile(path), "volume = 30\n");
  std::filesystem::remove(path);
  EXPECT_TRUE(RememberWindowInFile(file, FullScreenEnd(), &why)) << why;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A warning shows the file's text as one clean, short line: escapes for
// control bytes, a NUL and bytes that are not UTF-8; a huge key cut.
TEST(SettingsFile, WarningsShowTheFilesTextCleanly) {
  std::vector<std::string> warnings;
  Applied(
      "\x1b[2J\x1b[31mEVIL = 1\n"
      "volume\0junk = 5\n"
      "k\xc3\xa9y \xff\xfe = 1\n"s +
          std::string(1000000, 'k') + " = 1\n",
      &warnings);
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0], "my.conf:1: no setting is called \"\\x1b[2j\\x1b[31mevil\"");
  EXPECT_EQ(warnings[1], "my.conf:2: no setting is called \"volume\\x00junk\"");
  EXPECT_EQ(warnings[2], "my.conf:3: no setting is called \"k\xc3\xa9y \\xff\\xfe\"");
  EXPECT_EQ(warnings[3], "my.conf:4: no setting is called \"" + std::string(60, 'k') + "...\"");
}

// The key "=" is bound by its own name, or as Equals; a NUL ends no name.
TEST(SettingsFile, TheEqualsKeyCanBeBound) {
  std::vector<std::string> warnings;
  const WindowSettings s =
      Applied("key = = UP\nkey==DOWN\nkey Equals = LEFT\nkey W\0junk = UP\n"s, &warnings);
  ASSERT_EQ(s.keys.size(), 3u);
  for (const KeyBinding& binding : s.keys) EXPECT_EQ(ScancodeName(binding.scancode), "=");
  EXPECT_EQ(s.keys[0].press.bytes[1], 72);
  EXPECT_EQ(s.keys[1].press.bytes[1], 80);
  EXPECT_EQ(s.keys[2].press.bytes[1], 75);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "my.conf:4: no key is called \"W\\x00junk\"");
}

}  // namespace

namespace {

// The options screen's changes go into the file: the line of each changed
// setting that counts (or a new one), the key bindings anew at the end;
// comments, lines the game does not know and unchanged lines as they were.
TEST(SettingsFile, ChangesKeepTheFilesOwnLines) {
  const std::string text =
      "# my notes\n"
      "volume = 20\n"
      "volume = 50\n"
      "some future setting = 7\n"
      "key NoSuchKey = UP\n"
      "key W = UP\n"
      "  # indented note\n"
      "mute = off\n";
  std::vector<std::string> warnings;
  const WindowSettings before = Applied(text, &warnings);
  WindowSettings after = before;
  after.volume = 80;
  after.fullScreen = true;
  after.keys.clear();
  after.keys.push_back({*ScancodeFromName("P"), {}, FrontendCommand::TogglePause});
  after.controller.buttons[PadX] = {PadActionKind::Command, {}, FrontendCommand::OpenOptions};
  EXPECT_EQ(ChangedSettingsText(text, before, after),
            "# my notes\n"
            "volume = 20\n"
            "volume = 80\n"
            "some future setting = 7\n"
            "key NoSuchKey = UP\n"
            "  # indented note\n"
            "mute = off\n"
            "key P = pause\n"
            "full screen = on\n"
            "controller x = options\n");
  // Nothing changed, nothing written differently.
  EXPECT_EQ(ChangedSettingsText(text, before, before), text);
  // What is written reads back as the settings it was made from.
  WindowSettings again;
  ApplySettingsText(ChangedSettingsText(text, before, after), "my.conf", &again, &warnings);
  EXPECT_EQ(again.volume, 80);
  EXPECT_TRUE(again.fullScreen);
  ASSERT_EQ(again.keys.size(), 1u);
  EXPECT_EQ(again.keys[0].command, FrontendCommand::TogglePause);
}

}  // namespace
