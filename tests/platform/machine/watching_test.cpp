// Watching a recording with jumps: every jump plays the game again from
// the start up to its moment, and what it shows there is what a headless
// shot at that moment shows; the game then goes on exactly as recorded,
// and the files on disk are never written.
#include "platform/machine/watching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/state.h"
#include "game/driver.h"
#include "platform/machine/frontend.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/png_file.h"
#include "platform/machine/runtime.h"
#include "platform/machine/surface.h"
#include "support/bot_player.h"
#include "support/scratch.h"
#include "support/testing.h"

namespace {

void PlayGame() {
  ResetGameState();
  RunGame("");
}

// A viewer who jumps to each of its times in turn, a few waits after
// arriving at the one before, then watches to the end; what the screen
// showed at every arrival is kept, as a PNG.
class JumpingViewer final : public Frontend {
 public:
  explicit JumpingViewer(std::vector<std::int64_t> jumps) : jumps_(std::move(jumps)) {}

  std::vector<std::pair<std::int64_t, std::string>> arrivals;  // the moment, its picture
  int endsSeen = 0;

  bool RealTime() const override { return false; }
  bool OpenDisplay(const ScreenSource&, std::string*) override { return true; }
  void CloseDisplay() override {}
  void PassTime(int) override {
    if (++waits_ < 3 || next_ >= jumps_.size()) return;
    waits_ = 0;
    RequestJump(jumps_[next_++]);
  }
  void Poll() override {}
  std::int64_t WaitForInput() override { return 0; }
  void SpeakerOn(double) override {}
  void SpeakerOff() override {}
  void Jumped() override {
    const std::string path = "arrival.png";
    std::string why;
    EXPECT_TRUE(WriteScreenPng(path, ScreenPixels(), false, &why)) << why;
    arrivals.emplace_back(CurrentMoment().nowMs, ReadWholeFile(path));
    std::filesystem::remove(path);
  }
  // At the end, the next jump if there is one left.
  void WaitWhileEnded() override {
    ++endsSeen;
    if (next_ < jumps_.size()) RequestJump(jumps_[next_++]);
  }

 private:
  std::vector<std::int64_t> jumps_;
  std::size_t next_ = 0;
  int waits_ = 0;
};

struct Recorded {
  KeysScript script;
  std::vector<std::string> trace;
};

// Two minutes of bot play at skill 9: several games, levels and high
// scores.
const Recorded& Session() {
  static Recorded recorded;
  if (!recorded.script.keys.empty()) return recorded;
  std::string error;
  EXPECT_TRUE(ParseKeysFile(RecordBotSession(11, 120000, 9), "bot.keys", &recorded.script, &error))
      << error;
  return recorded;
}

void Start(std::unique_ptr<Frontend> frontend, std::vector<ShotRequest> shots = {}) {
  MachineSetup setup;
  setup.seed = *Session().script.seed;
  setup.script = Session().script.keys;
  setup.traceSink = TraceInMemory();
  setup.shots = std::move(shots);
  setup.frontend = std::move(frontend);
  std::string why;
  ASSERT_TRUE(StartMachine(std::move(setup), &why)) << why;
}

int PlayPlainly() {
  try {
    PlayGame();
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return -1;
}

class Watching : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.CopyIn(FLONKARD_DATA, {"flonkard.ini", "board.dat", "figures.dat", "highscor.dat"});
    inside_ = std::make_unique<InFolder>(scratch_.Folder());
    Session();
  }
  void TearDown() override { inside_.reset(); }

  ScratchFolder scratch_{"watch"};
  std::unique_ptr<InFolder> inside_;
};

TEST_F(Watching, TheTimelineIsThatOfTheRecordedRun) {
  Start(nullptr);
  const int code = PlayPlainly();
  const std::vector<std::string> trace = TraceLines();
  const std::int64_t end = VirtualNowMs();
  FinishMachine(code);

  Start(nullptr);
  const ReplayTimeline timeline = TimeRecording(PlayGame);
  FinishMachine(0);
  std::vector<std::int64_t> levels, turns;
  for (const std::string& line : trace) {
    const std::int64_t t = std::stoll(line);
    if (line.find(" level ") != std::string::npos) levels.push_back(t);
    if (line.find(" turn ") != std::string::npos) turns.push_back(t);
  }
  EXPECT_GT(levels.size(), 3u);
  EXPECT_EQ(timeline.levels, levels);
  EXPECT_EQ(timeline.turns, turns);
  EXPECT_EQ(timeline.endMs, end);
}

