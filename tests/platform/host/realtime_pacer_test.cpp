// The real-time pacing on a fake clock: the waits keep to one timeline, a
// stall does not make the game race, a pause holds the game and is left
// out of its time.
#include "platform/host/realtime_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t Ms = 1000;
constexpr std::int64_t Start = 5'000 * Ms;

// Time moves only when the pacer waits: in steps of at most 4 ms towards a
// deadline, 10 ms while standing still, and never past the start or end of
// a pause or the moment a key arrives.
class FakeFrontEnd final : public PacerHost {
 public:
  std::int64_t now = Start;
  std::vector<std::pair<std::int64_t, std::int64_t>> pauses;  // [from, to)
  std::int64_t keyAt = -1;
  RealTimePacer* pacer = nullptr;
  std::int64_t before = -1;  // the deadline the picture was last told of
  int steps = 0;

  std::int64_t NowUs() override { return now; }
  void WaitTowards(std::int64_t nowUs, std::int64_t deadlineUs) override {
    EXPECT_EQ(nowUs, now);
    ++steps;
    now = std::min({deadlineUs, now + 4 * Ms, NextMoment()});
  }
  void HandleEvents() override { KeyIfDue(); }
  bool Paused() override {
    for (const auto& [from, to] : pauses)
      if (now >= from && now < to) return true;
    return false;
  }
  void IdleOnce() override {
    now = std::min(now + 10 * Ms, NextMoment());
    KeyIfDue();
  }
  void BeforeWait(std::int64_t, std::int64_t deadlineUs) override { before = deadlineUs; }
  void AfterWaitStep(std::int64_t, std::int64_t) override {}

 private:
  std::int64_t NextMoment() const {
    std::int64_t next = INT64_MAX;
    for (const auto& [from, to] : pauses) {
      if (from > now) next = std::min(next, from);
      if (to > now) next = std::min(next, to);
    }
    if (keyAt > now) next = std::min(next, keyAt);
    return next;
  }
  void KeyIfDue() {
    if (keyAt >= 0 && now >= keyAt && pacer) pacer->InputArrived();
  }
};

struct Paced {
  explicit Paced(PacerTiming timing = {1000 * Ms, 0}) : pacer(host, timing) {
    host.pacer = &pacer;
    pacer.Restart();
  }
  FakeFrontEnd host;
  RealTimePacer pacer;
};

TEST(RealTimePacer, WaitsKeepToOneTimelineWhateverTheWorkBetween) {
  Paced paced;
  // The game works 3 ms before each 10 ms wait: the waits are shorter, and
  // the fifth ends 50 ms after the start, not 65.
  for (int i = 0; i < 5; ++i) {
    paced.host.now += 3 * Ms;
    paced.pacer.PassTime(10);
  }
  EXPECT_EQ(paced.host.now, Start + 50 * Ms);
  EXPECT_EQ(paced.pacer.GameUs(), 50 * Ms);
  // Work longer than the wait: the wait passes at once, and the next one
  // catches up with the timeline.
  paced.host.now += 15 * Ms;
  paced.pacer.PassTime(10);
  EXPECT_EQ(paced.host.now, Start + 65 * Ms);
  paced.pacer.PassTime(10);
  EXPECT_EQ(paced.host.now, Start + 70 * Ms);
  EXPECT_EQ(paced.pacer.GameUs(), 70 * Ms);
  // A negative wait is none.
  paced.pacer.PassTime(-5);
  EXPECT_EQ(paced.host.now, Start + 70 * Ms);
}

TEST(RealTimePacer, AfterAStallTheWaitStartsFromNow) {
  const struct {
    const char* name;
    std::int64_t stall;
    std::int64_t endsAfterStart;
  } cases[] = {
      // Within the limit the timeline holds: the wait is over before it starts.
      {"behind by less than the limit", 900 * Ms, 900 * Ms},
      {"behind by exactly the limit", 1000 * Ms, 1000 * Ms},
      // Past it the wait starts from now, whole.
      {"behind by more", 1001 * Ms, 1011 * Ms},
      {"far behind", 60'000 * Ms, 60'010 * Ms},
  };
  for (const auto& c : cases) {
    Paced paced;
    paced.host.now += c.stall;
    paced.pacer.PassTime(10);
    EXPECT_EQ(paced.host.now - Start, c.endsAfterStart) << c.name;
    // The game's time is its waits, not the stall.
    EXPECT_EQ(paced.pacer.GameUs(), 10 * Ms) << c.name;
  }
}

