// The initialisation file: names of the other data files, levels, treasures.
#pragma once

#include <string_view>

// commandLineName is the first command-line argument naming the file, or
// empty when there is none ("flonkard.ini" then).
void ReadIniFile(std::string_view commandLineName);

// The same without a word: false when the file could not be read (the
// settings are then the defaults).
bool ReadIniSettings(std::string_view commandLineName);
