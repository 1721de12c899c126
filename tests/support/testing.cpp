// The tests' hold on a headless machine; none of this is in the game.
#include "support/testing.h"

#include <cstdio>
#include <cstdlib>

#include "core/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/runtime.h"
#include "platform/machine/surface.h"

namespace {
// Shared by every sink from TraceInMemory, so making a new sink drops the lines of the one before.
std::vector<std::string> traceLines;
}

void ResetHeadlessMachine(std::uint32_t seed) {
  MachineSetup setup;
  setup.seed = seed;
  setup.untilMs = DefaultUntilMs({});
  setup.traceSink = TraceInMemory();
  std::string why;
  StartMachine(std::move(setup), &why);
  traceLines.clear();  // the seed line
}

std::function<void(std::string_view)> TraceInMemory() {
  // Cleared when the sink is made, not at its first line.
  traceLines.clear();
  return [](std::string_view line) { traceLines.emplace_back(line); };
}

void ScriptKeys(std::string_view keysFileText) {
  KeysScript script;
  std::string error;
  if (!ParseKeysFile(keysFileText, "script", &script, &error)) {
    std::fprintf(stderr, "ScriptKeys: %s\n", error.c_str());
    // Ends the whole test program, not just the current test.
    std::abort();
  }
  // Appended in the order of the calls; nothing is sorted by time here.
  Machine.script.insert(Machine.script.end(), script.keys.begin(), script.keys.end());
  // Worked out again from the whole script, as the limit set by the reset knew of no keys.
  Machine.untilMs = DefaultUntilMs(Machine.script);
}

void ScriptRandom(const std::vector<double>& values) {
  Machine.scriptedRandom.insert(Machine.scriptedRandom.end(), values.begin(), values.end());
}

std::size_t ScriptedRandomLeft() {
  return Machine.scriptedRandom.size();
}

std::int64_t VirtualNowMs() {
  return Machine.now;
}

std::vector<std::string> TraceLines() {
  return traceLines;
}

std::uint8_t PixelAt(int x, int y) {
  // Pixels lie row by row: with 640 to a row, (3, 2) is at 1283. Neither coordinate is checked.
  return ScreenPixels()[y * ScreenWidth + x];
}
