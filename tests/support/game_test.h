// The fixture of every test of the game's own routines: the game state and
// a headless machine back at their start.
#pragma once

#include <gtest/gtest.h>

#include "core/state.h"
#include "support/testing.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHeadlessMachine(1);
    ResetGameState();
  }
};
