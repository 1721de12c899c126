#include "platform/speaker_schedule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr std::int64_t NoEndYet = std::numeric_limits<std::int64_t>::max();
}

double PitFrequency(double hz) {
  const double divisor = std::clamp(std::round(PitTickRateHz / hz), 1.0, 65536.0);
  return PitTickRateHz / divisor;
}

SpeakerSchedule::SpeakerSchedule(const SpeakerSound& sound) : sound_(sound) {}

// A switch follows the previous one by the game's time between them, so
// consecutive tones abut sample for sample. A tone that starts once the
// stream has played everything before it is anchored afresh just ahead of
// the stream, which keeps the two clocks from drifting apart over a game.
std::int64_t SpeakerSchedule::StampLocked(std::int64_t gameMs, bool startsTone) {
  const bool streamCaughtUp = switches_.empty() && lastSwitchSample_ <= producedSamples_;
  std::int64_t sample;
  if (!stamped_ || (startsTone && requestedHz_ == 0 && streamCaughtUp)) {
    sample = producedSamples_ + sound_.leadSamples;
  } else {
    sample = lastSwitchSample_ + (gameMs - lastSwitchMs_) * sound_.sampleRateHz / 1000;
    // The stream went past it already: as soon as it can be heard.
    sample = std::max(sample, producedSamples_);
  }
  stamped_ = true;
  lastSwitchSample_ = sample;
  lastSwitchMs_ = gameMs;
  return sample;
}

void SpeakerSchedule::SpeakerOn(double hz, std::int64_t gameMs) {
  if (hz <= 18) return;
  const double frequency = PitFrequency(hz);
  std::lock_guard lock(mutex_);
  if (frequency == requestedHz_) return;
  const std::int64_t sample = StampLocked(gameMs, true);
  requestedHz_ = frequency;
  switches_.push_back({sample, frequency});
}

void SpeakerSchedule::SpeakerOff(std::int64_t gameMs) {
  std::lock_guard lock(mutex_);
  if (requestedHz_ == 0) return;
  const std::int64_t sample = StampLocked(gameMs, false);
  requestedHz_ = 0;
  switches_.push_back({sample, 0});
}

void SpeakerSchedule::ApplyDueSwitches(std::int64_t sample) {
  bool changed = false;
  while (!switches_.empty() && switches_.front().sample <= sample) {
    const double hz = switches_.front().hz;
    if (hz > 0 && playingHz_ == 0) {
      phase_ = 0;
      toneStartSample_ = sample;
    }
    playingHz_ = hz;
    switches_.pop_front();
    changed = true;
  }
  if (!changed && sample != producedSamples_) return;
  toneEndSample_ = NoEndYet;
  for (const Switch& next : switches_) {
    if (next.hz == 0) {
      toneEndSample_ = next.sample;
      break;
    }
  }
}

void SpeakerSchedule::Render(float* out, int frames) {
  std::lock_guard lock(mutex_);
  const double ramp = sound_.rampSamples + 1;
  for (int i = 0; i < frames; ++i) {
    const std::int64_t sample = producedSamples_ + i;
    ApplyDueSwitches(sample);
    if (playingHz_ == 0) {
      out[i] = 0;
      continue;
    }
    const double rise = static_cast<double>(sample - toneStartSample_ + 1) / ramp;
    const double fall = toneEndSample_ == NoEndYet
                            ? 1.0
                            : static_cast<double>(toneEndSample_ - sample) / ramp;
    const double gain = std::min({1.0, rise, fall});
    out[i] = static_cast<float>((phase_ < 0.5 ? gain : -gain) * sound_.amplitude);
    phase_ += playingHz_ / sound_.sampleRateHz;
    if (phase_ >= 1) phase_ -= 1;
  }
  producedSamples_ += frames;
}
