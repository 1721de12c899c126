// The game's main routine: start-up, games, levels, turns, shut-down.
#pragma once

#include <cstdint>
#include <string_view>

// Runs the whole program; never returns (it ends through ExitProgram).
[[noreturn]] void RunGame(std::string_view iniArgument);
