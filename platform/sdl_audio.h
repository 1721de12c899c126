// The speaker through an SDL audio device: 48 kHz mono, small buffers.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <memory>

#include "platform/speaker_schedule.h"

class SdlSpeaker {
 public:
  SdlSpeaker() = default;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;
  ~SdlSpeaker();

  // Opens the device; without one the game plays silently, so failing here
  // is no error.
  bool Open();

  void SpeakerOn(double hz, std::int64_t gameUs);
  void SpeakerOff(std::int64_t gameUs);

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SpeakerSchedule> schedule_;
};
