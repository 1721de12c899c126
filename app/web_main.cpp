// The page's entry. The page's script hands over what its address asks
// for, as the program's command line would say it: nothing (a live game),
// --headless --keys FILE (a keys file on the virtual clock at full speed)
// or --replay FILE (a recording played live), --seed N, and --trace NAME
// (the trace of a live game, kept for flonkardTrace() whatever the name;
// runs of a keys file always keep one), and --record FILE (a live game's
// recording, for the page to save and share), --edit (the editor of the
// page's own data set), and the page's own --page-data NAME (the data set
// to play: page_data.h). They are read by the program's own
// parser, so that a bad value gets the same words on the page. The game plays from a folder of
// its own, kept in the browser's storage and filled from the shipped data
// on the first visit. Which of these runs a program plays is its entry's
// (web_program.h: the live program plays a live game only).
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_run.h"
#include "app/options.h"
#include "app/page_data.h"
#include "app/user_folder.h"
#include "app/web_program.h"
#include "core/machine.h"
#include "platform/host/screenshot_file.h"
#include "platform/machine/exit_codes.h"
#include "platform/machine/surface.h"
#include "platform/web/page.h"
#include "platform/web/page_frontends.h"
#include "platform/web/page_picture.h"
#include "platform/web/page_tables.h"

namespace {

// Where the page mounts the browser's storage and puts the shipped data.
constexpr const char* GameFolder = "/flonkard";
constexpr const char* ShippedFolder = "/shipped";

std::string Trace;

// "98500 end caught=1 ...": the trace's line for a game's end.
bool IsGameEnd(std::string_view line) {
  const std::size_t blank = line.find(' ');
  return blank != std::string_view::npos && line.substr(blank + 1).starts_with("end ");
}

int RunOnPage(Options options, const std::string& dataSet) {
  GameRun run(std::move(options));
  if (run.options.edit && dataSet != OwnDataSet) {
    std::fputs("flonkard: --edit: the page edits its own data set only (--page-data mine)\n",
               stderr);
    return ExitBadCommandLine;
  }
  if (const Refusal refused = PageProgramRefused(&run)) return *refused;
  if (const Refusal refused = PageKeysRefused(&run)) return *refused;
  std::string why;
  if (!FillUserFolder(ShippedFolder, GameFolder, &why) || chdir(GameFolder) != 0) {
    std::fprintf(stderr, "flonkard: cannot make the game's folder: %s\n", why.c_str());
    return ExitFailure;
  }
  if (!EnterPageDataSet(GameFolder, ShippedFolder, dataSet, &why)) {
    std::fprintf(stderr, "flonkard: %s\n", why.c_str());
    return ExitFailure;
  }
  // The page's data is its own: no initialisation file is named.
  run.options.iniArgument.clear();
  if (const Refusal refused = DataRefused(&run, "")) return *refused;

  const bool fullSpeed = run.options.headless && !run.keysFile.empty();
  const bool keepTrace = !run.keysFile.empty() || !run.options.traceFile.empty();
  MachineSetup setup = SetupOf(&run);
  // The page writes no files of the run but its recording: the trace is
  // kept for flonkardTrace(), and a live game runs until it ends.
  setup.traceFile.clear();
  setup.shots.clear();
  if (!fullSpeed) setup.untilMs = MachineSetup{}.untilMs;
  // A live game that is recorded tells the page when each game ends, so
  // that the page can send its recording to a score server.
  const bool tellsGameEnds = !run.options.recordFile.empty() && !Watching(run);
  if (keepTrace || tellsGameEnds) {
    setup.traceSink = [keepTrace, tellsGameEnds](std::string_view line) {
      if (tellsGameEnds && IsGameEnd(line)) PageGameEnded();
      if (!keepTrace) return;
      // A run played again from the start (a jump of the replay player)
      // starts its trace again with its seed line.
      if (line.starts_with("0 seed ")) Trace.clear();
      Trace += line;
      Trace += '\n';
    };
  }
  setup.frontend = PageFrontendOf(run, fullSpeed);
  if (const Refusal refused = MachineRefused(std::move(setup))) return *refused;
  return PagePlayThrough(run);
}

// The page's own argument taken off, the rest read as the command line.
int RunCommandLine(std::vector<std::string> args) {
  Options options;
  std::string error;
  std::string dataSet;
  if (TakePageDataSet(&args, &dataSet, &error) && ParseCommandLine(args, &options, &error))
    return RunOnPage(std::move(options), dataSet);
  return CommandLineError(error);
}

}  // namespace

