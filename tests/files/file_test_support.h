// Scratch folders and files for the data-file tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/game_test.h"
#include "support/scratch.h"
#include "support/testing.h"

// Game state and headless machine back to their start, for every test.
class DataFileTest : public GameTest {
 protected:
  ScratchFolder scratch{"files"};
};

// Runs what and returns the exit code it asked for, or -1 when it returned.
template <typename Action>
int ExitCodeOf(Action what) {
  try {
    what();
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return -1;
}
