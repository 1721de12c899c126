// The page's entry. The page's script hands over what its address asks
// for: nothing (a live game), --keys FILE (a keys file on the virtual clock
// at full speed, as --headless --keys runs it) or --replay FILE (a
// recording played live), --seed N, and --trace (the trace of a live game;
// runs of a keys file always keep one). The game plays from a folder of
// its own, kept in the browser's storage and filled from the shipped data
// on the first visit.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/keys_script.h"
#include "app/user_folder.h"
#include "game/driver.h"
#include "platform/machine/program_end.h"
#include "platform/machine/runtime.h"
#include "platform/machine/surface.h"
#include "platform/machine/whole_number.h"
#include "platform/web/page.h"
#include "platform/web/page_frontends.h"

namespace {

// Where the page mounts the browser's storage and puts the shipped data.
constexpr const char* GameFolder = "/flonkard";
constexpr const char* ShippedFolder = "/shipped";

std::string Trace;

struct PageRequest {
  std::string keysFile;
  bool liveReplay = false;
  bool trace = false;
  std::optional<std::uint32_t> seed;
};

bool ParseRequest(const std::vector<std::string_view>& args, PageRequest* request,
                  std::string* error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    if (option == "--trace") {  // the one option without a value
      request->trace = true;
      continue;
    }
    if (++i >= args.size()) {
      *error = std::string(option) + ": no value";
      return false;
    }
    const std::string_view value = args[i];
    if (option == "--keys" || option == "--replay") {
      request->keysFile = value;
      request->liveReplay = option == "--replay";
    } else if (option == "--seed") {
      std::uint32_t seed = 0;
      if (!ParseWhole(value, &seed)) {
        *error = "--seed: not a number from 0 to 4294967295: " + std::string(value);
        return false;
      }
      request->seed = seed;
    } else {
      *error = "unknown option " + std::string(option);
      return false;
    }
  }
  return true;
}

int RunOnPage(const PageRequest& request) {
  std::string error;
  KeysScript script;
  const char* option = request.liveReplay ? "--replay" : "--keys";
  if (!request.keysFile.empty() && !LoadKeysScript(option, request.keysFile, &script, &error)) {
    std::fprintf(stderr, "flonkard: %s\n", error.c_str());
    return 2;
  }
  std::string why;
  if (!FillUserFolder(ShippedFolder, GameFolder, &why) || chdir(GameFolder) != 0) {
    std::fprintf(stderr, "flonkard: cannot make the game's folder: %s\n", why.c_str());
    return 1;
  }

  MachineSetup setup;
  setup.seed = RunSeed(request.seed, script);
  const bool fullSpeed = !request.keysFile.empty() && !request.liveReplay;
  if (fullSpeed) setup.untilMs = DefaultUntilMs(script.keys);
  setup.script = std::move(script.keys);
  if (!request.keysFile.empty() || request.trace) {
    setup.traceSink = [](std::string_view line) {
      Trace += line;
      Trace += '\n';
    };
  }
  setup.frontend = fullSpeed ? MakeFullSpeedPageFrontend() : MakePageFrontend();
  if (!StartMachine(std::move(setup), &error)) {
    std::fprintf(stderr, "flonkard: %s\n", error.c_str());
    return 2;
  }
  try {
    RunGame("");
  } catch (const ProgramEnd& end) {
    return FinishMachine(end.code);
  }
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
EMSCRIPTEN_KEEPALIVE void flonkard_break() {
  PressBreakButton();
}
EMSCRIPTEN_KEEPALIVE int flonkard_key(const char* key, int repeat) {
  return PressPageKey(key, repeat != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void flonkard_pause(int paused) {
  SetPageKeyPause(paused != 0);
}
}

int main(int argc, char** argv) {
  // Emscripten starts with a umask of 0777, which would leave the files the
  // game makes (the high scores) readable by no one: the usual one instead.
  umask(022);
  PageRequest request;
  std::string error;
  int code = 2;
  if (ParseRequest(std::vector<std::string_view>(argv + 1, argv + argc), &request, &error)) {
    code = RunOnPage(request);
  } else {
    std::fprintf(stderr, "flonkard: %s\n", error.c_str());
  }
  SaveGameFolder();
  PageEnded(code);
  return code;
}