TEST(RealTimePacer, APauseHoldsTheWaitAndIsNotTheGamesTime) {
  Paced paced;
  paced.host.pauses = {{Start + 40 * Ms, Start + 540 * Ms}};
  paced.pacer.PassTime(100);
  // 40 ms before the pause, 500 paused, the other 60 after it.
  EXPECT_EQ(paced.host.now, Start + 600 * Ms);
  EXPECT_EQ(paced.pacer.GameUs(), 100 * Ms);
  paced.pacer.PassTime(10);
  EXPECT_EQ(paced.host.now, Start + 610 * Ms);
}

TEST(RealTimePacer, APauseSeenAtALookAtTheKeyboardMovesTheTimelineOn) {
  Paced paced;
  paced.pacer.PassTime(10);
  paced.host.pauses = {{Start + 10 * Ms, Start + 210 * Ms}};
  paced.pacer.HoldIfPaused();
  EXPECT_EQ(paced.host.now, Start + 210 * Ms);
  // The next wait is whole: the pause did not eat it.
  paced.pacer.PassTime(10);
  EXPECT_EQ(paced.host.now, Start + 220 * Ms);
  EXPECT_EQ(paced.pacer.GameUs(), 20 * Ms);
}

TEST(RealTimePacer, WaitingForAKeyCountsTheTimeButNotThePause) {
  Paced paced;
  paced.host.keyAt = Start + 1'234 * Ms;
  paced.host.pauses = {{Start + 100 * Ms, Start + 400 * Ms}};
  EXPECT_EQ(paced.pacer.WaitForInput(), 934);
  EXPECT_EQ(paced.host.now, Start + 1'234 * Ms);
  EXPECT_EQ(paced.pacer.GameUs(), 934 * Ms);
  // The timeline goes on from the key, not from before the wait.
  paced.pacer.PassTime(10);
  EXPECT_EQ(paced.host.now, Start + 1'244 * Ms);
}

TEST(RealTimePacer, AKeyAlreadyThereEndsTheWaitAtOnce) {
  Paced paced;
  paced.host.keyAt = Start;
  EXPECT_EQ(paced.pacer.WaitForInput(), 0);
  EXPECT_EQ(paced.host.now, Start);
  // The next wait for a key waits for a new one.
  paced.host.keyAt = Start + 50 * Ms;
  EXPECT_EQ(paced.pacer.WaitForInput(), 50);
}

TEST(RealTimePacer, AWaitEndsOnceItsDeadlineIsCloseEnough) {
  // Timers of whole milliseconds: the last fraction is not waited for.
  Paced paced({1000 * Ms, 999});
  paced.host.now += 9 * Ms + 400;  // 600 us before the deadline
  paced.pacer.PassTime(10);
  EXPECT_EQ(paced.host.steps, 0);
  EXPECT_EQ(paced.host.now, Start + 9 * Ms + 400);
  EXPECT_EQ(paced.host.before, Start + 10 * Ms);
}

// A watched recording at another speed: its waits pass in a quarter to a
// sixteenth of their time, and the speaker's time goes with them.
TEST(RealTimePacer, ASpeedPassesTheWaitsFasterOrSlower) {
  const struct {
    int quarters;
    std::int64_t realUs;
  } speeds[] = {{1, 4000 * Ms}, {2, 2000 * Ms}, {4, 1000 * Ms}, {32, 125 * Ms}, {64, 62500}};
  for (const auto& speed : speeds) {
    SCOPED_TRACE(speed.quarters);
    Paced paced;
    paced.pacer.SetSpeed(speed.quarters);
    for (int i = 0; i < 100; ++i) paced.pacer.PassTime(10);
    EXPECT_EQ(paced.host.now, Start + speed.realUs);
    EXPECT_EQ(paced.pacer.GameUs(), speed.realUs);
  }
}

}  // namespace
