// The board file: a count and the mazes, one drawn at random for each level.
#pragma once

// Start-up check, before graphics: ends the program with a message when the
// file is missing or does not hold playable boards.
void CheckBoardFile();

// Fills Board from a board drawn at random; sets BoardNumber.
void LoadRandomBoard();
