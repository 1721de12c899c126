// Small routines that every part of the game shares.
#pragma once

#include <cstdint>
#include <string>

// SpeakerOn(hz), WaitMs(ms), SpeakerOff. A frequency of 0 is a silent pause.
void Tone(int hz, int ms);

// value in decimal, "-" in front when negative, blanks in front up to width
// characters (width above 9 counts as 9); at most 9 characters.
std::string NumberText(long value, int width);
