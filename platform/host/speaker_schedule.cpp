#include "platform/host/speaker_schedule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr std::int64_t NoEndYet = std::numeric_limits<std::int64_t>::max();
// The device's clock is measured over this long a stretch of its requests
// and believed once it spans at least the shorter time.
constexpr std::int64_t RateWindowUs = 4000000;
constexpr std::int64_t RateLeastUs = 250000;
// A pause in the requests this long is a stop (paused, an underrun), not
// the device's clock: the measuring starts again.
constexpr std::int64_t RequestGapUs = 200000;
constexpr int RequestsPerRate = 32;
// A device whose clock seems further off than this is not followed
// further: tones then come back into place by being anchored afresh.
constexpr double MostRateError = 0.02;
// How much of a tune's time may go to bringing its tones back to their
// ideal place ahead of the stream, and how fast that place error is
// forgotten.
constexpr double MostPlaceCorrection = 0.002;
constexpr double PlaceCorrectionSamples = 4 * 48000;
constexpr double PlaceSmoothing = 0.2;
}  // namespace

float SpeakerAmplitude(int volume) {
  constexpr double Loudest = 0.7;
  const double share = std::clamp(volume, 0, 100) / 100.0;
  return static_cast<float>(Loudest * share * share);
}

SpeakerSchedule::SpeakerSchedule(const SpeakerSound& sound)
    : sound_(sound), knownEndSample_(NoEndYet), samplesPerUs_(sound.sampleRateHz / 1e6) {}

// The sample of a game's time on the timeline of the last switch.
std::int64_t SpeakerSchedule::Followed(std::int64_t gameUs) const {
  return lastSwitchSample_ + ((gameUs - lastSwitchUs_) * sound_.sampleRateHz + 500000) / 1000000;
}

// The game goes on after the stream waited for it at the known end: the
// game's time there is put a lead ahead of the stream as it stands.
void SpeakerSchedule::ResumeIfWaitingLocked() {
  if (!waitingForGame_) return;
  waitingForGame_ = false;
  ++reanchors_;
  lastSwitchSample_ = producedSamples_ + LeadSamples();
  lastSwitchUs_ = knownUntilUs_;
}

void SpeakerSchedule::UpdateKnownEndLocked() {
  knownEndSample_ = knownUntilUs_ == Open || !stamped_ ? NoEndYet : Followed(knownUntilUs_);
}

// Where a tone after silence goes on the device's clock: as far after the
// last such tone as the game's time between them, at the device's rate,
// less a small share of how far the tones have been landing from their
// ideal place.
std::int64_t SpeakerSchedule::FollowDeviceClock(std::int64_t gameUs) {
  const double correction =
      std::clamp(-placeError_ / PlaceCorrectionSamples, -MostPlaceCorrection, MostPlaceCorrection);
  const double since = static_cast<double>(gameUs - onsetUs_);
  return onsetSample_ + std::llround(since * samplesPerUs_ * (1 + correction));
}

// A switch that ends or changes a tone follows the previous one by the
// game's time between them, so that a tone lasts exactly its samples and
// consecutive tones abut sample for sample. A tone after silence follows the
// last such tone on the device's clock. Either whose place the stream has
// gone past, or run too far ahead of, is anchored afresh just ahead of the
// stream: a stall happened.
std::int64_t SpeakerSchedule::StampLocked(std::int64_t gameUs, std::int64_t nowUs,
                                          bool startsTone) {
  ResumeIfWaitingLocked();
  // A buffer behind the lead ahead of the stream as it stands a tone is
  // still safely ahead of it; half a buffer beyond keeps the latency within
  // bounds. Between the two, the ideal place is the one moving smoothly.
  const std::int64_t lead = producedSamples_ + LeadSamples();
  const std::int64_t earliest = lead - sound_.bufferSamples;
  const std::int64_t latest = lead + sound_.bufferSamples / 2;
  const std::int64_t ideal = IdealPlace(nowUs);
  // The first tone goes a lead ahead of the stream, as does one after the
  // stream has run away from the tones: the device's clock is not known
  // well enough yet to do better.
  std::int64_t sample = lead;
  const bool afterSilence = startsTone && requestedHz_ == 0;
  if (stamped_) {
    const std::int64_t followed = Followed(gameUs);
    if (!afterSilence) {
      // The stream went past it already: as soon as it can be heard.
      sample = std::max(followed, producedSamples_);
    } else {
      const std::int64_t onset = std::max(FollowDeviceClock(gameUs), lastSwitchSample_);
      if (onset >= earliest && onset <= latest) {
        sample = onset;
      } else {
        ++reanchors_;
        placeError_ = 0;
      }
    }
  }
  if (afterSilence && stamped_) {
    placeError_ += PlaceSmoothing * (static_cast<double>(sample - ideal) - placeError_);
    onsetSample_ = sample;
    onsetUs_ = gameUs;
  }
  stamped_ = true;
  lastSwitchSample_ = sample;
  lastSwitchUs_ = gameUs;
  // A switch shows that the game got this far.
  if (knownUntilUs_ != Open) knownUntilUs_ = std::max(knownUntilUs_, gameUs);
  UpdateKnownEndLocked();
  return sample;
}

// Where a tone switched now would ideally begin: the lead ahead of where
// the device is playing. That is taken from the device's requests on the
// line of its clock through the earliest of them (a request is never early,
// only late), so that it moves smoothly between them.
std::int64_t SpeakerSchedule::IdealPlace(std::int64_t nowUs) const {
  if (nowUs == UnknownTime || requests_.empty()) return producedSamples_ + LeadSamples();
  const std::int64_t base = requests_.front().us;
  double earliest = -1e300;
  for (const Request& request : requests_) {
    earliest = std::max(earliest, static_cast<double>(request.sample) -
                                      samplesPerUs_ * static_cast<double>(request.us - base));
  }
  const double playing = earliest + samplesPerUs_ * static_cast<double>(nowUs - base);
  // The stream's end runs from a buffer ahead of the place being played
  // down to it; this puts the ideal in the middle of the places a tone may
  // take.
  return std::llround(playing) + LeadSamples() + sound_.bufferSamples / 8;
}

