// A game played inside the program on the same machine (the editor's test
// play), recorded on its own as a run of that game alone would record it:
// its times counted from its start, the seed it was played with and the
// data it was played on, so that the recording, played with --keys on that
// data, plays the same game again. Esc twice in a row leaves it, as a
// closed window ends a game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game is about to start on the data dataLine names (a recording's
// data line, or empty), with the seed given, or else with a seed of its
// own: the run's for the first game, one more for each after it.
void BeginInnerGame(std::string_view dataLine, std::optional<std::uint32_t> seed = std::nullopt);
// The game is over, however it ended: its recording, whole. What was typed
// for it and not read is dropped, and the run's seed is the run's again.
std::string EndInnerGame();
