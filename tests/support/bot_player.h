// A player for benches and tests that need long recorded games: it plays
// in-process, in the current folder (which holds the data), as a window
// would, keeping away from the monsters and eating what lies near, and
// answers yes to another game until the session is long enough.
#pragma once

#include <cstdint>
#include <string>

// Plays games at skill until at least lengthMs of game time have passed,
// then says no; returns the recording of the session, as --record writes it.
std::string RecordBotSession(std::uint32_t seed, std::int64_t lengthMs, int skill);
