// The speaker as the audio stream hears it. The game switches the speaker
// on and off at its own times; each switch is stamped with a sample of the
// stream, so that a tone lasts exactly its milliseconds of samples however
// the device cuts the stream into buffers. The device's clock is never
// quite the game's: the tones of a tune start where the device's own clock
// (as its requests for samples show it) puts them, followed smoothly, so
// that the time between them is what the game gave, the stream never runs
// away from the game, and only a real underrun (a stall) moves a tone.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/host/pc_timer.h"

// The square wave's peak for a volume of 0..100, rising with its square so
// that equal steps sound about equally louder: 70 peaks at about -9 dBFS,
// 100 at about -3 dBFS, well clear of clipping.
float SpeakerAmplitude(int volume);

struct SpeakerSound {
  int sampleRateHz = 48000;
  // The device takes the stream in buffers of this many samples, so the
  // stream runs up to one buffer ahead of the time it is heard.
  int bufferSamples = 256;
  // How late the game may wake from a wait, as the stream counts it.
  int wakeSlackSamples = 240;
  float amplitude = 0.343f;  // SpeakerAmplitude(70), about -9 dBFS
  int rampSamples = 16;      // softens both edges, inside the tone
};

class SpeakerSchedule {
 public:
  explicit SpeakerSchedule(const SpeakerSound& sound);

  // From the game's thread, with the game's time in microseconds, which
  // must not go backwards, and the moment of the call on the clock that
  // Render is given (unknown: the stream is taken to stand where it was
  // last asked for). 18 Hz or less leaves the speaker as it is.
  static constexpr std::int64_t UnknownTime = -1;
  void SpeakerOn(double hz, std::int64_t gameUs, std::int64_t nowUs = UnknownTime);
  void SpeakerOff(std::int64_t gameUs, std::int64_t nowUs = UnknownTime);

  // From the game's thread, as it starts to wait: it switches nothing
  // before its time reaches gameUs. A stream that gets that far before the
  // game has said more (the game's thread held up on a loaded machine) ends
  // the tone there and waits for the game in silence, so that a tone keeps
  // its length rather than sounding on for as long as the hold-up lasts;
  // what the game plays next is anchored afresh. Open-ended (waiting for a
  // key, and until told): a tone sounds on until it is switched.
  void WaitsUntil(std::int64_t gameUs);
  void WaitsOpenEnded();

  // From the audio thread: the next frames samples of the stream, in -1..1,
  // asked for at deviceUs on the game's clock (a steady clock in
  // microseconds; where it starts does not matter). Without the time the
  // device's clock is not followed.
  void Render(float* out, int frames, std::int64_t deviceUs = UnknownTime);

  // From the stream's thread: when nothing sounds and no switch falls in
  // the next frames samples, they pass as the silence Render would make,
  // without being made (a video's part before its start); false, and
  // nothing passes, otherwise.
  bool PassSilence(std::int64_t frames);
  // How many times a tone was anchored afresh, the stream having run past
  // its place or far ahead of it, or having waited for the game; for
  // measuring.
  std::int64_t Reanchors() const;

 private:
  struct Switch {
    std::int64_t sample;
    double hz;  // 0: off
  };

  // How far ahead of the stream a tone is anchored. The stream's position,
  // seen from the game, jumps by a buffer at a time: one buffer to be sure
  // the tone's end is known before the stream gets there, one more so that
  // a tone following a rest on the same timeline is as safe. Where the time
  // of the switch is known, the lead is counted from where the device is
  // playing between its requests, up to a buffer behind the stream's end.
  std::int64_t LeadSamples() const {
    return 2 * std::int64_t{sound_.bufferSamples} + sound_.wakeSlackSamples;
  }
  std::int64_t StampLocked(std::int64_t gameUs, std::int64_t nowUs, bool startsTone);
  std::int64_t IdealPlace(std::int64_t nowUs) const;
  std::int64_t FollowDeviceClock(std::int64_t gameUs);
  std::int64_t Followed(std::int64_t gameUs) const;
  void ResumeIfWaitingLocked();
  void UpdateKnownEndLocked();
  void KnownUntilLocked(std::int64_t gameUs);
  void ApplyDueSwitches(std::int64_t sample);
  void ObserveDevice(std::int64_t deviceUs);

  const SpeakerSound sound_;
  mutable std::mutex mutex_;

  // The game's side: what it last asked for and when, in both clocks.
  double requestedHz_ = 0;
  bool stamped_ = false;
  std::int64_t lastSwitchSample_ = 0;
  std::int64_t lastSwitchUs_ = 0;
  // Where the last tone after silence was put, in both clocks: the next one
  // follows it on the device's clock.
  std::int64_t onsetSample_ = 0;
  std::int64_t onsetUs_ = 0;
  // How far, smoothed, tones land from their ideal place ahead of the
  // stream; a small share of it is taken back at each tone.
  double placeError_ = 0;
  std::int64_t reanchors_ = 0;
  // How far the game's orders reach, in its time (Open: no end), and the
  // sample the stream may sound a tone up to.
  static constexpr std::int64_t Open = -1;
  std::int64_t knownUntilUs_ = Open;
  std::int64_t knownEndSample_;

  // The device's clock: its requests for samples over the last seconds.
  struct Request {
    std::int64_t us;
    std::int64_t sample;
  };
  std::deque<Request> requests_;
  int requestsSinceRate_ = 0;
  double samplesPerUs_;

  // The stream's side.
  std::deque<Switch> switches_;
  std::int64_t producedSamples_ = 0;
  double playingHz_ = 0;
  double phase_ = 0;  // in cycles, 0..1
  std::int64_t toneStartSample_ = 0;
  std::int64_t toneEndSample_ = 0;  // the next known switch off, or far ahead
  // The stream got to the known end with the speaker on: silent, it waits.
  bool waitingForGame_ = false;
};