void SpeakerSchedule::SpeakerOn(double hz, std::int64_t gameUs, std::int64_t nowUs) {
  if (hz <= 18) return;
  const double frequency = PitFrequency(hz);
  std::lock_guard lock(mutex_);
  if (frequency == requestedHz_) return;
  const std::int64_t sample = StampLocked(gameUs, nowUs, true);
  requestedHz_ = frequency;
  switches_.push_back({sample, frequency});
}

void SpeakerSchedule::SpeakerOff(std::int64_t gameUs, std::int64_t nowUs) {
  std::lock_guard lock(mutex_);
  if (requestedHz_ == 0) return;
  const std::int64_t sample = StampLocked(gameUs, nowUs, false);
  requestedHz_ = 0;
  switches_.push_back({sample, 0});
}

void SpeakerSchedule::WaitsUntil(std::int64_t gameUs) {
  std::lock_guard lock(mutex_);
  KnownUntilLocked(gameUs);
}

void SpeakerSchedule::WaitsOpenEnded() {
  std::lock_guard lock(mutex_);
  KnownUntilLocked(Open);
}

void SpeakerSchedule::KnownUntilLocked(std::int64_t gameUs) {
  const bool resumes = waitingForGame_;
  ResumeIfWaitingLocked();
  knownUntilUs_ = gameUs == Open ? Open : std::max(gameUs, lastSwitchUs_);
  UpdateKnownEndLocked();
  // The tone the stream left off goes on where the game's time is put now.
  if (resumes) switches_.push_back({lastSwitchSample_, requestedHz_});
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

bool SpeakerSchedule::PassSilence(std::int64_t frames) {
  std::lock_guard lock(mutex_);
  const std::int64_t end = producedSamples_ + frames;
  if (playingHz_ != 0 || (!switches_.empty() && switches_.front().sample < end)) return false;
  producedSamples_ = end;
  return true;
}

std::int64_t SpeakerSchedule::Reanchors() const {
  std::lock_guard lock(mutex_);
  return reanchors_;
}

// The device asks for samples as its own clock plays them: over a few
// seconds, the samples it took per microsecond of the game's clock.
void SpeakerSchedule::ObserveDevice(std::int64_t deviceUs) {
  if (!requests_.empty() && deviceUs - requests_.back().us > RequestGapUs) requests_.clear();
  requests_.push_back({deviceUs, producedSamples_});
  while (requests_.size() > 2 && deviceUs - requests_[1].us >= RateWindowUs) requests_.pop_front();
  if (deviceUs - requests_.front().us < RateLeastUs) return;
  // The clock changes slowly: measured anew every few dozen requests.
  if (++requestsSinceRate_ < RequestsPerRate) return;
  requestsSinceRate_ = 0;
  // The straight line through the requests, least squares: their times
  // jitter with the system's scheduling.
  const Request& first = requests_.front();
  double meanUs = 0, meanSamples = 0;
  for (const Request& request : requests_) {
    meanUs += static_cast<double>(request.us - first.us);
    meanSamples += static_cast<double>(request.sample - first.sample);
  }
  meanUs /= static_cast<double>(requests_.size());
  meanSamples /= static_cast<double>(requests_.size());
  double covariance = 0, variance = 0;
  for (const Request& request : requests_) {
    const double us = static_cast<double>(request.us - first.us) - meanUs;
    covariance += us * (static_cast<double>(request.sample - first.sample) - meanSamples);
    variance += us * us;
  }
  if (variance <= 0) return;
  const double nominal = sound_.sampleRateHz / 1e6;
  samplesPerUs_ = std::clamp(covariance / variance, nominal * (1 - MostRateError),
                             nominal * (1 + MostRateError));
}

void SpeakerSchedule::Render(float* out, int frames, std::int64_t deviceUs) {
  std::lock_guard lock(mutex_);
  if (deviceUs != UnknownTime) ObserveDevice(deviceUs);
  // Silence with no switch due in it, the most of what the stream plays,
  // is made at once.
  ApplyDueSwitches(producedSamples_);
  if (playingHz_ == 0 &&
      (switches_.empty() || switches_.front().sample >= producedSamples_ + frames)) {
    std::fill_n(out, frames, 0.0f);
    producedSamples_ += frames;
    return;
  }
  const double ramp = sound_.rampSamples + 1;
  for (int i = 0; i < frames; ++i) {
    const std::int64_t sample = producedSamples_ + i;
    ApplyDueSwitches(sample);
    if (playingHz_ != 0 && sample >= knownEndSample_) {
      waitingForGame_ = true;
      playingHz_ = 0;
    }
    if (playingHz_ == 0) {
      out[i] = 0;
      continue;
    }
    const double rise = static_cast<double>(sample - toneStartSample_ + 1) / ramp;
    // A tone fades out before its end, or before where the game's orders
    // end, should the stream have to wait there.
    const std::int64_t end = std::min(toneEndSample_, knownEndSample_);
    const double fall = end == NoEndYet ? 1.0 : static_cast<double>(end - sample) / ramp;
    const double gain = std::min({1.0, rise, fall});
    out[i] = static_cast<float>((phase_ < 0.5 ? gain : -gain) * sound_.amplitude);
    phase_ += playingHz_ / sound_.sampleRateHz;
    if (phase_ >= 1) phase_ -= 1;
  }
  producedSamples_ += frames;
}
