// Window input reaches the game so that its recording replays exactly: a
// press or a Ctrl-Break that comes in between two looks at the same moment
// waits for the clock to move on, as the replay would see it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/machine.h"
#include "platform/machine/frontend.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/runtime.h"
#include "support/scratch.h"
#include "support/testing.h"

namespace {

// A window whose input comes in at chosen polls.
class ScriptedWindow final : public Frontend {
 public:
  std::map<int, char> pressAtPoll;
  int breakAtPoll = -1;
  // The window closed at this call of one kind: "poll", "pass" or "wait".
  std::string closeIn;
  int closeAt = -1;

  bool RealTime() const override { return true; }
  bool OpenDisplay(const ScreenSource&, std::string*) override { return true; }
  void CloseDisplay() override {}
  void PassTime(int) override { CloseIfDue("pass", passes_++); }
  void Poll() override {
    int poll = polls_++;
    if (auto it = pressAtPoll.find(poll); it != pressAtPoll.end())
      Input().Press({{static_cast<std::uint8_t>(it->second), 0}, 1});
    if (poll == breakAtPoll) Input().Break();
    CloseIfDue("poll", poll);
  }
  // Input is already there, or comes after 7 ms.
  std::int64_t WaitForInput() override {
    CloseIfDue("wait", waits_++);
    Input().Press({{'w', 0}, 1});
    return 7;
  }
  void SpeakerOn(double) override {}
  void SpeakerOff() override {}

 private:
  void CloseIfDue(const std::string& kind, int call) {
    if (kind == closeIn && call == closeAt) Input().Quit();
  }

  int polls_ = 0;
  int passes_ = 0;
  int waits_ = 0;
};

const ScratchFolder& Scratch() {
  static const ScratchFolder scratch("live");
  return scratch;
}

std::string Recording() {
  return Scratch().Path("live.keys");
}

KeysScript ReadRecording() {
  std::ifstream in(Recording());
  std::stringstream text;
  text << in.rdbuf();
  KeysScript script;
  std::string error;
  EXPECT_TRUE(ParseKeysFile(text.str(), "live.keys", &script, &error)) << error;
  return script;
}

void Start(std::unique_ptr<Frontend> window, std::vector<ScriptedKey> script) {
  MachineSetup setup;
  setup.seed = 3;
  setup.script = std::move(script);
  setup.untilMs = 100000;
  setup.traceSink = TraceInMemory();
  if (window) setup.recordFile = Recording();
  setup.frontend = std::move(window);
  std::string why;
  ASSERT_TRUE(StartMachine(std::move(setup), &why)) << why;
}

// The end of a game: the waiting keys are thrown away, the question is
// drawn, and the answer read, all at one moment of the clock.
std::vector<std::string> AskAtOneMoment() {
  WaitMs(10);
  while (KeyWaiting()) ReadKeyByte();
  OutText("Play again (Y/N) ? ");
  std::uint8_t answer = ReadKeyByte();
  TraceEvent(std::string("answer ") + static_cast<char>(answer));
  std::vector<std::string> lines = TraceLines();
  FinishMachine(0);
  return lines;
}

TEST(LiveInput, APressBetweenTwoLooksAtOneMomentWaitsForTheNextMillisecond) {
  auto window = std::make_unique<ScriptedWindow>();
  window->pressAtPoll[1] = 'y';  // typed while the question is drawn
  Start(std::move(window), {});
  std::vector<std::string> live = AskAtOneMoment();
  EXPECT_EQ(live, (std::vector<std::string>{"0 seed 3", "11 key 121", "11 answer y"}));

  KeysScript recorded = ReadRecording();
  ASSERT_EQ(recorded.seed, 3u);
  ASSERT_EQ(recorded.keys.size(), 1u);
  EXPECT_EQ(recorded.keys[0].timeMs, 11);
  Start(nullptr, recorded.keys);
  EXPECT_EQ(AskAtOneMoment(), live);
}

TEST(LiveInput, ABreakBetweenTwoLooksAtOneMomentAlsoWaits) {
  auto window = std::make_unique<ScriptedWindow>();
  window->pressAtPoll[0] = 'a';
  window->breakAtPoll = 2;  // after the flush has read the 'a'
  Start(std::move(window), {});
  int code = 0;
  try {
    AskAtOneMoment();
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 255);
  std::vector<std::string> live = TraceLines();
  FinishMachine(code);
  EXPECT_EQ(live, (std::vector<std::string>{"0 seed 3", "10 key 97"}));
  EXPECT_EQ(VirtualNowMs(), 11);

  KeysScript recorded = ReadRecording();
  ASSERT_EQ(recorded.keys.size(), 2u);
  EXPECT_TRUE(recorded.keys[1].isBreak);
  EXPECT_EQ(recorded.keys[1].timeMs, 11);
  Start(nullptr, recorded.keys);
  code = 0;
  try {
    AskAtOneMoment();
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 255);
  EXPECT_EQ(TraceLines(), live);
  EXPECT_EQ(VirtualNowMs(), 11);
  FinishMachine(code);
}

// A few turns of waits and looks at the keyboard, then a wait for a key;
// the exit code it ended with.
int PlayTurnsUntilEnd() {
  try {
    for (int turn = 1; turn <= 4; ++turn) {
      TraceEvent("turn " + std::to_string(turn));
      WaitMs(5);
      while (KeyWaiting()) ReadKeyByte();
      WaitMs(3);
      KeyWaiting();
    }
    ReadKeyByte();
    ReadKeyByte();
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return -1;
}

// Closing the window ends the game at once, and the recording says when:
// its replay ends at the same moment, with the same trace and exit code,
// wherever the close came in (a wait, a look at the keys between two
// others at one moment, the wait for a key).
TEST(LiveInput, AClosedWindowIsRecordedAndItsReplayEndsTheSame) {
  const struct {
    const char* in;
    int at;
  } cases[] = {{"pass", 0}, {"pass", 5}, {"poll", 3}, {"poll", 4}, {"wait", 0}, {"wait", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in) + " " + std::to_string(c.at));
    auto window = std::make_unique<ScriptedWindow>();
    window->pressAtPoll[2] = 'a';
    window->closeIn = c.in;
    window->closeAt = c.at;
    Start(std::move(window), {});
    EXPECT_EQ(PlayTurnsUntilEnd(), 0);
    const std::vector<std::string> live = TraceLines();
    const std::int64_t end = VirtualNowMs();
    FinishMachine(0);

    KeysScript recorded = ReadRecording();
    ASSERT_FALSE(recorded.keys.empty());
    EXPECT_TRUE(recorded.keys.back().isQuit);
    EXPECT_EQ(recorded.keys.back().timeMs, end);
    Start(nullptr, recorded.keys);
    EXPECT_EQ(PlayTurnsUntilEnd(), 0);
    EXPECT_EQ(TraceLines(), live);
    EXPECT_EQ(VirtualNowMs(), end);
    FinishMachine(0);
  }
}

}  // namespace