// What the page's script and the tests read of a run.
extern "C" {
EMSCRIPTEN_KEEPALIVE const std::uint8_t* flonkard_screen() {
  return ScreenPixels();
}
EMSCRIPTEN_KEEPALIVE const char* flonkard_trace() {
  return Trace.c_str();
}
// The canvas's size in device pixels, whenever it changes.
EMSCRIPTEN_KEEPALIVE void flonkard_picture_size(int width, int height) {
  ThePagePicture().Resize(width, height);
}
// The screen as the window's screenshots show it: 1400x1050 colour indices.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* flonkard_monitor_picture() {
  static std::vector<std::uint8_t> picture;
  picture = MonitorPicture(ScreenPixels());
  return picture.data();
}
EMSCRIPTEN_KEEPALIVE void flonkard_break() {
  PressBreakButton();
}
EMSCRIPTEN_KEEPALIVE int flonkard_key(const char* key, int repeat) {
  return PressPageKey(key, repeat != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void flonkard_pause(int paused) {
  SetPageKeyPause(paused != 0);
}
// The replay player's buttons: a request by the window's key for it, and
// a press on the progress bar.
EMSCRIPTEN_KEEPALIVE void flonkard_replay_key(const char* sdlName) {
  PressReplayKey(sdlName);
}
EMSCRIPTEN_KEEPALIVE void flonkard_replay_bar(double fraction) {
  PressReplayBar(fraction);
}
// The editor's mouse and touch, at a pixel of the game's screen.
EMSCRIPTEN_KEEPALIVE void flonkard_point(int x, int y, int right, int drag, int shift) {
  PointAtPage(x, y, right != 0, drag != 0, shift != 0);
}
// The program's exit codes by name, as JSON: {"done":0,"failure":1,...}.
EMSCRIPTEN_KEEPALIVE const char* flonkard_exit_codes() {
  static const std::string codes = ExitCodesJson();
  return codes.c_str();
}
// The gamepads and the touch pad as the browser reports them, and the
// page's clock for the repeats of held directions.
EMSCRIPTEN_KEEPALIVE void flonkard_pad_button(int pad, int index, int down, double nowMs) {
  PressPadButton(pad, index, down != 0, static_cast<std::int64_t>(nowMs));
}
EMSCRIPTEN_KEEPALIVE void flonkard_pad_stick(int pad, double x, double y, double nowMs) {
  MovePadStick(pad, x, y, static_cast<std::int64_t>(nowMs));
}
EMSCRIPTEN_KEEPALIVE void flonkard_pad_gone(int pad) {
  ForgetPad(pad);
}
EMSCRIPTEN_KEEPALIVE int flonkard_touch_pad(int down, double x, double y, double nowMs) {
  return TouchPagePad(down != 0, x, y, static_cast<std::int64_t>(nowMs));
}
EMSCRIPTEN_KEEPALIVE void flonkard_controller_tick(double nowMs) {
  TickControllers(static_cast<std::int64_t>(nowMs));
}
// The tables the page's script builds its controls from (page_tables.h).
EMSCRIPTEN_KEEPALIVE const char* flonkard_page_tables() {
  static const std::string tables = PageTablesJson();
  return tables.c_str();
}
}

int main(int argc, char** argv) {
  // Emscripten starts with a umask of 0777, which would leave the files the
  // game makes (the high scores) readable by no one: the usual one instead.
  umask(022);
  const int code = RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  SaveGameFolder();
  PageEnded(code);
  return code;
}
