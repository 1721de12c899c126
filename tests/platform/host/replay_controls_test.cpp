// The replay player's controls: where each request jumps to, what it does
// to the speed and the pause, and which keys and buttons ask for it.
#include "platform/host/replay_controls.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Levels begin at 1 s, 20 s and 50 s; turns every 200 ms from 1 s; the
// recording ends at 70 s.
ReplayTimeline Timeline() {
  ReplayTimeline timeline;
  timeline.endMs = 70000;
  timeline.levels = {1000, 20000, 50000};
  for (std::int64_t t = 1000; t < 70000; t += 200) timeline.turns.push_back(t);
  return timeline;
}

TEST(ReplayControls, EachRequestJumpsWhereItSays) {
  const struct {
    ReplayCommand command;
    std::int64_t now;
    std::optional<std::int64_t> to;
    bool pausedAfter;
  } cases[] = {
      {ReplayCommand::Back5, 12000, 7000, false},
      {ReplayCommand::Back5, 3000, 0, false},  // not before the start
      {ReplayCommand::Forward5, 12000, 17000, false},
      {ReplayCommand::Forward5, 68000, 70000, false},  // not beyond the end
      {ReplayCommand::Back30, 40000, 10000, false},
      {ReplayCommand::Forward30, 40000, 70000, false},
      {ReplayCommand::LevelStart, 30000, 20000, false},
      {ReplayCommand::LevelStart, 20500, 1000, false},  // in its first second: the one before
      {ReplayCommand::LevelStart, 21000, 20000, false},
      {ReplayCommand::LevelStart, 500, 0, false},
      {ReplayCommand::NextLevel, 20000, 50000, false},
      {ReplayCommand::NextLevel, 60000, 70000, false},
      {ReplayCommand::StepTurn, 1000, 1200, true},
      {ReplayCommand::StepTurn, 1100, 1200, true},
      {ReplayCommand::StepTurn, 69900, 70000, true},
      {ReplayCommand::StepBack, 1200, 1000, true},
      {ReplayCommand::StepBack, 1300, 1200, true},
      {ReplayCommand::StepBack, 900, 0, true},
      {ReplayCommand::ToStart, 33333, 0, false},
      {ReplayCommand::ToEnd, 33333, 70000, false},
      {ReplayCommand::Faster, 33333, std::nullopt, false},
      {ReplayCommand::Help, 33333, std::nullopt, false},
  };
  const ReplayTimeline timeline = Timeline();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.command)) + " at " + std::to_string(c.now));
    ReplayState state;
    EXPECT_EQ(ApplyReplayCommand(c.command, {c.now, 1, 0, false}, timeline, &state), c.to);
    EXPECT_EQ(state.paused, c.pausedAfter);
  }
}

TEST(ReplayControls, SpeedsRunFromAQuarterToSixteenTimes) {
  const ReplayTimeline timeline = Timeline();
  const WatchedMoment moment{65250, 2, 1234, false};
  ReplayState state;
  EXPECT_EQ(ReplayStatusLine(moment, timeline, state),
            "1:05.250 / 1:10.000   level 2   score 1234   1x");
  for (int i = 0; i < 10; ++i) ApplyReplayCommand(ReplayCommand::Faster, moment, timeline, &state);
  EXPECT_EQ(ReplaySpeedQuarters[state.speed], 64);
  ApplyReplayCommand(ReplayCommand::PauseOrGoOn, moment, timeline, &state);
  EXPECT_EQ(ReplayStatusLine(moment, timeline, state),
            "1:05.250 / 1:10.000   level 2   score 1234   16x   paused");
  for (int i = 0; i < 10; ++i) ApplyReplayCommand(ReplayCommand::Slower, moment, timeline, &state);
  EXPECT_EQ(ReplaySpeedQuarters[state.speed], 1);
  EXPECT_NE(ReplayStatusLine(moment, timeline, state).find("1/4x"), std::string::npos);
  ApplyReplayCommand(ReplayCommand::NormalSpeed, moment, timeline, &state);
  EXPECT_EQ(ReplaySpeedQuarters[state.speed], 4);
  // At the end, going on starts again from the start.
  state.paused = true;
  EXPECT_EQ(ApplyReplayCommand(ReplayCommand::PauseOrGoOn, {70000, 3, 9, true}, timeline, &state),
            0);
  EXPECT_FALSE(state.paused);
  EXPECT_EQ(ReplayClock(3723004), "1:02:03.004");
}

// Every command has a key, the window's own keys stay its own, and the
// help names every key and button.
TEST(ReplayControls, KeysAndButtonsAskForTheirCommandsAndTheHelpListsThem) {
  EXPECT_EQ(ReplayCommandOfKey("Space"), ReplayCommand::PauseOrGoOn);
  EXPECT_EQ(ReplayCommandOfKey("Left"), ReplayCommand::Back5);
  EXPECT_EQ(ReplayCommandOfKey("PageDown"), ReplayCommand::NextLevel);
  EXPECT_EQ(ReplayCommandOfKey("F11"), ReplayCommand::None);  // the window's own
  EXPECT_EQ(ReplayCommandOfKey("F12"), ReplayCommand::None);
  EXPECT_EQ(ReplayCommandOfButton("a"), ReplayCommand::PauseOrGoOn);
  EXPECT_EQ(ReplayCommandOfButton("rightshoulder"), ReplayCommand::NextLevel);
  EXPECT_EQ(ReplayCommandOfButton("guide"), ReplayCommand::None);
  std::string help;
  for (const std::string& line : ReplayHelpLines()) help += line + "\n";
  for (const ReplayControl& control : ReplayControls()) {
    EXPECT_FALSE(control.keys.empty());
    for (std::string_view key : control.keys) {
      EXPECT_EQ(ReplayCommandOfKey(key), control.command) << key;
      EXPECT_NE(help.find(key), std::string::npos) << key;
    }
    for (std::string_view button : control.buttons) {
      EXPECT_EQ(ReplayCommandOfButton(button), control.command) << button;
      EXPECT_NE(help.find(button), std::string::npos) << button;
    }
  }
}

}  // namespace
