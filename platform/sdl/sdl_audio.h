// The speaker through an SDL audio device: 48 kHz mono, small buffers.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/speaker_filter.h"
#include "platform/host/speaker_schedule.h"

class SdlSpeaker {
 public:
  SdlSpeaker() = default;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;
  ~SdlSpeaker();

  // Opens the device, the tones at volume 0..100, through the speaker's
  // filter or raw; without a device the game plays silently, so failing
  // here is no error: false with SDL's answer in *why.
  bool Open(int volume, bool filtered = true, std::string* why = nullptr);

  // The loudness, 0..100, and the filter, changed while the game plays.
  void SetVolume(int volume);
  void SetFiltered(bool filtered);

  // Muted, the stream runs on in silence, so the tones keep their places.
  void SetMuted(bool muted) { muted_ = muted; }
  // Paused, the stream stands still with the game and the device is silent;
  // going on, a tone cut short plays out its rest.
  void SetPaused(bool paused);

  // momentUs: when on the steady clock (microseconds) the game's time
  // stands at gameUs; the game's thread may be running a little behind it.
  void SpeakerOn(double hz, std::int64_t gameUs, std::int64_t momentUs);
  void SpeakerOff(std::int64_t gameUs, std::int64_t momentUs);
  // The game waits until gameUs, or for a key (see SpeakerSchedule).
  void WaitsUntil(std::int64_t gameUs);
  void WaitsOpenEnded();

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  std::atomic<bool> muted_ = false;
  std::atomic<float> gain_ = 0.0f;  // the square wave's peak at this volume
  std::unique_ptr<SpeakerSchedule> schedule_;
  std::unique_ptr<SpeakerFilter> filter_;  // null: the raw square wave
};
