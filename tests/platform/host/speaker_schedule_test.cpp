#include "platform/host/speaker_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int SamplesPerMs = 48;

// One played stretch of sound in the stream.
struct Sounding {
  std::size_t first = 0;
  std::size_t length = 0;
};

std::vector<Sounding> SoundingStretches(const std::vector<float>& samples) {
  std::vector<Sounding> stretches;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (stretches.empty() || stretches.back().first + stretches.back().length != i) {
      stretches.push_back({i, 0});
    }
    ++stretches.back().length;
  }
  return stretches;
}

// The frequency of a square wave from the sign changes within a stretch.
double MeasuredHz(const std::vector<float>& samples, Sounding stretch) {
  std::vector<std::size_t> changes;
  for (std::size_t i = stretch.first + 1; i < stretch.first + stretch.length; ++i) {
    if ((samples[i] > 0) != (samples[i - 1] > 0)) changes.push_back(i);
  }
  if (changes.size() < 2) return 0;
  const double halfPeriods = static_cast<double>(changes.size() - 1);
  return halfPeriods / 2 / ((changes.back() - changes.front()) / 48000.0);
}

SpeakerSound Sound(int bufferFrames) {
  SpeakerSound sound;
  sound.bufferSamples = bufferFrames;
  return sound;
}

struct Switch {
  std::int64_t ms;
  double hz;  // 0: off
};

