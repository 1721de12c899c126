/*
 * Copies the game's three data files into a scratch folder and splits text into lines for the
 * tests.
 */
#include "run_program.h"

#include <sstream>

void Scratch::CopyShippedData() const {
  CopyIn(FLONKARD_DATA, {"flonkard.ini", "board.dat", "figures.dat"});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
