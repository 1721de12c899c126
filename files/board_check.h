// The data check of the board file named by the settings.
#pragma once

#include <string>
#include <vector>

void CheckBoards(std::vector<std::string>* lines);