// The game and the audio device side by side in real time: each
// millisecond the device asks for buffers of bufferFrames whenever the
// stream has less than one ahead of what it has played, then the game makes
// its switches. The device plays deviceRate times as fast as it should.
std::vector<float> Play(const std::vector<Switch>& switches, int bufferFrames,
                        std::int64_t totalMs = 200, double deviceRate = 1.0,
                        std::int64_t* reanchorsAfter = nullptr, std::int64_t settledMs = 0,
                        std::vector<std::int64_t>* producedAtOnsets = nullptr) {
  SpeakerSchedule schedule(Sound(bufferFrames));
  std::vector<float> stream;
  std::size_t next = 0;
  std::int64_t reanchorsBefore = 0;
  for (std::int64_t ms = 0; ms < totalMs; ++ms) {
    if (ms == settledMs) reanchorsBefore = schedule.Reanchors();
    const auto played = static_cast<std::int64_t>(ms * SamplesPerMs * deviceRate);
    while (static_cast<std::int64_t>(stream.size()) < played + bufferFrames) {
      std::vector<float> buffer(bufferFrames);
      schedule.Render(buffer.data(), bufferFrames, ms * 1000);
      stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    for (; next < switches.size() && switches[next].ms == ms; ++next) {
      if (switches[next].hz > 0) {
        if (producedAtOnsets) producedAtOnsets->push_back(static_cast<std::int64_t>(stream.size()));
        schedule.SpeakerOn(switches[next].hz, ms * 1000, ms * 1000);
      } else {
        schedule.SpeakerOff(ms * 1000, ms * 1000);
      }
    }
  }
  if (reanchorsAfter) *reanchorsAfter = schedule.Reanchors() - reanchorsBefore;
  return stream;
}

TEST(PitFrequency, IsWhatTheTimerDivisorMakes) {
  EXPECT_NEAR(PitFrequency(300), 1193182.0 / 3977, 1e-9);
  EXPECT_NEAR(PitFrequency(500), 1193182.0 / 2386, 1e-9);
  EXPECT_NEAR(PitFrequency(19), 1193182.0 / 62799, 1e-9);
}

TEST(SpeakerSchedule, ADotToneIs21MsOf300Hz) {
  const std::vector<float> stream = Play({{0, 300}, {21, 0}}, 512);
  const auto stretches = SoundingStretches(stream);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_EQ(stretches[0].length, 1008u);
  EXPECT_NEAR(MeasuredHz(stream, stretches[0]), 300.02, 0.3);
  const float peak = *std::max_element(stream.begin(), stream.end(),
                                       [](float a, float b) { return std::abs(a) < std::abs(b); });
  EXPECT_GT(std::abs(peak), 0.2f);
  EXPECT_LE(std::abs(peak), 0.5f);  // -6 dBFS
}

TEST(SpeakerSchedule, EdgesAreRampedInsideTheTone) {
  const std::vector<float> stream = Play({{0, 300}, {21, 0}}, 512);
  const Sounding tone = SoundingStretches(stream).at(0);
  const float full = std::abs(stream[tone.first + 100]);
  EXPECT_LT(std::abs(stream[tone.first]), full / 4);
  EXPECT_LT(std::abs(stream[tone.first + tone.length - 1]), full / 4);
  EXPECT_EQ(std::abs(stream[tone.first + 40]), full);
}

TEST(SpeakerSchedule, TheLengthDoesNotDependOnTheBufferSize) {
  const std::vector<Switch> fanfare = {{0, 300}, {21, 0}, {21, 500}, {51, 0}, {61, 100}, {111, 0}};
  const std::vector<float> small = Play(fanfare, 64);
  const std::vector<float> large = Play(fanfare, 512);
  const auto smallStretches = SoundingStretches(small);
  const auto largeStretches = SoundingStretches(large);
  ASSERT_EQ(smallStretches.size(), 2u);
  ASSERT_EQ(largeStretches.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(smallStretches[i].length, largeStretches[i].length);
    EXPECT_TRUE(std::equal(small.begin() + smallStretches[i].first,
                           small.begin() + smallStretches[i].first + smallStretches[i].length,
                           large.begin() + largeStretches[i].first));
  }
}

TEST(SpeakerSchedule, ConsecutiveTonesAbutAndRestsKeepTheirLength) {
  // 300 Hz for 21 ms, at once 500 Hz for 30 ms, a rest of 10 ms, 100 Hz for 50 ms.
  const std::vector<float> stream =
      Play({{0, 300}, {21, 0}, {21, 500}, {51, 0}, {61, 100}, {111, 0}}, 512);
  const auto stretches = SoundingStretches(stream);
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_EQ(stretches[0].length, (21u + 30u) * SamplesPerMs);
  EXPECT_EQ(stretches[1].first - (stretches[0].first + stretches[0].length), 10u * SamplesPerMs);
  EXPECT_EQ(stretches[1].length, 50u * SamplesPerMs);
  EXPECT_NEAR(MeasuredHz(stream, {stretches[0].first, 21 * SamplesPerMs}), 300.02, 0.3);
  EXPECT_NEAR(MeasuredHz(stream, {stretches[0].first + 21 * SamplesPerMs, 30 * SamplesPerMs}),
              500.08, 1.0);
  EXPECT_NEAR(MeasuredHz(stream, stretches[1]), 100.0, 0.2);
}

TEST(SpeakerSchedule, EighteenHertzOrLessLeavesTheSpeakerAsItIs) {
  const auto silent = SoundingStretches(Play({{0, 18}, {21, 0}}, 512));
  EXPECT_TRUE(silent.empty());
  const std::vector<float> stream = Play({{0, 300}, {10, 18}, {21, 0}}, 512);
  const auto stretches = SoundingStretches(stream);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_EQ(stretches[0].length, 1008u);
  EXPECT_NEAR(MeasuredHz(stream, stretches[0]), 300.02, 0.3);
}

TEST(SpeakerSchedule, AToneAfterSilenceStartsJustAheadOfTheStreamWhenTheClocksDrifted) {
  // During a second of silence the game's clock ran ahead of the stream's,
  // or fell behind it (a stall): either way the next tone comes soon and
  // whole.
  for (const std::int64_t gameMs : {5000, 200}) {
    SpeakerSchedule schedule(Sound(256));
    schedule.SpeakerOn(300, 0);
    schedule.SpeakerOff(21000);
    std::vector<float> buffer(48000);
    schedule.Render(buffer.data(), 48000, 0);
    schedule.SpeakerOn(300, gameMs * 1000);
    schedule.SpeakerOff((gameMs + 21) * 1000);
    schedule.Render(buffer.data(), 48000, 1000000);
    const auto stretches = SoundingStretches(buffer);
    ASSERT_EQ(stretches.size(), 1u) << gameMs;
    EXPECT_EQ(stretches[0].first, 2 * 256u + 240u) << gameMs;
    EXPECT_EQ(stretches[0].length, 1008u) << gameMs;
  }
}

// What the game's thread does, and the moment it gets to do it: a switch
// (hz 0: off), or the start of a wait to gameMs (hz -1), or of a wait for a
// key (hz -2).
struct Act {
  std::int64_t realMs;
  std::int64_t gameMs;
  double hz;
};
constexpr double Waits = -1;
constexpr double WaitsForKey = -2;

// The device in real time as in Play, the game acting when the script says,
// which on a loaded machine is later than its time.
std::vector<float> PlayLate(const std::vector<Act>& acts, std::int64_t* reanchors) {
  SpeakerSchedule schedule(Sound(256));
  std::vector<float> stream;
  std::size_t next = 0;
  for (std::int64_t ms = 0; ms < 400; ++ms) {
    while (static_cast<std::int64_t>(stream.size()) < ms * SamplesPerMs + 256) {
      std::vector<float> buffer(256);
      schedule.Render(buffer.data(), 256, ms * 1000);
      stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    for (; next < acts.size() && acts[next].realMs == ms; ++next) {
      const Act& act = acts[next];
      if (act.hz == Waits) {
        schedule.WaitsUntil(act.gameMs * 1000);
      } else if (act.hz == WaitsForKey) {
        schedule.WaitsOpenEnded();
      } else if (act.hz > 0) {
        schedule.SpeakerOn(act.hz, act.gameMs * 1000, ms * 1000);
      } else {
        schedule.SpeakerOff(act.gameMs * 1000, ms * 1000);
      }
    }
  }
  *reanchors = schedule.Reanchors();
  return stream;
}

std::vector<std::size_t> Lengths(const std::vector<float>& stream) {
  std::vector<std::size_t> lengths;
  for (const Sounding& stretch : SoundingStretches(stream)) lengths.push_back(stretch.length);
  return lengths;
}

// The game's thread wakes from its waits late, by less than the speaker's
// lead ahead of the stream and by far more: every tone keeps its samples
// and its pitch; a hold-up longer than the lead costs a rest after the
// tone, never a longer tone. Waiting for a key, the game may hold a tone as
// long as it likes.
TEST(SpeakerSchedule, TonesKeepTheirLengthWhenTheGameWakesLate) {
  struct Case {
    const char* what;
    std::vector<Act> acts;
    std::vector<std::size_t> lengths;
    std::int64_t reanchors;
  };
  const std::vector<Case> cases = {
      {"dot, on time", {{0, 0, 300}, {0, 21, Waits}, {21, 21, 0}}, {1008}, 0},
      {"dot, 10 ms late", {{0, 0, 300}, {0, 21, Waits}, {31, 21, 0}}, {1008}, 0},
      {"dot, 60 ms late", {{0, 0, 300}, {0, 21, Waits}, {81, 21, 0}}, {1008}, 1},
      {"the game held up before its wait began",
       {{0, 0, Waits}, {0, 0, 300}, {40, 21, Waits}, {61, 21, 0}},
       {1008},
       1},
      {"a tune, its second tone 60 ms late",
       {{0, 0, 300}, {0, 21, Waits}, {81, 21, 500}, {81, 51, Waits}, {111, 51, 0}},
       {1008, 1440},
       1},
      {"a tone held over two waits, late between them",
       {{0, 0, 300}, {0, 10, Waits}, {70, 21, Waits}, {81, 21, 0}},
       {480, 528},
       1},
      {"a tone held while waiting for a key",
       {{0, 0, 300}, {0, 10, Waits}, {10, 10, WaitsForKey}, {200, 200, 0}},
       {200 * 48},
       0},
  };
  for (const Case& c : cases) {
    std::int64_t reanchors = -1;
    const std::vector<float> stream = PlayLate(c.acts, &reanchors);
    EXPECT_EQ(Lengths(stream), c.lengths) << c.what;
    EXPECT_EQ(reanchors, c.reanchors) << c.what;
    for (const Sounding& stretch : SoundingStretches(stream)) {
      const double hz = MeasuredHz(stream, stretch);
      EXPECT_TRUE(std::abs(hz - 300.02) < 0.5 || std::abs(hz - 500.08) < 1.0)
          << c.what << ": " << hz;
    }
  }
}

// Tunes on a device whose clock is 1 % fast or slow against the game's,
// for a minute: 20 tones of 21 ms, one every 150 ms, then 1.5 s of silence,
// over and over. Each tone keeps its samples exactly. Once the device's
// clock has been measured (its first second), each tone starts, on the
// device's own clock, where the game's time since the one before put it
// (within 0.3 %, the most the schedule gives to drawing tones back into
// place), so the rhythm of a tune is the game's, and the stream never needs
// anchoring afresh; before that a tone is 8 ms off at most. No tone is
// heard more than 20 ms after the game switched it on (the speaker's own
// latency, ahead of the stream).
TEST(SpeakerSchedule, FollowsADeviceClockOnePercentOff) {
  constexpr std::int64_t SettledMs = 1100;
  std::vector<Switch> tunes;
  std::vector<std::int64_t> onsetsMs;
  for (std::int64_t start = 100; start < 57000; start += 20 * 150 + 1500) {
    for (int tone = 0; tone < 20; ++tone) {
      const std::int64_t ms = start + tone * 150;
      tunes.push_back({ms, tone % 2 ? 500.0 : 300.0});
      tunes.push_back({ms + 21, 0});
      onsetsMs.push_back(ms);
    }
  }
  for (const double deviceRate : {1.01, 0.99}) {
    std::int64_t reanchors = -1;
    std::vector<std::int64_t> produced;
    const std::vector<float> stream =
        Play(tunes, 256, 61000, deviceRate, &reanchors, SettledMs, &produced);
    const auto stretches = SoundingStretches(stream);
    ASSERT_EQ(stretches.size(), onsetsMs.size()) << deviceRate;
    EXPECT_EQ(reanchors, 0) << deviceRate;
    const double samplesPerMs = SamplesPerMs * deviceRate;  // as the device plays them
    double worstRhythm = 0, worstLatency = 0;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
      ASSERT_EQ(stretches[i].length, 1008u) << deviceRate << ", tone " << i;
      // The speaker's own latency: how far ahead of the stream as it stood
      // the tone was put.
      const double latencyMs = (stretches[i].first - produced[i]) / samplesPerMs;
      worstLatency = std::max(worstLatency, latencyMs);
      EXPECT_GE(latencyMs, 0) << deviceRate << ", tone " << i;
      if (i == 0) continue;
      const double heardMs = (stretches[i].first - stretches[i - 1].first) / samplesPerMs;
      const double wantedMs = static_cast<double>(onsetsMs[i] - onsetsMs[i - 1]);
      worstRhythm = std::max(worstRhythm, std::abs(heardMs - wantedMs));
    }
    std::size_t settled = 0;
    while (onsetsMs[settled] < SettledMs) ++settled;
    double settledRhythm = 0;
    for (std::size_t i = settled + 1; i < stretches.size(); ++i) {
      const double heardMs = (stretches[i].first - stretches[i - 1].first) / samplesPerMs;
      const double wantedMs = static_cast<double>(onsetsMs[i] - onsetsMs[i - 1]);
      settledRhythm = std::max(settledRhythm, std::abs(heardMs - wantedMs) / wantedMs);
    }
    EXPECT_LT(settledRhythm, 0.003) << deviceRate;
    // Before, a tone anchored afresh moves by at most one and a half buffers.
    EXPECT_LE(worstRhythm, 1.5 * 256 / 48) << deviceRate;
    EXPECT_LE(worstLatency, 20.0) << deviceRate;
  }
}

}  // namespace
