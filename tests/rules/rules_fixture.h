// Shared set-up of the rules tests: a fresh headless machine and game state,
// a hand-filled board, and random values that pick chosen cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "support/game_test.h"
#include "support/testing.h"

inline void FillBoard(std::int16_t code) {
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y) Board[x][y] = code;
}

// The value that makes base + floor(k * r) come out as wanted.
inline double Pick(int wanted, int base, int k) {
  return (wanted - base + 0.5) / k;
}

// Random values for the jump searches, which draw 1..38 and 1..21.
inline std::vector<double> JumpTo(int x, int y) {
  return {Pick(x, 1, 38), Pick(y, 1, 21)};
}

// The trace events of one word, without their time stamps.
inline std::vector<std::string> Events(const std::string& word) {
  std::vector<std::string> found;
  for (const std::string& line : TraceLines()) {
    const std::string event = line.substr(line.find(' ') + 1);
    if (event.rfind(word + " ", 0) == 0 || event == word) found.push_back(event);
  }
  return found;
}

using RulesTest = GameTest;
