// The initialisation file: names of the other data files, levels, treasures.
#pragma once

#include <string_view>

// The keys the file may set, each followed by its value on the next line.
enum IniKey { IniHighScoreFile, IniFiguresFile, IniMazeFile, IniNumberOfLevels, IniTreasures };
constexpr std::string_view IniKeys[] = {"HIGH SCORE FILE", "FIGURES FILE", "MAZE FILE",
                                        "NUMBER OF LEVELS", "TREASURES"};

// What the game takes when the command line or the file names nothing.
constexpr std::string_view DefaultIniFile = "flonkard.ini";
constexpr std::string_view DefaultFileNames[] = {"highscor.dat", "figures.dat", "board.dat"};
constexpr int DefaultLevelCount = 3;

// commandLineName is the first command-line argument naming the file, or
// empty when there is none ("flonkard.ini" then).
void ReadIniFile(std::string_view commandLineName);

// The same without a word: false when the file could not be read (the
// settings are then the defaults).
bool ReadIniSettings(std::string_view commandLineName);
