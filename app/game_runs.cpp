#include "app/game_runs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "app/keys_script.h"
#include "app/pictures_folder.h"
#include "app/recorded_data.h"
#include "app/settings_file.h"
#include "app/system_folders.h"
#include "app/user_folder.h"
#include "core/machine.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "edit/edit_screen.h"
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
// the command line's over them. Nothing is made yet: that waits until the
// whole command line has passed.
SettingsFile ReadSettings(const std::vector<std::string>& args, Options* options) {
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
  // The installed module, else the build tree's.
  const std::string program = ProgramFolder();
  if (!program.empty())
    for (const char* relative : {FLONKARD_MODULE_RELATIVE, FLONKARD_BUILD_MODULE_RELATIVE})
      video.moduleFolders.push_back((Utf8Path(program) / relative).lexically_normal().string());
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

// The game played through (or the editor used); the exit code of its end.
int PlayGame(const Options& options) {
  try {
    if (options.edit)
      RunEditScreen(options.iniArgument, [](std::string_view iniArgument) {
        try {
          RunGame(iniArgument);
        } catch (const ProgramEnd& end) {
          if (end.windowClosed) throw;
        }
      });
    else
      RunGame(options.iniArgument);
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return ExitDone;
}

// A recording watched with the replay player, which plays the game again
// from its start for every jump.
int WatchGame(const Options& options) {
  return WatchRecording(
      [&options] {
        ResetGameState();
        RunGame(options.iniArgument);
      },
      [] {
        return GameStanding{Level, Score};
      });
}

// A run of the game, made ready step by step before its machine starts.
struct GameRun {
  explicit GameRun(Options given) : options(std::move(given)) {}

  Options options;
  KeysScript script;
  std::string keysFile;    // --keys headless, --replay in a window
  std::string data;        // the data the run plays with, as a recording names it
  std::string userFolder;  // where the window game plays from, when not here
};

// Each step's refusal is the exit code to end with, its line said.
using Refusal = std::optional<int>;

Refusal KeysRefused(GameRun* run) {
  const Options& options = run->options;
  run->keysFile = options.headless ? options.keysFile : options.replayFile;
  std::string error;
  if (!run->keysFile.empty() && !LoadKeysScript(options.headless ? "--keys" : "--replay",
                                                run->keysFile, &run->script, &error))
    return CommandLineError(error);
  return std::nullopt;
}

// The files named on the command line are where the player meant them,
// even when the game goes on to play from the per-user folder: the window,
// a watched recording and a video may, a headless run never does. A
// recording names the data it was played with and the folder it was read
// in, and plays on no other data.
Refusal FilesRefused(GameRun* run) {
  Options& options = run->options;
  AnchorToCurrentFolder(&options.traceFile);
  AnchorToCurrentFolder(&options.recordFile);
  AnchorToCurrentFolder(&options.videoFile);
  for (ShotRequest& shot : options.shots) AnchorToCurrentFolder(&shot.path);
  std::string error;
  if (!RunFilesCanBeMade(options, &error)) return CommandLineError(error);
  const bool headlessOnly = options.headless && options.videoFile.empty();
  if (!headlessOnly) run->userFolder = EnterUserFolder(options.iniArgument);
  if (!run->userFolder.empty() && !options.videoFile.empty())
    std::fprintf(stderr, "flonkard: %s\n",
                 PlayingFromNotice(run->userFolder, HomeFolder()).c_str());
  std::error_code ignored;
  const std::string here =
      HomeShortened(std::filesystem::current_path(ignored).string(), HomeFolder());
  if (!RunDataLine(run->script.data, !options.recordFile.empty(), options.iniArgument,
                   run->keysFile, here, &run->data, &error)) {
    std::fprintf(stderr, "flonkard: %s\n", error.c_str());
    return ExitFailure;
  }
  return std::nullopt;
}

// The machine every run of the game has; its front end is the run's.
MachineSetup SetupOf(GameRun* run) {
  const Options& options = run->options;
  MachineSetup setup;
  setup.seed = RunSeed(options.seed, run->script);
  setup.script = std::move(run->script.keys);
  if (options.headless) setup.untilMs = options.untilMs.value_or(DefaultUntilMs(setup.script));
  setup.traceFile = options.traceFile;
  setup.recordFile = options.recordFile;
  setup.recordedData = run->data;
  setup.shots = options.shots;
  return setup;
}

Refusal MachineRefused(MachineSetup setup) {
  std::string error;
  if (!StartMachine(std::move(setup), &error)) return CommandLineError(error);
  return std::nullopt;
}

}  // namespace

int CommandLineError(const std::string& message) {
  std::fprintf(stderr, "flonkard: %s\n", message.c_str());
  return ExitBadCommandLine;
}

int RunHeadless(Options options) {
  GameRun run(std::move(options));
  if (const Refusal refused = KeysRefused(&run)) return *refused;
  if (const Refusal refused = FilesRefused(&run)) return *refused;
  if (const Refusal refused = MachineRefused(SetupOf(&run))) return *refused;
  return FinishMachine(PlayGame(run.options));
}

int RunVideo(Options options) {
  GameRun run(std::move(options));
  if (const Refusal refused = KeysRefused(&run)) return *refused;
  if (const Refusal refused = FilesRefused(&run)) return *refused;
  MachineSetup setup = SetupOf(&run);
  setup.leaveFiles = true;
  VideoEnd videoEnd;
  std::string error;
  setup.frontend = MakeVideo(run.options, setup.script, &videoEnd, &error);
  if (!setup.frontend) return CommandLineError(error);
  if (const Refusal refused = MachineRefused(std::move(setup))) return *refused;
  const int code = FinishMachine(PlayGame(run.options));
  if (!videoEnd.written) return ExitFailure;
  // A video that ends at the --until asked for is whole as asked.
  return code == ExitStopped && run.options.untilMs ? ExitDone : code;
}

int RunInWindow(const std::vector<std::string>& args, Options options) {
  GameRun run(std::move(options));
  if (const Refusal refused = KeysRefused(&run)) return *refused;
  SettingsFile settings = ReadSettings(args, &run.options);
  WindowSettings& window = run.options.window;
  // The replay player's videos are made from the recording where it was
  // named.
  window.recordingFile = run.options.replayFile;
  AnchorToCurrentFolder(&window.recordingFile);
  ChooseScreenshotFolder(&window.screenshotFolder);
  AnchorToCurrentFolder(&window.screenshotFolder);
  if (const Refusal refused = FilesRefused(&run)) return *refused;
  MachineSetup setup = SetupOf(&run);
  window.watching = !run.options.replayFile.empty();
  window.editing = run.options.edit;
  window.iniArgument = run.options.iniArgument;
  WindowEndState windowEnd;
  setup.frontend = WindowFrontend(run.options, &settings, &windowEnd, run.userFolder);
  if (const Refusal refused = MachineRefused(std::move(setup))) return *refused;
  std::vector<std::string> warnings;
  MakeSettingsFile(&settings, &warnings);
  SayWarnings(warnings);
  const int code = FinishMachine(window.watching ? WatchGame(run.options) : PlayGame(run.options));
  RememberWindow(settings, windowEnd);
  return code;
}