// A keys file written by hand that runs out while the game goes on by
// itself (a lone Escape leaves the title animating, never waiting for a
// key): its timeline ends where a headless run of it stops, not never.
TEST_F(Watching, AFileThatRunsOutWhileTheGameGoesOnEndsWhereAHeadlessRunStops) {
  KeysScript script;
  std::string error;
  ASSERT_TRUE(ParseKeysFile("0 ESC\n", "escape.keys", &script, &error)) << error;
  MachineSetup setup;
  setup.seed = 1;
  setup.script = script.keys;
  setup.untilMs = DefaultUntilMs(script.keys);
  setup.traceSink = TraceInMemory();
  std::string why;
  ASSERT_TRUE(StartMachine(std::move(setup), &why)) << why;
  const int code = PlayPlainly();
  const std::int64_t headlessStop = VirtualNowMs();
  FinishMachine(code);
  ASSERT_EQ(code, ExitStopped);

  setup = {};
  setup.seed = 1;
  setup.script = script.keys;
  setup.traceSink = TraceInMemory();
  ASSERT_TRUE(StartMachine(std::move(setup), &why)) << why;
  const ReplayTimeline timeline = TimeRecording(PlayGame);
  FinishMachine(0);
  EXPECT_EQ(timeline.endMs, headlessStop);
}

// Jumps forward and back, onto a level's start, a turn, a key's moment,
// the start and the end; at each the picture is the shot's at that moment,
// and after the last the game plays on to its recorded end exactly.
TEST_F(Watching, AJumpShowsTheShotOfItsMomentAndPlaysOnExactly) {
  Start(nullptr);
  const ReplayTimeline timeline = TimeRecording(PlayGame);
  FinishMachine(0);
  const std::int64_t key = Session().script.keys[Session().script.keys.size() / 2].timeMs;
  const std::vector<std::int64_t> jumps = {30000,
                                           5000,
                                           timeline.levels[2],
                                           timeline.turns[timeline.turns.size() / 3] + 1,
                                           key,
                                           0,
                                           timeline.endMs - 1,
                                           timeline.endMs,
                                           timeline.turns[7]};
  const std::string highScores = ReadWholeFile("highscor.dat");

  std::vector<ShotRequest> shots;
  for (std::size_t i = 0; i < jumps.size(); ++i)
    shots.push_back({false, jumps[i], "shot" + std::to_string(i) + ".png"});
  Start(nullptr, shots);
  const int code = PlayPlainly();
  const std::vector<std::string> trace = TraceLines();
  FinishMachine(code);
  std::ofstream("highscor.dat", std::ios::binary) << highScores;  // as the plain run found it

  auto viewer = std::make_unique<JumpingViewer>(jumps);
  const JumpingViewer& seen = *viewer;
  Start(std::move(viewer));
  EXPECT_EQ(WatchRecording(PlayGame, [] { return GameStanding{Level, Score}; }), code);
  // Since the last jump's run began, every trace line of the plain run.
  std::vector<std::string> watched = TraceLines();
  EXPECT_GE(seen.endsSeen, 2);  // the end shown, and shown again by a jump to it
  const auto arrivals = seen.arrivals;
  FinishMachine(code);
  const auto lastSeed = std::find(watched.rbegin(), watched.rend(), trace.front());
  ASSERT_NE(lastSeed, watched.rend());
  watched.erase(watched.begin(), lastSeed.base() - 1);
  EXPECT_EQ(watched.size(), trace.size());
  const auto differ = std::mismatch(watched.begin(), watched.end(), trace.begin(), trace.end());
  EXPECT_TRUE(differ.first == watched.end() && differ.second == trace.end())
      << "first difference: " << (differ.first == watched.end() ? "(end)" : *differ.first)
      << " against " << (differ.second == trace.end() ? "(end)" : *differ.second);

  // The first arrival is the start of watching, at 0.
  ASSERT_EQ(arrivals.size(), jumps.size() + 1);
  EXPECT_EQ(arrivals[0].first, 0);
  for (std::size_t i = 0; i < jumps.size(); ++i) {
    SCOPED_TRACE("jump to " + std::to_string(jumps[i]));
    EXPECT_EQ(arrivals[i + 1].first, jumps[i]);
    if (jumps[i] < timeline.endMs) {
      const std::string shot = ReadWholeFile("shot" + std::to_string(i) + ".png");
      EXPECT_FALSE(shot.empty());
      EXPECT_TRUE(arrivals[i + 1].second == shot) << "the picture differs from the shot's";
    }
  }
  EXPECT_EQ(ReadWholeFile("highscor.dat"), highScores);
}

}  // namespace
