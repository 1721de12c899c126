#include "platform/machine/inner_game.h"

#include "platform/machine/keys_file.h"
#include "platform/machine/machine_state.h"

void BeginInnerGame(std::string_view dataLine, std::optional<std::uint32_t> seed) {
  InnerGame inner;
  inner.fromMs = Machine.now;
  inner.outerSeed = Machine.seed;
  Machine.seed = seed ? *seed : Machine.seed + Machine.innerGames++;
  inner.recording = std::string(RecordingFirstLine) + "seed " + std::to_string(Machine.seed) + "\n";
  if (!dataLine.empty())
    inner.recording += std::string(DataCommentStart) + std::string(dataLine) + "\n";
  // Keys typed ahead are the game's first: in the replay they are typed at
  // its start, ready at its first look as they are here.
  std::string ahead;
  for (const KeyPress& press : Machine.buffer.Presses()) ahead += " " + KeyToken(press);
  if (!ahead.empty()) inner.recording += "0" + ahead + "\n";
  Machine.inner = std::move(inner);
}

std::string EndInnerGame() {
  if (!Machine.inner) return {};
  std::string recording = std::move(Machine.inner->recording);
  Machine.seed = Machine.inner->outerSeed;
  Machine.inner.reset();
  Machine.buffer = KeyboardBuffer();
  return recording;
}
