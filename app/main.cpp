// The program's entry: the command line, the machine, then the game.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/check_folder.h"
#include "app/keys_script.h"
#include "app/options.h"
#include "app/pictures_folder.h"
#include "app/program_start.h"
#include "app/recorded_data.h"
#include "app/settings_file.h"
#include "app/user_folder.h"
#include "core/machine.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "files/data_check.h"
#include "game/driver.h"
#include "platform/host/notices.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/program_end.h"
#include "platform/machine/runtime.h"
#include "platform/machine/utf8_path.h"
#include "platform/machine/watching.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/video/video_frontend.h"

namespace {

int CommandLineError(const std::string& message) {
  std::fprintf(stderr, "flonkard: %s\n", message.c_str());
  return ExitBadCommandLine;
}

// Where the window's screenshots go: the settings' folder, else the
// player's pictures folder.
void ChooseScreenshotFolder(std::string* folder) {
  if (folder->empty()) *folder = PicturesFolder();
}

void AnchorToCurrentFolder(std::string* path) {
  if (!path->empty()) *path = std::filesystem::absolute(Utf8Path(*path)).string();
}

void SayWarnings(const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
}

// The settings file under the command line: the file's settings first,
// the command line's over them. Headless runs have no window to set.
// Nothing is made yet: that waits until the whole command line has passed.
SettingsFile ReadSettings(const std::vector<std::string>& args, Options* options) {
  if (options->headless) return {};
  std::string path = options->configFile.empty() ? SettingsFilePath() : options->configFile;
  AnchorToCurrentFolder(&path);
  if (path.empty()) return {};
  std::vector<std::string> warnings;
  Options layered;
  SettingsFile file = LoadSettingsFile(path, &layered.window, &warnings);
  SayWarnings(warnings);
  std::string error;
  ParseCommandLine(args, &layered, &error);  // it passed once already
  *options = std::move(layered);
  return file;
}

// The video front end for --video: how long the run will be is known only
// from its keys, the last of which is usually close to its end.
std::unique_ptr<Frontend> MakeVideo(const Options& options, const std::vector<ScriptedKey>& keys,
                                    VideoEnd* end, std::string* why) {
  VideoSettings video;
  video.format.path = options.videoFile;
  video.format.container = options.videoContainer;
  video.format.width = options.videoWidth;
  video.format.height = options.videoHeight;
  video.volume = options.window.volume;
  video.mute = options.window.mute;
  video.fromMs = options.videoFromMs;
  video.expectedMs = keys.empty() ? 0 : keys.back().timeMs;
  if (options.untilMs) video.expectedMs = std::min(video.expectedMs, *options.untilMs);
  video.showProgress = isatty(STDERR_FILENO) != 0;
  std::unique_ptr<Frontend> frontend = MakeVideoFrontend(video, end, why);
  if (!frontend) *why = "--video: " + ShownText(options.videoFile) + ": " + *why;
  return frontend;
}

// The trace and the recording can be written where they were named, so
// that a run refused for them has made nothing (no per-user folder) yet.
// A file tried for this and not there before is removed again.
bool RunFilesCanBeMade(const Options& options, std::string* error) {
  const std::pair<const char*, const std::string&> files[] = {{"--trace", options.traceFile},
                                                              {"--record", options.recordFile},
                                                              {"--video", options.videoFile}};
  for (const auto& [option, name] : files) {
    if (name.empty()) continue;
    std::error_code ignored;
    const bool existed = std::filesystem::exists(Utf8Path(name), ignored);
    errno = 0;
    const bool opened = std::ofstream(Utf8Path(name), std::ios::app).is_open();
    const int why = errno;
    if (opened && !existed) std::filesystem::remove(Utf8Path(name), ignored);
    if (opened) continue;
    *error = std::string(option) + ": cannot create " + ShownText(name) + ": " +
             (why ? std::strerror(why) : "cannot be opened");
    return false;
  }
  return true;
}

void RememberWindow(const SettingsFile& settings, const WindowEndState& end) {
  std::string why;
  if (!RememberWindowInFile(settings, end, &why))
    std::fprintf(stderr, "flonkard: cannot remember the window's size: %s\n", why.c_str());
}

// The data check's lines, the folder it looked in among them; 0 when it
// has nothing to say.
int CheckData(const Options& options) {
  EnterUserFolderIfInstalled(options.iniArgument);
  std::vector<std::string> lines = CheckDataFiles(options.iniArgument);
  std::error_code ignored;
  for (std::string& line : WhereLookedLines(lines, options.iniArgument,
                                            std::filesystem::current_path(ignored).string()))
    lines.push_back(std::move(line));
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return lines.empty() ? ExitDone : ExitFailure;
}

// The window, which keeps the options screen's changes in the settings
// file as they are made (a file that cannot take them is said once), and
// whose first notice says where the game plays from.
std::unique_ptr<Frontend> WindowFrontend(const Options& options, SettingsFile* settings,
                                         WindowEndState* end, const std::string& userFolder) {
  auto keep = [settings, told = false](const WindowSettings& before,
                                       const WindowSettings& after) mutable {
    std::string why;
    if (!WriteChangedSettings(settings, before, after, &why) && !told) {
      told = true;
      std::fprintf(stderr, "flonkard: the options are not kept: %s\n", why.c_str());
    }
  };
  return MakeWindowFrontend(options.window, end,
                            userFolder.empty() ? "" : PlayingFromNotice(userFolder, HomeFolder()),
                            keep);
}

// The game played, or a recording watched with the replay player; the
// exit code.
int PlayOrWatch(const Options& options) {
  if (options.window.watching) {
    return WatchRecording(
        [&options] {
          ResetGameState();
          RunGame(options.iniArgument);
        },
        [] {
          return GameStanding{Level, Score};
        });
  }
  try {
    RunGame(options.iniArgument);
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = StartProgram(argc, argv);
  Options options;
  std::string error;
  if (!ParseCommandLine(args, &options, &error)) return CommandLineError(error);
  if (options.showHelp) {
    std::fputs(HelpText().c_str(), stdout);
    return ExitDone;
  }
  if (options.showVersion) {
    std::printf("flonkard %s\n", FLONKARD_VERSION);
    return ExitDone;
  }
  if (options.checkData) return CheckData(options);
  KeysScript script;
  const std::string& keysFile = options.headless ? options.keysFile : options.replayFile;
  if (!keysFile.empty() &&
      !LoadKeysScript(options.headless ? "--keys" : "--replay", keysFile, &script, &error))
    return CommandLineError(error);
  SettingsFile settings = ReadSettings(args, &options);

  // The files named on the command line are where the player meant them,
  // even when an installed game goes on to play from a folder of its own.
  AnchorToCurrentFolder(&options.traceFile);
  AnchorToCurrentFolder(&options.recordFile);
  AnchorToCurrentFolder(&options.videoFile);
  // The replay player's videos are made from the recording where it was named.
  options.window.recordingFile = options.replayFile;
  AnchorToCurrentFolder(&options.window.recordingFile);
  for (ShotRequest& shot : options.shots) AnchorToCurrentFolder(&shot.path);
  ChooseScreenshotFolder(&options.window.screenshotFolder);
  AnchorToCurrentFolder(&options.window.screenshotFolder);
  if (!RunFilesCanBeMade(options, &error)) return CommandLineError(error);
  // The window game plays from the per-user folder wherever the program
  // lives; headless runs and videos only when it is installed.
  const bool inWindow = !options.headless && options.videoFile.empty();
  const std::string userFolder = EnterUserFolderIfInstalled(options.iniArgument, inWindow);

  // A recording names the data it was played with, and plays on no other.
  std::string data;
  if (!RunDataLine(script.data, !options.recordFile.empty(), options.iniArgument, keysFile, &data,
                   &error)) {
    std::fprintf(stderr, "flonkard: %s\n", error.c_str());
    return ExitFailure;
  }

  MachineSetup setup;
  setup.seed = RunSeed(options.seed, script);
  setup.script = std::move(script.keys);
  if (options.headless) setup.untilMs = options.untilMs.value_or(DefaultUntilMs(setup.script));
  setup.traceFile = options.traceFile;
  setup.recordFile = options.recordFile;
  setup.recordedData = data;
  setup.leaveFiles = !options.videoFile.empty();
  setup.shots = options.shots;
  WindowEndState windowEnd;
  // A recording in the window is watched with the replay player.
  options.window.watching =
      !options.headless && !options.replayFile.empty() && options.videoFile.empty();
  options.window.iniArgument = options.iniArgument;
  VideoEnd videoEnd;
  if (!options.headless)
    setup.frontend = WindowFrontend(options, &settings, &windowEnd, userFolder);
  if (!options.videoFile.empty()) {
    setup.frontend = MakeVideo(options, setup.script, &videoEnd, &error);
    if (!setup.frontend) return CommandLineError(error);
  }
  if (!StartMachine(std::move(setup), &error)) return CommandLineError(error);
  std::vector<std::string> warnings;
  MakeSettingsFile(&settings, &warnings);
  SayWarnings(warnings);

  int code = PlayOrWatch(options);
  code = FinishMachine(code);
  RememberWindow(settings, windowEnd);
  if (!options.videoFile.empty() && !videoEnd.written) return ExitFailure;
  return code;
}
