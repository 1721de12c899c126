// The board file: a count and the mazes, one drawn at random for each level.
#pragma once

#include <cstdint>
#include <string>

#include "core/state.h"

struct TextFile;

using BoardGrid = std::int16_t[BoardWidth + 1][BoardHeight + 1];

// Reads one board's 22 rows from where the file stands, as the level does.
void ReadBoardRows(TextFile& file, BoardGrid& grid);

// Why the boards, read from where the file stands, cannot be played, in
// plain words; empty when they can. It draws no random numbers and leaves
// the file where it was.
std::string BoardFileProblem(TextFile& file);

// Start-up check, before graphics: ends the program with a message when the
// file is missing or does not hold playable boards.
void CheckBoardFile();

// Fills Board from a board drawn at random; sets BoardNumber.
void LoadRandomBoard();
