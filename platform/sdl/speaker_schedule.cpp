#include "platform/sdl/speaker_schedule.h"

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

float SpeakerAmplitude(int volume) {
  constexpr double Loudest = 0.7;
  const double share = std::clamp(volume, 0, 100) / 100.0;
  return static_cast<float>(Loudest * share * share);
}

SpeakerSchedule::SpeakerSchedule(const SpeakerSound& sound) : sound_(sound) {}

// A switch follows the previous one by the game's time between them, so
// consecutive tones abut sample for sample and rests keep their length. A
// tone after silence whose place has fallen behind the stream, or run too
// far ahead of it, is anchored afresh just ahead of the stream: the game's
// clock and the stream's drift apart over a game, and stalls happen.
std::int64_t SpeakerSchedule::StampLocked(std::int64_t gameUs, bool startsTone) {
  std::int64_t sample = producedSamples_ + LeadSamples();
  if (stamped_) {
    const std::int64_t since = gameUs - lastSwitchUs_;
    const std::int64_t followed =
        lastSwitchSample_ + (since * sound_.sampleRateHz + 500000) / 1000000;
    const bool afterSilence = startsTone && requestedHz_ == 0;
    const bool placeable = followed >= producedSamples_ + LeadSamples() - sound_.bufferSamples &&
                           followed <= producedSamples_ + LeadSamples() + sound_.bufferSamples;
    if (!afterSilence) {
      // The stream went past it already: as soon as it can be heard.
      sample = std::max(followed, producedSamples_);
    } else if (placeable) {
      sample = followed;
    }
  }
  stamped_ = true;
  lastSwitchSample_ = sample;
  lastSwitchUs_ = gameUs;
  return sample;
}

void SpeakerSchedule::SpeakerOn(double hz, std::int64_t gameUs) {
  if (hz <= 18) return;
  const double frequency = PitFrequency(hz);
  std::lock_guard lock(mutex_);
  if (frequency == requestedHz_) return;
  const std::int64_t sample = StampLocked(gameUs, true);
  requestedHz_ = frequency;
  switches_.push_back({sample, frequency});
}

void SpeakerSchedule::SpeakerOff(std::int64_t gameUs) {
  std::lock_guard lock(mutex_);
  if (requestedHz_ == 0) return;
  const std::int64_t sample = StampLocked(gameUs, false);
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
    const double fall =
        toneEndSample_ == NoEndYet ? 1.0 : static_cast<double>(toneEndSample_ - sample) / ramp;
    const double gain = std::min({1.0, rise, fall});
    out[i] = static_cast<float>((phase_ < 0.5 ? gain : -gain) * sound_.amplitude);
    phase_ += playingHz_ / sound_.sampleRateHz;
    if (phase_ >= 1) phase_ -= 1;
  }
  producedSamples_ += frames;
}
