// Small routines that every part of the game shares.
#pragma once

#include <cstdint>
#include <string>

// SpeakerOn(hz), WaitMs(ms), SpeakerOff. A frequency of 0 is a silent pause.
void Tone(int hz, int ms);

// A cell drawn at random for a jump: the column 1..RandomCellColumns, then
// the row 1..RandomCellRows. The draw never reaches the board's last column
// or row.
constexpr int RandomCellColumns = 38;
constexpr int RandomCellRows = 21;
void DrawRandomCell(std::int16_t& x, std::int16_t& y);

// value in decimal, "-" in front when negative, blanks in front up to width
// characters (width above 9 counts as 9); at most 9 characters.
std::string NumberText(long value, int width);
