// The game's main routine: start-up, games, levels, turns, shut-down.
#pragma once

#include <cstdint>
#include <string_view>

// Runs the whole program; never returns (it ends through ExitProgram).
[[noreturn]] void RunGame(std::string_view iniArgument);

// Difficulty at the start of a game, by skill level.
void SetDifficultyForSkill(std::int16_t skill);
// Difficulty recomputed from the score once it is above 1000.
void UpdateDifficultyFromScore();
