// The keys file: an accepted file gives keys in time order within the
// clock's range, each of whose token reads back as the same key; a refused
// one gives one short line naming the file and the line. The game played
// headless from an accepted file ends, and no later than the latest stop
// a keys file may ask for.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "fuzz/fuzz_support.h"
#include "game/driver.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/program_end.h"
#include "platform/machine/runtime.h"

namespace {

void RequireTokensReadBack(const KeysScript& script) {
  std::int64_t last = 0;
  for (const ScriptedKey& key : script.keys) {
    Require(key.timeMs >= last && key.timeMs <= MaxKeyTimeMs, "keys come in time order");
    last = key.timeMs;
    if (key.isBreak || key.isQuit) continue;
    // An extended key without a name is written as its two bytes.
    std::string token = KeyToken(key.press);
    std::vector<std::uint8_t> bytes;
    for (std::size_t start = 0; start <= token.size();) {
      std::size_t end = std::min(token.find(' ', start), token.size());
      ScriptedKey again{};
      Require(ParseKeyToken(token.substr(start, end - start), &again), "a key's token reads back");
      for (int i = 0; i < again.press.length; ++i) bytes.push_back(again.press.bytes[i]);
      start = end + 1;
    }
    Require(bytes == std::vector<std::uint8_t>(key.press.bytes, key.press.bytes + key.press.length),
            "a key's token reads back as the same key");
  }
}

// The game played from the keys, headless, on the shipped data, its files
// left as they are: the run ends by itself or at its default stop.
void RequireRunEndsInTime(KeysScript script) {
  static const bool inData = chdir(FLONKARD_SHIPPED_DATA) == 0;
  Require(inData, "the shipped data is there");
  ResetGameState();
  MachineSetup setup;
  setup.seed = script.seed.value_or(1);
  setup.untilMs = DefaultUntilMs(script.keys);
  setup.script = std::move(script.keys);
  setup.leaveFiles = true;
  std::string why;
  Require(StartMachine(std::move(setup), &why), "a headless machine starts");
  int code = -1;
  try {
    RunGame("");
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  Require(code == ExitDone || code == ExitBreak || code == ExitStopped,
          "a run of keys ends as the game, Ctrl-Break or the stop ends it");
  Require(Machine.now <= LatestStopMs, "a run of keys ends by the latest stop");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  KeysScript script;
  std::string error;
  if (!ParseKeysFile(text, "f.keys", &script, &error)) {
    Require(error.rfind("f.keys:", 0) == 0, "an error names the file");
    Require(error.find('\n') == std::string::npos && error.size() < 200,
            "an error is one short line");
    return 0;
  }
  Require(script.cutEnd.empty() || script.cutEnd.rfind("f.keys:", 0) == 0,
          "a cut end names the file");
  RequireTokensReadBack(script);
  RequireRunEndsInTime(std::move(script));
  return 0;
}
