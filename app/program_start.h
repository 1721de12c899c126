// What the system hands the program as it starts, made the same everywhere:
// the command line's arguments in UTF-8, and standard output and error
// carrying the game's bytes unchanged.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name.
std::vector<std::string> StartProgram(int argc, char** argv);
