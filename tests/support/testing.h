// In-process access to a headless machine, for tests: a fresh virtual clock,
// a scripted keyboard, scripted random values, the trace in memory and the
// screen's pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/program_end.h"  // ProgramEnd, thrown by ExitProgram
#include "platform/machine/surface.h"      // the drawing colour, fill and cursor

// Headless, clock at 0, empty keyboard and script, black screen, drawing
// colour 7, generator seeded with seed, trace kept in memory, no --until
// limit beyond the default one (600000 ms after the last scripted key).
void ResetHeadlessMachine(std::uint32_t seed = 1);

// Adds keys in the keys-file format ("TIME KEY..." lines, comments, seed
// lines). Aborts the test run with a message on a malformed line.
void ScriptKeys(std::string_view keysFileText);

// RandomReal returns these values first, in order, then goes on with the generator.
void ScriptRandom(const std::vector<double>& values);
// How many scripted random values are still unused.
std::size_t ScriptedRandomLeft();

std::int64_t VirtualNowMs();

// A trace sink for a machine set up by hand: it clears the lines that
// TraceLines gives and keeps the new ones.
std::function<void(std::string_view)> TraceInMemory();

// Trace lines written since the reset, each with its time stamp, without LF.
std::vector<std::string> TraceLines();

std::uint8_t PixelAt(int x, int y);
