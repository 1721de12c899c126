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

#include "app/edit_data.h"
#include "app/game_run.h"
#include "app/pictures_folder.h"
#include "app/recorded_data.h"
#include "app/score_run.h"
#include "app/settings_file.h"
#include "app/system_folders.h"
#include "app/user_folder.h"
#include "core/machine.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "files/ini_file.h"
#include "game/driver.h"
#include "platform/host/notices.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/output_file.h"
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

// A Windows name in its long form (\\?\C:\...) is whole as it stands: made
// absolute it would be read as a name in the current drive's root.
void AnchorToCurrentFolder(std::string* path) {
  if (path->empty() || path->starts_with("\\\\?\\")) return;
  *path = std::filesystem::absolute(Utf8Path(*path)).string();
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

// Where the modules loaded on demand are: the installed program's, else
// the build tree's.
std::vector<std::string> ModuleFolders() {
  std::vector<std::string> folders;
  const std::string program = ProgramFolder();
  if (!program.empty())
    for (const char* relative : {FLONKARD_MODULE_RELATIVE, FLONKARD_BUILD_MODULE_RELATIVE})
      folders.push_back((Utf8Path(program) / relative).lexically_normal().string());
  return folders;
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
  video.moduleFolders = ModuleFolders();
  std::unique_ptr<Frontend> frontend = MakeVideoFrontend(video, end, why);
  if (!frontend) *why = "--video: " + ShownText(options.videoFile) + ": " + *why;
  return frontend;
}

// The trace and the recording can be written where they were named, so
// that a run refused for them has made nothing (no per-user folder) yet.
// A file tried for this and not there before is removed again; a FIFO or
// a device is held open from here to the run's end, since closing it again
// would end its reader's stream.
bool RunFilesCanBeMade(GameRun* run, std::string* error) {
  const Options& options = run->options;
  const std::pair<const char*, const std::string&> files[] = {{"--trace", options.traceFile},
                                                              {"--record", options.recordFile},
                                                              {"--video", options.videoFile}};
  for (const auto& [option, name] : files) {
    if (name.empty()) continue;
    std::error_code ignored;
    const bool existed = std::filesystem::exists(Utf8Path(name), ignored);
    if (existed && !std::filesystem::is_regular_file(Utf8Path(name), ignored)) {
      // A FIFO or a device is written as it is; a video must be a file, to
      // take its name whole.
      if (std::string(option) == "--video") {
        *error = std::string(option) + ": cannot write " + ShownText(name) + ": not a regular file";
        return false;
      }
      std::FILE* held = OpenOutputFile(name);
      if (held) {
        run->heldOutputs.emplace_back(held, &std::fclose);
        continue;
      }
      // Opening a FIFO that no program reads fails so.
      *error = std::string(option) + ": cannot create " + ShownText(name) + ": " +
               (errno == ENXIO ? "no program reads it" : std::strerror(errno));
      return false;
    }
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
                                         WindowEndState* end, const std::string& userFolder,
                                         SessionMode& scores) {
  auto keep = [settings, told = false](const WindowSettings& before,
                                       const WindowSettings& after) mutable -> std::string {
    std::string why;
    if (WriteChangedSettings(settings, before, after, &why)) return {};
    // A settings file that is no file was said at the start.
    if (!told && !settings->notRegular)
      std::fprintf(stderr, "flonkard: the options are not kept: %s\n", why.c_str());
    told = true;
    return OptionsNotKeptNotice();
  };
  return MakeWindowFrontend(options.window, end,
                            userFolder.empty() ? "" : PlayingFromNotice(userFolder, HomeFolder()),
                            keep, &scores);
}

// Whether the run plays where the per-user folder may be its folder: the
// window, a watched recording and a video may, a headless run never does.
bool MayPlayFromUserFolder(const Options& options) {
  return !options.headless || !options.videoFile.empty();
}

// An output and an input of the run that are one file: the same file, or,
// for a file of the per-user folder (which filling it may make first), the
// same name.
bool SameFile(const std::string& output, const std::string& input, bool byName) {
  std::error_code ignored;
  if (std::filesystem::equivalent(Utf8Path(output), Utf8Path(input), ignored)) return true;
  if (!byName) return false;
  const std::filesystem::path one = std::filesystem::weakly_canonical(Utf8Path(output), ignored);
  if (ignored) return false;
  return one == std::filesystem::weakly_canonical(Utf8Path(input), ignored) && !ignored;
}

// No output of the run may be a file that it reads: a trace written over
// the recording being played, or over the initialisation file, would
// destroy it. Refused before anything is opened; an output not there yet
// is none of them, but in the per-user folder, which the run fills first.
Refusal OutputsRefused(const GameRun& run) {
  const Options& options = run.options;
  std::vector<std::pair<std::string, std::string>> outputs = {{"--trace", options.traceFile},
                                                              {"--record", options.recordFile},
                                                              {"--video", options.videoFile}};
  for (const ShotRequest& shot : options.shots) outputs.emplace_back("--shot", shot.path);
  const std::string settings = options.configFile.empty() ? SettingsFilePath() : options.configFile;
  struct Input {
    const char* what;
    std::string path;
    bool byName = false;
  };
  std::vector<Input> inputs = {{"the keys file", run.keysFile},
                               {"the settings file", options.headless ? std::string() : settings}};
  // The files the initialisation file names are read too (and the high
  // scores written back), as the game will find them in its folder.
  const std::string ini =
      options.iniArgument.empty() ? std::string(DefaultIniFile) : options.iniArgument;
  auto dataFiles = [&](const std::string& folder) {
    ReadIniSettings(options.iniArgument);
    const std::pair<const char*, std::string> named[] = {
        {"the initialisation file", ini},
        {"the board file", BoardFileName},
        {"the figures file", FiguresFileName},
        {"the high-score file", HighScoreFileName}};
    ResetGameState();
    for (const auto& [what, name] : named)
      inputs.push_back(folder.empty()
                           ? Input{what, name}
                           : Input{what, (Utf8Path(folder) / Utf8Path(name)).string(), true});
  };
  if (!MayPlayFromUserFolder(options) || !LookIntoUserFolder(options.iniArgument, dataFiles))
    dataFiles("");
  for (const auto& [option, output] : outputs) {
    for (const Input& input : inputs) {
      if (output.empty() || input.path.empty() || !SameFile(output, input.path, input.byName))
        continue;
      return CommandLineError(option + ": " + ShownText(output) + " is " + input.what +
                              " this run reads");
    }
  }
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
  if (!RunFilesCanBeMade(run, &error)) return CommandLineError(error);
  if (MayPlayFromUserFolder(options)) {
    // A recording that would be refused for the data it finds there is
    // refused before the folder is made or filled.
    Refusal refused;
    LookIntoUserFolder(options.iniArgument, [&](const std::string& folder) {
      refused = DataRefused(run, HomeShortened(folder, HomeFolder()));
    });
    if (refused) return refused;
    run->userFolder = EnterUserFolder(options.iniArgument);
  }
  if (!run->userFolder.empty() && !options.videoFile.empty())
    std::fprintf(stderr, "flonkard: %s\n",
                 PlayingFromNotice(run->userFolder, HomeFolder()).c_str());
  std::error_code ignored;
  const std::string here =
      HomeShortened(std::filesystem::current_path(ignored).string(), HomeFolder());
  return DataRefused(run, here);
}

}  // namespace

int RunHeadless(Options options) {
  GameRun run(std::move(options));
  run.program = ProgramOf(run.options);
  if (const Refusal refused = KeysRefused(&run)) return *refused;
  if (const Refusal refused = OutputsRefused(run)) return *refused;
  if (const Refusal refused = FilesRefused(&run)) return *refused;
  if (const Refusal refused = MachineRefused(SetupOf(&run))) return *refused;
  return PlayThrough(run);
}

int RunVideo(Options options) {
  GameRun run(std::move(options));
  run.program = ProgramOf(run.options);
  if (const Refusal refused = KeysRefused(&run)) return *refused;
  if (const Refusal refused = OutputsRefused(run)) return *refused;
  // The video's part must start before the run stops: a start past it
  // would play the whole run for nothing.
  const std::int64_t stop = run.options.untilMs.value_or(DefaultUntilMs(run.script.keys));
  if (run.options.videoFromMs >= stop)
    return CommandLineError("--video-from: " + std::to_string(run.options.videoFromMs) +
                            " ms is not before the run's stop at " + std::to_string(stop) + " ms");
  if (const Refusal refused = FilesRefused(&run)) return *refused;
  MachineSetup setup = SetupOf(&run);
  setup.leaveFiles = true;
  VideoEnd videoEnd;
  std::string error;
  setup.frontend = MakeVideo(run.options, setup.script, &videoEnd, &error);
  if (!setup.frontend && videoEnd.cannotWrite) {
    std::fprintf(stderr, "flonkard: %s\n", error.c_str());
    return ExitFailure;
  }
  if (!setup.frontend) return CommandLineError(error);
  if (const Refusal refused = MachineRefused(std::move(setup))) return *refused;
  const int code = PlayThrough(run);
  if (!videoEnd.written) return ExitFailure;
  // A video that ends at the --until asked for is whole as asked.
  return code == ExitStopped && run.options.untilMs ? ExitDone : code;
}

int RunInWindow(const std::vector<std::string>& args, Options options) {
  GameRun run(std::move(options));
  run.program = ProgramOf(run.options);
  if (const Refusal refused = KeysRefused(&run)) return *refused;
  if (const Refusal refused = OutputsRefused(run)) return *refused;
  SettingsFile settings = ReadSettings(args, &run.options);
  WindowSettings& window = run.options.window;
  // The replay player's videos are made from the recording where it was
  // named.
  window.recordingFile = run.options.replayFile;
  AnchorToCurrentFolder(&window.recordingFile);
  ChooseScreenshotFolder(&window.screenshotFolder);
  AnchorToCurrentFolder(&window.screenshotFolder);
  ScoreRun scores(run.options, ModuleFolders());
  run.sendsRecording = scores.Sends();
  if (const Refusal refused = FilesRefused(&run)) return *refused;
  MachineSetup setup = SetupOf(&run);
  scores.Begin(&setup);
  window.watching = Watching(run);
  window.editing = run.options.edit;
  window.iniArgument = run.options.iniArgument;
  WindowEndState windowEnd;
  setup.frontend =
      WindowFrontend(run.options, &settings, &windowEnd, run.userFolder, scores.Mode());
  if (const Refusal refused = MachineRefused(std::move(setup))) return *refused;
  std::vector<std::string> warnings;
  MakeSettingsFile(&settings, &warnings);
  SayWarnings(warnings);
  const int code = PlayThrough(run);
  RememberWindow(settings, windowEnd);
  return code;
}
