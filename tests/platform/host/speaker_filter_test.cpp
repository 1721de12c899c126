// The speaker's filter on the game's dot tone (300 Hz for 21 ms), as the
// audio callback makes it: the schedule's square wave, then the filter.
#include "platform/host/speaker_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/host/speaker_schedule.h"

namespace {

constexpr int RateHz = 48000;
constexpr int StreamSamples = 4800;  // 100 ms: the tone, and the filter's tail after it

struct Streams {
  std::vector<float> raw;
  std::vector<float> filtered;
};

// The tone of a dot, switched on and off by the game at 10 and 31 ms.
Streams DotTone(double hz = 300, int ms = 21) {
  SpeakerSchedule schedule(SpeakerSound{});
  schedule.SpeakerOn(hz, 10'000);
  schedule.SpeakerOff((10 + ms) * 1000);
  Streams streams;
  streams.raw.resize(StreamSamples);
  schedule.Render(streams.raw.data(), StreamSamples);
  streams.filtered = streams.raw;
  SpeakerFilter filter(RateHz);
  // In buffers, as the device asks for them.
  for (int at = 0; at < StreamSamples; at += 512) {
    filter.Process(streams.filtered.data() + at, std::min(512, StreamSamples - at));
  }
  return streams;
}

// The energy of the stream's spectrum from lowestHz up to highestHz.
double EnergyBetween(const std::vector<float>& samples, double lowestHz, double highestHz) {
  const std::size_t n = samples.size();
  double energy = 0;
  const auto bin = [n](double hz) { return static_cast<std::size_t>(std::ceil(hz * n / RateHz)); };
  for (std::size_t k = bin(lowestHz); k <= n / 2 && k < bin(highestHz); ++k) {
    std::complex<double> sum = 0;
    const double step = -2 * std::numbers::pi * static_cast<double>(k) / n;
    for (std::size_t i = 0; i < n; ++i) sum += double(samples[i]) * std::polar(1.0, step * i);
    energy += std::norm(sum);
  }
  return energy;
}

// Where the wave is at least 30% of its peak: its first and last sample.
std::pair<int, int> Sounding(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (std::abs(samples[i]) < 0.3f * peak) continue;
    if (first < 0) first = i;
    last = i;
  }
  return {first, last};
}

// From the sign changes between first and last.
double MeasuredHz(const std::vector<float>& samples, int first, int last) {
  std::vector<int> changes;
  for (int i = first + 1; i <= last; ++i) {
    if ((samples[i] > 0) != (samples[i - 1] > 0)) changes.push_back(i);
  }
  if (changes.size() < 2) return 0;
  return (changes.size() - 1) / 2.0 / ((changes.back() - changes.front()) / double(RateHz));
}

double LargestStep(const std::vector<float>& samples, int from, int to) {
  double largest = 0;
  for (int i = std::max(from, 1); i < std::min<int>(to, samples.size()); ++i) {
    largest = std::max(largest, double(std::abs(samples[i] - samples[i - 1])));
  }
  return largest;
}

TEST(SpeakerFilter, TheDotToneLosesAtLeast20DecibelsAbove10Kilohertz) {
  const Streams dot = DotTone();
  const double raw = EnergyBetween(dot.raw, 10'000, RateHz);
  const double filtered = EnergyBetween(dot.filtered, 10'000, RateHz);
  ASSERT_GT(raw, 0);
  const double decibels = 10 * std::log10(filtered / raw);
  EXPECT_LE(decibels, -20) << "only " << decibels << " dB";
  // The tone itself stays: its fundamental and first harmonics, below
  // 1 kHz, lose no more than the filter's fixed gain takes from all.
  const double kept = EnergyBetween(dot.filtered, 0, 1000) / EnergyBetween(dot.raw, 0, 1000);
  EXPECT_GT(kept, 0.9 * SpeakerFilterGain * SpeakerFilterGain);
  EXPECT_LE(kept, 1.0);
}

TEST(SpeakerFilter, PitchStartAndLengthStay) {
  for (const auto& [hz, ms] : {std::pair{300.0, 21}, {100.0, 50}, {500.0, 30}, {2000.0, 30}}) {
    const Streams tone = DotTone(hz, ms);
    const auto [rawFirst, rawLast] = Sounding(tone.raw);
    const auto [first, last] = Sounding(tone.filtered);
    EXPECT_NEAR(first, rawFirst, 24) << hz << " Hz starts elsewhere";  // half a millisecond
    EXPECT_NEAR(last, rawLast, 24) << hz << " Hz ends elsewhere";
    const double rawHz = MeasuredHz(tone.raw, rawFirst, rawLast);
    EXPECT_NEAR(MeasuredHz(tone.filtered, first, last), rawHz, rawHz * 0.005) << hz << " Hz";
  }
}

// A click is a jump at the tone's edges larger than the wave's own steps:
// the start and the end, its fading tail included, step no more than the
// middle of the tone does.
TEST(SpeakerFilter, NoClicksAtEitherEnd) {
  const Streams dot = DotTone();
  const auto [first, last] = Sounding(dot.raw);
  const double middle = LargestStep(dot.filtered, first + 240, last - 240);
  ASSERT_GT(middle, 0);
  EXPECT_LE(LargestStep(dot.filtered, first - 48, first + 48), middle);
  EXPECT_LE(LargestStep(dot.filtered, last - 48, StreamSamples), middle);
}

// The loudest the filter can make any wave of the game's levels is still
// within the stream's range, and no tone of the game peaks above its raw wave.
TEST(SpeakerFilter, NoTonePeaksAboveItsRawWave) {
  for (const double hz : {100.0, 300.0, 500.0, 2000.0, 5000.0}) {
    const Streams tone = DotTone(hz, 50);
    float raw = 0, filtered = 0;
    for (float s : tone.raw) raw = std::max(raw, std::abs(s));
    for (float s : tone.filtered) filtered = std::max(filtered, std::abs(s));
    EXPECT_LE(filtered, raw) << hz << " Hz";
  }
}

}  // namespace
