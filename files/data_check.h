// The data check for people who make their own mazes and figures: reads
// the initialisation, high-score, figures and board files as the game
// would, and gives one line, "FILE:LINE: what", for everything the game
// would accept silently or change. LINE is 0 for the file as a whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// iniArgument as for ReadIniFile. Sets the game's settings as the game
// would read them.
std::vector<std::string> CheckDataFiles(std::string_view iniArgument);
