/*
 * Checks the pause rules as plain functions of their arguments, with no window or clock. A table
 * gives NextPauseState one state and event per row, and ActsWhilePaused is asked about single
 * commands. No row depends on another, so their order is free.
 */
#include "platform/host/pause_policy.h"

#include <gtest/gtest.h>

namespace {

TEST(NextPauseState, PauseKeyFocusAndBreak) {
  using enum PauseState;
  using enum PauseEvent;
  // The two pauses are separate states because focus coming back ends PausedByFocus but leaves
  // PausedByKey.
  const struct {
    const char* name;
    PauseState current;
    PauseEvent event;
    // Decides the FocusLost rows that start from Running: false stays Running, true gives
    // PausedByFocus.
    bool onFocusLoss;
    PauseState next;
  } cases[] = {
      {"Pause pauses", Running, PauseKey, false, PausedByKey},
      {"Pause again goes on", PausedByKey, PauseKey, false, Running},
      {"Pause ends a focus pause", PausedByFocus, PauseKey, true, Running},
      {"focus loss is ignored unless asked for", Running, FocusLost, false, Running},
      {"focus loss pauses when asked for", Running, FocusLost, true, PausedByFocus},
      {"focus back ends a focus pause", PausedByFocus, FocusGained, true, Running},
      {"focus back keeps a key pause", PausedByKey, FocusGained, true, PausedByKey},
      {"focus loss keeps a key pause a key pause", PausedByKey, FocusLost, true, PausedByKey},
      {"focus back while running", Running, FocusGained, true, Running},
      {"a second focus loss", PausedByFocus, FocusLost, true, PausedByFocus},
      {"Break ends a key pause", PausedByKey, Break, false, Running},
      {"Break ends a focus pause", PausedByFocus, Break, true, Running},
      {"Break while running", Running, Break, true, Running},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextPauseState(c.current, c.event, c.onFocusLoss), c.next) << c.name;
  }
}

// Break here is a FrontendCommand, above a PauseEvent: each using enum must stay inside its test,
// or the names clash.
TEST(ActsWhilePaused, OnlyTheWindowsKeysAndBreak) {
  using enum FrontendCommand;
  EXPECT_FALSE(ActsWhilePaused(Press));
  EXPECT_FALSE(ActsWhilePaused(Nothing));
  for (FrontendCommand command : {Break, ToggleFullScreen, TogglePause, ToggleMute, SaveScreen}) {
    EXPECT_TRUE(ActsWhilePaused(command)) << static_cast<int>(command);
  }
}

}  // namespace
